// The MIDI-mapping model: its list, its file and its notices.
#include "presets/QSRMidiMappingsModel.h"
#include "tests/presets/FileFixtures.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using juce::QSRMidiMapping;

using vh::test::mapping;

// The tests here change a model directly, through files or through value trees, then compare its
// list by value and its files byte for byte. Notices are posted, not sent at once, so the two
// counters mean something only after deliverNotices has run the message loop. Load and change
// notices are counted apart because an operation is expected to send one kind and not the other.
// Files go into a temporary folder that belongs to the fixture.
struct CountingListener : juce::QSRMidiMappingsModel::Listener
{
    void midiMappingsLoaded() override { ++loaded; }
    void midiMappingsChanged() override { ++changed; }
    int loaded = 0;
    int changed = 0;
};

class MidiMappingsModel : public ::testing::Test
{
protected:
    MidiMappingsModel() { model.listeners.add (&listener); }
    // The listener is declared after the model and so is destroyed before it; without this call
    // the model would briefly hold a dangling pointer.
    ~MidiMappingsModel() override { model.listeners.remove (&listener); }

    // Copies the mappings out of the model's pointers, so that a comparison looks at contents and
    // order, not at addresses.
    std::vector<QSRMidiMapping> list() const
    {
        std::vector<QSRMidiMapping> result;
        for (const auto* m : model.mappings)
            result.push_back (*m);
        return result;
    }

    /** Lets posted notices arrive. */
    static void deliverNotices() { vh::test::pumpMessagesFor (30); }

    vh::test::TempFolder temp;
    juce::QSRMidiMappingsModel model { vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", temp.folders() };
    CountingListener listener;
};

// The start of each file the model writes: CRLF line ends and one blank line after the
// declaration. The byte comparisons depend on both.
const std::string xmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

TEST_F (MidiMappingsModel, DefaultFileIsInTheMidiFolderBesideTheSettings)
{
    const auto userData = vh::platform::userDataFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin());
    EXPECT_EQ (model.getMidiMappingsFolder(), userData.getChildFile ("MIDI"));
    EXPECT_EQ (model.getDefaultFile(), userData.getChildFile ("MIDI").getChildFile ("Default.qsrmidi"));
    // Asking for the folder or the default file must not create anything on disk.
    EXPECT_FALSE (model.getMidiMappingsFolder().exists());
    EXPECT_EQ (model.currentFile, juce::File());
    EXPECT_EQ (model.mappings.size(), 0);
}

TEST_F (MidiMappingsModel, EmptyListIsWrittenAsAnEmptyMappingsElement)
{
    const auto file = temp.file ("empty.qsrmidi");
    ASSERT_TRUE (model.saveToFile (file));
    EXPECT_EQ (vh::test::bytesOf (file), xmlHeader + "<midi product=\"Varnhold\">\r\n  <mappings/>\r\n</midi>\r\n");
    // Saving to a given file does not make it the current file.
    EXPECT_EQ (model.currentFile, juce::File());
}

TEST_F (MidiMappingsModel, OneMappingIsWrittenWithItsAttributesInOrder)
{
    model.addMapping (mapping (1, 1, "paramVolume", 7), true);
    const auto file = temp.file ("sub/folder/one.qsrmidi");
    ASSERT_TRUE (model.saveToFile (file));
    // The -1 is what the mapping helper fills in when no custom value is given. The writer wraps
    // the long element and lines is_momentary up under the first attribute.
    EXPECT_EQ (vh::test::bytesOf (file),
               xmlHeader
                   + "<midi product=\"Varnhold\">\r\n"
                     "  <mappings>\r\n"
                     "    <mapping type=\"1\" signal=\"1\" data1=\"paramVolume\" number=\"7\" custom_value=\"-1\"\r\n"
                     "             is_momentary=\"0\"/>\r\n"
                     "  </mappings>\r\n"
                     "</midi>\r\n");
}

