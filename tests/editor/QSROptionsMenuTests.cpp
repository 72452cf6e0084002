// The options menu: its sections by switch, and what each item does.
#include "editor/QSROptionsMenu.h"
#include "presets/PresetMenuComponent.h"
#include "processor/VarnholdAudioProcessor.h"
#include "tests/editor/EditorFixture.h"
#include "tests/presets/PresetMenuDescription.h"
#include "tests/processor/StateFixtures.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace vh::test;

// Checks the options menu against a live processor and preset bar, while FakeServices answers and
// records the choosers, alerts, message boxes and folder reveals. The OptionsMenu fixture builds a
// fresh menu for each choice and calls the item's action directly, so a test queues its answers
// first, then chooses, then reads the recorded requests and the models. The closed-editor tests
// instead copy actions out of an open editor's menu and run them after the editor or processor has
// gone, or have a dialog callback remove it midway. Those rely on ASan to turn a use of a
// destroyed object into a failure.
const std::string presetSection = "#Presets | Load preset...:-1 | Delete current preset...:-1 | "
                                  "Import presets from folder...:-1 | Open preset folder:-1";
const std::string liveSection = "#Live | Load Live Set...:-1 | Save Live Set...:-1 | Clear Current Live Set:-1";
const std::string midiSection = "#MIDI | Load MIDI Mappings...:-1 | Save MIDI Mappings...:-1";

class OptionsMenu : public ::testing::Test
{
protected:
    // Recorded menus can refer to the bar's menu look. This body runs before the members are
    // destroyed, so they are dropped while the bar is still alive.
    ~OptionsMenu() override { services.menus.clear(); }

    juce::PopupMenu build (bool presets = true)
    {
        juce::PopupMenu menu;
        // The menu starts with a stray item, so a rebuild that only appended would show it in the
        // description and fail the section tests.
        menu.addItem ("left over", [] {});
        QSROptionsMenu::rebuild (menu, presets, bar, processor);
        return menu;
    }

    /** Runs the action of the item with `text`. */
    void choose (const juce::String& text)
    {
        // The menu is held in a local because the item pointer found below must not outlive it.
        const auto menu = build();
        const auto* item = findItem (menu, text);
        // A fatal assertion leaves only this helper: the calling test carries on, and its own
        // checks then fail as well.
        ASSERT_NE (item, nullptr) << text;
        ASSERT_TRUE (item->action != nullptr);
        item->action();
    }

    // Takes a path below the presets folder without its extension: "User/Lead" becomes
    // User/Lead.qsrpreset. The parent folder is created first because replaceWithText does not
    // create it. The attributes are pasted into the root tag as they are, so they must be
    // well-formed XML.
    juce::File writePreset (const juce::String& relativePath, const juce::String& rootAttributes = {})
    {
        const auto file = model.getPresetsFolder().getChildFile (relativePath + ".qsrpreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<varnhold " + rootAttributes + "><PARAM id=\"paramVolume\" value=\"-6.0\"/></varnhold>");
        return file;
    }

    // Declaration order matters from here on: the processor is built from the folders and
    // services, and the bar from all of these. Destruction runs in reverse, so the bar goes first
    // and the processor never outlives its services.
    TempFolder temp;
    FakeServices services;
    VarnholdAudioProcessor processor { temp.folders(), services };
    // These references are bound once to objects reached through the processor's pointers, so they
    // hold only while this processor keeps the same models.
    juce::PresetManagerModel& model = *processor.presetManager;
    juce::LiveModel& live = *processor.liveModel;
    juce::QSRMidiMappingsModel& mappings = *processor.midiMappingsModel;
    juce::PresetMenuComponent bar { &model, &processor, services };
};

