#pragma once

#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/StateChunk.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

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

/** The live state's "additional_data" node, if there is one. */
inline juce::ValueTree additionalDataOf (QSRAudioProcessorBase& processor)
{
    return processor.parameterTree.state.getChildWithProperty ("id", IDs::additional_data.toString());
}
} // namespace vh::test
