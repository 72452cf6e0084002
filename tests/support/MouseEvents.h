#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace vh::test
{
/** A mouse event on `target` at `position` (in `target`'s coordinates) as
    JUCE's main mouse source would deliver it. `downPosition` is where the
    button went down (`position` when not given) and `moved` whether the
    mouse has moved since. Tests hand it straight to a component's handler,
    so no window is needed. */
inline juce::MouseEvent mouseEventAt (juce::Component& target,
                                      juce::Point<float> position,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                      int clicks = 1,
                                      std::optional<juce::Point<float>> downPosition = {},
                                      bool moved = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             now,
             downPosition.value_or (position),
             now,
             clicks,
             moved };
}
} // namespace vh::test
