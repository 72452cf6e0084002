#pragma once

#include "tests/support/MouseEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vh::test
{
/** A press at `position` of `root`: delivered to the component that JUCE's hit
    test finds there (as a window would), in that component's coordinates.
    Answers the component that received it, or null. */
inline juce::Component* pressAt (juce::Component& root,
                                 juce::Point<int> position,
                                 juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
{
    auto* target = root.getComponentAt (position);
    if (target == nullptr)
        return nullptr;

    const auto local = target->getLocalPoint (&root, position).toFloat();
    target->mouseDown (mouseEventAt (*target, local, modifiers));
    return target;
}

/** `component` painted into an image at 1:1. */
inline juce::Image snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}
} // namespace vh::test
