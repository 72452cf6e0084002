/*
 * Builds the pop-up menu font from `fontHeight` on every call.
 */
#include "editor/PopupMenuLookAndFeel.h"

namespace QSR
{
juce::Font PopupMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (fontHeight);
}
} // namespace QSR
