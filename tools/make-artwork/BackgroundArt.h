#pragma once

#include "ArtworkFonts.h"

namespace artwork
{
// The pad board picture, 1200 x 1154, opaque: title, the panel with a well
// under every pad and voice button, and the three marked link areas.
juce::Image makeBackgroundImage (const ArtworkFonts& fonts);
} // namespace artwork