TEST_F (MidiMappingsModel, FileRoundTripKeepsEveryFieldAndTheOrder)
{
    // The entries cover both momentary states, characters that XML must escape, an empty target,
    // types and signals outside the usual 1 to 3, and numbers at or next to the limits of int.
    // None of them may be clamped or dropped.
    const std::vector<QSRMidiMapping> mappings {
        mapping (1, 3, "paramVoice", 60, -1, true),
        mapping (2, 2, "liveScene", 5, 3),
        mapping (3, 1, "/presets/A & \"B\" <c>.qsrpreset", 127, 0),
        mapping (1, 1, "paramVolume", 7),
        mapping (99, -4, "", 2147483647, -2147483647), // taken as they are
    };
    for (const auto& m : mappings)
        model.addMapping (m, true);

    // The upper-case extension must be accepted on loading as well as on saving.
    const auto file = temp.file ("round.QSRMIDI");
    ASSERT_TRUE (model.saveToFile (file));

    // A second model starts empty, so what it lists can only have come from the file.
    juce::QSRMidiMappingsModel other { vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", temp.folders() };
    CountingListener otherListener;
    other.listeners.add (&otherListener);
    other.loadFromFile (file);
    deliverNotices();
    // The listener dies before the model it is registered with, so it has to be taken out first.
    other.listeners.remove (&otherListener);

    std::vector<QSRMidiMapping> loaded;
    for (const auto* m : other.mappings)
        loaded.push_back (*m);
    EXPECT_EQ (loaded, mappings);
    EXPECT_EQ (other.currentFile, file);
    EXPECT_EQ (otherListener.loaded, 1);
    // A load announces itself by the loaded notice alone; a listener must not wait for a changed
    // one.
    EXPECT_EQ (otherListener.changed, 0);
}

TEST_F (MidiMappingsModel, LoadingReadsMissingAndNonNumericAttributesAsZero)
{
    vh::test::writeBytes (temp.file ("odd.qsrmidi"),
                          "<midi><mappings><mapping type=\"one\" data1=\"paramVolume\" is_momentary=\"1\"/>"
                          "<anything signal=\"2\" number=\"9\" custom_value=\"x\"/></mappings></midi>");
    model.loadFromFile (temp.file ("odd.qsrmidi"));

    // The text "one" and the absent signal both read as 0. The second element counts as a mapping
    // despite its name. An absent custom_value becomes 0, not the -1 the helper would use, so 0 is
    // passed explicitly.
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (0, 0, "paramVolume", 0, 0, true), mapping (0, 2, "", 9, 0) }));
}

TEST_F (MidiMappingsModel, TreeWithoutMappingsEmptiesTheListAndStillPostsOneLoadNotice)
{
    model.addMapping (mapping (1, 1, "paramVolume", 7), true);
    // The tree has no mappings child, which means an empty list here and not a refused load: the
    // mapping added above is gone.
    model.loadFromTree (juce::ValueTree ("midi"));
    deliverNotices();
    EXPECT_TRUE (list().empty());
    EXPECT_EQ (listener.loaded, 1);
    EXPECT_EQ (listener.changed, 0);
}

TEST_F (MidiMappingsModel, TreeFormInsideTheStateIsReadAsWell)
{
    juce::ValueTree midi ("midi");
    juce::ValueTree mappings ("mappings");
    // Properties are integers here, where a parsed XML file supplies strings; both must give the
    // same mapping. The absent custom_value again reads as 0.
    mappings.appendChild (
        juce::ValueTree ("mapping", { { "type", 1 }, { "signal", 3 }, { "data1", "paramVoice" }, { "number", 40 } }), nullptr);
    midi.appendChild (mappings, nullptr);

    model.loadFromTree (midi);
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (1, 3, "paramVoice", 40, 0) }));
}

TEST_F (MidiMappingsModel, AddingTheSameMappingTwiceKeepsBothAndOnlyLoudAddsNotify)
{
    const auto m = mapping (1, 1, "paramVolume", 7);
    model.addMapping (m, true);
    model.addMapping (m, true);
    deliverNotices();
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { m, m }));
    // The second argument means silent: two adds with true send nothing, and the one with false
    // below sends exactly one notice.
    EXPECT_EQ (listener.changed, 0);

    model.addMapping (m, false);
    deliverNotices();
    EXPECT_EQ (listener.changed, 1);
}

