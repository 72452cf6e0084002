#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace vh
{
/** Makes every window on the desktop, and every component inside one, that
    uses one of `looks` as its own look-and-feel let go of it (it then paints
    with its parent's or the default one). An owner of looks calls it before
    they die: a window it does not own, such as an alert whose modal loop is
    still running, may be using them. */
void detachLooksFromDesktop (std::initializer_list<const juce::LookAndFeel*> looks);
} // namespace vh
