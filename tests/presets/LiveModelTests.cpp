// The live-set model: groups and scenes, its file, and scene selection.
#include "presets/LiveModel.h"
#include "tests/presets/FileFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the selection callbacks in order of arrival, so a test can check how often the model
// called as well as with which numbers.
struct RecordingListener : juce::LiveModel::Listener
{
    // The callback passes the scene before the group, the reverse of selectScene, and the stored
    // pairs keep that order.
    void liveSceneSelected (int scene, int group) override { calls.push_back ({ scene, group }); }
    std::vector<std::pair<int, int>> calls; // scene, group
};

// Gives each test a fresh model with a listener attached. Derived fixtures add a parameter and
// reuse the helpers below.
class LiveModel : public ::testing::Test
{
protected:
    LiveModel() { model.listeners.add (&listener); }
    ~LiveModel() override { model.listeners.remove (&listener); }

    juce::File preset (const juce::String& name)
    {
        // The file really exists, because a scene is selected only when its preset does. The same
        // name gives the same path, so a test may call this twice and compare the results.
        const auto file = temp.file ("presets/" + name + ".qsrpreset");
        vh::test::writeBytes (file, "<varnhold/>");
        return file;
    }

    // The indices are positions, not ids, and the pointers are used unchecked: stay within groups
    // 0 to 9 and scenes 0 to 5.
    juce::LiveScene& scene (int group, int index) { return *model.groups[group]->scenes[index]; }

    /** The board as text: each group's description, then each scene's preset. */
    std::string board() const
    {
        // A group 4 called "Four" with no presets reads "4:Four|0=;1=;2=;3=;4=;5=;". Ids are part
        // of the text, so a comparison of two boards also catches a renumbered group or scene.
        std::string text;
        for (const auto* g : model.groups)
        {
            text += std::to_string (g->id) + ":" + g->description.toStdString() + "|";
            for (const auto* s : g->scenes)
                text += std::to_string (s->id) + "=" + s->preset.getFullPathName().toStdString() + ";";
        }
        return text;
    }

    void expectSelection (int group, int scene)
    {
        // Checks the active pair only. The shown pair can differ from it and is checked separately
        // where it matters.
        EXPECT_EQ (model.activeGroup, group);
        EXPECT_EQ (model.activeScene, scene);
    }

    // The order of these members matters: the model is built from temp.folders(), so temp must
    // come first. The listener is destroyed before the model, which is why the fixture's
    // destructor removes it while both still exist.
    vh::test::TempFolder temp;
    juce::LiveModel model { vh::platform::ProductIdentity::thisPlugin(), "qsrliveset", temp.folders() };
    RecordingListener listener;
};

// Saved files use CRLF line ends and have an empty line after the declaration; the byte-for-byte
// comparison below depends on both.
const std::string xmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

TEST_F (LiveModel, StartsWithTenUntitledGroupsOfSixEmptyScenes)
{
    ASSERT_EQ (model.groups.size(), 10);
    for (int g = 0; g < 10; ++g)
    {
        EXPECT_EQ (model.groups[g]->id, g);
        EXPECT_EQ (model.groups[g]->description, "Untitled group");
        ASSERT_EQ (model.groups[g]->scenes.size(), 6);
        for (int s = 0; s < 6; ++s)
        {
            EXPECT_EQ (scene (g, s).id, s);
            EXPECT_EQ (scene (g, s).preset, juce::File());
        }
    }
    EXPECT_EQ (model.shownGroup, 0);
    // -1 means no scene, while a group is shown and active from the start.
    EXPECT_EQ (model.shownScene, -1);
    expectSelection (0, -1);
    EXPECT_EQ (model.currentFile, juce::File());
}

TEST_F (LiveModel, DefaultFileIsInTheLiveFolderBesideTheSettings)
{
    const auto userData = vh::platform::userDataFolder (temp.folders(), vh::platform::ProductIdentity::thisPlugin());
    EXPECT_EQ (model.getLiveSetsFolder(), userData.getChildFile ("Live"));
    EXPECT_EQ (model.getDefaultFile(), userData.getChildFile ("Live").getChildFile ("Default.qsrliveset"));
    // Asking for the paths must not create the folder.
    EXPECT_FALSE (model.getLiveSetsFolder().exists());
}

