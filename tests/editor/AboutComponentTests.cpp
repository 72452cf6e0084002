// The about panel: its lines, where it draws them, its manual button and
// what opening the manual does.
#include "editor/AboutComponent.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/editor/SyntheticMouse.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Drives the about panel through its public members and observes it through its text lines, its
// pixels, its button bounds and the calls it makes on fake services. Each test gets a fresh panel
// from this fixture, and the parameterised suites add a table row to it. State such as the wrapper
// name, scale or manual path is set on the panel first, then the resize, paint or click that uses
// it follows.
class AboutPanel : public ::testing::Test
{
protected:
    // Declared before the panel, which is given a reference to it, so it is built first and
    // destroyed last.
    vh::test::FakeServices services;
    juce::AboutComponent panel { "Some Maker", "Varnhold", "1.0.0", "20261226-1337", services };
};

struct LinesCase
{
    const char* name;
    const char* wrapperName;
    const char* expectedLine4;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo (const LinesCase& c, std::ostream* os) { *os << c.name; }

class AboutLines : public AboutPanel, public ::testing::WithParamInterface<LinesCase>
{};

TEST_P (AboutLines, NameTheProductMakerVersionAndFormat)
{
    // Set after construction, so the fourth line has to be built from the current name when it is
    // asked for.
    panel.wrapperName = GetParam().wrapperName;

    EXPECT_EQ (panel.getLine (1), "Varnhold");
    EXPECT_EQ (panel.getLine (2), "Ostrelan"); // whatever the maker given
    EXPECT_EQ (panel.getLine (3), "1.0.0 (20261226-1337)");
    EXPECT_EQ (panel.getLine (4), GetParam().expectedLine4);
}

// The last row shows that an empty wrapper name still leaves the separating space in front of the
// bitness. Row names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P (AboutComponent,
                          AboutLines,
                          ::testing::Values (LinesCase { "vst3", "VST3", "VST3 64-bit" },
                                             LinesCase { "aax", "AAX", "AAX 64-bit" },
                                             LinesCase { "audio_unit", "Audio Unit", "Audio Unit 64-bit" },
                                             LinesCase { "standalone", "Standalone", "Standalone 64-bit" },
                                             LinesCase { "unknown", "Unknown", "Unknown 64-bit" },
                                             LinesCase { "not_set_yet", "", " 64-bit" }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (AboutPanel, PaintsItsLinesOverADarkVeil)
{
    panel.wrapperName = "VST3";
    panel.setSize (600, 1000);

    // At 1000 high and scale 1: lines at 130, 260, 390 and 520, each 100
    // high, in 50-unit text.
    juce::Image expected (juce::Image::ARGB, 600, 1000, true);
    {
        // The inner block ends the life of the Graphics object before the image is read, so that
        // all drawing has reached the pixels.
        juce::Graphics g (expected);
        g.setColour (juce::Colours::black.withAlpha (0.8f));
        g.fillRect (0, 0, 600, 1000);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (50.0f));
        const char* lines[] = { "Varnhold", "Ostrelan", "1.0.0 (20261226-1337)", "VST3 64-bit" };
        for (int k = 0; k < 4; ++k)
            g.drawText (lines[k], 0, 130 * (k + 1), 600, 100, juce::Justification::centred, true);
    }

    const auto painted = vh::test::snapshotOf (panel);
    // The comparison is exact, so the expected image must use the same colours, font, rectangles
    // and drawing order as the panel. ASSERT stops at the first differing pixel, where EXPECT
    // could report up to 600000.
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ (painted.getPixelAt (x, y), expected.getPixelAt (x, y)) << "at " << x << ", " << y;
}

struct ButtonCase
{
    const char* name;
    int width, height;
    float scale;
    // A zero size selects the size in proportion to the panel; the row with a size of its own uses
    // that instead, cut to whole pixels.
    juce::Point<float> buttonSize;
    juce::Rectangle<int> expected;
};

void PrintTo (const ButtonCase& c, std::ostream* os) { *os << c.name; }

class AboutButton : public AboutPanel, public ::testing::WithParamInterface<ButtonCase>
{};

TEST_P (AboutButton, SitsBelowTheLines)
{
    const auto& c = GetParam();
    // Scale and button size must be in place before `setSize`, since the resize is what lays out
    // the button.
    panel.scale = c.scale;
    panel.buttonSize = c.buttonSize;
    panel.setSize (c.width, c.height);

    EXPECT_EQ (panel.manualButton.getBounds(), c.expected);
    EXPECT_EQ (panel.manualButton.getButtonText(), "Open Manual");
}

// In the truncated row, 333 x 0.13 x 5.6 = 242.4 gives y 242, 1210 x 0.1 gives width 121 and 333 x
// 0.07 = 23.3 gives height 23. Halving the scale halves y and height but leaves the width at 80.
INSTANTIATE_TEST_SUITE_P (AboutComponent,
                          AboutButton,
                          ::testing::Values (
                              // y = trunc(H x s x 0.13 x 5.6), size trunc(W x 0.1) by trunc(H x s x 0.07)
                              ButtonCase { "proportional", 800, 1000, 1.0f, {}, { 0, 728, 80, 70 } },
                              ButtonCase { "half_scale_only_vertical", 800, 1000, 0.5f, {}, { 0, 364, 80, 35 } },
                              ButtonCase { "truncated", 1210, 333, 1.0f, {}, { 0, 242, 121, 23 } },
                              ButtonCase { "fixed_size_truncated", 800, 1000, 1.0f, { 120.7f, 33.9f }, { 0, 728, 120, 33 } }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (AboutPanel, AnyClickOnThePanelHidesItButTheButtonDoesNot)
{
    panel.setSize (800, 1000);
    // A JUCE component starts out invisible, so without this the final check would hold even if
    // the click did nothing.
    panel.setVisible (true);
    panel.manualButton.setVisible (true);

    // `triggerClick` only posts a message. The loop has to run before the check, or the panel
    // would be found visible simply because the click had not arrived yet.
    panel.manualButton.triggerClick();
    vh::test::pumpMessagesFor (20);
    EXPECT_TRUE (panel.isVisible());

    vh::test::SyntheticMouse mouse (panel);
    // The right button is used to show that hiding is not tied to the left one.
    mouse.down ({ 10.0f, 10.0f }, vh::test::SyntheticMouse::right);
    EXPECT_FALSE (panel.isVisible());
}

//==============================================================================
enum class ManualKind
{
    emptyPath,
    missingFile,
    folder,
    relativePath,
    existingFile
};

struct ManualCase
{
    const char* name;
    ManualKind kind;
};

void PrintTo (const ManualCase& c, std::ostream* os) { *os << c.name; }

class OpenManual : public AboutPanel, public ::testing::WithParamInterface<ManualCase>
{
protected:
    vh::test::TempFolder temp;
};

TEST_P (OpenManual, OpensAnExistingFileOrWarns)
{
    // This only names a path; the file comes into being in the `existingFile` case alone, which is
    // why the `missingFile` case can use the same path.
    const auto manual = temp.file ("Manual.pdf");
    switch (GetParam().kind)
    {
        case ManualKind::emptyPath:
            panel.manualPath = {};
            break;
        case ManualKind::missingFile:
            panel.manualPath = manual.getFullPathName();
            break;
        case ManualKind::folder:
            // The folder exists on disk, so this row fails if the panel tests for mere existence
            // and not for a file.
            panel.manualPath = temp.path().getFullPathName();
            break;
        case ManualKind::relativePath:
            panel.manualPath = "Manual.pdf";
            break;
        case ManualKind::existingFile:
            manual.replaceWithText ("%PDF-1.4");
            panel.manualPath = manual.getFullPathName();
            break;
    }

    // Calling the listener directly runs the handler at once, so no messages need pumping before
    // the results are read.
    panel.buttonClicked (&panel.manualButton);

    if (GetParam().kind == ManualKind::existingFile)
    {
        EXPECT_TRUE (services.messageBoxes.empty());
        ASSERT_EQ (services.openedDocuments.size(), 1u);
        EXPECT_EQ (services.openedDocuments[0], manual);
    }
    else
    {
        // The two outcomes exclude each other: a warning must come alone, with no attempt to open
        // the path as well.
        EXPECT_TRUE (services.openedDocuments.empty());
        ASSERT_EQ (services.messageBoxes.size(), 1u);
        const auto& box = services.messageBoxes[0];
        EXPECT_EQ (box.icon, vh::platform::AlertIcon::warning);
        EXPECT_EQ (box.title, "Warning");
        EXPECT_EQ (box.message, "Help file does not exist!");
        EXPECT_EQ (box.buttonText, ""); // JUCE's single default button
        EXPECT_EQ (box.associatedComponent, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P (AboutComponent,
                          OpenManual,
                          ::testing::Values (ManualCase { "empty_path_warns", ManualKind::emptyPath },
                                             ManualCase { "missing_file_warns", ManualKind::missingFile },
                                             ManualCase { "folder_warns", ManualKind::folder },
                                             ManualCase { "relative_path_warns", ManualKind::relativePath },
                                             ManualCase { "existing_file_opens", ManualKind::existingFile }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (AboutPanel, OtherButtonsOpenNothing)
{
    juce::TextButton other;
    // With no manual path set here, acting on this button would leave either a warning or an
    // opened document, so both lists have to stay empty.
    panel.buttonClicked (&other);
    EXPECT_TRUE (services.messageBoxes.empty());
    EXPECT_TRUE (services.openedDocuments.empty());
}
} // namespace