TEST_F (MidiMappingsModel, RemovingAParameterTakesOnlyItsParameterMappings)
{
    const std::vector<QSRMidiMapping> before {
        mapping (1, 1, "paramVolume", 7), mapping (2, 1, "paramVolume", 8), // a live action whose target text equals the id
        mapping (1, 3, "paramVoice", 60), mapping (1, 3, "paramVolume", 61),
        mapping (3, 1, "paramVolume", 9), mapping (1, 1, "PARAMVOLUME", 10), // the comparison is exact
    };
    for (const auto& m : before)
        model.addMapping (m, true);

    model.removeParameterMappings ("paramVolume");
    // Only entries 0 and 3 go: both have type 1 and exactly this id, and their differing signals
    // (1 and 3) play no part. Entries 1 and 4 have the id but another type.
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { before[1], before[2], before[4], before[5] }));

    model.removeParameterMappings ("noSuchParameter");
    deliverNotices();
    // The adds were silent, so the two notices belong to the two removals. They arrive together in
    // one pump and are not merged into one.
    EXPECT_EQ (listener.changed, 2); // a notice even when nothing matched
}

TEST_F (MidiMappingsModel, RemovingAParameterTakesNeighbouringMappingsOfItToo)
{
    const auto volume = [] (int number) { return mapping (1, 1, "paramVolume", number); };
    // Matches stand side by side at the start and the end. A forward loop that removed index 0 and
    // moved on to 1 would skip volume 2, which has just slid into index 0.
    for (const auto& m : { volume (1), volume (2), mapping (1, 1, "paramVoice", 3), volume (4), volume (5), volume (6) })
        model.addMapping (m, true);

    model.removeParameterMappings ("paramVolume");
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (1, 1, "paramVoice", 3) }));
}

TEST_F (MidiMappingsModel, NoticeStillPendingWhenTheModelDiesIsDropped)
{
    // Declared outside the block so that it is still there to count a notice arriving after the
    // model is gone.
    CountingListener outliving;
    {
        juce::QSRMidiMappingsModel shortLived { vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", temp.folders() };
        shortLived.listeners.add (&outliving);
        // This add is not silent, and no messages run before the block ends, so its notice is
        // still waiting when the model is destroyed.
        shortLived.addMapping (mapping (1, 1, "paramVolume", 7), false);
        shortLived.loadFromTree ({});
        shortLived.listeners.remove (&outliving);
        shortLived.listeners.add (&outliving); // still registered when it dies
    }
    deliverNotices();
    EXPECT_EQ (outliving.changed + outliving.loaded, 0);
}

TEST_F (MidiMappingsModel, SaveToCurrentFileChoosesTheDefaultFileWhenThereIsNone)
{
    model.addMapping (mapping (1, 1, "paramVolume", 7), true);
    model.saveToCurrentFile();
    EXPECT_EQ (model.currentFile, model.getDefaultFile());
    // The MIDI folder does not exist at first, so this save has to create it as well.
    EXPECT_TRUE (model.getDefaultFile().existsAsFile());
}

TEST_F (MidiMappingsModel, SaveToCurrentFileWritesNothingForAnotherExtension)
{
    model.currentFile = temp.file ("notes.txt");
    // The extension is checked before writing, so a current file of another kind is left alone,
    // even when it was set directly.
    model.saveToCurrentFile();
    EXPECT_FALSE (temp.file ("notes.txt").exists());
}

TEST_F (MidiMappingsModel, FailedWriteAnswersFalseAndKeepsTheOldFile)
{
    const auto file = temp.file ("kept.qsrmidi");
    vh::test::writeBytes (file, "old contents");
    // 400 mappings at roughly 100 bytes each come to some 40,000 bytes, far beyond the limit of
    // 1024, so the write is certain to break off partway.
    for (int i = 0; i < 400; ++i)
        model.addMapping (mapping (1, 1, "paramVolume", i), true);

    {
        // The limit is confined to this block, so it no longer applies when the results are
        // checked.
        vh::test::FileSizeLimit limit (1024);
        EXPECT_FALSE (model.saveToFile (file));
    }
    EXPECT_EQ (vh::test::bytesOf (file), "old contents");
    // The one remaining entry is kept.qsrmidi itself.
    EXPECT_EQ (temp.path().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1); // no temporary file left

    EXPECT_FALSE (model.saveToFile (temp.path())); // a folder is never replaced
    EXPECT_TRUE (temp.path().isDirectory());
}

//==============================================================================
class RefusedMidiFiles : public MidiMappingsModel, public ::testing::WithParamInterface<vh::test::BadFileCase>
{};

TEST_P (RefusedMidiFiles, LeaveTheListAndTheCurrentFileAlone)
{
    // Some cases rely on the system refusing access, which it does not do for every account, such
    // as root; those cases cannot be set up there.
    if (GetParam().needsPermissions && ! vh::test::permissionsApply())
        return vh::test::skipOrFailWithoutPermissions();

    // This is only a path so far; the file is first written by saveToCurrentFile below.
    const auto previous = temp.file ("previous.qsrmidi");
    model.currentFile = previous;
    model.addMapping (mapping (1, 1, "paramVolume", 7), true);

    // Load what make returns, not the path given to it: the EmptyPath case ignores that path and
    // returns an empty File.
    const auto bad = GetParam().make (temp.file ("bad.qsrmidi"));
    model.loadFromFile (bad);
    deliverNotices();

    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (1, 1, "paramVolume", 7) }));
    EXPECT_EQ (model.currentFile, previous);
    // A refused load is silent, so listeners keep showing the list that is still in place.
    EXPECT_EQ (listener.loaded, 0);

    model.saveToCurrentFile(); // the refused file is never the one overwritten
    if (bad.existsAsFile())
        EXPECT_NE (vh::test::bytesOf (bad), vh::test::bytesOf (previous));
}

