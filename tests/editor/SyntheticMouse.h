#pragma once

#include "tests/support/MouseEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vh::test
{
/** Mouse gestures on a component that is not on screen: each call builds the
    event JUCE would deliver (position in the component's coordinates) and
    calls the component's handler directly. Remembers where the button went
    down and whether the mouse moved since, as JUCE's events do. */
class SyntheticMouse
{
public:
    explicit SyntheticMouse (juce::Component& target)
        : component (target)
    {}

    static constexpr auto left = juce::ModifierKeys::leftButtonModifier;
    static constexpr auto right = juce::ModifierKeys::rightButtonModifier;
    static constexpr auto shift = juce::ModifierKeys::shiftModifier;
    static constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
    static constexpr auto alt = juce::ModifierKeys::altModifier;

    /** The event at `position` with `modifiers` (mouse buttons included). */
    juce::MouseEvent event (juce::Point<float> position, int modifiers, int clicks = 1) const
    {
        return mouseEventAt (component, position, juce::ModifierKeys (modifiers), clicks, downPosition, dragged);
    }

    void down (juce::Point<float> position, int modifiers = left)
    {
        downPosition = position;
        dragged = false;
        component.mouseDown (event (position, modifiers | buttonOrLeft (modifiers)));
    }

    void drag (juce::Point<float> position, int modifiers = left)
    {
        dragged = true;
        component.mouseDrag (event (position, modifiers | buttonOrLeft (modifiers)));
    }

    void up (juce::Point<float> position, int modifiers = left)
    {
        // The button has just been released: JUCE's mouse-up still names it.
        component.mouseUp (event (position, modifiers | buttonOrLeft (modifiers)));
    }

    void click (juce::Point<float> position, int modifiers = left)
    {
        down (position, modifiers);
        up (position, modifiers);
    }

    void doubleClick (juce::Point<float> position, int modifiers = left)
    {
        click (position, modifiers);
        component.mouseDoubleClick (event (position, modifiers | buttonOrLeft (modifiers), 2));
    }

    void move (juce::Point<float> position, int modifiers = 0)
    {
        dragged = false;
        downPosition = position;
        component.mouseMove (event (position, modifiers));
    }

    void exit (juce::Point<float> position) { component.mouseExit (event (position, 0)); }

private:
    static int buttonOrLeft (int modifiers)
    {
        return (modifiers & juce::ModifierKeys::allMouseButtonModifiers) != 0 ? 0 : (int) left;
    }

    juce::Component& component;
    juce::Point<float> downPosition;
    bool dragged = false;
};
} // namespace vh::test
