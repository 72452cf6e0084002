// The state with the frame's live-set and MIDI-mapping features switched on.
#include "tests/processor/StateFixtures.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace vh::test;
using juce::QSRMidiMapping;

// Fields not set here keep their defaults, which appear as custom_value -1 and is_momentary 0 in
// the saved text checked further down.
QSRMidiMapping ccMapping (const juce::String& parameterId, int number)
{
    QSRMidiMapping m;
    m.type = 1;
    m.signal = 1;
    m.data1 = parameterId;
    m.number = number;
    return m;
}

class FeatureState : public ::testing::Test
{
protected:
    // Returns the numbers in the model's own order, so comparisons also check order and
    // duplicates. It does not take midiMappingsLock, so call it only when no other thread is using
    // the mappings.
    std::vector<int> mappedNumbers (QSRAudioProcessorBase& p)
    {
        std::vector<int> numbers;
        for (const auto* m : p.midiMappingsModel->mappings)
            numbers.push_back (m->number);
        return numbers;
    }

    // The result is a complete midi element, so it serves both as the content of a mapping file
    // and as a child of additional_data in a state or preset. { 3, 4 } gives two mapping elements
    // that differ only in their number.
    std::string mappingsFileText (std::initializer_list<int> numbers)
    {
        std::string text = "<midi product=\"Varnhold\"><mappings>";
        for (auto n : numbers)
            text += "<mapping type=\"1\" signal=\"1\" data1=\"paramVolume\" number=\"" + std::to_string (n)
                    + "\" custom_value=\"-1\" is_momentary=\"0\"/>";
        return text + "</mappings></midi>";
    }

    // Declared before the processor because the processor is built from its folders; members are
    // destroyed in reverse, so the folder also outlives the processor.
    TempFolder temp;
    FrameProcessor processor { temp.folders() };
};

TEST_F (FeatureState, SaveWritesTheLiveSetToItsDefaultFileWhenLiveSetsAreOn)
{
    // The feature is switched on before saving, as the switch decides whether a save writes the
    // live-set file.
    processor.liveSetsEnabled = true;
    processor.liveModel->groups[1]->description = "Saved";
    save (processor);

    EXPECT_EQ (processor.liveModel->currentFile, processor.liveModel->getDefaultFile());
    // A second model reads the file from disk, so the check cannot be satisfied by the text still
    // held in the processor's memory.
    juce::LiveModel reread { vh::platform::ProductIdentity::thisPlugin(), "qsrliveset", temp.folders() };
    reread.loadFromFile (processor.liveModel->getDefaultFile());
    EXPECT_EQ (reread.groups[1]->description, "Saved");
}

TEST_F (FeatureState, MappingsInAFileAreSavedAndRestoredThroughIt)
{
    processor.midiMappingsEnabled = true;
    processor.midiMappingsModel->addMapping (ccMapping ("paramVolume", 7), true);
    const auto chunk = save (processor);
    // Asserted first, because the restore below depends on this file.
    ASSERT_TRUE (processor.midiMappingsModel->getDefaultFile().existsAsFile());
    EXPECT_EQ (textOf (chunk).find ("<midi"), std::string::npos); // not in the state

    // Shares the folders but starts without the mapping, so 7 can reach it only through the saved
    // state and the file on disk.
    FrameProcessor other { temp.folders() };
    other.midiMappingsEnabled = true;
    restore (other, chunk);
    EXPECT_EQ (mappedNumbers (other), std::vector<int> { 7 });
    // Restoring also adopts the file as the current one, not just its contents.
    EXPECT_EQ (other.midiMappingsModel->currentFile, processor.midiMappingsModel->getDefaultFile());
}

TEST_F (FeatureState, RestoreReadsTheMappingFileTheStateNames)
{
    processor.midiMappingsEnabled = true;
    const auto file = temp.file ("mine.qsrmidi");
    file.replaceWithText (mappingsFileText ({ 3, 4 }));

    // The state carries only the absolute path of the file; the numbers 3 and 4 have to come from
    // the file itself.
    restore (processor,
             chunkOf ("<varnhold><PARAM id=\"additional_data\" last_midi_mappings_file=\"" + file.getFullPathName().toStdString()
                      + "\"/></varnhold>"));
    EXPECT_EQ (mappedNumbers (processor), (std::vector<int> { 3, 4 }));
}

