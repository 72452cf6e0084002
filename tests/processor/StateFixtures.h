#pragma once

#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/StateChunk.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <ostream>
#include <string>
#include <vector>

namespace vh::test
{
/** The product processor with the frame's features switched on by the test,
    and the frame's own MIDI handling in place of the product's keyswitches. */
struct FrameProcessor : VarnholdAudioProcessor
{
    using VarnholdAudioProcessor::VarnholdAudioProcessor;

    void handleMidiEvents (juce::MidiBuffer& midi) override { QSRAudioProcessorBase::handleMidiEvents (midi); }
};

inline juce::MemoryBlock save (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

/** A parameter's value in its own range (dB, choice index). */
inline float valueOf (QSRAudioProcessorBase& processor, const juce::Identifier& id)
{
    auto* p = processor.parameterTree.getParameter (id.toString());
    return p->convertFrom0to1 (p->getValue());
}

/** Sets a parameter to a value in its own range, telling the host. */
inline void setValue (QSRAudioProcessorBase& processor, const juce::Identifier& id, float value)
{
    auto* p = processor.parameterTree.getParameter (id.toString());
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

/** A file path a host state may carry, and whether a restore takes it as
    naming a file: only an absolute path without a "." or ".." segment does.
    In `path`, "$T" stands for the test's temporary folder and "$F" for a file
    name; once JUCE has removed their dot segments, most of the paths not
    taken name "$T/sets/$F" or "$F" in the working directory. */
struct StoredPathCase
{
    const char* name;
    std::string path;
    bool taken;
};

inline void PrintTo (const StoredPathCase& c, std::ostream* os) { *os << c.name; }

/** The paths with dot segments (all refused, Windows forms too) and the ones
    with dots that are plain names (taken). */
inline std::vector<StoredPathCase> dotSegmentPathCases()
{
    return {
        { "ParentOfTheRoot", "/../$F", false },
        { "DotThenParentOfTheRoot", "/./../$F", false },
        { "BackPastTheRoot", "/a/../../$F", false },
        { "ParentInside", "$T/sets/../sets/$F", false },
        { "DotInside", "$T/./sets/$F", false },
        { "DotBeforeTheName", "$T/sets/./$F", false },
        { "TrailingDot", "$T/sets/$F/.", false },
        { "WindowsParent", "C:\\sets\\..\\$F", false },
        { "WindowsParentWithSlashes", "C:/sets/../$F", false },
        { "DotsInsideAFolderName", "$T/b..c/$F", true },
        { "HiddenFolder", "$T/.hidden/$F", true },
        { "NameStartingWithTwoDots", "$T/sets/..$F", true },
        { "FolderNameEndingWithADot", "$T/sets./$F", true },
    };
}

/** The live state's "additional_data" node, if there is one. */
inline juce::ValueTree additionalDataOf (QSRAudioProcessorBase& processor)
{
    return processor.parameterTree.state.getChildWithProperty ("id", IDs::additional_data.toString());
}
} // namespace vh::test
