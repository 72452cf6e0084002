#pragma once

#include "ArtworkFonts.h"
#include "PadArt.h"

#include <functional>
#include <vector>

namespace artwork
{
// One image the editor embeds: its file name, the size the editor relies
// on, and the routine that draws it.
struct ArtworkItem
{
    juce::String fileName;
    int width = 0, height = 0;
    std::function<juce::Image()> draw;
};

// All 26 images, in the order the editor's resource index lists them.
std::vector<ArtworkItem> makeCatalogue (const ArtworkFonts& fonts);

// The text on pad 0..19.
PadLabel padLabel (int pad);
} // namespace artwork
