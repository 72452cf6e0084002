#pragma once

#include "editor/QSRSimpleImageButton.h"

#include <functional>

/** The frame's ways of setting controls up, handed to the product's views so
    that they set controls up as the frame does. */
struct QSRComponentSetupHelpers
{
    /** button, parent, normal, over and down images. */
    std::function<void (juce::QSRSimpleImageButton&, juce::Component&, juce::Image&, juce::Image&, juce::Image&)> setupButton;
};
