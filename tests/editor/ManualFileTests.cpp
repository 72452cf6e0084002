// The manual the product editor hands to its about panel: where it is looked
// for (a literal path below the test root), when "Open Manual" is offered,
// and that the panel opens what the editor found.
#include "tests/editor/EditorFixture.h"

#include <ostream>

namespace
{
// Each case prepares the place where the manual belongs, opens the editor and then presses the
// about panel's manual button by a direct call. The same three states decide whether the button is
// visible and whether the press opens a document or raises a message box. Both outcomes are read
// from the fixture's recording services, so nothing is opened on the desktop.
enum class Installed
{
    nothing,
    file,
    folderInItsPlace
};

struct ManualCase
{
    const char* name;
    Installed installed;
    bool expectButton;
};

void PrintTo (const ManualCase& c, std::ostream* os) { *os << c.name; }

class EditorManual : public vh::test::EditorFixture, public ::testing::WithParamInterface<ManualCase>
{
protected:
    juce::File expectedManual() const { return temp.file ("applications/Ostrelan/Varnhold/Varnhold Manual.pdf"); }

    // The return type has to be void because GoogleTest's fatal assertions return from the
    // enclosing function without a value.
    void install (Installed what) const
    {
        const auto manual = expectedManual();
        if (what == Installed::file)
        {
            // The parent folders must exist before the text can be written into the file.
            ASSERT_TRUE (manual.getParentDirectory().createDirectory());
            ASSERT_TRUE (manual.replaceWithText ("%PDF-1.4"));
        }
        else if (what == Installed::folderInItsPlace)
        {
            // createDirectory also makes missing parents. The path then exists but is not a file,
            // which must count as not installed.
            ASSERT_TRUE (manual.createDirectory());
        }
    }
};

TEST_P (EditorManual, IsOfferedOnlyWhenInstalledAndOpensWhatWasFound)
{
    // The manual has to be in place before the editor opens, since the button's visibility is
    // checked right after opening.
    install (GetParam().installed);
    auto& panel = openEditor().aboutPanel;

    // The path is the same in all three cases; a missing manual does not empty it.
    EXPECT_EQ (panel.manualPath, expectedManual().getFullPathName());
    // isVisible reports the button's own flag, so it can be true although the panel around it is
    // hidden.
    EXPECT_EQ (panel.manualButton.isVisible(), GetParam().expectButton);
    EXPECT_FALSE (panel.isVisible()) << "the product never shows the panel";

    // The direct call also reaches the handler when the button is hidden, which is how the message
    // for a missing file gets tested.
    panel.buttonClicked (&panel.manualButton);
    if (GetParam().expectButton)
    {
        ASSERT_EQ (services.openedDocuments.size(), 1u);
        EXPECT_EQ (services.openedDocuments[0], expectedManual());
        EXPECT_TRUE (services.messageBoxes.empty());
    }
    else
    {
        EXPECT_TRUE (services.openedDocuments.empty());
        ASSERT_EQ (services.messageBoxes.size(), 1u);
        EXPECT_EQ (services.messageBoxes[0].message, "Help file does not exist!");
    }
}

INSTANTIATE_TEST_SUITE_P (ProductEditor,
                          EditorManual,
                          ::testing::Values (ManualCase { "not_installed", Installed::nothing, false },
                                             ManualCase { "installed", Installed::file, true },
                                             ManualCase { "folder_of_that_name", Installed::folderInItsPlace, false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
