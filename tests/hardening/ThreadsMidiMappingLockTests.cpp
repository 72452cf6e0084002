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
#include <thread>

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

    for (const auto* item : { "Load MIDI Mappings...", "Save MIDI Mappings..." })
    {
        SCOPED_TRACE (item);
        services.fileChooserAnswers.push_back ({ file });
        LockHolder audioThread { processor.midiMappingsLock };
        choose (item);
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "the list was replaced or saved while the audio thread held its lock";
        EXPECT_EQ (mappings.currentFile, file);
    }

    EXPECT_EQ (mappings.mappings.size(), 2);
}

TEST_F (ThreadsMidiMappingLock, GridCopiesTheListUnderTheLock)
{
    mappings.addMapping (mapping (1, 1, "notAParameter", 7), true);
    {
        LockHolder audioThread { processor.midiMappingsLock };
        grid.setModel (&mappings, &processor.midiMappingsLock);
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "attached";
    }
    ASSERT_EQ (grid.rows.size(), 1);

    // A load's notice rebuilds the rows on the message thread.
    {
        const juce::ScopedLock sl (processor.midiMappingsLock);
        mappings.loadFromFile (writeMappingFile ("Two", { 3, 4 }));
    }
    {
        LockHolder audioThread { processor.midiMappingsLock };
        pumpMessagesUntil ([this] { return grid.rows.size() == 2; });
        audioThread.finished();
        EXPECT_FALSE (audioThread.finishedWhileHeld()) << "rebuilt on the load's notice";
    }
    EXPECT_EQ (grid.rows.size(), 2);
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
