/*
 * Replaces the base class's debug-only painting with an unconditional flat fill.
 */
#include "editor/QSRBottomBarComponent.h"

void QSRBottomBarComponent::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);
}
