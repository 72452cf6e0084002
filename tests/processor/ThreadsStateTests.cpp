// The state's shared members from several threads at once: a MIDI learn on
// the audio thread against state saves on a host thread (and the learn's
// notices on the message thread), and restores on a host thread against
// preset loads on the message thread. Run under
// ThreadSanitizer (label "threads"), a member read or written outside its
// lock is reported.
#include "tests/processor/StateFixtures.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using namespace vh::test;

class ThreadsLearnAgainstSaves : public ::testing::TestWithParam<bool> // mappings in the state, else in a file
{
protected:
    TempFolder temp;
    FrameProcessor processor { temp.folders() };
};

TEST_P (ThreadsLearnAgainstSaves, EveryLearnedMappingIsKeptAndSaved)
{
    const auto inState = GetParam();
    processor.midiMappingsEnabled = true;
    processor.midiMappingsInState = inState;
    constexpr int blocks = 300;

    std::atomic<bool> learning { true };
    std::thread audio ([this, &learning] {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 1), 0);

        for (int block = 0; block < blocks; ++block)
        {
            // Armed here rather than by an editor, so that every block learns one.
            processor.midiLearnMapping = mapping (1, 0, "paramVolume", -1);
            processor.midiLearnActive = true;
            processor.handleMidiEvents (midi);
            std::this_thread::sleep_for (std::chrono::microseconds (500)); // the next block
        }

        learning = false;
    });

    std::thread host ([this, &learning] {
        for (int saves = 0; learning || saves < 10; ++saves)
            save (processor);
    });

    // The message thread meanwhile takes the change notices (with the mappings
    // in the state, each one rewrites the state's "midi" child).
    pumpMessagesUntil ([&learning] { return ! learning; }, 60000);
    audio.join();
    host.join();
    pumpMessagesFor (20);

    EXPECT_EQ (processor.midiMappingsModel->mappings.size(), blocks);

    const auto text = textOf (save (processor));
    const auto saved = inState ? text : processor.midiMappingsModel->getDefaultFile().loadFileAsString().toStdString();
    int count = 0;
    for (auto at = saved.find ("<mapping "); at != std::string::npos; at = saved.find ("<mapping ", at + 1))
        ++count;
    EXPECT_EQ (count, blocks);
}

INSTANTIATE_TEST_SUITE_P (Table, ThreadsLearnAgainstSaves, ::testing::Values (true, false), [] (const auto& info) {
    return info.param ? "MappingsInTheState" : "MappingsInAFile";
});

TEST (ThreadsRestoresAgainstPresetLoads, TheCurrentPresetPathIsAlwaysOneOfThem)
{
    TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };

    juce::StringArray presets;
    for (const auto* name : { "One", "Two" })
    {
        const auto file = processor.presetManager->getUserBankFolder ({}).getChildFile (juce::String (name) + ".qsrpreset");
        file.replaceWithText ("<varnhold><PARAM id=\"paramVoice\" value=\"1\"/></varnhold>");
        presets.add (file.getFullPathName());
    }

    juce::StringArray restored;
    std::vector<juce::MemoryBlock> chunks;
    for (int i = 0; i < 4; ++i)
    {
        restored.add (temp.file ("restored/" + juce::String (i) + ".qsrpreset").getFullPathName());
        chunks.push_back (
            chunkOf ("<varnhold><PARAM id=\"additional_data\" preset_path=\"" + restored[i].toStdString() + "\"/></varnhold>"));
    }

    std::atomic<bool> loading { true };
    std::thread host ([&] {
        for (size_t i = 0; loading || i < 10; ++i)
            restore (processor, chunks[i % chunks.size()]);
    });

    for (int i = 0; i < 200; ++i)
        processor.presetManager->loadPreset (presets[i % 2], true);

    loading = false;
    host.join();

    const auto current = processor.presetManager->currentPresetPath.get();
    EXPECT_TRUE (restored.contains (current) || presets.contains (current)) << current;
}
} // namespace
