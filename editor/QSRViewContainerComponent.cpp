/*
 * Paints a plain background and stretches its QSRComponentBase children on each resize; other
 * children keep their bounds.
 */
#include "editor/QSRViewContainerComponent.h"

void QSRViewContainerComponent::paint (juce::Graphics& g)
{
    g.fillAll (fillColour);
}

void QSRViewContainerComponent::resized()
{
    for (auto* child : getChildren())
        if (dynamic_cast<juce::QSRComponentBase*> (child) != nullptr)
            child->setBounds (0, 0, getWidth(), getHeight());
}
