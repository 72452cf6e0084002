#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QSR
{
/** JUCE's look with a fixed pop-up menu font: the options menu's and the
    preset bar's menus. */
class PopupMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PopupMenuLookAndFeel() = default;

    /** A plain font of `fontHeight` (JUCE keeps it between 0.1 and 10000). */
    juce::Font getPopupMenuFont() override;

    float fontHeight = 32.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupMenuLookAndFeel)
};
} // namespace QSR
