// The editor closed while a real alert window or menu that uses one of its
// looks is open: a host may close the window while the dialog's modal loop
// runs. No look may die while the dialog (a box inside it, or a copy of the
// menu) still uses it.
#include "editor/QSROptionsMenu.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/ReturnsWithin.h"

#include <chrono>

namespace
{
using namespace vh::test;
using Operations = vh::presets::PresetFileOperations;

/** Real alert windows, and real menus when asked; every other call goes to
    the recording fake, which answers the menus and choosers that lead to
    an alert. */
class RealDialogServices final : public vh::platform::Services
{
public:
    bool openUrl (const juce::URL& url) override { return fake.openUrl (url); }
    bool openDocument (const juce::File& document) override { return fake.openDocument (document); }
    void revealToUser (const juce::File& fileOrFolder) override { fake.revealToUser (fileOrFolder); }

    vh::platform::AlertAnswer runAlert (const vh::platform::AlertRequest& request) override
    {
        return system().runAlert (request);
    }

    void showMessageBoxAsync (vh::platform::AlertIcon icon,
                              const juce::String& title,
                              const juce::String& message,
                              const juce::String& buttonText,
                              juce::Component* associatedComponent) override
    {
        fake.showMessageBoxAsync (icon, title, message, buttonText, associatedComponent);
    }

    juce::Array<juce::File> chooseFiles (const vh::platform::FileChooserRequest& request) override
    {
        return fake.chooseFiles (request);
    }

    int showMenuModal (juce::PopupMenu menu, const juce::PopupMenu::Options& options) override
    {
        return realMenus ? system().showMenuModal (std::move (menu), options) : fake.showMenuModal (std::move (menu), options);
    }

    void showMenuAsync (juce::PopupMenu menu,
                        const juce::PopupMenu::Options& options,
                        std::function<void (int)> onResult) override
    {
        fake.showMenuAsync (std::move (menu), options, std::move (onResult));
    }

    FakeServices fake;
    bool realMenus = false;
};

/** JUCE's name for the window of an open pop-up menu. */
const juce::String menuWindowName { "menu" };

enum class Action
{
    deleteFromOptionsMenu,
    saveAsNew,
    exportOntoAPreset,
    renameOntoAPreset,
    overwriteCurrent,
    presetMenu,
    labelMenu,
    sliderContextMenu
};

struct DialogCase
{
    const char* name;
    Action action;
    bool realMenus;
    /** The title of the alert, or the menu window's name. */
    const juce::String* dialogName;
};

void PrintTo (const DialogCase& c, std::ostream* os) { *os << c.name; }

class ClosingTheEditorInARealDialog : public EditorFixture, public ::testing::WithParamInterface<DialogCase>
{
protected:
    juce::File userPreset (const juce::String& name) const
    {
        return processor->presetManager->getPresetsFolder().getChildFile ("User/" + name + ".qsrpreset");
    }

    static void writePreset (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<varnhold><PARAM id=\"paramVolume\" value=\"-3.0\"/></varnhold>");
    }

