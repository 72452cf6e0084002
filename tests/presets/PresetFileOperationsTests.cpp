// The preset file operations: save as new, overwrite, export, import, rename,
// delete, reset and load, with their questions and their failure paths.
#include "presets/PresetFileOperations.h"
#include "tests/presets/PresetLibraryFixture.h"

#include <unistd.h>

namespace
{
using namespace vh::test;
using vh::platform::AlertIcon;
using Ops = vh::presets::PresetFileOperations;

// Shared base of the operation tests. A test queues the user's answers in `services`, calls one
// operation, then reads back what was asked (`alerts`, `fileChoosers`), what was reported
// (`messageBoxes`) and what changed on disk and in the model. Answers must be queued before the
// call, because the dialogs are answered while the operation runs. A dialog with no queued answer
// counts as cancelled.
class PresetOperations : public PresetLibrary
{
protected:
    PresetOperations()
    {
        // Installed in the constructor body, so both `operations` and the counter it increments
        // are already initialised. Tests compare the exact count, so an operation that notifies
        // twice for one change fails as surely as one that forgets to.
        operations.onLibraryChanged = [this] { ++libraryChanges; };
    }

    /** The one message box shown so far: icon, title, message. */
    std::tuple<AlertIcon, juce::String, juce::String> onlyMessage()
    {
        // An ASSERT cannot be used in a function that returns a value, so a wrong count is
        // recorded here and the test goes on. That is why the empty case needs its own return
        // below: front() on an empty vector would be undefined behaviour.
        EXPECT_EQ (services.messageBoxes.size(), 1u);
        if (services.messageBoxes.empty())
            return {};
        const auto& box = services.messageBoxes.front();
        return { box.icon, box.title, box.message };
    }

    // The message that every refused or failed save is expected to show, in the form
    // `onlyMessage()` returns, so one EXPECT_EQ compares icon, title and text together. The text
    // is compared exactly, letter by letter.
    std::tuple<AlertIcon, juce::String, juce::String> saveFailed() const
    {
        return { AlertIcon::warning, "Save preset", "An error occured while saving your preset" };
    }

    /** The files below the temporary folder, relative to it. */
    juce::StringArray allFiles()
    {
        // Only files are listed, so a folder that an operation creates does not show up here. The
        // walk starts at the temporary folder rather than the presets folder, so a file that
        // escaped from the presets folder into its surroundings is seen too.
        juce::StringArray names;
        for (const auto& f : temp.path().findChildFiles (juce::File::findFiles, true, "*"))
            names.add (f.getRelativePathFrom (temp.path()));
        // The order in which a directory walk returns its entries is not fixed, so the names are
        // sorted before two lists are compared.
        names.sort (false);
        return names;
    }

