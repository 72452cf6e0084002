#pragma once

#include "ArtworkFonts.h"

namespace artwork
{
// The header's size button: 64 x 64, one state.
juce::Image makeResizeButtonImage();

// The header's help button: 65 x 64, one state.
juce::Image makeHelpButtonImage (const ArtworkFonts& fonts);
} // namespace artwork
