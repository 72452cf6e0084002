// Documents from outside (host state chunks, preset, MIDI-mapping and
// live-set files) that the fuzz harnesses found harmful, kept as regression
// cases: JUCE's XmlDocument never returns from a processing instruction among
// an element's children ("<u><?a?>>"), and a parameter value "nan" must not
// pass the restore or the preset load into the parameters (JUCE's
// double-to-text conversion casts NaN to int).
#include "processor/SharedConstants.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/ReturnsWithin.h"
#include "tests/support/StateChunk.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using vh::test::expectReturnsWithin;
using vh::test::TempFolder;

// The length field counts the closing zero here, as these chunks were found.
std::string stateChunk (const std::string& text) { return vh::test::rawStateChunk ((juce::uint32) text.size() + 1, text + '\0'); }

/** The ways a document from outside reaches a reader of the processor. */
enum class Entry
{
    hostState,
    presetFile,
    midiMappingsFile,
    liveSetFile
};

const char* nameOf (Entry entry)
{
    switch (entry)
    {
        case Entry::hostState:
            return "host state";
        case Entry::presetFile:
            return "preset file";
        case Entry::midiMappingsFile:
            return "MIDI-mapping file";
        case Entry::liveSetFile:
            return "live-set file";
    }
    return "?";
}

/** Hands `text` to the processor through `entry`, as a host or the options menu would. */
void deliver (VarnholdAudioProcessor& processor, Entry entry, const std::string& text)
{
    const auto user = vh::platform::userDataFolder (processor.folders, vh::platform::ProductIdentity::thisPlugin());
    const auto write = [&text] (const juce::File& file) {
        file.getParentDirectory().createDirectory();
        file.replaceWithData (text.data(), text.size());
        return file;
    };

    switch (entry)
    {
        case Entry::hostState:
        {
            const auto chunk = stateChunk (text);
            processor.setStateInformation (chunk.data(), (int) chunk.size());
            break;
        }
        case Entry::presetFile:
        {
            const auto folder = vh::platform::presetsFolder (processor.folders, vh::platform::ProductIdentity::thisPlugin())
                                    .getChildFile ("User");
            processor.presetManager->loadPreset (write (folder.getChildFile ("Hostile.qsrpreset")).getFullPathName(), true);
            break;
        }
        case Entry::midiMappingsFile:
        {
            const juce::ScopedLock lock (processor.midiMappingsLock);
            processor.midiMappingsModel->loadFromFile (write (user.getChildFile ("MIDI/Hostile.qsrmidi")));
            break;
        }
        case Entry::liveSetFile:
            processor.liveModel->loadFromFile (write (user.getChildFile ("Live/Hostile.qsrliveset")));
            break;
    }
}

const Entry allEntries[] = { Entry::hostState, Entry::presetFile, Entry::midiMappingsFile, Entry::liveSetFile };

TEST (HostileDocumentRegression, ProcessingInstructionInsideAnElementIsRefusedInTime)
{
    const std::string documents[] = {
        "<u><?a?>>",
        "<?xml version=\"1.0\"?>\n<varnhold><PARAM id=\"paramVoice\" value=\"1\"/><?pi x?>></varnhold>",
    };

    for (auto entry : allEntries)
        for (const auto& document : documents)
        {
            TempFolder temp;
            VarnholdAudioProcessor processor { temp.folders() };
            expectReturnsWithin (
                std::chrono::seconds (10),
                [&] { deliver (processor, entry, document); },
                std::string ("reading a ") + nameOf (entry) + " holding " + document);
        }
}

TEST (HostileDocumentRegression, NonFiniteParameterValuesLeaveFiniteParameters)
{
    const std::string document = "<varnhold><PARAM id=\"paramVolume\" value=\"nan\"/>"
                                 "<PARAM id=\"paramVoice\" value=\"inf\"/></varnhold>";

    for (auto entry : { Entry::hostState, Entry::presetFile })
    {
        SCOPED_TRACE (nameOf (entry));
        TempFolder temp;
        VarnholdAudioProcessor processor { temp.folders() };
        deliver (processor, entry, document);

        for (auto* parameter : processor.getParameters())
        {
            EXPECT_TRUE (std::isfinite (parameter->getValue())) << parameter->getName (32);
            EXPECT_GE (parameter->getValue(), 0.0f) << parameter->getName (32);
            EXPECT_LE (parameter->getValue(), 1.0f) << parameter->getName (32);
        }
    }
}
} // namespace