TEST_F (LiveModel, FreshSetIsWrittenWithEveryGroupAndScene)
{
    // This preset file is never created: saving writes the path as it stands, without asking
    // whether it exists.
    scene (3, 2).preset = temp.file ("A.qsrpreset");

    std::string expected = xmlHeader + "<live product=\"Varnhold\">\r\n  <groups>\r\n";
    for (int g = 0; g < 10; ++g)
    {
        expected += "    <group id=\"" + std::to_string (g) + "\" description=\"Untitled group\">\r\n";
        for (int s = 0; s < 6; ++s)
        {
            // One of the 60 scenes has a path. The other 59 must still be written, with an empty
            // preset attribute.
            const auto path = g == 3 && s == 2 ? temp.file ("A.qsrpreset").getFullPathName().toStdString() : std::string();
            expected += "      <scene id=\"" + std::to_string (s) + "\" preset=\"" + path + "\"/>\r\n";
        }
        expected += "    </group>\r\n";
    }
    expected += "  </groups>\r\n</live>\r\n";

    const auto file = temp.file ("fresh.qsrliveset");
    ASSERT_TRUE (model.saveToFile (file));
    EXPECT_EQ (vh::test::bytesOf (file), expected);
    // Saving to a given file does not make it the current one, unlike loading or
    // saveToCurrentFile.
    EXPECT_EQ (model.currentFile, juce::File());
}

TEST_F (LiveModel, FileRoundTripKeepsDescriptionsAndPresets)
{
    // The ampersand, quotes and angle brackets need escaping in an XML attribute, so the round
    // trip covers that too.
    model.groups[0]->description = "Verse & \"Chorus\" <1>";
    // An empty description has to come back empty and not as the default "Untitled group".
    model.groups[9]->description = "";
    scene (0, 0).preset = preset ("one");
    scene (9, 5).preset = preset ("two");
    const auto before = board();

    // The upper-case extension must be accepted both by the save and by the load.
    const auto file = temp.file ("set.QSRLIVESET");
    ASSERT_TRUE (model.saveToFile (file));

    juce::LiveModel other { vh::platform::ProductIdentity::thisPlugin(), "qsrliveset", temp.folders() };
    other.loadFromFile (file);
    EXPECT_EQ (other.currentFile, file);

    // board() describes the fixture's own model, so the loaded groups are swapped into it.
    std::swap (model.groups, other.groups);
    EXPECT_EQ (board(), before);
}

TEST_F (LiveModel, LoadingReplacesTheWholeBoard)
{
    // Fills every group, so that anything the load fails to reset shows up as "old" in the
    // comparison. Group 4 gets an old preset in scene 1 too, which the file must overwrite.
    for (int g = 0; g < 10; ++g)
    {
        model.groups[g]->description = "old";
        scene (g, 1).preset = preset ("old");
    }

    // Mentions only group 4, scene 1; everything else goes back to its defaults.
    vh::test::writeBytes (temp.file ("partial.qsrliveset"),
                          "<live><groups><group id=\"4\" description=\"Four\"><scene id=\"1\" preset=\""
                              + preset ("new").getFullPathName().toStdString() + "\"/></group></groups></live>");
    model.loadFromFile (temp.file ("partial.qsrliveset"));

    juce::LiveModel expected { vh::platform::ProductIdentity::thisPlugin(), "qsrliveset", temp.folders() };
    expected.groups[4]->description = "Four";
    expected.groups[4]->scenes[1]->preset = preset ("new");
    // The expected groups go in only while board() describes them, then the second swap puts the
    // loaded ones back for the same treatment.
    std::swap (model.groups, expected.groups);
    const auto wanted = board();
    std::swap (model.groups, expected.groups);
    EXPECT_EQ (board(), wanted);
}

// One row of the table: a piece of XML and what it must leave in group 0. Where a row expects
// "Untitled group", its element was skipped and the group kept its default.
struct TreeCase
{
    const char* name;
    const char* groupsXml;   // inside <live><groups> ... </groups></live>
    std::string expectGroup; // description of group 0 afterwards
    std::string expectScene; // preset of group 0, scene 0 afterwards ("" or "set")
};

void PrintTo (const TreeCase& c, std::ostream* os) { *os << c.name; }

class LiveTreeRules : public LiveModel, public ::testing::WithParamInterface<TreeCase>
{};