    // Built from the base class's model, processor and services, which exist by then because a
    // base is constructed before the members of the derived class.
    Ops operations { model(), processor, services };
    int libraryChanges = 0;
};

//==============================================================================
struct SaveAsNewCase
{
    const char* name;
    juce::String bank, presetName;
    const char* expectedFile; // below the presets folder; null: nothing written
    // Whether a refusal is reported. It is false both for a successful save and for an empty name,
    // which is treated like a choice not to save.
    bool warns;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it a failing case would be shown as the raw bytes of the struct. The other case types
// below have one for the same reason.
void PrintTo (const SaveAsNewCase& c, std::ostream* os) { *os << c.name; }

class SaveAsNew : public PresetOperations, public ::testing::WithParamInterface<SaveAsNewCase>
{};

TEST_P (SaveAsNew, WritesOnlyPlainNamesInsideTheUserBanks)
{
    const auto& c = GetParam();
    // The edit serves both outcomes: a saved file must hold exactly this value, and after a
    // refusal the modified mark that the edit set must still be there.
    editVolume (-12.0f);
    // Taken after the fixture is set up and before the operation, so any difference found later
    // comes from the save itself.
    const auto before = allFiles();
    services.alertAnswers.push_back (answer ("Save", { { "bank_name", c.bank }, { "preset_name", c.presetName } }));

    operations.saveAsNewPreset ({}, {});

    if (c.expectedFile != nullptr)
    {
        const auto file = inPresets (c.expectedFile);
        // Fatal, because the next check reads the volume out of this file.
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_FLOAT_EQ (volumeIn (file), -12.0f);
        // A successful save as new also switches to the new file: it becomes the current preset,
        // the modified mark goes, and the library reports one change.
        EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName());
        EXPECT_FALSE (model().presetChanged);
        EXPECT_EQ (libraryChanges, 1);
        EXPECT_TRUE (services.messageBoxes.empty());
    }
    else
    {
        // The lists are joined into one string so that a failure prints both in full. They hold
        // names only, which is enough here because no preset existed before the save.
        EXPECT_EQ (allFiles().joinIntoString ("|"), before.joinIntoString ("|")) << "nothing may be written";
        EXPECT_EQ (services.messageBoxes.size(), c.warns ? 1u : 0u);
        if (c.warns)
            EXPECT_EQ (onlyMessage(), saveFailed());
        EXPECT_TRUE (model().presetChanged);
    }
}

// Two saves succeed, an empty name ends silently, and the rest must warn. The climbing cases are
// counted to leave the presets folder: from "User/Bank 1", "../../../Escaped" goes up to User,
// then the presets folder, then the folder around it. The bank "../.." makes the same climb from
// User. The last argument names each test, and GoogleTest accepts only letters, digits and
// underscores there, each name once.
INSTANTIATE_TEST_SUITE_P (
    Names,
    SaveAsNew,
    ::testing::Values (SaveAsNewCase { "IntoTheDefaultBank", "Bank 1", "New Preset", "User/Bank 1/New Preset.qsrpreset", false },
                       SaveAsNewCase { "EmptyBankIsUserItself", "", "Solo", "User/Solo.qsrpreset", false },
                       SaveAsNewCase { "EmptyNameDoesNothing", "Bank 1", "", nullptr, false },
                       SaveAsNewCase { "NameWithSeparator", "Bank 1", "a/b", nullptr, true },
                       SaveAsNewCase { "NameWithBackslash", "Bank 1", "a\\b", nullptr, true },
                       SaveAsNewCase { "NameClimbingOut", "Bank 1", "../../../Escaped", nullptr, true },
                       SaveAsNewCase { "NameDotDot", "Bank 1", "..", nullptr, true },
                       SaveAsNewCase { "BankClimbingOut", "../..", "Escaped", nullptr, true },
                       SaveAsNewCase { "BankWithSeparator", "Bank/Sub", "Escaped", nullptr, true },
                       SaveAsNewCase { "AbsoluteBank", "/tmp", "Escaped", nullptr, true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetOperations, EveryNameThatFitsTheFileSystemSaves)
{
    // File names hold at most 255 bytes, the ".qsrpreset" included.
    for (const auto length : { 232, 245, 246 })
    {
        // The lengths sit around the limit: 245 + 10 = 255 still fits, 246 + 10 = 256 does not. A
        // save that first writes to a temporary file with a longer name than the final one would
        // already fail at 245, although the preset's own name is allowed.
        const auto name = juce::String::repeatedString ("n", length);
        const auto fits = length + 10 <= 255;
        // The message count below is meant per length, so boxes from the round before have to go
        // first.
        services.messageBoxes.clear();
        services.alertAnswers = { answer ("Save", { { "bank_name", "" }, { "preset_name", name } }) };

        operations.saveAsNewPreset ({}, {});

        EXPECT_EQ (inPresets ("User/" + name + ".qsrpreset").existsAsFile(), fits) << length;
        EXPECT_EQ (services.messageBoxes.size(), fits ? 0u : 1u) << length;
    }
    // The two files are the names of 232 and 245 characters. The third save failed and must leave
    // nothing behind, neither a shortened name nor a partly written file.
    EXPECT_EQ (inPresets ("User").findChildFiles (juce::File::findFiles, false, "*").size(), 2) << "no temporary file left";
}

TEST_F (PresetOperations, SaveAsNewOffersTheUserBanksAndStartsWithBankOneWhenThereAreNone)
{
    // No answer is queued, so the dialog is cancelled. The request is still recorded, which lets
    // the test examine every part of the dialog without saving anything.
    operations.saveAsNewPreset ({}, {});
    ASSERT_EQ (services.alerts.size(), 1u);
    const auto& request = services.alerts[0];
    EXPECT_EQ (request.title, "New preset");
    EXPECT_EQ (request.message, "");
    EXPECT_EQ (request.icon, AlertIcon::none);
    ASSERT_EQ (request.comboBoxes.size(), 1u);
    EXPECT_EQ (request.comboBoxes[0].name, "bank_name");
    EXPECT_EQ (request.comboBoxes[0].label, "Bank");
    EXPECT_TRUE (request.comboBoxes[0].items.isEmpty());
    EXPECT_TRUE (request.comboBoxes[0].editableText);
    // The suggested bank depends on what exists: with no user bank the box starts with "Bank 1",
    // while once there is a bank to pick, as further down, it starts empty.
    EXPECT_EQ (request.comboBoxes[0].text, "Bank 1");
    ASSERT_EQ (request.textEditors.size(), 1u);
    EXPECT_EQ (request.textEditors[0].name, "preset_name");
    EXPECT_EQ (request.textEditors[0].label, "Preset");
    EXPECT_EQ (request.textEditors[0].text, "New Preset");
    ASSERT_EQ (request.buttons.size(), 2u);
    EXPECT_EQ (request.buttons[0].text, "Cancel");
    // The results tell the buttons apart: 0 is the cancel and 1 the save. The Return key is bound
    // to the save button.
    EXPECT_EQ (request.buttons[0].result, 0);
    EXPECT_EQ (request.buttons[1].text, "Save");
    EXPECT_EQ (request.buttons[1].result, 1);
    EXPECT_EQ (request.buttons[1].shortcut, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (services.messageBoxes.empty()) << "a cancel ends silently";

    // An empty folder below User is already a bank. It needs no preset in it to be offered.
    inPresets ("User/Leads").createDirectory();
    operations.saveAsNewPreset ({}, {});
    EXPECT_EQ (services.alerts[1].comboBoxes[0].items, juce::StringArray ("Leads"));
    EXPECT_EQ (services.alerts[1].comboBoxes[0].text, "");
}

TEST_F (PresetOperations, SaveAsNewAsksBeforeReplacingAPresetOfThatName)
{
    const auto existing = writePreset ("User/Leads/Lead", -3.0f);
    editVolume (-20.0f);

    // The "No" round has to come first. It leaves the file at -3 dB, so the "Yes" round starts
    // from the same state; the other way round the file would already hold -20 dB and "No" could
    // prove nothing.
    for (const auto yes : { false, true })
    {
        // Answers are used in the order the dialogs open: first the one for bank and name, then
        // the question about replacing. Assigning the list instead of appending also drops
        // anything left from the round before.
        services.alertAnswers = { answer ("Save", { { "bank_name", "Leads" }, { "preset_name", "Lead" } }),
                                  answer (yes ? "Yes" : "No") };
        operations.saveAsNewPreset ({}, {});

        // Each round adds two requests and the list is not cleared, so the question is the last of
        // two in the first round and the last of four in the second.
        const auto& question = services.alerts.back();
        EXPECT_EQ (question.title, "New preset");
        EXPECT_EQ (question.message, "Overwrite existing preset?");
        EXPECT_EQ (question.icon, AlertIcon::question);
        ASSERT_EQ (question.buttons.size(), 2u);
        EXPECT_EQ (question.buttons[0].text, "No");
        EXPECT_EQ (question.buttons[1].text, "Yes");
        EXPECT_EQ (question.buttons[1].shortcut, juce::KeyPress()) << "no shortcut keys";
        EXPECT_FLOAT_EQ (volumeIn (existing), yes ? -20.0f : -3.0f);
    }
}

TEST_F (PresetOperations, SavingDropsTheFactoryMarkAndHandsTheXmlToTheHook)
{
    // The "order" attribute is here as a bystander: the save must drop "type" and leave the other
    // attributes of the root element alone.
    makeCurrent (writePreset ("Factory/Bass", -6.0f, "type=\"factory\" order=\"2\""));
    services.alertAnswers.push_back (answer ("Save", { { "bank_name", "" }, { "preset_name", "My Bass" } }));
    juce::String seen;
    // The hook notes the root's tag and adds "+type" if the mark is still there. Seeing plain
    // "varnhold" therefore proves two things: the hook gets the root element, and the factory mark
    // is removed before the hook runs, not after it.
    operations.saveAsNewPreset (
        [&] (juce::XmlElement* xml) { seen = xml->getTagName() + (xml->hasAttribute ("type") ? "+type" : ""); }, {});

    EXPECT_EQ (seen, "varnhold");
    const auto xml = juce::parseXML (inPresets ("User/My Bass.qsrpreset"));
    ASSERT_NE (xml, nullptr);
    EXPECT_FALSE (xml->hasAttribute ("type"));
    EXPECT_EQ (xml->getStringAttribute ("order"), "2");
    // The model is asked as well as the file, because overwrite and delete refuse factory presets.
    // A copy that still counted as one could not be changed by its owner.
    EXPECT_FALSE (model().isFactoryPreset (inPresets ("User/My Bass.qsrpreset").getFullPathName()));
}

TEST_F (PresetOperations, AFailedWriteWarnsAndKeepsEverything)
{
    const auto existing = writePreset ("User/Lead", -3.0f);
    makeCurrent (existing);
    editVolume (-20.0f);
    // The "Yes" is needed to get as far as writing: the name is taken, and without the answer the
    // save would end at the question and the failure would not be reached.
    services.alertAnswers = { answer ("Save", { { "bank_name", "" }, { "preset_name", "Lead" } }), answer ("Yes") };
    {
        // The limit lives only in this block, so it is gone before the checks read files and the
        // fixture cleans up. Inside it the write begins and then fails, which is different from a
        // target that is refused beforehand.
        FileSizeLimit limit (16);
        operations.saveAsNewPreset ({}, {});
    }
    EXPECT_EQ (onlyMessage(), saveFailed());
    // This holds only if the new content is completed elsewhere before it takes the old file's
    // place. Writing straight into the existing file would already have destroyed the -3 dB preset
    // when the limit struck.
    EXPECT_FLOAT_EQ (volumeIn (existing), -3.0f) << "the replaced preset survives a failed write";
    EXPECT_TRUE (model().presetChanged);
    EXPECT_EQ (libraryChanges, 0);
}

TEST_F (PresetOperations, AReadOnlyBankRefusesSavesAndImports)
{
    // Some accounts, such as root, may write into read-only folders, and then nothing here would
    // fail. A skip or failure raised inside a helper ends only the helper, so the test itself has
    // to return.
    if (! permissionsApply())
        return skipOrFailWithoutPermissions();

    const auto bank = inPresets ("User/Locked");
    bank.createDirectory();
    bank.setReadOnly (true);
    const auto incoming = writePresetAt (temp.file ("downloads/Lead.qsrpreset"));

    services.alertAnswers = { answer ("Save", { { "bank_name", "Locked" }, { "preset_name", "Lead" } }) };
    operations.saveAsNewPreset ({}, {});
    EXPECT_EQ (onlyMessage(), saveFailed());

    services.messageBoxes.clear();
    services.alertAnswers = { answer ("Import", { { "bank_name", "Locked" } }) };
    // The result is 0 and not -1: the user did choose a bank, only no file could be copied into
    // it. A cancelled import gives -1.
    EXPECT_EQ (operations.importPresets ({ incoming }, {}), 0);
    // Made writable again before the checks, so that the temporary folder can be removed whatever
    // they find.
    bank.setReadOnly (false);

    // A failed import is not reported like a failed save. The user sees the usual closing message,
    // with a count that leaves the file out.
    EXPECT_EQ (std::get<2> (onlyMessage()), "0 preset/s imported");
    EXPECT_FALSE (bank.getChildFile ("Lead.qsrpreset").exists());
}

//==============================================================================
TEST_F (PresetOperations, OverwriteAsksThenWritesTheCurrentPresetAndClearsTheMark)
{
    const auto file = writePreset ("User/Lead", -3.0f, "type=\"user\"");
    makeCurrent (file);
    editVolume (-9.0f);
    ASSERT_TRUE (model().presetChanged);

    // First round: a "No" must leave the file, its -3 dB and the modified mark as they were, so
    // that the "Yes" round below still has something to save.
    services.alertAnswers = { answer ("No") };
    operations.overwriteCurrentPreset (false, {});
    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].title, "Overwrite Preset");
    EXPECT_EQ (services.alerts[0].message, "Are you sure you want to overwrite current preset?");
    EXPECT_EQ (services.alerts[0].icon, AlertIcon::none);
    EXPECT_EQ (services.alerts[0].lookAndFeel, nullptr);
    ASSERT_EQ (services.alerts[0].buttons.size(), 2u);
    EXPECT_EQ (services.alerts[0].buttons[0].text, "No");
    EXPECT_EQ (services.alerts[0].buttons[1].text, "Yes");
    EXPECT_EQ (services.alerts[0].buttons[1].shortcut, juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FLOAT_EQ (volumeIn (file), -3.0f);
    EXPECT_TRUE (model().presetChanged);

    auto hookCalls = 0;
    services.alertAnswers = { answer ("Yes") };
    // The hook is passed but the first argument is false, so it must not be called. Both are
    // needed for it to run, as the next overwrite shows.
    operations.overwriteCurrentPreset (false, [&] (juce::XmlElement*) { ++hookCalls; });
    EXPECT_FLOAT_EQ (volumeIn (file), -9.0f);
    // Unlike save as new from a factory preset, an overwrite leaves the "type" attribute in place,
    // since the file stays what it was.
    EXPECT_EQ (juce::parseXML (file)->getStringAttribute ("type"), "user") << "the overwrite keeps the mark";
    EXPECT_FALSE (model().presetChanged);
    EXPECT_EQ (hookCalls, 0) << "the hook runs only when asked to";
    // Overwriting adds, removes and renames no file, so lists of presets have no reason to be
    // rebuilt and the library hook stays quiet.
    EXPECT_EQ (libraryChanges, 0);

    services.alertAnswers = { answer ("Yes") };
    // There was no edit since the last save. Overwriting an unmodified preset still asks, and on
    // "Yes" goes through the whole save, hook included.
    operations.overwriteCurrentPreset (true, [&] (juce::XmlElement*) { ++hookCalls; });
    EXPECT_EQ (hookCalls, 1);
    EXPECT_TRUE (services.messageBoxes.empty());
}

struct RefusedOverwriteCase
{
    const char* name;
    // A function rather than a path, because the cases are built before any fixture exists. The
    // test calls it once its own temporary folder is there.
    std::function<juce::File (PresetLibrary&, TempFolder&)> make; // the current preset
    bool warns;
};

void PrintTo (const RefusedOverwriteCase& c, std::ostream* os) { *os << c.name; }

class RefusedOverwrite : public PresetOperations, public ::testing::WithParamInterface<RefusedOverwriteCase>
{};

TEST_P (RefusedOverwrite, WritesNothingAndKeepsTheMark)
{
    const auto file = GetParam().make (*this, temp);
    // Only names the file as current. Some of these targets, such as the missing file and the
    // plain text, could not be loaded as a preset, so the usual `makeCurrent()` does not suit
    // them.
    nameAsCurrent (file);
    editVolume (-9.0f);
    const auto before = bytesOf (file);
    // "Yes" is ready although the save should be refused. Without it a question would be cancelled
    // and the file would stay unchanged for the wrong reason.
    services.alertAnswers = { answer ("Yes") };

    operations.overwriteCurrentPreset (false, {});

    EXPECT_EQ (bytesOf (file), before);
    EXPECT_TRUE (model().presetChanged);
    if (GetParam().warns)
        EXPECT_EQ (onlyMessage(), saveFailed());
    else
        EXPECT_TRUE (services.messageBoxes.empty());
}

// Each case breaks one condition for an overwrite: the file exists, is no factory preset, lies in
// a bank, holds a preset and has the preset extension. A missing file ends silently, the other
// five warn. "Default.qsrpreset" is refused because it lies directly in the presets folder and so
// in no bank.
INSTANTIATE_TEST_SUITE_P (
    Targets,
    RefusedOverwrite,
    ::testing::Values (RefusedOverwriteCase { "MissingFile",
                                              [] (PresetLibrary& l, TempFolder&) {
                                                  return l.presetsFolder().getChildFile ("User/Gone.qsrpreset");
                                              },
                                              false },
                       RefusedOverwriteCase { "FactoryPreset",
                                              [] (PresetLibrary& l, TempFolder&) {
                                                  return l.writePresetAt (l.presetsFolder().getChildFile ("Factory/F.qsrpreset"),
                                                                          -3.0f,
                                                                          "type=\"factory\"");
                                              },
                                              true },
                       RefusedOverwriteCase { "OutsideThePresetsFolder",
                                              [] (PresetLibrary& l, TempFolder& t) {
                                                  return l.writePresetAt (t.file ("project/Song.qsrpreset"), -3.0f);
                                              },
                                              true },
                       RefusedOverwriteCase { "TheDefaultPreset",
                                              [] (PresetLibrary& l, TempFolder&) {
                                                  return l.writePresetAt (l.presetsFolder().getChildFile ("Default.qsrpreset"),
                                                                          -3.0f);
                                              },
                                              true },
                       RefusedOverwriteCase { "NotAPreset",
                                              [] (PresetLibrary& l, TempFolder&) {
                                                  const auto f = l.presetsFolder().getChildFile ("User/Notes.qsrpreset");
                                                  writeBytes (f, "just text");
                                                  return f;
                                              },
                                              true },
                       RefusedOverwriteCase { "OtherExtension",
                                              [] (PresetLibrary& l, TempFolder&) {
                                                  // The content is a valid preset and the folder is a
                                                  // bank, so the extension alone is what gets this
                                                  // file refused.
                                                  return l.writePresetAt (l.presetsFolder().getChildFile ("User/Lead.xml"),
                                                                          -3.0f);
                                              },
                                              true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetOperations, AFailedOverwriteWarnsAndKeepsTheMark)
{
    const auto file = writePreset ("User/Lead", -3.0f);
    makeCurrent (file);
    editVolume (-9.0f);
    services.alertAnswers = { answer ("Yes") };
    {
        // Here the target itself is acceptable and the question is answered, so the failure comes
        // from the write. It must end like a refusal: same warning, old content, mark kept.
        FileSizeLimit limit (16);
        operations.overwriteCurrentPreset (false, {});
    }
    EXPECT_EQ (onlyMessage(), saveFailed());
    EXPECT_FLOAT_EQ (volumeIn (file), -3.0f);
    EXPECT_TRUE (model().presetChanged);
}

//==============================================================================
TEST_F (PresetOperations, ExportAsksForAFileAndSavesItInsideTheBanks)
{
    editVolume (-15.0f);
    // Neither User nor Shared exists yet in a new fixture, so the export has to create the folders
    // on the way to the chosen file.
    const auto target = inPresets ("User/Shared/Export.qsrpreset");
    services.fileChooserAnswers.push_back ({ target });

    operations.exportCurrentPreset ({}, nullptr);

    ASSERT_EQ (services.fileChoosers.size(), 1u);
    const auto& request = services.fileChoosers[0];
    EXPECT_EQ (request.title, "Export current preset");
    EXPECT_EQ (request.initialFileOrDirectory, presetsFolder());
    EXPECT_EQ (request.filePatterns, "*.qsrpreset");
    EXPECT_TRUE (request.useNativeDialog);
    // The chooser is asked to warn about overwriting by itself. The operation does not rely on
    // that and asks its own question too, as the test with an existing file shows.
    EXPECT_EQ (request.flags,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::warnAboutOverwriting);
    EXPECT_FLOAT_EQ (volumeIn (target), -15.0f);
    // An export works like a save as: the written file becomes the current preset, and is not just
    // a copy beside it.
    EXPECT_EQ (model().currentPresetPath.get(), target.getFullPathName());
}

struct ExportCase
{
    const char* name;
    // Produces the chooser's answer once the fixture exists. An empty array stands for a cancelled
    // chooser.
    std::function<juce::Array<juce::File> (PresetLibrary&, TempFolder&)> chosen;
    bool warns;
};

void PrintTo (const ExportCase& c, std::ostream* os) { *os << c.name; }

class RefusedExport : public PresetOperations, public ::testing::WithParamInterface<ExportCase>
{};

TEST_P (RefusedExport, WritesNothing)
{
    const auto before = allFiles();
    services.fileChooserAnswers.push_back (GetParam().chosen (*this, temp));

    operations.exportCurrentPreset ({}, nullptr);

    EXPECT_EQ (allFiles().joinIntoString ("|"), before.joinIntoString ("|"));
    if (GetParam().warns)
        EXPECT_EQ (onlyMessage(), saveFailed());
    else
        EXPECT_TRUE (services.messageBoxes.empty());
}

// The chooser lets the user go anywhere, so the operation has to judge the place itself.
// "User/../../Out.qsrpreset" begins like a path in a bank, yet climbs from User to the presets
// folder and on to the folder around it. A check of how the path's text begins would let it
// through.
INSTANTIATE_TEST_SUITE_P (
    Targets,
    RefusedExport,
    ::testing::Values (ExportCase { "Cancelled", [] (PresetLibrary&, TempFolder&) { return juce::Array<juce::File>(); }, false },
                       ExportCase { "OutsideThePresetsFolder",
                                    [] (PresetLibrary&, TempFolder& t) {
                                        return juce::Array<juce::File> { t.file ("elsewhere/Out.qsrpreset") };
                                    },
                                    true },
                       ExportCase { "PresetsFolderItself",
                                    [] (PresetLibrary& l, TempFolder&) {
                                        return juce::Array<juce::File> { l.presetsFolder().getChildFile ("Top.qsrpreset") };
                                    },
                                    true },
                       ExportCase { "ClimbingOutOfTheBanks",
                                    [] (PresetLibrary& l, TempFolder&) {
                                        return juce::Array<juce::File> { juce::File (l.presetsFolder().getFullPathName()
                                                                                     + "/User/../../Out.qsrpreset") };
                                    },
                                    true }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetOperations, ExportOntoAnExistingFileAsksFirst)
{
    // The values differ, -3 dB on disk and -15 dB in the parameters, so an export that wrote
    // before asking would show.
    const auto existing = writePreset ("User/Lead", -3.0f);
    editVolume (-15.0f);
    services.fileChooserAnswers.push_back ({ existing });
    services.alertAnswers.push_back (answer ("No"));

    operations.exportCurrentPreset ({}, nullptr);

    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].message, "Overwrite existing preset?");
    EXPECT_FLOAT_EQ (volumeIn (existing), -3.0f);
}

//==============================================================================
class Import : public PresetOperations
{
protected:
    // Answers the dialog for the bank, which comes first in an import. Answers to replace
    // questions must be queued after this call.
    void answerImport (const juce::String& bank)
    {
        services.alertAnswers.push_back (answer ("Import", { { "bank_name", bank } }));
    }

    // Checks icon and title and hands back the text, so each test only has to compare the count.
    // It relies on exactly one box being shown, which is why tests that import in a loop clear the
    // boxes every round.
    juce::String importMessage()
    {
        const auto [icon, title, message] = onlyMessage();
        EXPECT_EQ (icon, AlertIcon::info);
        EXPECT_EQ (title, "Import presets");
        return message;
    }
};

TEST_F (Import, ChosenFilesAreCopiedIntoTheBankAndCounted)
{
    const auto a = writePresetAt (temp.file ("downloads/A.qsrpreset"), -1.0f);
    const auto b = writePresetAt (temp.file ("downloads/B.qsrpreset"), -2.0f);
    // Has the right extension but another root element, so only a look at the content can tell
    // that it is no preset.
    const auto notAPreset = temp.file ("downloads/C.qsrpreset");
    writeBytes (notAPreset, "<other/>");
    // Four files are chosen and two are counted: C holds another document and Missing does not
    // exist. Neither stops the others nor gets a message of its own.
    services.fileChooserAnswers.push_back ({ a, b, notAPreset, temp.file ("downloads/Missing.qsrpreset") });
    answerImport ("Downloads");

    operations.chooseAndImportPresets ({});

    ASSERT_EQ (services.fileChoosers.size(), 1u);
    EXPECT_EQ (services.fileChoosers[0].title, "Import presets");
    EXPECT_EQ (services.fileChoosers[0].initialFileOrDirectory, presetsFolder());
    EXPECT_EQ (services.fileChoosers[0].filePatterns, "*.qsrpreset");
    EXPECT_EQ (services.fileChoosers[0].flags,
               juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::canSelectMultipleItems);
    ASSERT_EQ (services.alerts.size(), 1u);
    const auto& dialog = services.alerts[0];
    EXPECT_EQ (dialog.title, "Import presets");
    EXPECT_EQ (dialog.message, "");
    EXPECT_EQ (dialog.lookAndFeel, nullptr);
    ASSERT_EQ (dialog.comboBoxes.size(), 1u);
    EXPECT_EQ (dialog.comboBoxes[0].name, "bank_name");
    EXPECT_EQ (dialog.comboBoxes[0].text, "Bank 1");
    ASSERT_EQ (dialog.buttons.size(), 2u);
    EXPECT_EQ (dialog.buttons[0].text, "Cancel");
    EXPECT_EQ (dialog.buttons[1].text, "Import");
    EXPECT_EQ (dialog.buttons[1].shortcut, juce::KeyPress());

    // An import copies the file as it is, in contrast to a save, which writes a document made from
    // the current state. The volumes of A and B differ, so mixed-up copies would be noticed.
    EXPECT_EQ (bytesOf (inPresets ("User/Downloads/A.qsrpreset")), bytesOf (a)) << "copied byte for byte";
    EXPECT_EQ (bytesOf (inPresets ("User/Downloads/B.qsrpreset")), bytesOf (b));
    EXPECT_FALSE (inPresets ("User/Downloads/C.qsrpreset").exists()) << "not a preset";
    EXPECT_EQ (importMessage(), "2 preset/s imported");
    // One notification for the whole batch, not one per copied file.
    EXPECT_EQ (libraryChanges, 1);
}

TEST_F (Import, AFileWhoseNameStartsWithATildeIsCopiedLikeAnyOther)
{
    // Its name is a name, not a home folder.
    const auto pad = writePresetAt (temp.file ("downloads/~Pad.qsrpreset"), -1.0f);
    answerImport ("Downloads");

    EXPECT_EQ (operations.importPresets ({ pad }, {}), 1);

    EXPECT_EQ (bytesOf (inPresets ("User/Downloads/~Pad.qsrpreset")), bytesOf (pad));
    EXPECT_EQ (importMessage(), "1 preset/s imported");
}

TEST_F (Import, CancelCopiesNothingAndSaysNothing)
{
    const auto a = writePresetAt (temp.file ("downloads/A.qsrpreset"));
    // -1 tells a cancelled import from one that ran and copied nothing, which gives 0 and shows a
    // message.
    EXPECT_EQ (operations.importPresets ({ a }, {}), -1);
    // Not even the folder for the bank may be made before the user has confirmed the dialog.
    EXPECT_FALSE (inPresets ("User").exists());
    EXPECT_TRUE (services.messageBoxes.empty());
}

TEST_F (Import, AnExistingPresetIsReplacedOnlyWhenTheUserSaysSo)
{
    const auto existing = writePreset ("User/Bank/Lead", -3.0f);
    const auto incoming = writePresetAt (temp.file ("downloads/Lead.qsrpreset"), -30.0f);

    // "No" comes first because it leaves the bank's preset at -3 dB for the "Yes" round.
    for (const auto yes : { false, true })
    {
        services.messageBoxes.clear();
        answerImport ("Bank");
        services.alertAnswers.push_back (answer (yes ? "Yes" : "No"));

        EXPECT_EQ (operations.importPresets ({ incoming }, {}), yes ? 1 : 0);

        const auto& question = services.alerts.back();
        EXPECT_EQ (question.title, "Import presets");
        // The question names the preset, unlike the one for a save. An import may cover many
        // files, and the user has to know which of them is meant.
        EXPECT_EQ (question.message, "Overwrite existing preset \"Lead\"?");
        EXPECT_EQ (question.icon, AlertIcon::question);
        EXPECT_FLOAT_EQ (volumeIn (existing), yes ? -30.0f : -3.0f);
        EXPECT_EQ (importMessage(), yes ? "1 preset/s imported" : "0 preset/s imported");
    }
}

TEST_F (Import, AFailedCopyIsNotCountedAndKeepsTheOldPreset)
{
    const auto existing = writePreset ("User/Bank/Lead", -3.0f);
    const auto incoming = writePresetAt (temp.file ("downloads/Lead.qsrpreset"), -30.0f);
    const auto other = writePresetAt (temp.file ("downloads/Other.qsrpreset"), -30.0f);
    answerImport ("Bank");
    // One "Yes" is enough for two files: only Lead exists in the bank, so Other is copied without
    // a question.
    services.alertAnswers.push_back (answer ("Yes"));
    {
        FileSizeLimit limit (16);
        // The failure of the first file must not end the loop early or be counted, and Other,
        // which had no older version, must not appear half written under its final name.
        EXPECT_EQ (operations.importPresets ({ incoming, other }, {}), 0);
    }
    EXPECT_FLOAT_EQ (volumeIn (existing), -3.0f);
    EXPECT_FALSE (inPresets ("User/Bank/Other.qsrpreset").existsAsFile());
    EXPECT_EQ (importMessage(), "0 preset/s imported");
}

/** What the incoming "Lead" holds by the time its replace question is
    answered, and whether it then replaces the bank's "Lead" (-3 dB). */
struct ChangedWhileAskedCase
{
    const char* name;
    std::string bytes;
    bool imported;
};

void PrintTo (const ChangedWhileAskedCase& c, std::ostream* os) { *os << c.name; }

class ImportChangedWhileAsked : public Import, public ::testing::WithParamInterface<ChangedWhileAskedCase>
{};

TEST_P (ImportChangedWhileAsked, CopiesExactlyTheBytesItJudgedAPreset)
{
    const auto& c = GetParam();
    const auto existing = writePreset ("User/Bank/Lead", -3.0f);
    const auto before = bytesOf (existing);
    const auto incoming = writePresetAt (temp.file ("downloads/Lead.qsrpreset"), -30.0f);
    // The file is changed at the one moment when an import could go wrong: after it was first
    // recognised as a preset and before it is copied. The callback runs in every dialog, including
    // the one for the bank, so it checks the latest alert's message to act only during the replace
    // question.
    services.whileInAnyDialog = [&] {
        if (services.alerts.back().message.startsWith ("Overwrite existing preset"))
            writeBytes (incoming, c.bytes);
    };
    answerImport ("Bank");
    services.alertAnswers.push_back (answer ("Yes"));

    EXPECT_EQ (operations.importPresets ({ incoming }, {}), c.imported ? 1 : 0);

    // When the new content is a preset, exactly those bytes must arrive; otherwise the old preset
    // stays untouched. So the bytes that are written must be the ones that were checked. Checking
    // once before the question and copying afterwards would put "<other/>" into the bank.
    EXPECT_EQ (bytesOf (existing), c.imported ? c.bytes : before);
    EXPECT_EQ (importMessage(), c.imported ? "1 preset/s imported" : "0 preset/s imported");
    // The one entry is Lead. Folders are counted as well as files, so nothing used on the way may
    // remain in any form.
    EXPECT_EQ (inPresets ("User/Bank").findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1)
        << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P (
    Documents,
    ImportChangedWhileAsked,
    ::testing::Values (ChangedWhileAskedCase { "AnotherPresetIsCopiedAsItIsNow", PresetLibrary::presetText (-12.0f), true },
                       ChangedWhileAskedCase { "AnotherDocumentIsSkipped", "<other/>", false },
                       ChangedWhileAskedCase { "TextIsSkipped", "not a preset any more", false },
                       ChangedWhileAskedCase { "NoBytesAreSkipped", "", false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (Import, ABankNameThatIsNotAPlainNameImportsNothing)
{
    const auto incoming = writePresetAt (temp.file ("downloads/Lead.qsrpreset"));
    // All of these are answers, not cancels, so the result is 0 with the closing message rather
    // than a silent -1. "a/b" would stay below User, but it is refused too: a bank is a single
    // folder name, not a path.
    for (const auto* bank : { "../..", "a/b", "..", "/tmp" })
    {
        services.messageBoxes.clear();
        answerImport (bank);
        EXPECT_EQ (operations.importPresets ({ incoming }, {}), 0) << bank;
        EXPECT_EQ (importMessage(), "0 preset/s imported");
    }
    // The list covers the whole temporary folder, so a copy placed outside the presets folder by
    // "../.." would be found as well.
    EXPECT_EQ (allFiles(), juce::StringArray ("downloads/Lead.qsrpreset"));
}

TEST_F (Import, TheHookReplacesTheCopy)
{
    const auto incoming = writePresetAt (temp.file ("downloads/Lead.qsrpreset"));
    std::vector<std::pair<juce::File, juce::File>> calls;
    answerImport ("Bank");
    // With a hook the operation still asks for the bank and selects the files, but leaves the
    // copying to the hook, which gets the source file and the folder of the chosen bank.
    operations.importPresets ({ incoming }, [&] (juce::File f, juce::File folder) { calls.push_back ({ f, folder }); });
    ASSERT_EQ (calls.size(), 1u);
    EXPECT_EQ (calls[0].first, incoming);
    EXPECT_EQ (calls[0].second, inPresets ("User/Bank"));
    EXPECT_FALSE (inPresets ("User/Bank/Lead.qsrpreset").exists());
}

TEST_F (Import, AFolderTreeWithClashingNamesAsksForEachClash)
{
    // The tree is flattened into one bank, so "A/Lead" and "B/Lead" end up with the same name.
    // That clash arises only during the import, as the bank is empty at the start. The two files
    // below C must be left out, one for its extension and one for its content.
    const auto root = temp.file ("pack");
    writePresetAt (root.getChildFile ("A/Lead.qsrpreset"), -1.0f);
    writePresetAt (root.getChildFile ("B/Lead.qsrpreset"), -2.0f);
    writePresetAt (root.getChildFile ("Pad.qsrpreset"), -3.0f);
    writeBytes (root.getChildFile ("C/readme.txt"), "not a preset");
    writeBytes (root.getChildFile ("C/Broken.qsrpreset"), "{ \"not\": \"xml\" }");

    for (const auto yes : { false, true })
    {
        // The bank must be gone at the start of each round. Otherwise the Lead and Pad of the
        // first round would raise questions of their own, and the one clash could not be counted.
        inPresets ("User").deleteRecursively();
        services.messageBoxes.clear();
        // Cleared so that index 0 is the bank dialog and index 1 the clash in both rounds.
        services.alerts.clear();
        services.fileChooserAnswers.push_back ({ root });
        answerImport ("Pack");
        services.alertAnswers.push_back (answer (yes ? "Yes" : "No"));

        // The operation only finds the files and passes them to the callback; the import itself is
        // started there. This lets a caller put its own hook or handling in between.
        operations.importPresetsFromFolder (
            [this] (const juce::Array<juce::File>& files) { operations.importPresets (files, {}); });

        ASSERT_EQ (services.fileChoosers.back().title, "Import presets");
        EXPECT_EQ (services.fileChoosers.back().filePatterns, "");
        EXPECT_EQ (services.fileChoosers.back().flags,
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);
        ASSERT_EQ (services.alerts.size(), 2u) << "the bank, then the one clash";
        EXPECT_EQ (services.alerts[1].message, "Overwrite existing preset \"Lead\"?");
        // A's Lead (-1 dB) is copied first and B's (-2 dB) asks to replace it, so "No" leaves -1
        // and "Yes" gives -2.
        EXPECT_FLOAT_EQ (volumeIn (inPresets ("User/Pack/Lead.qsrpreset")), yes ? -2.0f : -1.0f);
        EXPECT_TRUE (inPresets ("User/Pack/Pad.qsrpreset").existsAsFile());
        EXPECT_FALSE (inPresets ("User/Pack/Broken.qsrpreset").exists());
        EXPECT_FALSE (inPresets ("User/Pack/readme.txt").exists());
        // The number counts copies made, not presets that remain. On "Yes" both Leads and Pad
        // count as 3, although the bank holds two files at the end.
        EXPECT_EQ (importMessage(), yes ? "3 preset/s imported" : "2 preset/s imported");
    }
}

TEST_F (Import, AFolderWithoutPresetsOrAMissingFolderShowsNothing)
{
    writeBytes (temp.file ("empty/readme.txt"), "x");
    for (const auto& chosen : { juce::Array<juce::File> { temp.file ("empty") },
                                juce::Array<juce::File> { temp.file ("missing") },
                                juce::Array<juce::File>() })
    {
        auto calls = 0;
        services.fileChooserAnswers.push_back (chosen);
        // The callback must not be called with an empty list: it would open the bank dialog for an
        // import that has nothing to do.
        operations.importPresetsFromFolder ([&] (const juce::Array<juce::File>&) { ++calls; });
        EXPECT_EQ (calls, 0);
    }
    EXPECT_TRUE (services.alerts.empty());
    EXPECT_TRUE (services.messageBoxes.empty());
}

//==============================================================================
struct RenameCase
{
    const char* name;
    juce::String newName;
    bool renames;
};

void PrintTo (const RenameCase& c, std::ostream* os) { *os << c.name; }

class Rename : public PresetOperations, public ::testing::WithParamInterface<RenameCase>
{};

TEST_P (Rename, KeepsTheFileInItsFolderAndTheEditsInTheParameters)
{
    const auto& c = GetParam();
    const auto file = writePreset ("User/Bank/Lead", -3.0f);
    makeCurrent (file);
    // The parameters now differ from the file: -21 dB against -3 dB. This separates the possible
    // mistakes, since a rename that saved would put -21 into the file and one that reloaded would
    // bring -3 back into the parameters.
    editVolume (-21.0f);

    EXPECT_EQ (operations.renameCurrentPreset (c.newName, nullptr), c.renames);

    // Looked at only when the rename is expected to work. For the refused names this may be no
    // sensible path at all.
    const auto target = inPresets ("User/Bank/" + c.newName + ".qsrpreset");
    if (c.renames)
    {
        EXPECT_FALSE (file.exists());
        EXPECT_FLOAT_EQ (volumeIn (target), -3.0f) << "the file is moved, not rewritten";
        EXPECT_EQ (model().currentPresetPath.get(), target.getFullPathName());
        // The processor keeps the preset's path as well as the model, and the two must move to the
        // new name together.
        EXPECT_EQ (processor.presetPath, target.getFullPathName());
    }
    else
    {
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName());
        // The original is the one file in the whole temporary folder, so a refused rename made
        // neither a copy nor a file elsewhere.
        EXPECT_EQ (allFiles(), juce::StringArray (file.getRelativePathFrom (temp.path())));
    }
    EXPECT_FLOAT_EQ (volume(), -21.0f) << "unsaved edits survive";
    EXPECT_TRUE (model().presetChanged) << "and stay marked";
    EXPECT_TRUE (services.alerts.empty());
}

// A new name must be a plain file name, so the preset cannot change folders through a rename:
// "Sub/Lead" is refused even though it leads further into the bank. Giving the same name again is
// no rename and returns false, without a question about replacing the preset by itself.
INSTANTIATE_TEST_SUITE_P (Names,
                          Rename,
                          ::testing::Values (RenameCase { "PlainName", "Renamed Lead", true },
                                             RenameCase { "Empty", "", false },
                                             RenameCase { "Separator", "Sub/Lead", false },
                                             RenameCase { "Backslash", "Sub\\Lead", false },
                                             RenameCase { "DotDot", "..", false },
                                             RenameCase { "Dot", ".", false },
                                             RenameCase { "ClimbingOut", "../../Lead", false },
                                             RenameCase { "SameName", "Lead", false }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetOperations, RenamingOntoAnotherPresetAsksFirst)
{
    const auto file = writePreset ("User/Lead", -3.0f);
    const auto other = writePreset ("User/Pad", -4.0f);
    makeCurrent (file);

    services.alertAnswers = { answer ("No") };
    EXPECT_FALSE (operations.renameCurrentPreset ("Pad", nullptr));
    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].message, "Overwrite existing preset?");
    EXPECT_FLOAT_EQ (volumeIn (other), -4.0f);
    EXPECT_TRUE (file.existsAsFile());

    services.alertAnswers = { answer ("Yes") };
    // Tried again after the "No", which must have left both presets in place for this to work. Pad
    // then holds Lead's -3 dB, and the old name is gone.
    EXPECT_TRUE (operations.renameCurrentPreset ("Pad", nullptr));
    EXPECT_FLOAT_EQ (volumeIn (other), -3.0f);
    EXPECT_FALSE (file.exists());
}

TEST_F (PresetOperations, ANameThatChangesOnlyLetterCaseRenamesWithoutAsking)
{
    // Where the file system ignores letter case, the new name already shows
    // the preset itself: here a second (hard) link to the same file stands for it.
    const auto file = writePreset ("User/Caps", -3.0f);
    const auto target = inPresets ("User/caps.qsrpreset");
    // Checked with an ASSERT, because without the second entry the new name would simply be free
    // and the test would prove nothing.
    ASSERT_EQ (link (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()), 0);
    makeCurrent (file);

    EXPECT_TRUE (operations.renameCurrentPreset ("caps", nullptr));

    EXPECT_TRUE (services.alerts.empty()) << "no other preset is replaced";
    // Exactly one name may remain. POSIX rename() does nothing and still reports success when both
    // names are links to the same file, so relying on it alone would leave the old name behind.
    EXPECT_EQ (allFiles(), juce::StringArray (target.getRelativePathFrom (temp.path())));
    EXPECT_FLOAT_EQ (volumeIn (target), -3.0f);
    EXPECT_EQ (model().currentPresetPath.get(), target.getFullPathName());
}

TEST_F (PresetOperations, RenamingOneLinkOntoAnotherToTheSamePresetAsksFirst)
{
    // Two links to one preset are two entries: the other one is replaced only on "Yes".
    const auto lead = writePreset ("User/Lead", -3.0f);
    const auto first = inPresets ("User/First.qsrpreset");
    const auto second = inPresets ("User/Second.qsrpreset");
    ASSERT_TRUE (lead.createSymbolicLink (first, false));
    ASSERT_TRUE (lead.createSymbolicLink (second, false));
    // Both entries lead to the same file, as with the hard link above, but the names differ by
    // more than letter case. Comparing only what the paths lead to would take this for the same
    // entry and replace Second without asking.
    makeCurrent (first);
    services.alertAnswers = { answer ("No") };

    EXPECT_FALSE (operations.renameCurrentPreset ("Second", nullptr));

    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].message, "Overwrite existing preset?");
    EXPECT_TRUE (first.isSymbolicLink());
    EXPECT_TRUE (second.isSymbolicLink());
    EXPECT_EQ (model().currentPresetPath.get(), first.getFullPathName());
}

TEST_F (PresetOperations, RenameLeavesFilesOutsideTheBanksAndNonPresetsAlone)
{
    const auto outside = writePresetAt (temp.file ("project/Song.qsrpreset"));
    const auto notAPreset = inPresets ("User/Notes.qsrpreset");
    writeBytes (notAPreset, "plain text");
    const auto defaultPreset = writePreset ("Default");

    for (const auto& file : { outside, notAPreset, defaultPreset })
    {
        // "Renamed" is a plain and free name, so each refusal must come from the file itself:
        // outside the presets folder, not a preset, or the default, which lies in no bank.
        nameAsCurrent (file);
        EXPECT_FALSE (operations.renameCurrentPreset ("Renamed", nullptr)) << file.getFullPathName();
        EXPECT_TRUE (file.existsAsFile());
    }
}

//==============================================================================
/** Every file that a walk below `folders` finds without following a link:
    a link as the text of its target, a file as its bytes. */
std::map<juce::String, std::string> entriesIn (std::initializer_list<juce::File> folders)
{
    // Keyed by full path, so two snapshots can be compared with a single EXPECT_EQ. Added,
    // removed, renamed and rewritten entries all show, and so does a link that was replaced by a
    // file with the same content.
    std::map<juce::String, std::string> entries;
    for (const auto& folder : folders)
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            entries[f.getFullPathName()] = f.isSymbolicLink() ? "link to " + f.getNativeLinkedTarget().toStdString()
                                                              : bytesOf (f);
    return entries;
}

/** Folders that are not inside the banks although their paths' text says
    otherwise: "User/Shared" is a link to a folder elsewhere, and "User Backup"
    and "Factory2" lie beside the banks, each holding a preset "Lead". Beside
    them "Favourites" holds the links "Lead" and "Pad" that lead into a bank,
    to the community presets of those names; the user bank "Favs" is a link
    to "Favourites". */
class OutsideTheBanks : public PresetOperations
{
protected:
    OutsideTheBanks()
    {
        // Deleting the current preset loads the default. It exists here so that a delete which
        // wrongly goes through also changes the current preset's path and is noticed.
        writePreset ("Default", 0.0f);
        writePresetAt (elsewhere.getChildFile ("Lead.qsrpreset"), -3.0f);
        writePreset ("User Backup/Lead", -3.0f);
        writePreset ("Factory2/Lead", -3.0f);
        inPresets ("User").createDirectory();
        // The object is the target and the argument is the place of the link. User has to exist
        // before a link can be put into it, and `false` means that an existing entry is not
        // replaced.
        elsewhere.createSymbolicLink (inPresets ("User/Shared"), false);
        writePresetAt (temp.file ("downloads/Lead.qsrpreset"), -30.0f);

        inPresets ("Favourites").createDirectory();
        for (const juce::String name : { "Lead", "Pad" })
            writePreset ("QSR Community/" + name, -3.0f)
                .createSymbolicLink (inPresets ("Favourites/" + name + ".qsrpreset"), false);
        inPresets ("Favourites").createSymbolicLink (inPresets ("User/Favs"), false);
    }

    /** Every entry in the folders outside the banks, and the bank presets
        that the favourites lead to. */
    std::map<juce::String, std::string> outsideFiles()
    {
        return entriesIn ({ elsewhere,
                            inPresets ("User Backup"),
                            inPresets ("Factory2"),
                            inPresets ("Favourites"),
                            inPresets ("QSR Community") });
    }

    // Initialised after the base class, so the temporary folder exists, and before the constructor
    // body that fills it.
    juce::File elsewhere = temp.file ("elsewhere");
};

using Action = std::function<void (PresetLibrary&, FakeServices&, Ops&)>;

// One action and what the user sees of it. The case where a bank is swapped during a question uses
// this type too, but looks only at `current`, `act` and `message`.
struct OutsideCase
{
    const char* name;
    const char* current; // below the presets folder; null keeps the default
    Action act;
    const char* message; // of the one message box shown; null: none
    // The titles of the dialogs shown, in order: the ones that ask for a
    // bank or a name, never a question about a target that is refused.
    std::vector<std::string> dialogs = {};
};

void PrintTo (const OutsideCase& c, std::ostream* os) { *os << c.name; }

class ActionsOutsideTheBanks : public OutsideTheBanks, public ::testing::WithParamInterface<OutsideCase>
{};

TEST_P (ActionsOutsideTheBanks, WriteRenameAndDeleteNothingThere)
{
    const auto& c = GetParam();
    if (c.current != nullptr)
        makeCurrent (inPresets (c.current));
    // After the load, since loading clears the mark. The checks below need it set to prove that
    // nothing was saved.
    editVolume (-12.0f);
    const auto before = outsideFiles();
    // The seven entries are one Lead each in "elsewhere", "User Backup" and "Factory2", two links
    // in "Favourites" and two presets in "QSR Community". These three checks make sure the scene
    // really stands: without working links the actions would fail anyway and the test would pass
    // for nothing.
    ASSERT_EQ (before.size(), 7u);
    ASSERT_TRUE (inPresets ("User/Shared/Lead.qsrpreset").existsAsFile()) << "the link leads elsewhere";
    ASSERT_TRUE (inPresets ("Favourites/Lead.qsrpreset").isSymbolicLink());

    c.act (*this, services, operations);

    EXPECT_EQ (outsideFiles(), before);
    if (c.current != nullptr)
        EXPECT_EQ (model().currentPresetPath.get(), inPresets (c.current).getFullPathName()) << "nothing else loaded";
    EXPECT_TRUE (model().presetChanged) << "nothing saved";
    std::vector<std::string> dialogs;
    for (const auto& alert : services.alerts)
        dialogs.push_back (alert.title.toStdString());
    // The whole list is compared, so an extra replace question fails the case although it would
    // have been answered "Yes". File choosers are recorded apart from the alerts and do not count
    // here.
    EXPECT_EQ (dialogs, c.dialogs) << "no question about a target that is refused";
    if (c.message == nullptr)
        EXPECT_TRUE (services.messageBoxes.empty());
    else
        EXPECT_EQ (std::get<2> (onlyMessage()), c.message);
}

// These helpers build the actions for the tables below. Each queues a "Yes" even where no question
// is expected, so an operation that did ask would go ahead and the damage would show. The captured
// pointers come from string literals and stay valid until the case runs.
const auto saveAsNew = [] (const char* bank, const char* name) {
    return [bank, name] (PresetLibrary&, FakeServices& services, Ops& operations) {
        services.alertAnswers = { PresetLibrary::answer ("Save", { { "bank_name", bank }, { "preset_name", name } }),
                                  PresetLibrary::answer ("Yes") };
        operations.saveAsNewPreset ({}, {});
    };
};

const auto exportTo = [] (const char* relativePath) {
    return [relativePath] (PresetLibrary& library, FakeServices& services, Ops& operations) {
        services.fileChooserAnswers = { { library.inPresets (relativePath) } };
        services.alertAnswers = { PresetLibrary::answer ("Yes") };
        operations.exportCurrentPreset ({}, nullptr);
    };
};

/** Imports "downloads/Lead.qsrpreset" into the user bank `bank`, saying "Yes" to replacing. */
const auto importInto = [] (const char* bank, int expectedCount) {
    return [bank, expectedCount] (PresetLibrary& library, FakeServices& services, Ops& operations) {
        services.alertAnswers = { PresetLibrary::answer ("Import", { { "bank_name", bank } }), PresetLibrary::answer ("Yes") };
        // The count is checked inside the action, since an `Action` returns nothing to the test
        // that calls it.
        EXPECT_EQ (operations.importPresets ({ library.temp.file ("downloads/Lead.qsrpreset") }, {}), expectedCount);
    };
};

const auto overwrite = [] (PresetLibrary&, FakeServices& services, Ops& operations) {
    services.alertAnswers = { PresetLibrary::answer ("Yes") };
    operations.overwriteCurrentPreset (false, {});
};

const auto renameTo = [] (const char* newName) {
    return [newName] (PresetLibrary&, FakeServices& services, Ops& operations) {
        services.alertAnswers = { PresetLibrary::answer ("Yes") };
        operations.renameCurrentPreset (newName, nullptr);
    };
};

const auto deleteCurrent = [] (PresetLibrary&, FakeServices& services, Ops& operations) {
    services.alertAnswers = { PresetLibrary::answer ("Yes") };
    operations.deleteCurrentPreset (nullptr);
};

const char* const saveFailedText = "An error occured while saving your preset";
const char* const noneImported = "0 preset/s imported";

// How a refusal is reported depends on the action: saving, overwriting and exporting warn, an
// import says that 0 presets were imported, rename and delete say nothing. "User Backup" and
// "Factory2" begin with the name of a bank, so they would pass a check that compares only the
// start of the path's text.
INSTANTIATE_TEST_SUITE_P (
    Targets,
    ActionsOutsideTheBanks,
    ::testing::Values (
        OutsideCase { "SaveAsNewIntoALinkedBank", nullptr, saveAsNew ("Shared", "New"), saveFailedText, { "New preset" } },
        OutsideCase { "SaveAsNewOverAPresetThroughALink",
                      nullptr,
                      saveAsNew ("Shared", "Lead"),
                      saveFailedText,
                      { "New preset" } },
        OutsideCase { "ImportIntoALinkedBank", nullptr, importInto ("Shared", 0), noneImported, { "Import presets" } },
        OutsideCase { "ExportIntoALinkedBank", nullptr, exportTo ("User/Shared/Lead.qsrpreset"), saveFailedText },
        OutsideCase { "ExportBesideTheUserBank", nullptr, exportTo ("User Backup/Lead.qsrpreset"), saveFailedText },
        OutsideCase { "ExportBesideTheFactoryBank", nullptr, exportTo ("Factory2/Lead.qsrpreset"), saveFailedText },
        OutsideCase { "OverwriteThroughALink", "User/Shared/Lead.qsrpreset", overwrite, saveFailedText },
        OutsideCase { "RenameThroughALink", "User/Shared/Lead.qsrpreset", renameTo ("Renamed"), nullptr },
        OutsideCase { "DeleteThroughALink", "User/Shared/Lead.qsrpreset", deleteCurrent, nullptr },
        OutsideCase { "OverwriteBesideTheUserBank", "User Backup/Lead.qsrpreset", overwrite, saveFailedText },
        OutsideCase { "RenameBesideTheUserBank", "User Backup/Lead.qsrpreset", renameTo ("Renamed"), nullptr },
        OutsideCase { "DeleteBesideTheFactoryBank", "Factory2/Lead.qsrpreset", deleteCurrent, nullptr },
        // A link beside the banks that leads into one is outside: what changes is the link.
        OutsideCase { "OverwriteALinkIntoABank", "Favourites/Lead.qsrpreset", overwrite, saveFailedText },
        OutsideCase { "RenameALinkIntoABank", "Favourites/Lead.qsrpreset", renameTo ("Pad"), nullptr },
        OutsideCase { "DeleteALinkIntoABank", "Favourites/Lead.qsrpreset", deleteCurrent, nullptr },
        OutsideCase { "ExportOntoALinkIntoABank", nullptr, exportTo ("Favourites/Lead.qsrpreset"), saveFailedText },
        OutsideCase { "SaveAsNewOntoALinkIntoABank", nullptr, saveAsNew ("Favs", "Lead"), saveFailedText, { "New preset" } },
        OutsideCase { "ImportOntoALinkIntoABank", nullptr, importInto ("Favs", 0), noneImported, { "Import presets" } }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
/** "User/Bank/Lead" is a link to a preset outside the banks: the link is the
    bank's entry, replaced, removed or renamed as any other, and its target
    stays as it is. */
class LinkInABank : public PresetOperations
{
protected:
    LinkInABank()
    {
        writePreset ("Default", 0.0f);
        writePresetAt (outsideTarget, -3.0f);
        // The bank has to be there before the link can be created in it.
        inPresets ("User/Bank").createDirectory();
        outsideTarget.createSymbolicLink (inPresets ("User/Bank/Lead.qsrpreset"), false);
        writePresetAt (temp.file ("downloads/Lead.qsrpreset"), -30.0f);
    }

    /** The bank's entries: a link as "name@", a file as "name=its Volume". */
    juce::String bankEntries()
    {
        // A file is written with its volume to one decimal, for example "Lead.qsrpreset=-12.0",
        // and a link as "Lead.qsrpreset@". One string thus tells whether the link is still a link,
        // was replaced by a file, and by which content. Links are not followed, and an empty bank
        // gives an empty string.
        juce::StringArray entries;
        for (const auto& f :
             inPresets ("User/Bank").findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            entries.add (f.getFileName() + (f.isSymbolicLink() ? "@" : "=" + juce::String (volumeIn (f), 1)));
        entries.sort (false);
        return entries.joinIntoString (" ");
    }

    juce::File outsideTarget = temp.file ("elsewhere/Lead.qsrpreset");
};

struct LinkCase
{
    const char* name;
    Action act;
    const char* entries; // the bank's entries afterwards (bankEntries)
    const char* current; // the current preset afterwards, below the presets folder
};

void PrintTo (const LinkCase& c, std::ostream* os) { *os << c.name; }

class ActionsOnALinkInABank : public LinkInABank, public ::testing::WithParamInterface<LinkCase>
{};

TEST_P (ActionsOnALinkInABank, ChangeTheLinkAndNeverItsTarget)
{
    const auto& c = GetParam();
    // Loaded through the link, so the current path is the bank's entry and not the file it leads
    // to. The actions have to keep working with that path instead of resolving it.
    makeCurrent (inPresets ("User/Bank/Lead.qsrpreset"));
    editVolume (-12.0f);
    const auto target = bytesOf (outsideTarget);
    ASSERT_EQ (bankEntries(), "Lead.qsrpreset@");

    c.act (*this, services, operations);

    EXPECT_EQ (bankEntries(), c.entries);
    EXPECT_EQ (model().currentPresetPath.get(), inPresets (c.current).getFullPathName());
    EXPECT_FALSE (outsideTarget.isSymbolicLink());
    EXPECT_EQ (bytesOf (outsideTarget), target) << "the link's target is never written";
    // A box as such is allowed, because an import always closes with its count. Only a warning
    // would mean that the action was refused or failed.
    for (const auto& box : services.messageBoxes)
        EXPECT_NE (box.icon, AlertIcon::warning) << box.message;
}

// The three saves put a file with the edited -12 dB where the link was, and the import one with
// -30 dB from the download. The rename keeps it a link under the new name. The delete empties the
// bank and loads the default, so that becomes the current preset.
INSTANTIATE_TEST_SUITE_P (
    Actions,
    ActionsOnALinkInABank,
    ::testing::Values (
        LinkCase { "Overwrite", overwrite, "Lead.qsrpreset=-12.0", "User/Bank/Lead.qsrpreset" },
        LinkCase { "Export", exportTo ("User/Bank/Lead.qsrpreset"), "Lead.qsrpreset=-12.0", "User/Bank/Lead.qsrpreset" },
        LinkCase { "SaveAsNew", saveAsNew ("Bank", "Lead"), "Lead.qsrpreset=-12.0", "User/Bank/Lead.qsrpreset" },
        LinkCase { "Import", importInto ("Bank", 1), "Lead.qsrpreset=-30.0", "User/Bank/Lead.qsrpreset" },
        LinkCase { "Rename", renameTo ("Renamed"), "Renamed.qsrpreset@", "User/Bank/Renamed.qsrpreset" },
        LinkCase { "Delete", deleteCurrent, "", "Default.qsrpreset" }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
/** "User/Bank" holds the presets Lead and Pad. While a yes/no question is
    open, the bank is moved away and "User/Bank" becomes a link to
    "favourites", a folder outside the banks whose links Lead and Pad lead to
    the presets of "User/Kept": the names the action holds now name entries
    outside the banks, though their paths still lead into one. */
class BankSwappedWhileAsking : public PresetOperations, public ::testing::WithParamInterface<OutsideCase>
{
protected:
    BankSwappedWhileAsking()
    {
        writePreset ("Default", 0.0f);
        favourites.createDirectory();
        for (const juce::String name : { "Lead", "Pad" })
        {
            writePreset ("User/Bank/" + name, -3.0f);
            writePreset ("User/Kept/" + name, -4.0f).createSymbolicLink (favourites.getChildFile (name + ".qsrpreset"), false);
        }
        writePresetAt (temp.file ("downloads/Lead.qsrpreset"), -30.0f);

        // Runs while a dialog is open, before its answer takes effect. It waits for a request with
        // two buttons of which the second is "Yes"; the dialogs for bank and name have "Save" or
        // "Import" there and are passed over. `swapped` limits the exchange to one, as a second
        // would move the link away.
        services.whileInAnyDialog = [this] {
            const auto& alerts = services.alerts;
            if (swapped || alerts.empty() || alerts.back().buttons.size() != 2 || alerts.back().buttons[1].text != "Yes")
                return;
            swapped = true;
            // The folder must be moved first, because the link takes over its name.
            EXPECT_TRUE (inPresets ("User/Bank").moveFileTo (temp.file ("moved")));
            EXPECT_TRUE (favourites.createSymbolicLink (inPresets ("User/Bank"), false));
        };
    }

    juce::File favourites = temp.file ("favourites");
    bool swapped = false;
};

TEST_P (BankSwappedWhileAsking, TheTargetIsJudgedAgainAfterTheQuestion)
{
    const auto& c = GetParam();
    makeCurrent (inPresets (c.current));
    editVolume (-12.0f);
    // Covers the links and the presets behind them. An action could do harm in either place:
    // replace or remove a link, or write through it into "User/Kept".
    const auto before = entriesIn ({ favourites, inPresets ("User/Kept") });

    c.act (*this, services, operations);

    // If no question was asked, nothing was swapped and the other checks would pass without having
    // tested anything.
    ASSERT_TRUE (swapped) << "the action asked";
    EXPECT_EQ (entriesIn ({ favourites, inPresets ("User/Kept") }), before);
    EXPECT_EQ (model().currentPresetPath.get(), inPresets (c.current).getFullPathName()) << "nothing else loaded";
    if (c.message == nullptr)
        EXPECT_TRUE (services.messageBoxes.empty());
    else
        EXPECT_EQ (std::get<2> (onlyMessage()), c.message);
}

// Every action here reaches a question, so its target was acceptable when it was first judged. The
// outcome must still equal that of a target refused from the start: saves warn, the import counts
// 0, rename and delete stay silent.
INSTANTIATE_TEST_SUITE_P (
    Questions,
    BankSwappedWhileAsking,
    ::testing::Values (
        OutsideCase { "Overwrite", "User/Bank/Lead.qsrpreset", overwrite, saveFailedText },
        OutsideCase { "Delete", "User/Bank/Lead.qsrpreset", deleteCurrent, nullptr },
        OutsideCase { "RenameOntoAnotherPreset", "User/Bank/Lead.qsrpreset", renameTo ("Pad"), nullptr },
        OutsideCase { "ExportOntoAPreset", "User/Bank/Lead.qsrpreset", exportTo ("User/Bank/Pad.qsrpreset"), saveFailedText },
        OutsideCase { "SaveAsNewOntoAPreset", "User/Bank/Lead.qsrpreset", saveAsNew ("Bank", "Pad"), saveFailedText },
        OutsideCase { "ImportOntoAPreset", "User/Bank/Lead.qsrpreset", importInto ("Bank", 0), noneImported }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (OutsideTheBanks, ALinkInUserIsNoBankToOffer)
{
    // User now holds one real folder beside the links Shared and Favs. Only the folder is offered,
    // which fits the refusal of saves and imports into a linked bank.
    inPresets ("User/Leads").createDirectory();
    operations.saveAsNewPreset ({}, {});
    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].comboBoxes[0].items, juce::StringArray ("Leads"));
}

//==============================================================================
TEST_F (PresetOperations, DeleteRefusesFactoryPresetsWithAMessage)
{
    const auto factory = writePreset ("Factory/Bass", -3.0f, "type=\"factory\"");
    makeCurrent (factory);

    operations.deleteCurrentPreset (nullptr);

    // The refusal comes in place of the question, not after it, so no answer has to be queued.
    // Unlike a refused overwrite it is shown as information rather than as a warning.
    EXPECT_TRUE (services.alerts.empty());
    EXPECT_EQ (
        onlyMessage(),
        std::make_tuple (AlertIcon::info, juce::String ("Delete preset"), juce::String ("You can't delete factory presets")));
    EXPECT_TRUE (factory.existsAsFile());
}

TEST_F (PresetOperations, DeleteAsksThenDeletesAndLoadsTheDefault)
{
    const auto defaultPreset = writePreset ("Default", 0.0f);
    const auto file = writePreset ("User/Lead", -3.0f);
    makeCurrent (file);
    // Only its address matters: the request must carry the very object that was passed in. It is
    // declared outside both calls and so outlives the dialogs that use it.
    juce::LookAndFeel_V4 look;

    services.alertAnswers = { answer ("No") };
    operations.deleteCurrentPreset (&look);
    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].title, "Delete preset");
    EXPECT_EQ (services.alerts[0].message, "Delete current preset?");
    EXPECT_EQ (services.alerts[0].icon, AlertIcon::question);
    EXPECT_EQ (services.alerts[0].lookAndFeel, &look);
    EXPECT_EQ (services.alerts[0].buttons[1].shortcut, juce::KeyPress());
    EXPECT_TRUE (file.existsAsFile());

    services.alertAnswers = { answer ("Yes") };
    operations.deleteCurrentPreset (&look);
    EXPECT_FALSE (file.exists());
    // The deleted file can no longer be the current preset, so the default is loaded in its place.
    EXPECT_EQ (model().currentPresetPath.get(), defaultPreset.getFullPathName());
    EXPECT_TRUE (services.messageBoxes.empty());
}

TEST_F (PresetOperations, DeleteRemovesThePresetItAskedAboutWhenAnotherLoadsMeanwhile)
{
    // A live scene or a mapping may load another preset while the question is open.
    writePreset ("Default", 0.0f);
    const auto asked = writePreset ("User/Lead", -3.0f);
    const auto loadedMeanwhile = writePresetAt (temp.file ("project/Song.qsrpreset"), -6.0f);
    makeCurrent (asked);
    // Changes the current preset between the question and the deletion. The operation must
    // therefore remember which file it asked about; reading the current path again after the "Yes"
    // would pick the wrong one.
    services.whileInAnyDialog = [&] { makeCurrent (loadedMeanwhile); };
    services.alertAnswers = { answer ("Yes") };

    operations.deleteCurrentPreset (nullptr);

    EXPECT_FALSE (asked.exists());
    EXPECT_TRUE (loadedMeanwhile.existsAsFile()) << "never asked about, and outside the banks";
    // Loading the default only makes sense while the deleted preset is still the current one. Here
    // it would throw away what was loaded in the meantime.
    EXPECT_EQ (model().currentPresetPath.get(), loadedMeanwhile.getFullPathName()) << "the Default is not loaded over it";
    EXPECT_FLOAT_EQ (volume(), -6.0f);
    EXPECT_FALSE (model().presetChanged);
}

TEST_F (PresetOperations, DeleteLeavesFilesOutsideTheBanksAndNonPresetsAlone)
{
    const auto outside = writePresetAt (temp.file ("project/Song.qsrpreset"));
    const auto notAPreset = inPresets ("User/Notes.qsrpreset");
    writeBytes (notAPreset, "plain text");
    const auto defaultPreset = writePreset ("Default");
    // Joins User's path with the relative way to the outside file, giving a path that starts in
    // the bank and climbs out through "..". It names the same file as `outside`, which is refused
    // already, so it must be refused too.
    const auto climbing = juce::File (inPresets ("User").getFullPathName() + "/"
                                      + outside.getRelativePathFrom (inPresets ("User")));

    for (const auto& file : { outside, notAPreset, defaultPreset, climbing })
    {
        nameAsCurrent (file);
        // Queued afresh for every file, so that a file is kept because it was refused and not
        // because a question was cancelled.
        services.alertAnswers = { answer ("Yes") };
        operations.deleteCurrentPreset (nullptr);
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
        EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName()) << "nothing loaded";
    }
    EXPECT_TRUE (services.messageBoxes.empty());
}

TEST_F (PresetOperations, AFailedDeleteIsReportedAndLoadsNothing)
{
    if (! permissionsApply())
        return skipOrFailWithoutPermissions();

    writePreset ("Default", 0.0f);
    const auto file = writePreset ("User/Locked/Lead", -3.0f);
    makeCurrent (file);
    const auto folder = file.getParentDirectory();
    // The folder is locked and not the file, because removing a file needs write permission for
    // the folder that holds it.
    folder.setReadOnly (true);
    services.alertAnswers = { answer ("Yes") };

    operations.deleteCurrentPreset (nullptr);
    // Undone before the checks, so the temporary folder can be cleaned up even if one of them
    // fails.
    folder.setReadOnly (false);

    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (
        onlyMessage(),
        std::make_tuple (AlertIcon::warning, juce::String ("Delete preset"), juce::String ("The preset could not be deleted")));
    // The default must be loaded only after a deletion that worked. Otherwise the user would lose
    // the current preset while its file is still there.
    EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName());
}

//==============================================================================
TEST_F (PresetOperations, ResetReloadsTheDefaultEvenWhenItIsCurrent)
{
    const auto defaultPreset = writePreset ("Default", -5.0f);
    // The default is already the current preset, so a load that skips a path that is already
    // current would leave the edit of -30 dB in place.
    makeCurrent (defaultPreset);
    editVolume (-30.0f);

    operations.resetToDefault();

    EXPECT_FLOAT_EQ (volume(), -5.0f);
    EXPECT_FALSE (model().presetChanged);

    // Second half: with no default to load, the reset must leave the parameters alone rather than
    // fall back to other values.
    defaultPreset.deleteFile();
    editVolume (-30.0f);
    operations.resetToDefault();
    EXPECT_FLOAT_EQ (volume(), -30.0f) << "a missing default changes nothing";
}

TEST_F (PresetOperations, LoadFromTheChooserLoadsTheChosenPresetOnly)
{
    const auto file = writePreset ("User/Lead", -3.0f);
    services.fileChooserAnswers.push_back ({ file });
    operations.loadPresetFromChooser();

    ASSERT_EQ (services.fileChoosers.size(), 1u);
    EXPECT_EQ (services.fileChoosers[0].title, "Load preset");
    EXPECT_EQ (services.fileChoosers[0].initialFileOrDirectory, presetsFolder());
    EXPECT_EQ (services.fileChoosers[0].filePatterns, "*.qsrpreset");
    EXPECT_EQ (services.fileChoosers[0].flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
    EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName());

    // The edit makes an unwanted reload visible: the path would look the same after loading Lead
    // again, but the volume would return to -3 dB.
    editVolume (-30.0f);
    operations.loadPresetFromChooser(); // cancelled
    EXPECT_FLOAT_EQ (volume(), -30.0f);
    EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName());
}

TEST_F (PresetOperations, RevealShowsThePresetsFolder)
{
    operations.revealPresetsFolder();
    ASSERT_EQ (services.revealed.size(), 1u);
    EXPECT_EQ (services.revealed[0], presetsFolder());
}

//==============================================================================
TEST_F (PresetOperations, TheModifiedMarkFollowsEditsSavesAndLoads)
{
    const auto lead = writePreset ("User/Lead", -3.0f);
    const auto pad = writePreset ("User/Pad", -4.0f);

    makeCurrent (lead);
    EXPECT_FALSE (model().presetChanged) << "after a load";

    editVolume (-10.0f);
    EXPECT_TRUE (model().presetChanged) << "after an edit";

    services.fileChooserAnswers.push_back ({ lead });
    // Exporting onto the current preset's own path is treated like any other existing file and
    // asks before it replaces it.
    services.alertAnswers.push_back (answer ("Yes"));
    operations.exportCurrentPreset ({}, nullptr);
    EXPECT_FLOAT_EQ (volumeIn (lead), -10.0f);
    EXPECT_FALSE (model().presetChanged) << "after a save onto the current preset's own path";

    editVolume (-11.0f);
    // An empty bank means User itself, so this names the file that is already current,
    // "User/Lead". The mark must clear although the path does not change.
    services.alertAnswers.push_back (answer ("Save", { { "bank_name", "" }, { "preset_name", "Lead" } }));
    services.alertAnswers.push_back (answer ("Yes"));
    operations.saveAsNewPreset ({}, {});
    EXPECT_FALSE (model().presetChanged) << "after save as new onto its own name";

    // From here the two files part: Lead keeps the -11 dB saved last, while -12 dB goes to Pad,
    // which becomes the current preset.
    editVolume (-12.0f);
    services.fileChooserAnswers.push_back ({ pad });
    services.alertAnswers.push_back (answer ("Yes"));
    operations.exportCurrentPreset ({}, nullptr);
    EXPECT_EQ (model().currentPresetPath.get(), pad.getFullPathName());
    EXPECT_FALSE (model().presetChanged) << "after a save to another file, which loads it";
    EXPECT_FLOAT_EQ (volume(), -12.0f);

    editVolume (-13.0f);
    // The edit to -13 dB was not saved anywhere and is dropped by the load. The -11 dB below shows
    // that Lead still holds its own last save and that neither the export to Pad nor the later
    // edit reached it.
    model().loadPreset (lead.getFullPathName(), false);
    EXPECT_FALSE (model().presetChanged) << "after loading another preset";
    EXPECT_FLOAT_EQ (volume(), -11.0f);
}
} // namespace
