#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vh
{
/** Decodes an embedded PNG (no image cache: each editor decodes its own);
    null when the bytes do not decode. */
juce::Image loadEmbeddedImage (const void* data, int size);

/** The two states of a two-state image: its top and bottom halves (split at
    half the height, truncated), sharing the image's pixels. */
struct TwoStateImage
{
    juce::Image top, bottom;
};

TwoStateImage splitTwoStateImage (const juce::Image& image);
} // namespace vh