TEST_P (LiveTreeRules, ApplyAsTheFileFormatSays)
{
    const auto presetPath = preset ("p").getFullPathName();
    auto xml = juce::String ("<live><groups>") + GetParam().groupsXml + "</groups></live>";
    // The rows are written without knowing the temporary folder, so they hold $P where the
    // absolute preset path goes.
    xml = xml.replace ("$P", presetPath);

    vh::test::writeBytes (temp.file ("case.qsrliveset"), xml.toStdString());
    model.loadFromFile (temp.file ("case.qsrliveset"));

    EXPECT_EQ (model.groups[0]->description.toStdString(), GetParam().expectGroup);
    EXPECT_EQ (scene (0, 0).preset.getFullPathName().toStdString(),
               GetParam().expectScene == "set" ? presetPath.toStdString() : "");
    // Ids must still match positions after any row, including those that name group 10 or -1 or
    // name group 0 twice.
    for (int g = 0; g < 10; ++g)
        EXPECT_EQ (model.groups[g]->id, g);
}

// A missing id counts as 0, so the first row fills group 0, scene 0. Groups outside 0 to 9 and
// scenes outside 0 to 5 are dropped, but a dropped scene does not undo its group:
// "SceneSixIsSkipped" still ends with description "D". A missing description differs from a
// missing group, as the first reads empty and the second leaves the default. Preset paths count
// only when absolute; a relative one, or one starting with ~, gives no preset.
INSTANTIATE_TEST_SUITE_P (
    Table,
    LiveTreeRules,
    ::testing::Values (
        TreeCase { "GroupWithoutIdIsGroupZero", "<group description=\"D\"><scene preset=\"$P\"/></group>", "D", "set" },
        TreeCase { "ElementTypesPlayNoPart", "<x id=\"0\" description=\"D\"><y id=\"0\" preset=\"$P\"/></x>", "D", "set" },
        TreeCase { "GroupTenIsSkipped",
                   "<group id=\"10\" description=\"D\"><scene id=\"0\" preset=\"$P\"/></group>",
                   "Untitled group",
                   "" },
        TreeCase { "GroupMinusOneIsSkipped", "<group id=\"-1\" description=\"D\"/>", "Untitled group", "" },
        TreeCase { "HugeGroupIdIsSkipped", "<group id=\"99999999999999999999\" description=\"D\"/>", "Untitled group", "" },
        TreeCase { "SceneSixIsSkipped", "<group id=\"0\" description=\"D\"><scene id=\"6\" preset=\"$P\"/></group>", "D", "" },
        TreeCase { "MissingDescriptionReadsEmpty", "<group id=\"0\"/>", "", "" },
        TreeCase { "LaterDuplicateWins",
                   "<group id=\"0\" description=\"A\"/><group id=\"0\" description=\"B\"><scene id=\"0\" preset=\"$P\"/></group>",
                   "B",
                   "set" },
        TreeCase { "RelativePresetPathIsNoPreset",
                   "<group id=\"0\" description=\"D\"><scene id=\"0\" preset=\"presets/p.qsrpreset\"/></group>",
                   "D",
                   "" },
        TreeCase { "HomePresetPathIsNoPreset",
                   "<group id=\"0\" description=\"D\"><scene id=\"0\" preset=\"~/p.qsrpreset\"/></group>",
                   "D",
                   "" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (LiveModel, AnyReadableFileBecomesTheBoard)
{
    // The file below does not mention group 2, so this text has to vanish when the board is
    // replaced.
    model.groups[2]->description = "old";

    // The root's name plays no part, and legacy (Latin-1) bytes are read as such.
    vh::test::writeBytes (temp.file ("other.qsrliveset"),
                          "<other><groups><group id=\"0\" description=\"M\xfcnchen\"/></groups></other>");
    model.loadFromFile (temp.file ("other.qsrliveset"));
    EXPECT_EQ (model.currentFile, temp.file ("other.qsrliveset"));
    // The single Latin-1 byte FC in the file must arrive as the character that UTF-8 writes as C3
    // BC.
    EXPECT_EQ (model.groups[0]->description, juce::String (juce::CharPointer_UTF8 ("M\xc3\xbcnchen")));
    EXPECT_EQ (model.groups[2]->description, "Untitled group");

    // A file without groups still replaces the board, with an empty one.
    model.groups[2]->description = "old";
    vh::test::writeBytes (temp.file ("empty.qsrliveset"), "<live/>");
    model.loadFromFile (temp.file ("empty.qsrliveset"));
    EXPECT_EQ (model.currentFile, temp.file ("empty.qsrliveset"));
    EXPECT_EQ (model.groups[2]->description, "Untitled group");
}

TEST_F (LiveModel, TreeWithGroupsFirstResetsTheWholeBoard)
{
    for (int g = 0; g < 10; ++g)
    {
        model.groups[g]->description = "old";
        scene (g, 1).preset = preset ("old");
    }

    juce::ValueTree groups ("groups");
    // The id is an int here, where an XML attribute is text, and it must select group 4 all the
    // same.
    groups.appendChild (juce::ValueTree ("group", { { "id", 4 }, { "description", "Four" } }), nullptr);
    // The type of the root plays no part, as in a file; the groups are found as its first child.
    juce::ValueTree tree ("anything");
    tree.appendChild (groups, nullptr);
    model.loadFromTree (tree);

    for (int g = 0; g < 10; ++g)
    {
        EXPECT_EQ (model.groups[g]->description, g == 4 ? "Four" : "Untitled group");
        for (int s = 0; s < 6; ++s)
        {
            EXPECT_EQ (scene (g, s).preset, juce::File());
            // The reset restores ids as well as clearing presets.
            EXPECT_EQ (scene (g, s).id, s);
        }
    }
}

TEST_F (LiveModel, TreeWithoutGroupsChangesNothing)
{
    model.groups[2]->description = "kept";
    // Differs from loading a file: the file "<live/>" empties the board, while the same tree
    // passed in directly leaves it as it is.
    model.loadFromTree (juce::ValueTree ("live"));
    EXPECT_EQ (model.groups[2]->description, "kept");
}

TEST_F (LiveModel, LoadingNeitherNotifiesNorMovesTheSelection)
{
    scene (1, 1).preset = preset ("a");
    // Selected without notifying, so a recorded call at the end could only come from the load.
    model.selectScene (1, 1, false, false);
    // selectScene has just set the shown group to 1. Moving it to 5 makes the two differ, so the
    // checks can tell whether the load touched either.
    model.shownGroup = 5;
    ASSERT_TRUE (model.saveToFile (temp.file ("s.qsrliveset")));

    model.loadFromFile (temp.file ("s.qsrliveset"));
    expectSelection (1, 1);
    EXPECT_EQ (model.shownGroup, 5);
    EXPECT_TRUE (listener.calls.empty());
}

TEST_F (LiveModel, SaveToCurrentFileWritesTheDefaultFileAndMakesItCurrent)
{
    // No file is current yet, so the save falls back to the default file. Its folder does not
    // exist at this point and has to be created by the save.
    model.saveToCurrentFile();
    EXPECT_EQ (model.currentFile, model.getDefaultFile());
    EXPECT_TRUE (model.getDefaultFile().existsAsFile());
}

TEST_F (LiveModel, FailedWriteAnswersFalseAndKeepsTheOldFile)
{
    const auto file = temp.file ("kept.qsrliveset");
    vh::test::writeBytes (file, "old contents");
    {
        // Room for the 12 old bytes but not for a set: its 60 scene lines take at least 33 bytes
        // each, 1980 in all, so the write fails partway. The inner scope lifts the limit before
        // anything else is written.
        vh::test::FileSizeLimit limit (512);
        EXPECT_FALSE (model.saveToFile (file));
    }
    // A save that wrote straight over the old file would have destroyed these bytes by the time it
    // failed.
    EXPECT_EQ (vh::test::bytesOf (file), "old contents");
    EXPECT_EQ (model.currentFile, juce::File());
}

//==============================================================================
struct SelectCase
{
    // `selects` tells whether the call must take effect. Group and scene may lie outside the board
    // on purpose.
    const char* name;
    int group, scene;
    bool notify, force;
    bool selects;
};

void PrintTo (const SelectCase& c, std::ostream* os) { *os << c.name; }

class SceneSelection : public LiveModel, public ::testing::WithParamInterface<SelectCase>
{};

TEST_P (SceneSelection, SelectsOnlyAnExistingPresetThatIsNotActiveAlready)
{
    // Group 2, scene 3 becomes the active one. Group 4 has a preset under the same scene number,
    // which shows that the group is compared too and not the scene alone.
    scene (2, 3).preset = preset ("active");
    scene (4, 5).preset = preset ("other");
    scene (4, 3).preset = preset ("sameNumber");
    scene (7, 0).preset = temp.file ("gone.qsrpreset");
    // The folder exists because preset() created it for the files above, so this path is refused
    // for being a folder and not for being absent.
    scene (8, 0).preset = temp.file ("presets"); // a folder
    model.selectScene (2, 3, false, false);
    ASSERT_EQ (model.activeGroup, 2);
    // Moves the shown pair away from the active one. A refused call must leave group 9 shown,
    // while a forced call for 2, 3 must bring the shown pair back to 2, 3.
    model.shownGroup = 9;
    model.shownScene = -1;

    const auto& c = GetParam();
    model.selectScene (c.group, c.scene, c.notify, c.force);

    if (c.selects)
    {
        expectSelection (c.group, c.scene);
        EXPECT_EQ (model.shownGroup, c.group);
        EXPECT_EQ (model.shownScene, c.scene);
        using Calls = std::vector<std::pair<int, int>>;
        // Selecting group 4, scene 5 with notify set must record exactly one pair, 5 then 4. The
        // parentheses around the conditional keep the macro from splitting its arguments at the
        // comma inside the braces.
        EXPECT_EQ (listener.calls, (c.notify ? Calls { { c.scene, c.group } } : Calls {}));
    }
    else
    {
        expectSelection (2, 3);
        EXPECT_EQ (model.shownGroup, 9);
        EXPECT_TRUE (listener.calls.empty());
    }
}

// `force` lifts just one check, the one for a scene that is active already: 2, 3 is ignored
// without it and notifies again with it. The rows with no usable preset or an index off the board
// all set it and are still refused.
INSTANTIATE_TEST_SUITE_P (Table,
                          SceneSelection,
                          ::testing::Values (SelectCase { "OtherSceneNotifies", 4, 5, true, false, true },
                                             SelectCase { "OtherSceneQuietly", 4, 5, false, false, true },
                                             SelectCase { "ActiveSceneAgainDoesNothing", 2, 3, true, false, false },
                                             SelectCase { "ActiveSceneNumberInAnotherGroupNotifies", 4, 3, true, false, true },
                                             SelectCase { "ActiveSceneForcedNotifiesAgain", 2, 3, true, true, true },
                                             SelectCase { "SceneWithoutPreset", 4, 4, true, true, false },
                                             SelectCase { "PresetFileGone", 7, 0, true, true, false },
                                             SelectCase { "PresetIsAFolder", 8, 0, true, true, false },
                                             SelectCase { "GroupTen", 10, 0, true, true, false },
                                             SelectCase { "GroupMinusOne", -1, 0, true, true, false },
                                             SelectCase { "SceneSix", 4, 6, true, true, false },
                                             SelectCase { "SceneMinusOne", 4, -1, true, true, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
class RefusedLiveSetFiles : public LiveModel, public ::testing::WithParamInterface<vh::test::BadFileCase>
{};

TEST_P (RefusedLiveSetFiles, LeaveTheBoardAndTheCurrentFileAlone)
{
    // The helper skips or fails, but those macros leave only the function they stand in. The
    // return here is what ends the test itself.
    if (GetParam().needsPermissions && ! vh::test::permissionsApply())
        return vh::test::skipOrFailWithoutPermissions();

    const auto previous = temp.file ("previous.qsrliveset");
    // A path is enough: the file does not exist until saveToCurrentFile writes it at the end.
    model.currentFile = previous;
    model.groups[3]->description = "kept";
    scene (3, 3).preset = preset ("kept");
    const auto before = board();

    // `make` may answer another path than the one it gets, so everything after this uses its
    // answer.
    const auto bad = GetParam().make (temp.file ("bad.qsrliveset"));
    const auto badBytes = vh::test::bytesOf (bad);
    model.loadFromFile (bad);

    EXPECT_EQ (board(), before);
    EXPECT_EQ (model.currentFile, previous);

    model.saveToCurrentFile(); // the refused file is never the one overwritten
    EXPECT_EQ (vh::test::bytesOf (bad), badBytes);
}

std::vector<vh::test::BadFileCase> refusedLiveSetFiles()
{
    // Names group 3, which the test has set to "kept". If a spoiled file were applied after all,
    // the description would turn to "new" and the boards would differ.
    const std::string valid = "<live product=\"Varnhold\"><groups><group id=\"3\" description=\"new\"/></groups></live>";
    auto cases = vh::test::badFileCases (valid);
    // Ignores the path it is given and creates nothing: an empty juce::File must be refused like
    // the spoiled ones.
    cases.push_back ({ "EmptyPath", [] (const juce::File&) { return juce::File(); } });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (Table, RefusedLiveSetFiles, ::testing::ValuesIn (refusedLiveSetFiles()), [] (const auto& info) {
    return std::string (info.param.name);
});
} // namespace
