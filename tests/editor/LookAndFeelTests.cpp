// The three look-and-feels that differ from JUCE's by their font.
#include "editor/DefaultLookAndFeel.h"
#include "editor/PopupMenuLookAndFeel.h"
#include "editor/QSRTextButtonLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// A table of maker functions lets one test body check three look-and-feels whose font getters
// differ in name and arguments. Each maker builds a fresh object, optionally overrides its height
// and returns the resulting font, so no height carries over from one check to the next.
struct FontCase
{
    const char* name;
    float constructed;
    std::function<juce::Font (float newHeight)> fontAt;
};

void PrintTo (const FontCase& c, std::ostream* os) { *os << c.name; }

class LookAndFeelFont : public ::testing::TestWithParam<FontCase>
{
};

TEST_P (LookAndFeelFont, IsAPlainFontOfItsHeightKeptAboveATenth)
{
    const auto& c = GetParam();
    // Passing -1 leaves the field untouched, so this reads the height set by the constructor.
    EXPECT_FLOAT_EQ (c.fontAt (-1.0f).getHeight(), c.constructed);

    // The pairs cover a height that passes through unchanged and one beyond each end of the range:
    // 0 is raised to 0.1 and 20000 is lowered to 10000.
    for (const auto& [set, expected] : { std::pair { 25.0f, 25.0f }, { 0.0f, 0.1f }, { 20000.0f, 10000.0f } })
    {
        const auto font = c.fontAt (set);
        EXPECT_FLOAT_EQ (font.getHeight(), expected) << set;
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    }
}

// Each maker builds the look-and-feel, sets `fontHeight` unless given -1, and
// answers the font the look-and-feel hands out.
template <typename LookAndFeel>
juce::Font popupFontAt (float height)
{
    LookAndFeel lookAndFeel;
    if (height != -1.0f)
        lookAndFeel.fontHeight = height;
    return lookAndFeel.getPopupMenuFont();
}

juce::Font textButtonFontAt (float height)
{
    juce::QSRTextButtonLookAndFeel lookAndFeel;
    if (height != -1.0f)
        lookAndFeel.fontHeight = height;
    juce::TextButton button;
    // 77 matches none of the expected heights, so a font derived from the button's height would
    // fail the test.
    return lookAndFeel.getTextButtonFont (button, 77); // the button and its height are ignored
}

INSTANTIATE_TEST_SUITE_P (Table, LookAndFeelFont, ::testing::Values (
    FontCase { "Default", 24.0f, popupFontAt<DefaultLookAndFeel> },
    FontCase { "PopupMenu", 32.0f, popupFontAt<QSR::PopupMenuLookAndFeel> },
    FontCase { "TextButton", 32.0f, textButtonFontAt }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
