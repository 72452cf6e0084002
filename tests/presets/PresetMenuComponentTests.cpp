// The preset bar: the preset menu's scan, sort, ids and actions, the arrows,
// the label with its menus, rename and modified mark, and the layout.
#include "presets/CustomComponent.h"
#include "presets/PresetMenuComponent.h"
#include "tests/presets/PresetLibraryFixture.h"
#include "tests/presets/PresetMenuDescription.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MidiMappingFixtures.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/ReturnsWithin.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace vh::test;

// Adds the bar to the preset library. A test writes its files, then touches the bar, reads its
// menus as text, and works it by calling the handlers directly. Dialogs, menus and choosers go
// through services, which takes queued answers and records what was shown.
class PresetBar : public PresetLibrary
{
protected:
    /** The bar, built when first asked for, after the test wrote its files. */
    juce::PresetMenuComponent& bar()
    {
        // The bar scans the banks while it is built, so files written after the first call don't
        // show until rebuildPresetMenu runs.
        if (presetBar == nullptr)
            presetBar = std::make_unique<juce::PresetMenuComponent> (&model(), &processor, services);
        return *presetBar;
    }

    // Describes the menu as last built, without a rebuild. In the text, "Lead:2" is an item with
    // its id, "Pads>(...)" a sub-menu, "-" a separator, and a trailing "*" a tick.
    std::string menu() { return describe (*bar().presetMenu); }

    // Unlike menu(), this rebuilds first, so files and switches changed since the last build are
    // taken in.
    std::string userMenu()
    {
        bar().rebuildPresetMenu();
        return describe (*bar().userMenu);
    }

    juce::Label& label() { return bar().presetSelector->presetLabel; }

    void clickArrow (bool next)
    {
        // The handler is given the selector's own button, as after a real click, so no message
        // loop is needed.
        auto& selector = *bar().presetSelector;
        selector.buttonClicked (next ? selector.nextButton.get() : selector.previousButton.get());
    }

    /** A press on the label with the left or right button. */
    void pressLabel (bool right)
    {
        const auto mods = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        const auto event = vh::test::mouseEventAt (label(), {}, juce::ModifierKeys (mods));
        bar().presetSelector->mouseDown (event);
    }

    /** What the label's editor hands on when it closes: the typed text after
        Return, the label's own text after Escape or a loss of focus. */
    void closeLabelEditor (const juce::String& text)
    {
        juce::TextEditor editor;
        // False keeps the editor from sending a change message; the handler alone gets the text.
        editor.setText (text, false);
        bar().presetSelector->editorHidden (&label(), editor);
    }

    ~PresetBar() override
    {
        // The recorded menus refer to the bar's look-and-feels.
        services.menus.clear();
    }

    // Null until bar() is first called. Tests reset it to close the bar, and the next bar() builds
    // a new one with its switches back at their defaults.
    std::unique_ptr<juce::PresetMenuComponent> presetBar;
};

//==============================================================================
struct SwitchCase
{
    const char* name;
    bool fileOptions, saveOptions, factory, community, collaborators;
    std::string expected;
};

void PrintTo (const SwitchCase& c, std::ostream* os) { *os << c.name; }

class PresetMenuSwitches : public PresetBar, public ::testing::WithParamInterface<SwitchCase>
{};

TEST_P (PresetMenuSwitches, GiveTheFixedItemsAndTheBanksInOrder)
{
    const auto& c = GetParam();
    writePreset ("Default", 0.0f);
    writePreset ("Factory/F1", -1.0f, "type=\"factory\"");
    writePreset ("QSR Collaborators/C1");
    writePreset ("QSR Community/Q1");
    writePreset ("User/U1");
    makeCurrent (inPresets ("User/U1.qsrpreset"));
    // Loading clears the modified mark, so the edit has to follow makeCurrent. It leaves a
    // modified user preset, the state in which overwriting is offered.
    editVolume (-2.0f);

    bar().showFileOptions = c.fileOptions;
    bar().showSaveOptions = c.saveOptions;
    bar().showFactoryBank = c.factory;
    bar().showCommunityBank = c.community;
    bar().showCollaboratorsBank = c.collaborators;
    // The first bar() call above built the menu with the default switches; the new values count
    // from this rebuild on.
    bar().rebuildPresetMenu();

    EXPECT_EQ (menu(), c.expected);
}

