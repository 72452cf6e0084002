/*
 * Builds the pop-up menu font from `fontHeight` on every call.
 */
#include "editor/DefaultLookAndFeel.h"

juce::Font DefaultLookAndFeel::getPopupMenuFont()
{
    return juce::Font (fontHeight);
}
