#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// The typefaces the artwork is drawn with. They are read from font files
// rather than looked up by family name, so the output does not depend on
// which other fonts a machine has installed.
class ArtworkFonts
{
public:
    // Loads DejaVu Sans and DejaVu Sans Bold from the given folder; throws
    // std::runtime_error naming the missing file when one cannot be used.
    explicit ArtworkFonts (const juce::File& fontFolder);

    juce::Font regular (float height) const;
    juce::Font bold (float height) const;

    static juce::File defaultFontFolder();

private:
    static juce::Typeface::Ptr load (const juce::File& file);

    juce::Typeface::Ptr regularFace, boldFace;
};
} // namespace artwork
