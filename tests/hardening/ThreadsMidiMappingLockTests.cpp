// The MIDI-mapping list on the message thread against the audio thread: the
// options menu's loads and saves of a mapping file and the mapping page's grid
// take the processor's mapping lock, which the audio thread's dispatch and
// learn capture hold while they walk or change the list. Each is shown to wait
// for the lock held elsewhere, and run beside the dispatch and learns (under
// ThreadSanitizer, an access outside the lock is reported as a race).
#include "editor/QSROptionsMenu.h"
#include "presets/PresetMenuComponent.h"
#include "presets/QSRMidiMappingGrid.h"
#include "tests/presets/PresetMenuDescription.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/FakeServices.h"
#include "tests/support/LockHolder.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using namespace vh::test;

class ThreadsMidiMappingLock : public ::testing::Test
{
protected:
    ThreadsMidiMappingLock()
    {
        processor.midiMappingsEnabled = true;
        grid.setSize (400, 300);
    }

    ~ThreadsMidiMappingLock() override
    {
        grid.setModel (nullptr, nullptr);
        pumpMessagesFor (10); // the model's posted notices
    }

    /** Runs the options menu's item with `text`, as a click on it does. */
    void choose (const juce::String& text)
    {
        juce::PopupMenu menu;
        QSROptionsMenu::rebuild (menu, false, bar, processor);
        const auto* item = findItem (menu, text);
        ASSERT_NE (item, nullptr) << text;
        item->action();
    }

    /** A mapping file whose list answers these controllers. */
    juce::File writeMappingFile (const juce::String& name, std::initializer_list<int> controllers)
    {
        juce::QSRMidiMappingsModel source { vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", temp.folders() };
        for (auto cc : controllers)
            source.addMapping (mapping (1, 1, "notAParameter", cc), true);
        const auto file = temp.file (name + ".qsrmidi");
        EXPECT_TRUE (source.saveToFile (file));
        return file;
    }

    /** What the audio thread's learn capture does: one mapping more (for
        controller 99), under the lock it holds. */
    std::function<void()> learnOne()
    {
        return [this] { mappings.addMapping (mapping (1, 1, "notAParameter", 99), true); };
    }

    std::vector<int> controllers() const
    {
        std::vector<int> numbers;
        for (const auto* m : mappings.mappings)
            numbers.push_back (m->number);
        return numbers;
    }

    TempFolder temp;
    FakeServices services;
    FrameProcessor processor { temp.folders(), services };
    juce::QSRMidiMappingsModel& mappings = *processor.midiMappingsModel;
    juce::PresetMenuComponent bar { processor.presetManager.get(), &processor, services };
    juce::QSRMidiMappingGrid grid;
};

TEST_F (ThreadsMidiMappingLock, OptionsMenuLoadAndSaveWaitForTheLock)
{
    const auto file = writeMappingFile ("Rig", { 7, 8 });

    // A load replaces the list only once the audio thread has let go, so its
    // learned mapping is gone.
    services.fileChooserAnswers.push_back ({ file });
    {
        LockHolder audioThread { processor.midiMappingsLock, learnOne() };
        choose ("Load MIDI Mappings...");
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "loaded while the audio thread held the lock";
    }
    EXPECT_EQ (controllers(), (std::vector<int> { 7, 8 }));
    EXPECT_EQ (mappings.currentFile, file);

    // A save writes the list as the audio thread left it, and reads it back.
    const auto saved = temp.file ("Saved.qsrmidi");
    services.fileChooserAnswers.push_back ({ saved });
    {
        LockHolder audioThread { processor.midiMappingsLock, learnOne() };
        choose ("Save MIDI Mappings...");
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "saved while the audio thread held the lock";
    }
    EXPECT_TRUE (saved.loadFileAsString().contains ("number=\"99\""));
    EXPECT_EQ (controllers(), (std::vector<int> { 7, 8, 99 }));
    EXPECT_EQ (mappings.currentFile, saved);
}

TEST_F (ThreadsMidiMappingLock, GridCopiesTheListUnderTheLock)
{
    mappings.addMapping (mapping (1, 1, "notAParameter", 7), true);
    {
        LockHolder audioThread { processor.midiMappingsLock, learnOne() };
        grid.setModel (&mappings, &processor.midiMappingsLock);
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "attached";
    }
    EXPECT_EQ (grid.rows.size(), 2) << "the copy includes what the audio thread learned before it let go";

    // A load's notice rebuilds the rows on the message thread.
    {
        const juce::ScopedLock sl (processor.midiMappingsLock);
        mappings.loadFromFile (writeMappingFile ("Two", { 3, 4 }));
    }
    {
        LockHolder audioThread { processor.midiMappingsLock, learnOne() };
        pumpMessagesUntil ([this] { return ! grid.rows.isEmpty() && grid.rows[0]->messageText.endsWith ("#3"); });
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "rebuilt on the load's notice";
    }
    EXPECT_EQ (grid.rows.size(), 3);
}

TEST_F (ThreadsMidiMappingLock, MenuLoadsAndTheGridRunBesideTheDispatchAndLearns)
{
    const juce::File files[] = { writeMappingFile ("One", { 7, 8, 9 }), writeMappingFile ("Two", { 10 }) };
    grid.setModel (&mappings, &processor.midiMappingsLock);

    // The audio thread walks the list for every block, and every fourth block
    // learns a mapping, which changes the list and posts a notice.
    std::atomic<bool> done { false };
    std::thread audio ([this, &done] {
        juce::MidiBuffer midi;
        for (int cc = 7; cc <= 10; ++cc)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, 64), cc);

        for (int block = 0; ! done; ++block)
        {
            if (block % 4 == 0)
            {
                processor.midiLearnMapping = mapping (1, 0, "notAParameter", -1);
                processor.midiLearnActive = true;
            }
            processor.handleMidiEvents (midi);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    for (int i = 0; i < 40; ++i)
    {
        services.fileChooserAnswers.push_back ({ files[i % 2] });
        choose ("Load MIDI Mappings...");
        grid.setModel (&mappings, &processor.midiMappingsLock);
        pumpMessagesFor (2); // the notices of the load and the learns rebuild the rows again
    }

    done = true;
    audio.join();
    pumpMessagesFor (20);
    EXPECT_EQ (mappings.currentFile, files[1]);
    EXPECT_EQ (grid.rows.size(), mappings.mappings.size());
}
} // namespace