    /** A right-button press on `target`, handed to `receiver` (the target's own or a listening parent's handler). */
    static void pressRight (juce::Component& target, juce::Component& receiver)
    {
        receiver.mouseDown (mouseEventAt (target, {}, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    }

    /** Starts the action, which runs the dialog; returns once its loop ended. */
    void start (Action action)
    {
        auto& bar = editor->presetBar;
        auto& fake = realServices.fake;

        switch (action)
        {
            case Action::deleteFromOptionsMenu:
                for (juce::PopupMenu::MenuItemIterator items (*editor->optionsMenu); items.next();)
                    if (items.getItem().text == QSROptionsMenu::deletePresetItem)
                        return items.getItem().action(); // as JUCE runs it once the menu has closed
                ADD_FAILURE() << "the options menu has no delete item";
                return;

            case Action::saveAsNew:
                fake.menuAnswers.push_back (bar.saveAsNewItemId);
                return bar.showPresetMenu();

            case Action::exportOntoAPreset:
                fake.menuAnswers.push_back (bar.exportItemId);
                fake.fileChooserAnswers.push_back ({ userPreset ("Pad") });
                return bar.showPresetMenu();

            case Action::renameOntoAPreset:
            {
                juce::TextEditor labelEditor;
                labelEditor.setText ("Pad", false);
                return bar.presetSelector->editorHidden (&bar.presetSelector->presetLabel, labelEditor);
            }

            case Action::overwriteCurrent:
                fake.menuAnswers.push_back (bar.overwriteItemId);
                return bar.showPresetMenu();

            case Action::presetMenu:
                return bar.showPresetMenu();

            case Action::labelMenu:
                return pressRight (bar.presetSelector->presetLabel, *bar.presetSelector);

            case Action::sliderContextMenu:
            {
                // A slider with its context menu on, as the frame gives its
                // sliders when control menus are on; it shows the real menu.
                auto& slider = editor->tempoBox.slider;
                slider.contextMenuEnabled = true;
                slider.lockItemEnabled = true;
                return pressRight (slider, slider);
            }
        }
    }

    RealDialogServices realServices;
};

TEST_P (ClosingTheEditorInARealDialog, LeavesNoLookInUseAndChangesNothing)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    realServices.realMenus = GetParam().realMenus;
    makeProcessor (realServices);
    const auto lead = userPreset ("Lead"), pad = userPreset ("Pad");
    writePreset (lead);
    writePreset (pad);
    processor->presetManager->loadPreset (lead.getFullPathName(), true);
    openEditor();
    ASSERT_NE (editor, nullptr);

    // Runs inside the dialog's modal loop: the host closes the editor, then
    // the user dismisses the dialog if it still shows.
    juce::String shownName;
    juce::MessageManager::callAsync ([this, &shownName] {
        const juce::Component::SafePointer<juce::Component> dialog (juce::Component::getCurrentlyModalComponent());
        if (dialog == nullptr)
            return;
        shownName = dialog->getName();
        realServices.fake.menus.clear(); // the recorded menus refer to the bar's menu look
        closeEditor();                   // no JUCE assertion: no look dies while the dialog uses it

        if (dialog != nullptr) // it paints after the editor is gone
        {
            dialog->repaint();
            vh::test::pumpMessagesFor (50);
        }
        if (dialog != nullptr)
            dialog->exitModalState (0);
    });

    expectReturnsWithin (
        std::chrono::seconds (30), [this] { start (GetParam().action); }, "the dialog's modal loop");

    EXPECT_EQ (shownName, *GetParam().dialogName);
    EXPECT_EQ (editor, nullptr);
    vh::test::pumpMessagesFor (50);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // Dismissed: both presets are as they were.
    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_TRUE (pad.existsAsFile());
    EXPECT_EQ (pad.loadFileAsString(), lead.loadFileAsString());
}

// The first four alerts use the preset bar's dialog look (save as new also
// gives its bank box the bar's combo look); the overwrite question uses the
// editor's default look. The preset and label menus use the bar's menu look,
// the slider's menu the slider's own.
INSTANTIATE_TEST_SUITE_P (
    Table,
    ClosingTheEditorInARealDialog,
    ::testing::Values (DialogCase { "DeleteFromTheOptionsMenu", Action::deleteFromOptionsMenu, false, &Operations::deleteTitle },
                       DialogCase { "SaveAsNew", Action::saveAsNew, false, &Operations::newPresetTitle },
                       DialogCase { "ExportOntoAPreset", Action::exportOntoAPreset, false, &Operations::newPresetTitle },
                       DialogCase { "RenameOntoAPreset", Action::renameOntoAPreset, false, &Operations::newPresetTitle },
                       DialogCase { "OverwriteCurrent", Action::overwriteCurrent, false, &Operations::overwriteTitle },
                       DialogCase { "PresetMenu", Action::presetMenu, true, &menuWindowName },
                       DialogCase { "LabelMidiLearnMenu", Action::labelMenu, true, &menuWindowName },
                       DialogCase { "SliderContextMenu", Action::sliderContextMenu, true, &menuWindowName }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
// The system's modal menu lets go of its copy of the menu once the window is
// open; it still answers what the window closed with, and only its own loop runs.
class SystemMenu : public ::testing::TestWithParam<int>
{};

TEST_P (SystemMenu, AnswersWhatItsWindowClosesWith)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    juce::LookAndFeel_V4 look;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);
    menu.addItem (7, "Seven");
    menu.addItem (8, "Eight");

    juce::MessageManager::callAsync ([] {
        if (auto* window = juce::Component::getCurrentlyModalComponent())
            window->exitModalState (GetParam());
    });

    auto result = -1;
    expectReturnsWithin (
        std::chrono::seconds (30),
        [&] { result = vh::platform::Services::system().showMenuModal (menu, {}); },
        "the menu's modal loop");
    EXPECT_EQ (result, GetParam());

    menu.setLookAndFeel (nullptr);
    vh::test::pumpMessagesFor (50); // the window goes, and with it its hold on the look
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

INSTANTIATE_TEST_SUITE_P (Results, SystemMenu, ::testing::Values (7, 0));

TEST (SystemMenu, WithoutItemsAnswersAtOnceAndLeavesAnOpenAlertRunning)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs a display";

    vh::platform::AlertRequest request;
    request.title = "Question";
    request.buttons = { { "No", 0 }, { "Yes", 1 } };

    auto menuResult = -1;
    auto alertStillOpen = false;
    juce::MessageManager::callAsync ([&] {
        auto* alert = juce::Component::getCurrentlyModalComponent();
        menuResult = vh::platform::Services::system().showMenuModal (juce::PopupMenu(), {});
        alertStillOpen = alert != nullptr && juce::Component::getCurrentlyModalComponent() == alert;
        if (alert != nullptr)
            alert->exitModalState (1);
    });

    auto alertResult = -1;
    expectReturnsWithin (
        std::chrono::seconds (30),
        [&] { alertResult = vh::platform::Services::system().runAlert (request).result; },
        "the alert's modal loop");

    EXPECT_EQ (menuResult, 0);
    EXPECT_TRUE (alertStillOpen);
    EXPECT_EQ (alertResult, 1);
}
} // namespace
