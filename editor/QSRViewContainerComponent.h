#pragma once

#include "editor/QSRComponentBase.h"

/** The window's view area: filled with `fillColour`; every direct child of
    the frame's component kind covers it whole. */
class QSRViewContainerComponent : public juce::QSRComponentBase
{
public:
    QSRViewContainerComponent() = default;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Colour fillColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRViewContainerComponent)
};
