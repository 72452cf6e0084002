#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Small drawing routines that the pads, buttons and board share.
namespace artwork
{
// A cleared software image, so pixels do not depend on a platform image type.
juce::Image makeCanvas (int width, int height, bool withAlpha);

// Two states stacked vertically: the top half drawn with pressed = false,
// the bottom half with pressed = true. Each half is stateWidth x stateHeight.
juce::Image makeTwoStateImage (int stateWidth,
                               int stateHeight,
                               const std::function<void (juce::Graphics&, bool pressed)>& paintState);

// Text with extra letter spacing (tracking is a fraction of the font height).
void drawTrackedText (juce::Graphics& g,
                      const juce::String& text,
                      juce::Font font,
                      float tracking,
                      juce::Rectangle<float> area,
                      juce::Justification justification,
                      juce::Colour colour);

// Vertical gradient fill of a rounded rectangle.
void fillRoundedGradient (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top, juce::Colour bottom);

// A thin rim that is bright along the top edge and fades out downwards,
// which reads as light falling on a raised edge.
void drawTopHighlight (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour, float thickness);

// A soft blurred halo of the given shape.
void drawGlow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset = {});

juce::Path roundedRectPath (juce::Rectangle<float> area, float corner);
} // namespace artwork
