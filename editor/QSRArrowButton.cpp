/*
 * Draws a button whose face is a chevron. The constructor builds the chevron once in a unit square
 * and turns it to its direction; each paint scales a copy to the button's present size, so
 * resizing needs no extra work. Background, shadow and arrow are painted in that order, each over
 * the one before.
 */
#include "editor/QSRArrowButton.h"

namespace juce
{
namespace
{
constexpr float cornerSize = 6.0f;
} // namespace

QSRArrowButton::QSRArrowButton (const String& buttonName, float direction, Colour colourOfArrow)
    : Button (buttonName),
      arrowColour (colourOfArrow)
{
    arrowPath.startNewSubPath (1.0f, 0.0f);
    arrowPath.lineTo (0.0f, 0.5f);
    arrowPath.lineTo (1.0f, 1.0f);
    // Turning about the centre (0.5, 0.5) keeps quarter and half turns inside the unit square:
    // with 0.5 the tip moves from (0, 0.5) to (1, 0.5).
    arrowPath.applyTransform (AffineTransform::rotation (direction * MathConstants<float>::twoPi, 0.5f, 0.5f));
}

void QSRArrowButton::paintButton (Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Half a unit in on each side, so the outline, 1 wide, is not cut off at the button's edge.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // The colour comes from the look-and-feel itself, not from the button.
    const auto base = getLookAndFeel().findColour (TextButton::buttonColourId);
    auto colour = base.withMultipliedSaturation (hasKeyboardFocus (true) ? 1.3f : 0.9f)
                      .withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f);

    // Down wins over highlighted when both are set, giving the stronger contrast.
    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
        colour = colour.contrasting (shouldDrawButtonAsDown ? 0.2f : 0.05f);

    g.setColour (colour);

    if (drawBackground)
    {
        const auto outline = findColour (ComboBox::outlineColourId, false);

        // A side joined to a neighbouring button gets square corners, so that the two meet without
        // a notch.
        if (isConnectedOnLeft() || isConnectedOnRight())
        {
            const auto curveLeft = ! isConnectedOnLeft();
            const auto curveRight = ! isConnectedOnRight();

            Path background;
            background.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                            cornerSize, cornerSize, curveLeft, curveRight, curveLeft, curveRight);
            g.fillPath (background);
            g.setColour (outline);
            g.strokePath (background, PathStrokeType (1.0f));
        }
        else
        {
            g.fillRoundedRectangle (area, cornerSize);
            g.setColour (outline);
            g.drawRoundedRectangle (area, cornerSize, 1.0f);
        }
    }

    auto arrow = arrowPath;

    // Stretched to the box without keeping proportions: a 60 x 40 button gives a chevron 15 wide
    // and 20 high at (20, 10).
    if (mode == 0)
        arrow.applyTransform (arrow.getTransformToScaleToFit ({ width / 3.0f, height / 4.0f, width / 4.0f, height / 2.0f }, false));
    else if (mode == 1)
        arrow.applyTransform (arrow.getTransformToScaleToFit ({ 6.0f, 6.0f, width - 12.0f, height - 12.0f }, false));

    DropShadow (base.withAlpha ((uint8) 0x4c), shouldDrawButtonAsDown ? 2 : 4, {}).drawForPath (g, arrow);

    g.setColour (arrowColour);

    if (mode == 0)
        g.strokePath (arrow, PathStrokeType (2.0f, PathStrokeType::mitered, PathStrokeType::butt));
    else if (mode == 1)
        g.fillPath (arrow);
}
} // namespace juce
