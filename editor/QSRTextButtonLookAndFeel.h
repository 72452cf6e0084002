#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** JUCE's look with a text-button font of `fontHeight`, whatever the button's
    height; a QSRTextButton owns one and sets the height in its `resized`. */
class QSRTextButtonLookAndFeel : public LookAndFeel_V4
{
public:
    QSRTextButtonLookAndFeel() = default;

    Font getTextButtonFont (TextButton&, int buttonHeight) override;

    float fontHeight = 32.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRTextButtonLookAndFeel)
};
} // namespace juce
