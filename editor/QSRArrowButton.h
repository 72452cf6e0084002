#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** A chevron (an open three-point path) over a button background with curved
    corners: the preset bar's "previous" and "next" arrows. */
class QSRArrowButton : public Button
{
public:
    /** `direction` in turns: 0 points left, 0.5 right. */
    QSRArrowButton (const String& buttonName, float direction, Colour colourOfArrow);

    void paintButton (Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** 0 strokes the chevron in the middle of the button, 1 fills it over
        the whole button less 6 on each side; any other draws no arrow. */
    int mode = 0;
    Colour arrowColour;
    /** The chevron in a unit square. */
    Path arrowPath;
    bool drawBackground = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRArrowButton)
};
} // namespace juce