std::vector<vh::test::BadFileCase> refusedMidiFiles()
{
    // Its target is paramVoice while the test's list holds paramVolume, so a file loaded by
    // mistake would show up in the list comparison.
    const std::string valid =
        "<midi product=\"Varnhold\"><mappings><mapping type=\"1\" signal=\"1\" data1=\"paramVoice\" number=\"1\"/></mappings></midi>";
    auto cases = vh::test::badFileCases (valid);
    cases.push_back ({ "EmptyPath", [] (const juce::File&) { return juce::File(); } });
    return cases;
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P (Table, RefusedMidiFiles, ::testing::ValuesIn (refusedMidiFiles()), [] (const auto& info) {
    return std::string (info.param.name);
});

TEST_F (MidiMappingsModel, TextInsideTheDocumentIsSkipped)
{
    // Text stands before the mappings element, before the mapping and inside it. Since any element
    // under mappings counts as a mapping whatever its name, text nodes have to be passed over or
    // they could add entries of their own.
    vh::test::writeBytes (
        temp.file ("text.qsrmidi"),
        "<midi>hello<mappings>there<mapping type=\"1\" signal=\"1\" data1=\"paramVoice\" number=\"3\">x</mapping></mappings></midi>");
    model.loadFromFile (temp.file ("text.qsrmidi"));
    EXPECT_EQ (list(), (std::vector<QSRMidiMapping> { mapping (1, 1, "paramVoice", 3, 0) }));
}

TEST_F (MidiMappingsModel, ExternalEntitiesAreNeverRead)
{
    vh::test::writeBytes (temp.file ("secret.txt"), "SECRET");
    // The entity points at a file that really exists and can be read, so its text would appear in
    // data1 if the parser followed the reference.
    vh::test::writeBytes (
        temp.file ("entity.qsrmidi"),
        "<?xml version=\"1.0\"?>\n<!DOCTYPE midi [<!ENTITY leak SYSTEM \""
            + temp.file ("secret.txt").getFullPathName().toStdString()
            + "\">]>\n<midi><mappings><mapping type=\"1\" signal=\"1\" data1=\"&leak;\" number=\"3\"/></mappings></midi>");
    model.loadFromFile (temp.file ("entity.qsrmidi"));

    // The check is on the text alone: an empty list and a mapping without the file's contents are
    // both accepted.
    for (const auto* m : model.mappings)
        EXPECT_FALSE (m->data1.contains ("SECRET"));
}
} // namespace