TEST_F (FeatureState, RelativeMappingFilePathReadsNothing)
{
    processor.midiMappingsEnabled = true;
    temp.file ("mine.qsrmidi").replaceWithText (mappingsFileText ({ 3 }));
    const auto previous = juce::File::getCurrentWorkingDirectory();
    // With the folder as working directory, "mine.qsrmidi" would resolve to the file just written.
    // The empty result therefore shows that the relative path was refused, not that the file was
    // missing.
    temp.path().setAsCurrentWorkingDirectory();

    restore (processor,
             chunkOf ("<varnhold><PARAM id=\"additional_data\" last_midi_mappings_file=\"mine.qsrmidi\"/></varnhold>"));
    // The working directory belongs to the whole process, so it is put back before the checks and
    // does not leak into other tests.
    previous.setAsCurrentWorkingDirectory();

    EXPECT_TRUE (mappedNumbers (processor).empty());
    // The refused path is not kept as the current file either.
    EXPECT_EQ (processor.midiMappingsModel->currentFile, juce::File());
}

TEST_F (FeatureState, MappingsInTheStateTravelAsAMidiChild)
{
    processor.midiMappingsEnabled = true;
    // This switch moves the mappings from a file of their own into the state.
    processor.midiMappingsInState = true;
    processor.midiMappingsModel->addMapping (ccMapping ("paramVolume", 7), true);

    const auto text = textOf (save (processor));
    // The match runs to the closing varnhold tag, which pins the nesting: the midi element is the
    // last child of additional_data, and that is the last element of the state.
    EXPECT_NE (
        text.find (
            "<midi><mappings><mapping type=\"1\" signal=\"1\" data1=\"paramVolume\" number=\"7\" custom_value=\"-1\" is_momentary=\"0\"/>"
            "</mappings></midi></PARAM></varnhold>"),
        std::string::npos)
        << text;
    // With the mappings in the state, saving leaves no mapping file behind.
    EXPECT_FALSE (processor.midiMappingsModel->getDefaultFile().exists());

    // An invalid tree empties the model, so the 7 found afterwards must come from the restored
    // text.
    processor.midiMappingsModel->loadFromTree ({});
    restore (processor, chunkOf (text));
    EXPECT_EQ (mappedNumbers (processor), std::vector<int> { 7 });

    // A state without mappings clears those already loaded; otherwise 7 would survive from the
    // restore above.
    restore (processor, chunkOf ("<varnhold><PARAM id=\"additional_data\"/></varnhold>")); // no "midi" child
    EXPECT_TRUE (mappedNumbers (processor).empty());
}

TEST_F (FeatureState, LearnedMappingIsWrittenIntoTheStateOnTheMessageThread)
{
    processor.midiMappingsEnabled = true;
    processor.midiMappingsInState = true;

    // The number starts at -1 and is filled in by the first controller that arrives, here 30. The
    // mapping is set before learning is switched on, so that learning has something to complete.
    processor.midiLearnMapping = ccMapping ("paramVoice", -1);
    processor.midiLearnActive = true;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 30, 1), 0);
    processor.handleMidiEvents (midi);

    // The state is updated by a message and not inside handleMidiEvents, so the message loop must
    // run before the child appears. The assertion stops the test if it never does.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return additionalDataOf (processor).getChildWithName ("midi").isValid(); }));
    const auto mappings = additionalDataOf (processor).getChildWithName ("midi").getChildWithName ("mappings");
    ASSERT_EQ (mappings.getNumChildren(), 1);
    EXPECT_EQ ((int) mappings.getChild (0)["number"], 30);
}

