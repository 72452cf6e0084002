#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE's look with a fixed pop-up menu font; the product editor installs one
    as JUCE's default look-and-feel, so it styles every menu the user sees. */
class DefaultLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DefaultLookAndFeel() = default;

    /** A plain font of `fontHeight` (JUCE keeps it between 0.1 and 10000). */
    juce::Font getPopupMenuFont() override;

    float fontHeight = 24.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeel)
};
