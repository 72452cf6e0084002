/*
 * Small drawing routines shared by the artwork painters: canvases, spaced text, rounded fills,
 * highlights and glows. They keep no state of their own, but most leave their colour, gradient or
 * font set on the graphics context, so callers set theirs again before drawing.
 */
#include "DrawingHelpers.h"

namespace artwork
{
juce::Image makeCanvas (int width, int height, bool withAlpha)
{
    // Starts cleared, and the software type keeps pixels in ordinary memory instead of a
    // platform's native image.
    return juce::Image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, true, juce::SoftwareImageType());
}

juce::Image makeTwoStateImage (int stateWidth, int stateHeight, const std::function<void (juce::Graphics&, bool)>& paintState)
{
    auto image = makeCanvas (stateWidth, stateHeight * 2, true);
    juce::Graphics g (image);

    for (int half = 0; half < 2; ++half)
    {
        juce::Graphics::ScopedSaveState saved (g);
        // Clipping stops a glow from spilling into the other state. With a state height of 80, the
        // second pass clips to y 80..160 and then moves the origin there, so the painter draws
        // from 0 both times.
        g.reduceClipRegion (0, half * stateHeight, stateWidth, stateHeight);
        g.setOrigin (0, half * stateHeight);
        paintState (g, half == 1);
    }

    return image;
}

void drawTrackedText (juce::Graphics& g,
                      const juce::String& text,
                      juce::Font font,
                      float tracking,
                      juce::Rectangle<float> area,
                      juce::Justification justification,
                      juce::Colour colour)
{
    g.setColour (colour);
    // Tracking is a fraction of the font height: 0.45 at height 15 adds 6.75 pixels per letter.
    g.setFont (font.withExtraKerningFactor (tracking));
    g.drawText (text, area, justification, false);
}

juce::Path roundedRectPath (juce::Rectangle<float> area, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}

void fillRoundedGradient (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
    g.fillRoundedRectangle (area, corner);
}

void drawTopHighlight (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour, float thickness)
{
    juce::ColourGradient fade (
        colour, 0.0f, area.getY(), colour.withAlpha (0.0f), 0.0f, area.getY() + area.getHeight() * 0.6f, false);
    g.setGradientFill (fade);
    // A stroke is centred on its outline, so insetting by half the thickness keeps it inside the
    // area.
    g.drawRoundedRectangle (area.reduced (thickness * 0.5f), corner, thickness);
}

void drawGlow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    // The shadow also covers the shape's interior, so callers draw the glow before the fill.
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}
} // namespace artwork