// The preset holds the same midi element as a state with mappings, nested in additional_data, and
// loading it fills the mapping model.
TEST_F (FeatureState, PresetCarryingMappingsBringsThemAlong)
{
    processor.midiMappingsEnabled = true;
    processor.midiMappingsInState = true;
    const auto preset = temp.file ("presets/Mapped.qsrpreset");
    preset.getParentDirectory().createDirectory();
    preset.replaceWithText ("<varnhold><PARAM id=\"additional_data\">" + juce::String (mappingsFileText ({ 11, 12 }))
                            + "</PARAM></varnhold>");

    processor.presetManager->loadPreset (preset.getFullPathName(), false);
    EXPECT_EQ (mappedNumbers (processor), (std::vector<int> { 11, 12 }));
}
//==============================================================================
/** A file of one of the two kinds whose switch writes it on every save. */
struct SavedFileKind
{
    const char* name;
    // Plain function pointers suffice because the lambdas that fill them capture nothing.
    void (*switchOn) (QSRAudioProcessorBase&);
    juce::File (*defaultFile) (QSRAudioProcessorBase&);
    void (*load) (QSRAudioProcessorBase&, const juce::File&); // as the options menu does
    // Returns true once the file has been written; the test needs that before it loads the file
    // again.
    bool (*saveTo) (QSRAudioProcessorBase&, const juce::File&);
    // The attribute of additional_data that holds the path of the current file.
    const char* stateKey;
    // Has no leading dot; the test adds it when it builds file names.
    const char* extension;
};

struct RefusedFileCase
{
    SavedFileKind kind;
    bool fromState; // else loaded as the options menu does
};

void PrintTo (const RefusedFileCase& c, std::ostream* os) { *os << c.kind.name << (c.fromState ? " from a state" : " loaded"); }

// Uses WithParamInterface because FeatureState already derives from ::testing::Test, and
// TestWithParam would add a second copy of that base.
class RefusedFileThenSave : public FeatureState, public ::testing::WithParamInterface<RefusedFileCase>
{
protected:
    static std::string bytesOf (const juce::File& file) { return file.loadFileAsString().toStdString(); }
    // The default file's folder may not exist yet, and the text cannot be written without it.
    static void writeBytes (const juce::File& file, const std::string& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }
};

// When a file cannot be read, saving must neither overwrite it nor fall back to the default file,
// as either would destroy data the user may still want. The refusal lasts until a readable file is
// loaded.
TEST_P (RefusedFileThenSave, WritesNoFileAndTheStateKeepsNamingTheRefusedFile)
{
    const auto& kind = GetParam().kind;
    const auto defaultFile = kind.defaultFile (processor);
    const std::string defaultBytes = "the user's own board, which must survive";
    writeBytes (defaultFile, defaultBytes);
    const auto refused = temp.file (juce::String ("broken.") + kind.extension);
    // Not well-formed XML, so parsing fails although the file exists.
    const std::string refusedBytes = "<not quite XML";
    writeBytes (refused, refusedBytes);

    // Built after both files are on disk and from the same folders, so its default file is the one
    // that holds defaultBytes.
    FrameProcessor fresh { temp.folders() };
    kind.switchOn (fresh);
    if (GetParam().fromState)
        restore (fresh,
                 chunkOf ("<varnhold><PARAM id=\"additional_data\" " + std::string (kind.stateKey) + "=\""
                          + refused.getFullPathName().toStdString() + "\"/></varnhold>"));
    else
        kind.load (fresh, refused);

    const auto text = textOf (save (fresh));
    // The second save catches a refusal that is remembered only until the first one.
    save (fresh);

    EXPECT_EQ (bytesOf (defaultFile), defaultBytes);
    EXPECT_EQ (bytesOf (refused), refusedBytes);
    // The search covers only the top folder, and the single match is the refused file itself.
    EXPECT_EQ (temp.path().getNumberOfChildFiles (juce::File::findFiles, "*.qsr*"), 1) << "no file is written";
    EXPECT_NE (text.find (std::string (kind.stateKey) + "=\"" + refused.getFullPathName().toStdString() + "\""),
               std::string::npos)
        << text;

    // Once the user loads a readable file, saves write it again.
    const auto readable = temp.file (juce::String ("readable.") + kind.extension);
    ASSERT_TRUE (kind.saveTo (fresh, readable));
    kind.load (fresh, readable);
    // Deleted after loading, so that its existence after the next save proves that the save wrote
    // it.
    readable.deleteFile();
    save (fresh);
    EXPECT_TRUE (readable.existsAsFile());
    // Even after saving has resumed, it goes to the loaded file and leaves the default one alone.
    EXPECT_EQ (bytesOf (defaultFile), defaultBytes);
}

