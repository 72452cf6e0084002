// The state's shared members from several threads at once: a MIDI learn on
// the audio thread against state saves on a host thread (and the learn's
// notices on the message thread), a save's mapping-file write against the
// audio thread holding the mapping lock, and restores on a host thread
// against preset loads and reads of the current preset path on the message
// thread. Run under ThreadSanitizer (label "threads"), a member read or
// written outside its lock is reported.
#include "tests/processor/StateFixtures.h"
#include "tests/support/LockHolder.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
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

/** Calls `whileSaving` from inside every state save, once the mapping file
    has been named and before it is written. */
struct ProcessorWithSaveHook : FrameProcessor
{
    using FrameProcessor::FrameProcessor;

    void saveAdditionalData (juce::ValueTree& node) override
    {
        FrameProcessor::saveAdditionalData (node);
        if (whileSaving)
            whileSaving();
    }

    std::function<void()> whileSaving;
};

TEST (ThreadsMappingFileSave, WaitsForTheMappingLock)
{
    TempFolder temp;
    ProcessorWithSaveHook processor { temp.folders() };
    processor.midiMappingsEnabled = true;
    processor.midiMappingsModel->addMapping (mapping (1, 1, "paramVolume", 7), true);

    // The audio thread takes the lock while the save is under way, and learns
    // a mapping before it lets go.
    std::optional<LockHolder> audioThread;
    processor.whileSaving = [&] {
        audioThread.emplace (processor.midiMappingsLock,
                             [&] { processor.midiMappingsModel->addMapping (mapping (1, 1, "paramVolume", 99), true); });
    };
    save (processor);
    audioThread->finished();

    EXPECT_FALSE (audioThread->finishedWhileHeld()) << "the file was written while the audio thread held the lock";
    const auto saved = processor.midiMappingsModel->getDefaultFile().loadFileAsString();
    EXPECT_TRUE (saved.contains ("number=\"7\"") && saved.contains ("number=\"99\"")) << saved;
}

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

TEST (ThreadsCurrentPresetPath, ReadsDuringRestoresAreAlwaysWhole)
{
    TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
    const auto& path = processor.presetManager->currentPresetPath;

    juce::StringArray restored { path.get() };
    std::vector<juce::MemoryBlock> chunks;
    for (int i = 0; i < 2; ++i)
    {
        restored.add (temp.file ("restored/" + juce::String (i) + ".qsrpreset").getFullPathName());
        chunks.push_back (chunkOf ("<varnhold><PARAM id=\"additional_data\" preset_path=\"" + restored[i + 1].toStdString()
                                   + "\"/></varnhold>"));
    }

    std::atomic<int> restores { 0 };
    std::thread host ([&] {
        for (size_t i = 0; i < 200; ++i, ++restores)
            restore (processor, chunks[i % chunks.size()]);
    });

    // Read on the message thread as the preset bar does, outside the state's lock.
    int reads = 0, whole = 0;
    for (; restores < 200; ++reads)
        whole += restored.contains (path.get()) ? 1 : 0;

    host.join();
    EXPECT_EQ (whole, reads);
}
} // namespace
