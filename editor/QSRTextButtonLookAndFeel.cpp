/*
 * Answers font requests with the stored height, ignoring both arguments.
 */
#include "editor/QSRTextButtonLookAndFeel.h"

namespace juce
{
Font QSRTextButtonLookAndFeel::getTextButtonFont (TextButton&, int)
{
    return Font (fontHeight);
}
} // namespace juce
