#include "editor/QSRMainContainerComponent.h"

#include <cmath>

int roundHalfToEven (float value) noexcept
{
    // nearbyint rounds in the current mode, which is to-nearest-even unless
    // someone changed it; spelt out so that the rule does not depend on that.
    const auto down = std::floor (value);
    const auto fraction = value - down;

    if (fraction > 0.5f)
        return (int) down + 1;
    if (fraction < 0.5f)
        return (int) down;
    return std::fmod (down, 2.0f) == 0.0f ? (int) down : (int) down + 1;
}

QSRMainContainerComponent::QSRMainContainerComponent()
{
    view.setOpaque (true);
    setOpaque (true);

    addAndMakeVisible (header, -1);
    addAndMakeVisible (view, -1);
    addChildComponent (bottomBar, -1);
}

void QSRMainContainerComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void QSRMainContainerComponent::resized()
{
    const auto s = scale;
    const auto at = [s] (int units) { return roundHalfToEven ((float) units * s); };

    // The header takes the view's width; headerSize.width is not used for layout.
    header.setBounds (0, 0, at (viewSize.width), at (headerSize.height));
    view.setBounds (0, at (headerSize.height), at (viewSize.width), at (viewSize.height));
    bottomBar.setBounds (0, at (viewSize.height + headerSize.height), at (bottomBarSize.width), at (bottomBarSize.height));
}
