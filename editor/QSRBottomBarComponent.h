#pragma once

#include "editor/QSRComponentBase.h"

/** The bar below the view; filled with `fillColour`. */
class QSRBottomBarComponent : public juce::QSRComponentBase
{
public:
    QSRBottomBarComponent() = default;

    void paint (juce::Graphics& g) override;

    juce::Colour fillColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRBottomBarComponent)
};
