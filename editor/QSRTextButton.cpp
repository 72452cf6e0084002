/*
 * Drives the owned look-and-feel's font height from resizes; a changed fixedFontHeight takes
 * effect at the next resize.
 */
#include "editor/QSRTextButton.h"

namespace juce
{
QSRTextButton::QSRTextButton (const String& buttonName)
    : TextButton (buttonName)
{
    setLookAndFeel (&lookAndFeel);
}

QSRTextButton::~QSRTextButton()
{
    setLookAndFeel (nullptr);
}

void QSRTextButton::resized()
{
    lookAndFeel.fontHeight = fixedFontHeight != -1.0f ? fixedFontHeight : (float) getHeight() * 0.5f;
}
} // namespace juce
