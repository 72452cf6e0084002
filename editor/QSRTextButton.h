#pragma once

#include "editor/QSRTextButtonLookAndFeel.h"

namespace juce
{
/** A text button whose font is half its height, or `fixedFontHeight` when
    that is set; it owns the look-and-feel that draws it and detaches it
    before either dies. */
class QSRTextButton : public TextButton
{
public:
    explicit QSRTextButton (const String& buttonName);
    ~QSRTextButton() override;

    void resized() override;

    /** -1: half the button's height. */
    float fixedFontHeight = -1.0f;
    QSRTextButtonLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRTextButton)
};
} // namespace juce