const SavedFileKind liveSets { "LiveSet",
                               [] (QSRAudioProcessorBase& p) { p.liveSetsEnabled = true; },
                               [] (QSRAudioProcessorBase& p) { return p.liveModel->getDefaultFile(); },
                               [] (QSRAudioProcessorBase& p, const juce::File& f) { p.liveModel->loadFromFile (f); },
                               [] (QSRAudioProcessorBase& p, const juce::File& f) { return p.liveModel->saveToFile (f); },
                               "last_live_set_file",
                               "qsrliveset" };

const SavedFileKind mappingFiles { "MidiMappings",
                                   [] (QSRAudioProcessorBase& p) { p.midiMappingsEnabled = true; },
                                   [] (QSRAudioProcessorBase& p) { return p.midiMappingsModel->getDefaultFile(); },
                                   [] (QSRAudioProcessorBase& p, const juce::File& f) {
                                       // Loading replaces mappings that the audio thread may be
                                       // dispatching from, so the lock is held for the whole call.
                                       // The live-set functions above take no lock.
                                       const juce::ScopedLock sl (p.midiMappingsLock);
                                       p.midiMappingsModel->loadFromFile (f);
                                   },
                                   [] (QSRAudioProcessorBase& p, const juce::File& f) {
                                       const juce::ScopedLock sl (p.midiMappingsLock);
                                       return p.midiMappingsModel->saveToFile (f);
                                   },
                                   "last_midi_mappings_file",
                                   "qsrmidi" };

// Both kinds of file are tried by both routes, giving names such as LiveSetFromAState and
// MidiMappingsLoaded.
INSTANTIATE_TEST_SUITE_P (Table,
                          RefusedFileThenSave,
                          ::testing::Values (RefusedFileCase { liveSets, true },
                                             RefusedFileCase { liveSets, false },
                                             RefusedFileCase { mappingFiles, true },
                                             RefusedFileCase { mappingFiles, false }),
                          [] (const auto& info) {
                              return std::string (info.param.kind.name) + (info.param.fromState ? "FromAState" : "Loaded");
                          });

// Threads* suites run under ThreadSanitizer too.
using ThreadsFeatureState = FeatureState;

TEST_F (ThreadsFeatureState, DispatchOnTheAudioThreadAndRestoresOfTheMappingsDoNotOverlap)
{
    processor.midiMappingsEnabled = true;
    processor.midiMappingsInState = true;
    const auto chunk = chunkOf ("<varnhold><PARAM id=\"additional_data\">" + mappingsFileText ({ 7, 8, 9, 10 })
                                + "</PARAM></varnhold>");

    // Atomic because one thread writes it while the other polls it.
    std::atomic<bool> done { false };
    std::thread audio ([this, &done] {
        juce::MidiBuffer midi;
        // The controller number doubles as the sample position, so the four events sit in order at
        // 7 to 10 and each matches one mapping in the chunk.
        for (int cc = 7; cc <= 10; ++cc)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, 64), cc);
        while (! done)
            processor.handleMidiEvents (midi);
    });

    // Each restore replaces the mappings while the other thread keeps dispatching, which is the
    // overlap this test provokes.
    for (int i = 0; i < 50; ++i)
    {
        restore (processor, chunk);
        save (processor);
    }

    // Must come before the join, as the audio loop ends only when it sees the flag.
    done = true;
    audio.join();
    // Gives messages posted during the run a chance to be handled before the final check.
    pumpMessagesFor (10);
    // After 50 restores the four mappings are there once each and in order, so none was lost or
    // added twice.
    EXPECT_EQ (mappedNumbers (processor), (std::vector<int> { 7, 8, 9, 10 }));
}
} // namespace
