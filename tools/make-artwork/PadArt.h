#pragma once

#include "ArtworkFonts.h"

namespace artwork
{
enum class PadKind
{
    instrument,
    reaction
};

struct PadLabel
{
    juce::String number; // "01".."16" or "R1".."R4"
    juce::String name;   // short syllable or exclamation
};

constexpr int padSize = 164;

// Margin around the pad body. The rows of pads on the board overlap by a
// few pixels, so the body stays clear of the image edges, and the margin
// leaves room for the glow of a lit pad.
constexpr float padMargin = 9.0f;

// A pad image: 164 x 328, unlit state on top, lit state below.
juce::Image makePadImage (const ArtworkFonts& fonts, PadKind kind, const PadLabel& label);

// The well that the board draws under each pad, matching the pad body.
juce::Rectangle<float> padBodyBounds (juce::Rectangle<float> padBounds);
} // namespace artwork