// Ids are given out whether or not a bank is shown. With the collaborators hidden, C1 still takes
// 3, so Q1 stays 4 and U1 stays 5 in each row. The arrows and the menu can thus share one table.
// The last row shows that the user bank has no switch among these.
INSTANTIATE_TEST_SUITE_P (
    Switches,
    PresetMenuSwitches,
    ::testing::Values (
        SwitchCase {
            "Defaults",
            false,
            false,
            true,
            true,
            false,
            "Reset All Parameters:1005 | - | Default:1 | Factory Presets>(F1:2) | QSR Community Presets>(Q1:4) | User Presets>(U1:5*)*" },
        SwitchCase {
            "Everything",
            true,
            true,
            true,
            true,
            true,
            "Reset All Parameters:1005 | - | Import presets...:1003 | Export current preset...:1004 | Open preset folder:1002 | - | "
            "Overwrite current preset:1000 | Save as new preset...:1001 | - | Default:1 | Factory Presets>(F1:2) | "
            "QSR Collaborators>(C1:3) | QSR Community Presets>(Q1:4) | User Presets>(U1:5*)*" },
        SwitchCase { "NoBanksButUser",
                     false,
                     false,
                     false,
                     false,
                     false,
                     "Reset All Parameters:1005 | - | Default:1 | User Presets>(U1:5*)*" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetBar, OverwriteIsEnabledOnlyForAModifiedPresetThatIsNotAFactoryOne)
{
    const auto user = writePreset ("User/U1");
    const auto factory = writePreset ("Factory/F1", -1.0f, "type=\"factory\"");
    bar().showSaveOptions = true;
    // The item's state is fixed when the menu is built, hence the rebuild before each look. The
    // flag is returned and not the item, which belongs to a menu that the next rebuild replaces.
    const auto overwrite = [this] {
        bar().rebuildPresetMenu();
        return findItem (*bar().presetMenu, "Overwrite current preset")->isEnabled;
    };

    makeCurrent (user);
    EXPECT_FALSE (overwrite()) << "right after a load";
    editVolume (-3.0f);
    EXPECT_TRUE (overwrite());
    makeCurrent (factory);
    // Loading the factory preset cleared the mark, so it is edited again. Now the preset is
    // modified, and being a factory one is the remaining reason for the disabled item.
    editVolume (-4.0f);
    EXPECT_FALSE (overwrite()) << "a modified factory preset";
}

//==============================================================================
TEST_F (PresetBar, NaturalSortPutsFoldersFirstAndIgnoresLetterCase)
{
    // Sorted by character code these three would come out as A, C, b, since capitals precede small
    // letters.
    writePreset ("User/b");
    writePreset ("User/A");
    writePreset ("User/C");
    // The folders sort by their full names, where _01 comes before _02, while the menu shows the
    // titles without the numbers. By title alone, Leads would precede Pads.
    writePreset ("User/_02 Leads/Lead");
    writePreset ("User/_01 Pads/Pad");
    inPresets ("User/Misc").createDirectory();

    // Ids follow the order of display, down into the sub-menus: Pad gets 1, Lead 2, and then the
    // loose files from 3. The empty folder is listed but uses up no id.
    EXPECT_EQ (userMenu(), "Pads>(Pad:1) | Leads>(Lead:2) | Misc>() | A:3 | b:4 | C:5");
}

TEST_F (PresetBar, OrderSortRanksNumberedFoldersAndOrderedFiles)
{
    // A folder without a number goes after the numbered ones, so Zeta follows "_05 Alpha" here.
    inPresets ("User/Zeta").createDirectory();
    inPresets ("User/_05 Alpha").createDirectory();
    writePreset ("User/First", -1.0f, "order=\"1\"");
    // The space before the 2 must not spoil the number: the file still ranks after order 1.
    writePreset ("User/Second", -1.0f, "order=\" 2\"");
    // Files without an order attribute come before the ordered ones, sorted among themselves by
    // name without regard to letter case.
    writePreset ("User/unordered b");
    writePreset ("User/Unordered a");
    writePreset ("User/Unordered c");
    // Has the right root tag at its start but is not well-formed, so it must be missing from the
    // menu and take no id.
    writeBytes (inPresets ("User/Broken.qsrpreset"), "<varnhold><unclosed></varnhold>");
    bar().sortNaturally = false;

    EXPECT_EQ (userMenu(), "Alpha>() | Zeta>() | Unordered a:1 | unordered b:2 | Unordered c:3 | First:4 | Second:5");
}

TEST_F (PresetBar, FolderTitlesAndWhatIsLeftOut)
{
    // The title is what follows "_07 ", so "Kit" goes as well. "Snares_7" has nothing after its
    // number and keeps its full name.
    inPresets ("User/Kit_07 Snares").createDirectory();
    inPresets ("User/Snares_7").createDirectory();
    writePreset ("User/Good");
    // What the menu lists agrees with the model's validity test: a foreign root tag, another
    // extension and a text that is not XML are left out, while an extension in capitals is let in.
    writeBytes (inPresets ("User/OtherRoot.qsrpreset"), "<other/>");
    writeBytes (inPresets ("User/Plain.txt"), "text");
    writeBytes (inPresets ("User/NotXml.qsrpreset"), "not xml");
    writeBytes (inPresets ("User/Caps.QSRPRESET"), presetText (-1.0f));

    EXPECT_EQ (userMenu(), "Snares>() | Snares_7>() | Caps:1 | Good:2");
}

TEST_F (PresetBar, TheDefaultPresetLeadsTheTableWhileItExists)
{
    const auto defaultPreset = writePreset ("Default", 0.0f);
    const auto first = writePreset ("Factory/A");
    makeCurrent (first);
    // The arrows walk the same table as the menu, across the borders of the banks: the default
    // preset has the first place, so it lies one step before the first factory preset.
    clickArrow (false);
    EXPECT_EQ (model().currentPresetPath.get(), defaultPreset.getFullPathName()) << "previous from the first factory preset";

    defaultPreset.deleteFile();
    // The table keeps the deleted file until this rebuild. Afterwards its place is gone, and A
    // moves up from id 2 to id 1.
    bar().rebuildPresetMenu();
    EXPECT_EQ (menu(), "Reset All Parameters:1005 | - | Factory Presets>(A:1) | QSR Community Presets>() | User Presets>()");
}

struct TickCase
{
    const char* name;
    // Makes the current preset's path, given the presets folder and the lead's path below it.
    std::function<juce::File (TempFolder&, const juce::File& presets, const juce::String& lead)> current;
    // The menu's bank: its sub-menus follow the preset wherever the path
    // leads, its item only a path that is the item's own.
    const char* factoryMenu;
};

void PrintTo (const TickCase& c, std::ostream* os) { *os << c.name; }

class Ticks : public PresetBar, public ::testing::WithParamInterface<TickCase>
{};

TEST_P (Ticks, FollowTheCurrentPresetThroughItsFolders)
{
    writePreset ("Factory/_01 Synths/Leads/Lead");
    writePreset ("Factory/Other");
    // The function runs after the files are written and before the bar exists. One case moves the
    // presets folder, and the bar's first scan must find the final arrangement.
    makeCurrent (GetParam().current (temp, presetsFolder(), "Factory/_01 Synths/Leads/Lead.qsrpreset"));

    EXPECT_EQ (menu(),
               std::string ("Reset All Parameters:1005 | - | ") + GetParam().factoryMenu
                   + " | QSR Community Presets>() | User Presets>()");
}

// The current preset is the same file in the three rows, but its path is spelled differently. In
// the first row it equals the item's path and the item is ticked. In the others it leads there
// through a link, so Leads, Synths and the bank are ticked while "Lead:1" is not.
INSTANTIATE_TEST_SUITE_P (
    Paths,
    Ticks,
    ::testing::Values (TickCase { "InThePresetsFolder",
                                  [] (TempFolder&, const juce::File& presets, const juce::String& lead) {
                                      return presets.getChildFile (lead);
                                  },
                                  "Factory Presets>(Synths>(Leads>(Lead:1*)*)* | Other:2)*" },
                       // The banks are reached only through a link: the path's text names no bank.
                       TickCase { "ThroughALinkToThePresetsFolder",
                                  [] (TempFolder& temp, const juce::File& presets, const juce::String& lead) {
                                      const auto link = temp.file ("linked presets");
                                      // JUCE creates the link at the path given as the argument
                                      // and points it at the file it is called on. False means
                                      // that nothing existing is replaced.
                                      EXPECT_TRUE (presets.createSymbolicLink (link, false));
                                      return link.getChildFile (lead);
                                  },
                                  "Factory Presets>(Synths>(Leads>(Lead:1)*)* | Other:2)*" },
                       TickCase { "ThePresetsFolderIsALink",
                                  [] (TempFolder& temp, const juce::File& presets, const juce::String& lead) {
                                      const auto real = temp.file ("real presets");
                                      // The folder has to move first, because the link takes over
                                      // its old path on the next line.
                                      EXPECT_TRUE (presets.moveFileTo (real));
                                      EXPECT_TRUE (real.createSymbolicLink (presets, false));
                                      // The bar scans by way of the link, so its items carry paths
                                      // below the presets folder, whereas this path goes by the
                                      // folder's real place.
                                      return real.getChildFile (lead);
                                  },
                                  "Factory Presets>(Synths>(Leads>(Lead:1)*)* | Other:2)*" }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PresetBar, TheCommunityAndCollaboratorsSubMenusAreNeverTicked)
{
    // The preset lies one folder down to show where the ticks stop: "Pads" and the item get one,
    // the bank's own sub-menu does not.
    const auto community = writePreset ("QSR Community/Pads/Q1");
    const auto collaborator = writePreset ("QSR Collaborators/C1");
    bar().showCollaboratorsBank = true;

    makeCurrent (community);
    bar().rebuildPresetMenu();
    EXPECT_EQ (menu(),
               "Reset All Parameters:1005 | - | Factory Presets>() | QSR Collaborators>(C1:1) | "
               "QSR Community Presets>(Pads>(Q1:2*)*) | User Presets>()");

    makeCurrent (collaborator);
    // Ticks are set while the menu is built, so a new current preset needs a rebuild here. The ids
    // stay the same, since no file has changed.
    bar().rebuildPresetMenu();
    EXPECT_EQ (menu(),
               "Reset All Parameters:1005 | - | Factory Presets>() | QSR Collaborators>(C1:1*) | "
               "QSR Community Presets>(Pads>(Q1:2)) | User Presets>()");
}

TEST_F (PresetBar, APresetBesideABankTicksNoBank)
{
    // "User Backup" starts with "User" and "Factory2" with "Factory", so a test of the path's
    // beginning without the separator would tick the wrong bank. Both folders lie outside the
    // banks, and their presets get no item or id.
    const auto backup = writePreset ("User Backup/Lead");
    const auto factory2 = writePreset ("Factory2/Lead");
    writePreset ("User/Lead");
    writePreset ("Factory/Lead");

    for (const auto& current : { backup, factory2 })
    {
        makeCurrent (current);
        bar().rebuildPresetMenu();
        EXPECT_EQ (menu(),
                   "Reset All Parameters:1005 | - | Factory Presets>(Lead:1) | QSR Community Presets>() | User Presets>(Lead:2)")
            << current.getFullPathName();
    }
}

TEST_F (PresetBar, PresetIdsNeverMeetTheActionIds)
{
    // Enough presets to run past the action ids from 1000 to 1005. The numbers are padded to four
    // digits, so the order by name is the order by number and P0999 is the 1000th item.
    for (int i = 0; i < 1010; ++i)
        writePresetAt (inPresets ("User/P" + juce::String (i).paddedLeft ('0', 4) + ".qsrpreset"), -1.0f);

    bar().rebuildPresetMenu();
    ASSERT_EQ (bar().presetItems.size(), 1010);

    // A set drops duplicates, so its size equals the number of items just when no id was given
    // twice.
    std::set<int> ids;
    for (const auto& item : bar().presetItems)
    {
        EXPECT_TRUE (item.id < 1000 || item.id > 1005) << item.id;
        ids.insert (item.id);
    }
    EXPECT_EQ (ids.size(), 1010u);
    // Up to index 998 the id is the index plus 1. After that the six action ids are skipped and it
    // is the index plus 7: index 999 gets 1006, and the last one, 1009, gets 1016.
    EXPECT_EQ (bar().presetItems[998].id, 999);
    EXPECT_EQ (bar().presetItems[999].id, 1006);

    // Choosing the 1000th preset loads it; the action ids stay actions.
    services.menuAnswers.push_back (1006);
    bar().showPresetMenu();
    EXPECT_EQ (model().currentPresetPath.get(), inPresets ("User/P0999.qsrpreset").getFullPathName());

    // "next" and "previous" step over the gap in the ids.
    clickArrow (false);
    // A step goes by place in the table and not by id. From index 999 it goes back to 998, and two
    // steps forward lead to index 1000, which has id 1007.
    EXPECT_EQ (model().currentPresetPath.get(), inPresets ("User/P0998.qsrpreset").getFullPathName());
    clickArrow (true);
    clickArrow (true);
    EXPECT_EQ (model().currentPresetPath.get(), inPresets ("User/P1000.qsrpreset").getFullPathName());
}

TEST_F (PresetBar, AnItemIconGoesOnEveryPresetItem)
{
    writePreset ("Default", 0.0f);
    writePreset ("User/Lead");
    // An icon that is not square, so mixed-up width and height would show in the bounds checked
    // below. It is set before the rebuild that puts it on the items.
    bar().itemIcon = juce::Image (juce::Image::ARGB, 12, 8, true);
    bar().rebuildPresetMenu();

    for (const auto* name : { "Default", "Lead" })
    {
        // Looks the item up by its title, in a sub-menu as well: "Lead" lies inside the user bank.
        const auto* item = findItem (*bar().presetMenu, name);
        ASSERT_NE (item, nullptr) << name;
        ASSERT_NE (item->image, nullptr);
        EXPECT_EQ (item->image->getBounds(), juce::Rectangle<int> (0, 0, 12, 8));
        EXPECT_NE (dynamic_cast<juce::CustomComponent*> (item->customComponent.get()), nullptr);
    }
    EXPECT_EQ (findItem (*bar().presetMenu, "User Presets")->image, nullptr) << "folders get no icon";
}

//==============================================================================
/** Something in a folder that a walk must neither follow nor open: `make`
    puts it into `folder`; `outside` holds a preset "Out". */
struct TreeCase
{
    const char* name;
    std::function<void (const juce::File& folder, const juce::File& outside)> make;
};

void PrintTo (const TreeCase& c, std::ostream* os) { *os << c.name; }

// Calls symlink itself so that the target is stored exactly as given: "." then means the folder
// that holds the link. A failed ASSERT here returns from this helper alone; the test is marked as
// failed but its caller goes on.
void symbolicLink (const juce::File& at, const juce::String& target)
{
    ASSERT_EQ (symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName();
}

class TreesThatNeverEnd : public PresetBar, public ::testing::WithParamInterface<TreeCase>
{};

TEST_P (TreesThatNeverEnd, TheBarTheMenuAndTheImportFinishPromptlyWithTheRightItems)
{
    const auto pack = temp.file ("pack"), outside = temp.file ("outside");
    writePresetAt (outside.getChildFile ("Out.qsrpreset"));
    // The same obstacle goes into the user bank, which the bar scans, and into the pack, which is
    // imported later, so both walks have to cope with it. "Lead" is the one preset each of them
    // should find.
    for (const auto& folder : { inPresets ("User"), pack })
    {
        writePresetAt (folder.getChildFile ("Lead.qsrpreset"));
        GetParam().make (folder, outside);
    }

    expectReturnsWithin (
        std::chrono::seconds (10),
        [this, &pack] {
            // Built with every editor: the bar scans the banks at once.
            EXPECT_EQ (describe (*bar().userMenu), "Lead:1");

            pressLabel (false);
            ASSERT_EQ (services.menus.size(), 1u);
            EXPECT_EQ (describe (*findItem (services.menus[0].menu, "User Presets")->subMenu), "Lead:1");

            // Ranking by order means reading an attribute from the file, so this sort opens files.
            // A FIFO that slipped into the list would block here.
            bar().sortNaturally = false;
            EXPECT_EQ (userMenu(), "Lead:1") << "the order sort reads the files it ranks";

            // The answers must be queued before the call, as the chooser and the alert take them
            // while it runs: first the folder, then the name of the bank to import into.
            services.fileChooserAnswers = { { pack } };
            services.alertAnswers = { answer ("Import", { { "bank_name", "Pack" } }) };
            bar().getFileOperations().importPresetsFromFolder (
                [this] (const juce::Array<juce::File>& files) { bar().importPresets (files); });
        },
        GetParam().name);

    // The one alert is the import dialog. Had the walk met Lead a second time through a link, the
    // import would have found its own copy and asked about it.
    EXPECT_EQ (services.alerts.size(), 1u) << "no question about a preset met twice";
    ASSERT_EQ (services.messageBoxes.size(), 1u);
    EXPECT_EQ (services.messageBoxes[0].message, "1 preset/s imported");
    // Counts files and folders at all depths, so a copied link, a sub-folder or "Out" would raise
    // it above 1.
    EXPECT_EQ (inPresets ("User/Pack").findChildFiles (juce::File::findFilesAndDirectories, true, "*").size(), 1);
    EXPECT_TRUE (inPresets ("User/Pack/Lead.qsrpreset").existsAsFile());
}

// With a link "a" to its own folder, a/Lead, a/a/Lead and so on name the same file again. With two
// links the number of paths doubles at each level, past a million after 20 levels, so a depth
// limit alone would not finish promptly.
INSTANTIATE_TEST_SUITE_P (
    Trees,
    TreesThatNeverEnd,
    ::testing::Values (TreeCase { "OneLinkToItsOwnFolder",
                                  [] (const juce::File& f, const juce::File&) { symbolicLink (f.getChildFile ("a"), "."); } },
                       TreeCase { "TwoLinksToTheirOwnFolder",
                                  [] (const juce::File& f, const juce::File&) {
                                      symbolicLink (f.getChildFile ("a"), ".");
                                      symbolicLink (f.getChildFile ("b"), ".");
                                  } },
                       TreeCase { "LinkToAFolderOutside",
                                  [] (const juce::File& f, const juce::File& outside) {
                                      symbolicLink (f.getChildFile ("Outside"), outside.getFullPathName());
                                  } },
                       TreeCase { "LinkToAPresetOutside",
                                  [] (const juce::File& f, const juce::File& outside) {
                                      symbolicLink (f.getChildFile ("Out.qsrpreset"),
                                                    outside.getChildFile ("Out.qsrpreset").getFullPathName());
                                  } },
                       TreeCase { "Fifo",
                                  [] (const juce::File& f, const juce::File&) {
                                      // The name has the preset extension, so a walk that went by
                                      // names alone would open the FIFO and wait for a writer.
                                      ASSERT_EQ (mkfifo (f.getChildFile ("Pipe.qsrpreset").getFullPathName().toRawUTF8(), 0600),
                                                 0);
                                  } }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
struct StepCase
{
    const char* name;
    std::vector<const char*> presets; // in "User", in menu order
    const char* current;              // null: a preset outside the banks
    bool next;
    const char* expected; // the current preset afterwards
};

void PrintTo (const StepCase& c, std::ostream* os) { *os << c.name; }

class PresetSteps : public PresetBar, public ::testing::WithParamInterface<StepCase>
{};

// Two things show whether a step took place: the current path, and the modified mark, which a load
// would clear.
TEST_P (PresetSteps, NeverWrapAround)
{
    const auto& c = GetParam();
    for (const auto* name : c.presets)
        writePreset (juce::String ("User/") + name, -1.0f);

    const auto outside = writePresetAt (temp.file ("elsewhere/Out.qsrpreset"));
    makeCurrent (c.current != nullptr ? inPresets (juce::String ("User/") + c.current + ".qsrpreset") : outside);
    // Builds the bar, and with it the table of presets, before the edit and the click.
    bar();
    editVolume (-30.0f);

    clickArrow (c.next);

    // A null expectation means that the path outside the banks stays the current one.
    const auto expected = c.expected != nullptr ? inPresets (juce::String ("User/") + c.expected + ".qsrpreset") : outside;
    EXPECT_EQ (model().currentPresetPath.get(), expected.getFullPathName());
    // Null counts as an empty name, so outside to outside is no move. From C to B is a move: B was
    // loaded and the mark is gone. From C to C is none, and the edit must still be marked.
    const auto moved = std::string (c.expected != nullptr ? c.expected : "")
                       != std::string (c.current != nullptr ? c.current : "");
    EXPECT_EQ (model().presetChanged.load(), ! moved) << "a step to the same preset reloads nothing";
}

// A current preset outside the banks has no place in the table, so neither arrow has a neighbour
// to go to and the preset stays.
INSTANTIATE_TEST_SUITE_P (Steps,
                          PresetSteps,
                          ::testing::Values (StepCase { "NextFromTheLast", { "A", "B", "C" }, "C", true, "C" },
                                             StepCase { "PreviousFromTheLast", { "A", "B", "C" }, "C", false, "B" },
                                             StepCase { "PreviousFromTheFirst", { "A", "B", "C" }, "A", false, "A" },
                                             StepCase { "NextFromTheFirst", { "A", "B", "C" }, "A", true, "B" },
                                             StepCase { "NextWithOnePreset", { "A" }, "A", true, "A" },
                                             StepCase { "PreviousWithOnePreset", { "A" }, "A", false, "A" },
                                             StepCase { "NextFromOutside", { "A", "B" }, nullptr, true, nullptr },
                                             StepCase { "PreviousFromOutside", { "A", "B" }, nullptr, false, nullptr }),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (PresetBar, ShowsTheCurrentNameAndItalicsWhileModified)
{
    const auto lead = writePreset ("User/Lead");
    makeCurrent (lead);
    EXPECT_EQ (label().getText(), "Lead");
    EXPECT_EQ (label().getTooltip(), "Lead");
    EXPECT_FALSE (label().getFont().isItalic());

    editVolume (-3.0f);
    // The slant is brought up to date by the bar's timer and not by the edit, so messages must be
    // pumped for it to run. At 33 ms a tick, 500 ms leave room for about 15 of them.
    EXPECT_TRUE (pumpMessagesUntil ([this] { return label().getFont().isItalic(); }, 500)) << "at the next tick";

    const auto pad = writePreset ("User/Pad");
    model().loadPreset (pad.getFullPathName(), false);
    // The name changes during the load itself, so no messages are pumped before this check. The
    // font again waits for a tick.
    EXPECT_EQ (label().getText(), "Pad");
    EXPECT_TRUE (pumpMessagesUntil ([this] { return ! label().getFont().isItalic(); }, 500));
}

TEST_F (PresetBar, ALeftClickOpensThePresetMenuAttachedToTheBar)
{
    writePreset ("User/Lead");
    // showLabelMenu governs the right click; the left click must open the preset menu with either
    // value.
    for (const auto labelMenu : { true, false })
    {
        bar().showLabelMenu = labelMenu;
        // Drops the menu of the previous round, so that the count and index 0 below refer to the
        // new one.
        services.menus.clear();
        pressLabel (false);
        ASSERT_EQ (services.menus.size(), 1u);
        EXPECT_TRUE (services.menus[0].modal);
        EXPECT_EQ (services.menus[0].options.getTargetComponent(), &bar());
        EXPECT_EQ (services.menus[0].options.getMinimumWidth(), 195);
        EXPECT_NE (findItem (services.menus[0].menu, "Lead"), nullptr) << "rebuilt before showing";
    }
}

TEST_F (PresetBar, ARightClickOffersMidiLearnForTheCurrentPreset)
{
    const auto lead = writePreset ("User/Lead");
    makeCurrent (lead);
    std::vector<juce::QSRMidiMapping> learned;
    bar().onMidiLearn = [&] (juce::QSRMidiMapping m) { learned.push_back (m); };

    pressLabel (true);

    ASSERT_EQ (services.menus.size(), 1u);
    EXPECT_EQ (describe (services.menus[0].menu), "#Preset: Lead.qsrpreset | - | MIDI learn...:-1");
    EXPECT_EQ (services.menus[0].options.getTargetComponent(), &bar());

    // Runs the item's action directly, as JUCE does after a choice.
    findItem (services.menus[0].menu, "MIDI learn...")->action();
    ASSERT_EQ (learned.size(), 1u);
    // The menu's heading shows the file name alone, but the mapping must hold the full path, by
    // which the preset can be found again.
    EXPECT_EQ (learned[0], vh::test::mapping (3, 0, lead.getFullPathName(), -1, -1, false));

    bar().showLabelMenu = false;
    pressLabel (true);
    // Still the one menu from the first click: the second added none.
    EXPECT_EQ (services.menus.size(), 1u) << "nothing without the label menu";
}

TEST_F (PresetBar, TheLabelMenusMidiLearnDoesNothingOnceTheBarIsGone)
{
    std::vector<juce::QSRMidiMapping> learned;
    bar().onMidiLearn = [&] (juce::QSRMidiMapping m) { learned.push_back (m); };
    pressLabel (true);
    ASSERT_EQ (services.menus.size(), 1u);

    // JUCE runs the chosen item's action from a posted call, which may come
    // after the editor, and the bar with it, has closed. Only the action is
    // kept: the recorded menu holds on to the bar's look-and-feel.
    const auto action = findItem (services.menus[0].menu, "MIDI learn...")->action;
    // Cleared before the bar goes, since these menus refer to its look-and-feels. The action
    // copied above is what remains.
    services.menus.clear();
    presetBar.reset();
    action(); // under ASan, any use of the bar fails here
    EXPECT_TRUE (learned.empty());
}

TEST_F (PresetBar, APresetLoadedAfterTheBarIsGoneReachesNoBar)
{
    const auto lead = writePreset ("User/Lead");
    bar();
    presetBar.reset();
    // The model outlives the bar here, so the bar has to take itself off the list of listeners
    // when it is destroyed.
    makeCurrent (lead); // the model tells its listeners; under ASan, a bar still listening fails here
}

TEST_F (PresetBar, MenuResultsRunTheirActions)
{
    // The two presets differ in volume, so the value read later tells which one was loaded, and
    // the edits to -30 show whether a load took place.
    const auto defaultPreset = writePreset ("Default", -5.0f);
    const auto lead = writePreset ("User/Lead", -3.0f);
    makeCurrent (lead);
    bar().showFileOptions = true;

    services.menuAnswers = { 1005 };
    bar().showPresetMenu();
    EXPECT_EQ (model().currentPresetPath.get(), defaultPreset.getFullPathName()) << "reset";

    editVolume (-30.0f);
    // The default preset is already the current one. Without force the model would merely announce
    // it and the volume would stay at -30.
    services.menuAnswers = { 1005 };
    bar().showPresetMenu();
    EXPECT_FLOAT_EQ (volume(), -5.0f) << "reset reloads the default even when it is current";

    editVolume (-30.0f);
    // The id is looked up in the bar's table, so the test doesn't depend on how the ids are
    // numbered.
    services.menuAnswers = { bar().findPresetItemId (defaultPreset.getFullPathName()) };
    bar().showPresetMenu();
    EXPECT_FLOAT_EQ (volume(), -5.0f) << "an item loads with force";

    services.menuAnswers = { 1002 };
    bar().showPresetMenu();
    ASSERT_EQ (services.revealed.size(), 1u);
    EXPECT_EQ (services.revealed[0], presetsFolder());

    // Each showPresetMenu takes one answer, in this order. No files are queued for the choosers;
    // the test checks that the right ones open.
    services.menuAnswers = { 1003, 1004 };
    bar().showPresetMenu();
    bar().showPresetMenu();
    ASSERT_EQ (services.fileChoosers.size(), 2u);
    EXPECT_EQ (services.fileChoosers[0].title, "Import presets");
    EXPECT_EQ (services.fileChoosers[1].title, "Export current preset");

    editVolume (-30.0f);
    // JUCE reports a dismissed menu as 0. The table holds two presets here, so 998 belongs to
    // neither a preset nor an action, and both results must leave everything as it was.
    services.menuAnswers = { 0, 998 };
    bar().showPresetMenu();
    bar().showPresetMenu();
    EXPECT_FLOAT_EQ (volume(), -30.0f) << "dismissed, and an id the table does not hold";
    EXPECT_TRUE (services.alerts.empty());
}

// The menu, a chooser and an alert each run a modal loop, in which the
// window, and the bar with it, can be closed: what the user answered then is
// dropped, and nothing of the bar is used again.
TEST_F (PresetBar, ActionsStopWhenTheBarClosesInsideTheirDialogs)
{
    writePreset ("Default", -5.0f);
    const auto lead = writePreset ("User/Lead", -3.0f);
    writePreset ("User/Other", -4.0f);
    // Lies beside the presets folder, where the import case reaches it as "../pack/Pad.qsrpreset".
    writePresetAt (presetsFolder().getSiblingFile ("pack").getChildFile ("Pad.qsrpreset"));

    // Takes down the path and text of the files below the temporary folder. Comparing two such
    // maps reveals a file that was written, renamed or deleted, wherever it lies.
    const auto contents = [this] {
        std::map<juce::String, juce::String> files;
        for (const auto& f : temp.path().findChildFiles (juce::File::findFiles, true, "*"))
            files[f.getRelativePathFrom (temp.path())] = f.loadFileAsString();
        return files;
    };

    const auto save = [] (const char* name) { return PresetLibrary::answer ("Save", { { "preset_name", name } }); };
    const auto yes = PresetLibrary::answer ("Yes");
    struct Case
    {
        const char* name;
        int menuAnswer;    // 0: the action is the rename from the label
        int closeInDialog; // 1 for the first dialog: the menu, where there is one
        std::vector<FakeServices::AlertChoice> answers;
        juce::String chosen; // below the presets folder, or outside it from "../"
    };
    // The count starts with the menu. For "save as new onto a preset" the menu is dialog 1, the
    // name 2 and the question about overwriting 3, where the bar closes and the "yes" must have no
    // effect. The rename opens no menu, so its question is dialog 1.
    const Case cases[] = {
        { "reset, closed in the menu", 1005, 1, {}, {} },
        { "overwrite", 1000, 2, { yes }, {} },
        { "save as new", 1001, 2, { save ("Fresh") }, {} },
        { "save as new onto a preset", 1001, 3, { save ("Other"), yes }, {} },
        { "export", 1004, 2, {}, "User/Exported.qsrpreset" },
        { "export onto a preset", 1004, 3, { yes }, "User/Other.qsrpreset" },
        { "import", 1003, 2, { PresetLibrary::answer ("Import"), yes }, "../pack/Pad.qsrpreset" },
        { "rename onto a preset", 0, 1, { yes }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Loads the preset anew and edits it, so the check of the volume below can tell that
        // nothing was reloaded or reset in this case.
        makeCurrent (lead);
        editVolume (-30.0f);
        const auto before = contents();
        // The previous case destroyed its bar, so this call builds a new one, and both switches
        // must be set again for the menu to offer the actions.
        bar().showFileOptions = true;
        bar().showSaveOptions = true;

        services.menuAnswers = { c.menuAnswer };
        services.alertAnswers.assign (c.answers.begin(), c.answers.end());
        services.fileChooserAnswers = { c.chosen.isEmpty() ? juce::Array<juce::File>()
                                                           : juce::Array { presetsFolder().getChildFile (c.chosen) } };
        auto dialogs = 0;
        // Runs inside each dialog and counts them. It closes the bar in the chosen one, before the
        // dialog's answer reaches the code that asked.
        services.whileInAnyDialog = [this, &dialogs, &c] {
            if (++dialogs != c.closeInDialog)
                return;
            services.menus.clear(); // the recorded menus refer to the bar's look-and-feels
            presetBar.reset();
        };

        // Under ASan, any use of the closed bar fails here.
        if (c.menuAnswer != 0)
            bar().showPresetMenu();
        else
            closeLabelEditor ("Other");

        // The hook refers to local variables of this round of the loop, so it must be gone before
        // they are.
        services.whileInAnyDialog = nullptr;
        EXPECT_EQ (presetBar, nullptr);
        // The hook goes on counting after the bar is closed, so a later dialog would push the
        // number above closeInDialog.
        EXPECT_EQ (dialogs, c.closeInDialog) << "no dialog opened once the bar was closed";
        EXPECT_EQ (model().currentPresetPath.get(), lead.getFullPathName());
        EXPECT_FLOAT_EQ (volume(), -30.0f);
        EXPECT_EQ (contents(), before);
        EXPECT_TRUE (services.messageBoxes.empty());
        // Records and unused answers would otherwise carry over into the next case.
        services.alerts.clear();
        services.fileChoosers.clear();
        services.alertAnswers.clear();
        services.fileChooserAnswers.clear();
        services.menuAnswers.clear();
    }
}

TEST_F (PresetBar, SaveAsNewFromTheMenuUsesTheBarsLooksUnlessTheDefaultIsAsked)
{
    bar().showSaveOptions = true;
    for (const auto useDefault : { false, true })
    {
        // Changed on the same bar between two saves, so the flag has to be read when the dialog is
        // made and not once at the start.
        bar().useDefaultLookAndFeel = useDefault;
        services.menuAnswers = { 1001 };
        services.alertAnswers = { answer ("Save", { { "bank_name", "Bank 1" }, { "preset_name", useDefault ? "Two" : "One" } }) };
        bar().showPresetMenu();

        // Alerts pile up over the two rounds, so the last one belongs to this save.
        const auto& dialog = services.alerts.back();
        // A null look-and-feel means that none was set on the dialog, which leaves it with JUCE's
        // default.
        EXPECT_EQ (dialog.lookAndFeel, useDefault ? nullptr : bar().dialogLookAndFeel.get());
        EXPECT_EQ (dialog.comboBoxes[0].lookAndFeel, useDefault ? nullptr : bar().comboLookAndFeel.get());
    }
    // Both presets went into the same bank, and the one saved last became the current one, hence
    // its tick.
    EXPECT_EQ (userMenu(), "Bank 1>(One:1 | Two:2*)*");
}

//==============================================================================
TEST_F (PresetBar, ANewNameFromTheLabelsEditorRenamesTheFileAndKeepsTheEdits)
{
    const auto lead = writePreset ("User/Lead", -3.0f);
    makeCurrent (lead);
    // Differs from the -3 in the file: a rename that loaded the file again would bring -3 back and
    // clear the mark.
    editVolume (-21.0f);

    closeLabelEditor ("Solo Lead");

    const auto renamed = inPresets ("User/Solo Lead.qsrpreset");
    EXPECT_TRUE (renamed.existsAsFile());
    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (model().currentPresetPath.get(), renamed.getFullPathName());
    EXPECT_EQ (label().getText(), "Solo Lead");
    EXPECT_FLOAT_EQ (volume(), -21.0f);
    EXPECT_TRUE (model().presetChanged);
    // Read without a rebuild by the test, so the rename itself must have brought the menu up to
    // date.
    EXPECT_NE (findItem (*bar().userMenu, "Solo Lead"), nullptr) << "the menu was rebuilt";
}

TEST_F (PresetBar, TheUnchangedNameFromTheLabelsEditorRenamesNothing)
{
    // Escape or a loss of focus hands over the label's text; an extension in
    // other letters than the usual ones stays as it is.
    const auto lead = writePreset ("User/Lead", -3.0f);
    // Its extension is in capitals. Building the new name from the label's text and the usual
    // extension would give "Caps.qsrpreset" and rename the file although the user changed nothing.
    const auto caps = inPresets ("User/Caps.QSRPRESET");
    writeBytes (caps, presetText (-4.0f));

    for (const auto& file : { lead, caps })
    {
        makeCurrent (file);

        closeLabelEditor (label().getText());

        EXPECT_EQ (model().currentPresetPath.get(), file.getFullPathName());
        EXPECT_EQ (label().getText(), file.getFileNameWithoutExtension());
    }

    // The names are compared as strings, because comparing two juce::File objects ignores letter
    // case on platforms whose file names do, and a changed extension would go unnoticed.
    juce::StringArray names;
    for (const auto& f : inPresets ("User").findChildFiles (juce::File::findFiles, false, "*"))
        names.add (f.getFileName());
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ("Caps.QSRPRESET", "Lead.qsrpreset"));
}

//==============================================================================
TEST_F (PresetBar, LayoutAtWidth600)
{
    // The selector keeps a margin of 4 on all sides: 600 - 8 = 592 wide and 80 - 8 = 72 high.
    bar().setSize (600, 80);
    EXPECT_FLOAT_EQ (bar().menuLookAndFeel->fontHeight, 30.0f);
    EXPECT_EQ (bar().presetSelector->getBounds(), juce::Rectangle<int> (4, 4, 592, 72));

    auto& selector = *bar().presetSelector;
    // Sized directly, apart from the bar, to test the selector's own layout. Each button takes a
    // tenth of the width, 60. The label starts at 61 and is 600 - 120 - 2 = 478 wide, which leaves
    // a gap of 1 on either side.
    selector.setSize (600, 56);
    EXPECT_EQ (selector.previousButton->getBounds(), juce::Rectangle<int> (0, 0, 60, 56));
    EXPECT_EQ (selector.presetLabel.getBounds(), juce::Rectangle<int> (61, 0, 478, 56));
    EXPECT_EQ (selector.nextButton->getBounds(), juce::Rectangle<int> (540, 0, 60, 56));
    EXPECT_FLOAT_EQ (selector.presetLabel.getFont().getHeight(), 40.0f);
}

TEST_F (PresetBar, StartsWithTheSelectorsInitialLayoutAndLooks)
{
    auto& selector = *bar().presetSelector;
    EXPECT_EQ (selector.previousButton->getName(), "previous");
    EXPECT_EQ (selector.nextButton->getName(), "next");
    // The previous button sits to the left of the label and so is joined on its right side; the
    // next button is the mirror image.
    EXPECT_EQ (selector.previousButton->getConnectedEdgeFlags(), juce::Button::ConnectedOnRight);
    EXPECT_EQ (selector.nextButton->getConnectedEdgeFlags(), juce::Button::ConnectedOnLeft);
    EXPECT_EQ (selector.presetLabel.findColour (juce::Label::outlineColourId), juce::Colour (0xff969696));
    // Renaming needs a double click because a single left click already opens the preset menu.
    EXPECT_TRUE (selector.presetLabel.isEditableOnDoubleClick());
    EXPECT_FALSE (selector.presetLabel.isEditableOnSingleClick());
    EXPECT_EQ (label().getText(), "Default") << "the current preset's name: the default file";
    EXPECT_TRUE (bar().isTimerRunning());
    // In milliseconds, so about 30 ticks a second. This timer brings the italics up to date, and
    // the waits of 500 ms in the test of the label rely on its being much shorter.
    EXPECT_EQ (bar().getTimerInterval(), 33);
}
} // namespace