// One row of the section table. The presets switch is an argument of the rebuild, while the other
// two are flags on the processor.
struct SectionCase
{
    const char* name;
    bool presets, liveSets, midiMappings;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the struct's raw bytes.
void PrintTo (const SectionCase& c, std::ostream* os) { *os << c.name; }

class OptionsMenuSections : public OptionsMenu, public ::testing::WithParamInterface<SectionCase>
{};

TEST_P (OptionsMenuSections, FollowTheSwitches)
{
    const auto& c = GetParam();
    // Both flags must be set before build(), which rebuilds the menu from the processor as it
    // stands at that moment.
    processor.liveSetsEnabled = c.liveSets;
    processor.midiMappingsEnabled = c.midiMappings;
    EXPECT_EQ (describe (build (c.presets)), c.expected);
}

// Sections are expected in a fixed order, presets, live, MIDI, with a separator only between those
// present: PresetsAndMidi gives the preset section followed directly by the MIDI one. The row
// names become test names, so they must be unique and use only characters GoogleTest accepts
// there.
INSTANTIATE_TEST_SUITE_P (
    Switches,
    OptionsMenuSections,
    ::testing::Values (SectionCase { "ThisProduct", true, false, false, presetSection },
                       SectionCase { "Everything", true, true, true, presetSection + " | " + liveSection + " | " + midiSection },
                       SectionCase { "LiveOnly", false, true, false, liveSection },
                       SectionCase { "MidiOnly", false, false, true, midiSection },
                       SectionCase { "PresetsAndMidi", true, false, true, presetSection + " | " + midiSection },
                       SectionCase { "Nothing", false, false, false, "" }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (OptionsMenu, LoadPresetLoadsTheChosenFileAndIgnoresACancel)
{
    const auto lead = writePreset ("User/Lead");
    services.fileChooserAnswers.push_back ({ lead });
    choose ("Load preset...");

    ASSERT_EQ (services.fileChoosers.size(), 1u);
    EXPECT_EQ (services.fileChoosers[0].title, "Load preset");
    EXPECT_EQ (services.fileChoosers[0].initialFileOrDirectory, model.getPresetsFolder());
    EXPECT_EQ (services.fileChoosers[0].filePatterns, "*.qsrpreset");
    EXPECT_TRUE (services.fileChoosers[0].useNativeDialog);
    EXPECT_FALSE (services.fileChoosers[0].treatFilePackagesAsDirectories);
    EXPECT_EQ (model.currentPresetPath.get(), lead.getFullPathName());

    // No answer is queued this time, so the fake chooser behaves as if cancelled and the path
    // loaded above must stay.
    choose ("Load preset...");
    EXPECT_EQ (model.currentPresetPath.get(), lead.getFullPathName());
}

TEST_F (OptionsMenu, DeleteUsesTheBarsDialogLookUnlessTheDefaultIsAsked)
{
    // Gives the model a preset to fall back on: after each deletion the current path is expected
    // to be this file.
    const auto defaultPreset = writePreset ("Default");
    for (const auto useDefault : { false, true })
    {
        // Written again on each pass, because the previous pass deleted it.
        const auto lead = writePreset ("User/Lead");
        model.loadPreset (lead.getFullPathName(), true);
        bar.useDefaultLookAndFeel = useDefault;
        services.alertAnswers.push_back ({ "Yes" });

        choose ("Delete current preset...");

        EXPECT_EQ (services.alerts.back().lookAndFeel, useDefault ? nullptr : bar.dialogLookAndFeel.get());
        EXPECT_FALSE (lead.exists());
        EXPECT_EQ (model.currentPresetPath.get(), defaultPreset.getFullPathName());
    }

    const auto factory = writePreset ("Factory/Bass", "type=\"factory\"");
    model.loadPreset (factory.getFullPathName(), true);
    // The loop has already recorded two alerts, so the test compares the count before and after
    // rather than expecting none.
    const auto alerts = services.alerts.size();
    choose ("Delete current preset...");
    EXPECT_EQ (services.alerts.size(), alerts) << "no question for a factory preset";
    // Exactly one box also shows that the two successful deletions above reported nothing.
    ASSERT_EQ (services.messageBoxes.size(), 1u);
    EXPECT_EQ (services.messageBoxes[0].message, "You can't delete factory presets");
    EXPECT_TRUE (factory.existsAsFile());
}

TEST_F (OptionsMenu, ImportFromFolderHandsEveryPresetBelowItToTheBarsImport)
{
    // The pack holds one preset at the top, one in a subfolder and one text file. The import must
    // find both presets, put them side by side in the bank without the Sub folder, and skip the
    // text file, hence "2 preset/s imported".
    const auto pack = temp.file ("pack");
    pack.getChildFile ("Sub").createDirectory();
    pack.getChildFile ("Top.qsrpreset").replaceWithText ("<varnhold/>");
    pack.getChildFile ("Sub/Deep.qsrpreset").replaceWithText ("<varnhold/>");
    pack.getChildFile ("Sub/readme.txt").replaceWithText ("x");
    services.fileChooserAnswers.push_back ({ pack });
    // The text typed as bank_name picks the target: "Pack" leads to User/Pack below the presets
    // folder.
    services.alertAnswers.push_back ({ "Import", { { "bank_name", "Pack" } } });

    choose ("Import presets from folder...");

    EXPECT_EQ (services.fileChoosers[0].filePatterns, "");
    ASSERT_EQ (services.alerts.size(), 1u);
    EXPECT_EQ (services.alerts[0].title, "Import presets");
    const auto bank = model.getPresetsFolder().getChildFile ("User/Pack");
    EXPECT_TRUE (bank.getChildFile ("Top.qsrpreset").existsAsFile());
    EXPECT_TRUE (bank.getChildFile ("Deep.qsrpreset").existsAsFile());
    EXPECT_FALSE (bank.getChildFile ("readme.txt").exists());
    ASSERT_EQ (services.messageBoxes.size(), 1u);
    EXPECT_EQ (services.messageBoxes[0].message, "2 preset/s imported");
    EXPECT_NE (findItem (*bar.userMenu, "Deep"), nullptr) << "the bar's menu was rebuilt";
}

TEST_F (OptionsMenu, OpenPresetFolderRevealsIt)
{
    choose ("Open preset folder");
    ASSERT_EQ (services.revealed.size(), 1u);
    EXPECT_EQ (services.revealed[0], model.getPresetsFolder());
}

// JUCE runs a chosen item's action from a posted call once the menu has
// closed: by then the editor, and the processor too, may be gone.
using OptionsMenuOfAClosedEditor = EditorFixture;

TEST_F (OptionsMenuOfAClosedEditor, ActionsDoNothingOnceTheirEditorOrProcessorIsGone)
{
    makeProcessor (services);
    // Both switches go on before the editor opens, so that its menu has the live and MIDI items
    // too.
    processor->liveSetsEnabled = true;
    processor->midiMappingsEnabled = true;

    // The actions only: a copy of the menu would hold on to the editor's look-and-feel.
    std::vector<std::pair<juce::String, std::function<void()>>> presetActions, otherActions;
    // Points at the list being filled. Each section header redirects it, so the items after
    // "Presets" land in one list and those after "Live" or "MIDI" in the other.
    auto* section = &presetActions;
    for (juce::PopupMenu::MenuItemIterator items (*openEditor().optionsMenu); items.next();)
    {
        const auto& item = items.getItem();
        if (item.isSectionHeader)
            section = item.text == "Presets" ? &presetActions : &otherActions;
        else
            section->emplace_back (item.text, item.action);
    }
    // Guards against an empty pass: with no actions collected, the runs below would succeed
    // without testing anything. The other list holds three live items and two MIDI ones.
    ASSERT_EQ (presetActions.size(), 4u);
    ASSERT_EQ (otherActions.size(), 5u);

    const auto run = [this] (const std::vector<std::pair<juce::String, std::function<void()>>>& actions) {
        for (const auto& [text, action] : actions)
        {
            SCOPED_TRACE (text);
            action(); // under ASan, any use of what is gone fails here
            EXPECT_TRUE (services.fileChoosers.empty());
            EXPECT_TRUE (services.alerts.empty());
            EXPECT_TRUE (services.messageBoxes.empty());
            EXPECT_TRUE (services.revealed.empty());
        }
    };

    closeEditor();
    // The live and MIDI actions are not run yet, because the processor they work on still exists.
    run (presetActions);

    // The processor goes second, as JUCE requires an editor to be deleted before its processor.
    // The preset actions run again because now both are gone.
    processor.reset();
    run (presetActions);
    run (otherActions);
}

// A host may close the window and release the plug-in while a live-set or
// mapping chooser is open: the action then reads and writes nothing.
TEST_F (OptionsMenuOfAClosedEditor, LiveSetAndMappingActionsStopWhenTheProcessorGoesInsideTheirChooser)
{
    for (const auto* text : { "Load Live Set...", "Save Live Set...", "Load MIDI Mappings...", "Save MIDI Mappings..." })
    {
        SCOPED_TRACE (text);
        // Each pass needs a new processor, since the callback below released the last one.
        makeProcessor (services);
        processor->liveSetsEnabled = true;
        processor->midiMappingsEnabled = true;
        std::function<void()> action;
        for (juce::PopupMenu::MenuItemIterator items (*openEditor().optionsMenu); items.next();)
            if (items.getItem().text == text)
                action = items.getItem().action;
        ASSERT_TRUE (action != nullptr);

        const auto chosen = temp.file ("chosen.file");
        // The file must be absent beforehand, so that finding it afterwards can only mean the
        // action saved.
        chosen.deleteFile();
        services.fileChooserAnswers = { { chosen } };
        // Runs while the fake chooser is open. The action then resumes with a valid file as its
        // answer but no processor, the state in which it must stop.
        services.whileChoosing = [this] (const auto&) {
            closeEditor();
            processor.reset();
        };

        action(); // under ASan, any use of the released processor fails here

        services.whileChoosing = nullptr;
        EXPECT_EQ (processor, nullptr);
        EXPECT_FALSE (chosen.exists()) << "nothing saved";
        services.fileChoosers.clear();
    }
}

// A file chooser or an alert runs a modal loop, in which the window can be
// closed: what the user answered then is dropped, and nothing of the editor
// is used again.
TEST_F (OptionsMenuOfAClosedEditor, ActionsStopWhenTheEditorClosesInsideTheirDialogs)
{
    // Only the editor closes in this test, so one processor and this reference to its model serve
    // all the cases.
    auto& model = *makeProcessor (services).presetManager;
    const auto write = [] (const juce::File& file, const juce::String& text) {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    };
    const auto lead = model.getPresetsFolder().getChildFile ("User/Lead.qsrpreset");
    const auto other = model.getPresetsFolder().getChildFile ("User/Other.qsrpreset");
    const auto pack = temp.file ("pack");
    const auto imported = model.getPresetsFolder().getChildFile ("User/Pack/Pad.qsrpreset");
    write (lead, "<varnhold/>");
    write (other, "<varnhold/>");
    write (pack.getChildFile ("Pad.qsrpreset"), "<varnhold/>");
    // Differs from the pack's Pad.qsrpreset, so an import that overwrote it would show in the
    // text.
    write (imported, "<varnhold old=\"1\"/>");
    model.loadPreset (lead.getFullPathName(), true);

    const FakeServices::AlertChoice intoPack { "Import", { { "bank_name", "Pack" } } }, yes { "Yes" };
    struct Case
    {
        const char* text;
        int closeInDialog; // 1 for the first dialog the action opens
        std::vector<FakeServices::AlertChoice> answers;
    };
    // Choosers and alerts are counted together. For an import, dialog 1 is the folder chooser, 2
    // the alert asking for the bank and 3 the question to replace Pad. Each row has agreeing
    // answers queued, so an action that carried on would change files or the current preset.
    const Case cases[] = {
        { "Load preset...", 1, {} },
        { "Import presets from folder...", 1, { intoPack, yes } },
        { "Import presets from folder...", 2, { intoPack, yes } },
        { "Import presets from folder...", 3, { intoPack, yes } }, // the question to replace Pad
        { "Delete current preset...", 1, { yes } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " closed in dialog " + juce::String (c.closeInDialog));
        std::function<void()> action;
        for (juce::PopupMenu::MenuItemIterator items (*openEditor().optionsMenu); items.next();)
            if (items.getItem().text == c.text)
                action = items.getItem().action;
        ASSERT_TRUE (action != nullptr);

        // Assigning replaces whatever an earlier row left. Deleting opens no chooser, so its
        // queued answer stays unused.
        services.fileChooserAnswers = { { juce::String (c.text).startsWith ("Load") ? other : pack } };
        services.alertAnswers.assign (c.answers.begin(), c.answers.end());
        auto dialogs = 0;
        services.whileInAnyDialog = [this, &dialogs, &c] {
            // With closeInDialog at 2, the chooser raises the count to 1 and the alert to 2, which
            // closes the editor. A further dialog would make it 3 and fail the check below.
            if (++dialogs == c.closeInDialog)
                closeEditor();
        };

        action(); // under ASan, any use of the closed editor fails here

        // The callback refers to this pass's local counter and must not outlive it.
        services.whileInAnyDialog = nullptr;
        EXPECT_EQ (dialogs, c.closeInDialog) << "no dialog opened once the editor was closed";
        EXPECT_EQ (model.currentPresetPath.get(), lead.getFullPathName());
        EXPECT_TRUE (lead.existsAsFile());
        EXPECT_EQ (imported.loadFileAsString(), "<varnhold old=\"1\"/>");
        EXPECT_TRUE (services.messageBoxes.empty());
        services.fileChoosers.clear();
        services.alerts.clear();
        services.alertAnswers.clear();
    }
}

//==============================================================================
TEST_F (OptionsMenu, LiveSetsLoadSaveAndClear)
{
    // Without this switch the menu has no live items, and choose() would fail to find them.
    processor.liveSetsEnabled = true;
    const auto folder = live.getLiveSetsFolder();
    const auto preset = writePreset ("User/Scene");
    live.getScene (2, 3)->preset = preset;
    const auto file = folder.getChildFile ("Show.qsrliveset");

    services.fileChooserAnswers.push_back ({ file });
    choose ("Save Live Set...");
    ASSERT_EQ (services.fileChoosers.size(), 1u);
    EXPECT_EQ (services.fileChoosers[0].title, "Save Live Set");
    EXPECT_EQ (services.fileChoosers[0].initialFileOrDirectory, folder);
    EXPECT_EQ (services.fileChoosers[0].filePatterns, "*.qsrliveset");
    EXPECT_EQ (services.fileChoosers[0].flags,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::warnAboutOverwriting);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (live.currentFile, file);
    EXPECT_TRUE (juce::String (textOf (save (processor))).contains ("last_live_set_file=\"" + file.getFullPathName() + "\""))
        << "the state names it";

    choose ("Clear Current Live Set");
    for (auto* group : live.groups)
        for (auto* scene : group->scenes)
            EXPECT_EQ (scene->preset, juce::File());
    EXPECT_EQ (live.currentFile, file) << "clearing keeps the current file";
    const auto current = model.currentPresetPath.get();
    live.selectScene (2, 3, true, false);
    EXPECT_EQ (model.currentPresetPath.get(), current) << "no scene has a preset any more";

    // Clearing kept the current file, so it is unset here to make sure the load is what sets it
    // again.
    live.currentFile = juce::File();
    services.fileChooserAnswers.push_back ({ file });
    choose ("Load Live Set...");
    // This is the second chooser recorded: saving opened the first and clearing opened none.
    EXPECT_EQ (services.fileChoosers[1].title, "Load Live Set");
    EXPECT_EQ (services.fileChoosers[1].flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
    EXPECT_EQ (live.currentFile, file);
    EXPECT_EQ (live.getScene (2, 3)->preset, preset);

    // The answer queue is empty by now, so both choosers count as cancelled.
    choose ("Load Live Set...");
    choose ("Save Live Set...");
    EXPECT_EQ (live.currentFile, file) << "cancelled choosers change nothing";
}

TEST_F (OptionsMenu, AFailedLiveSetSaveKeepsTheCurrentFile)
{
    processor.liveSetsEnabled = true;
    const auto blocked = temp.file ("blocked.qsrliveset");
    // The directory occupies the chosen path, so the file cannot be written there and the save
    // fails.
    blocked.createDirectory(); // a folder where the file should go
    services.fileChooserAnswers.push_back ({ blocked });
    choose ("Save Live Set...");
    EXPECT_EQ (live.currentFile, juce::File());
    EXPECT_TRUE (services.messageBoxes.empty());
}

TEST_F (OptionsMenu, MidiMappingsLoadAndSaveOutsideTheChooserUnderTheLock)
{
    processor.midiMappingsEnabled = true;
    const auto folder = mappings.getMidiMappingsFolder();
    const auto file = folder.getChildFile ("Rig.qsrmidi");
    {
        // The lock is held only for this block. Kept until the chooser opened, it would shut out
        // the thread started below.
        const juce::ScopedLock sl (processor.midiMappingsLock);
        mappings.addMapping (mapping (1, 1, "paramVolume", 7), true);
    }

    // While the chooser is open, the audio thread must still get the lock.
    auto lockFreeDuringChooser = 0;
    services.whileChoosing = [&] (const vh::platform::FileChooserRequest&) {
        // The attempt needs a thread of its own: JUCE's CriticalSection is re-entrant, so tryEnter
        // on the message thread would succeed even if the action held the lock.
        std::thread audio ([&] {
            if (processor.midiMappingsLock.tryEnter())
            {
                ++lockFreeDuringChooser;
                processor.midiMappingsLock.exit();
            }
        });
        // Joining inside the callback means the attempt is over before the chooser returns, and
        // the plain int counter is never touched by two threads at once.
        audio.join();
    };

    services.fileChooserAnswers.push_back ({ file });
    choose ("Save MIDI Mappings...");
    ASSERT_EQ (services.fileChoosers.size(), 1u);
    EXPECT_EQ (services.fileChoosers[0].title, "Save MIDI Mappings");
    EXPECT_EQ (services.fileChoosers[0].initialFileOrDirectory, folder);
    EXPECT_TRUE (folder.isDirectory()) << "created before the chooser opens";
    EXPECT_EQ (services.fileChoosers[0].filePatterns, "*.qsrmidi");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (mappings.currentFile, file);

    {
        const juce::ScopedLock sl (processor.midiMappingsLock);
        // Starts again from a tree with no mappings and no current file, so that what is found
        // after the load comes from the saved file.
        mappings.loadFromTree (juce::ValueTree ("midi"));
        mappings.currentFile = juce::File();
    }
    services.fileChooserAnswers.push_back ({ file });
    choose ("Load MIDI Mappings...");
    EXPECT_EQ (services.fileChoosers[1].title, "Load MIDI Mappings");
    EXPECT_EQ (mappings.currentFile, file);
    ASSERT_EQ (mappings.mappings.size(), 1);
    EXPECT_EQ (*mappings.mappings[0], mapping (1, 1, "paramVolume", 7));
    // One successful attempt for the save chooser and one for the load chooser.
    EXPECT_EQ (lockFreeDuringChooser, 2);

    pumpMessagesFor (20); // the model's posted notices
}
} // namespace
