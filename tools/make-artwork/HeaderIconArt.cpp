/*
 * Draws the two header icons from vector shapes. Each maker clears a transparent canvas, has
 * paintKey lay down the round key, then centres its symbol on the rectangle that paintKey returns.
 * The key has to come first because the symbol is painted over it.
 */
#include "HeaderIconArt.h"

#include "DrawingHelpers.h"
#include "Palette.h"

namespace artwork
{
namespace
{
// The round key that both header icons sit on; the header behind it is black.
juce::Rectangle<float> paintKey (juce::Graphics& g, int width, int height)
{
    // The radius of 22 used below is half of 44, so the rounded fill and highlight form the same
    // circle that drawEllipse outlines.
    auto key = juce::Rectangle<float> (44.0f, 44.0f).withCentre ({ width * 0.5f, height * 0.5f });
    fillRoundedGradient (g, key, 22.0f, palette::controlTop, palette::controlBottom);
    drawTopHighlight (g, key, 22.0f, juce::Colours::white.withAlpha (0.18f), 1.5f);
    g.setColour (palette::panelEdge);
    g.drawEllipse (key, 1.0f);
    return key;
}

// Dividing by the distance gives a unit vector, so size is the head's length in pixels and its
// base is 1.2 times as wide. tip and from must differ, or the division is by zero.
void addArrowHead (juce::Path& path, juce::Point<float> tip, juce::Point<float> from, float size)
{
    auto direction = (tip - from) / tip.getDistanceFrom (from);
    auto normal = juce::Point<float> (-direction.y, direction.x);
    auto base = tip - direction * size;
    path.addTriangle (tip, base + normal * (size * 0.6f), base - normal * (size * 0.6f));
}
} // namespace

juce::Image makeResizeButtonImage()
{
    constexpr int width = 64, height = 64;
    auto image = makeCanvas (width, height, true);
    juce::Graphics g (image);

    auto key = paintKey (g, width, height);
    auto c = key.getCentre();

    // A diagonal double arrow with two corner brackets: "change the window size".
    juce::Point<float> a { c.x - 9.5f, c.y + 9.5f }, b { c.x + 9.5f, c.y - 9.5f };
    juce::Path arrows;
    // Each end stops 3 px short on both axes, about 4.2 px along the diagonal, so the 8 px heads
    // cover the blunt ends.
    arrows.addLineSegment ({ a + juce::Point<float> (3.0f, -3.0f), b + juce::Point<float> (-3.0f, 3.0f) }, 2.6f);
    addArrowHead (arrows, b, a, 8.0f);
    addArrowHead (arrows, a, b, 8.0f);

    juce::Path brackets;
    brackets.startNewSubPath (c.x + 2.0f, c.y - 13.0f);
    brackets.lineTo (c.x + 13.0f, c.y - 13.0f);
    brackets.lineTo (c.x + 13.0f, c.y - 2.0f);
    // A new sub-path keeps a line from joining the two brackets.
    brackets.startNewSubPath (c.x - 2.0f, c.y + 13.0f);
    brackets.lineTo (c.x - 13.0f, c.y + 13.0f);
    brackets.lineTo (c.x - 13.0f, c.y + 2.0f);

    g.setColour (palette::textNormal);
    g.fillPath (arrows);
    g.setColour (palette::textDim);
    g.strokePath (brackets, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}

juce::Image makeHelpButtonImage (const ArtworkFonts& fonts)
{
    constexpr int width = 65, height = 64;
    auto image = makeCanvas (width, height, true);
    juce::Graphics g (image);

    auto key = paintKey (g, width, height);
    drawTrackedText (
        g, "?", fonts.bold (28.0f), 0.0f, key.translated (0.0f, 1.0f), juce::Justification::centred, palette::textNormal);
    return image;
}
} // namespace artwork
