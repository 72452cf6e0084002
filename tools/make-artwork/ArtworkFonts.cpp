#include "ArtworkFonts.h"

#include <stdexcept>

namespace artwork
{
ArtworkFonts::ArtworkFonts (const juce::File& fontFolder)
    : regularFace (load (fontFolder.getChildFile ("DejaVuSans.ttf"))),
      boldFace (load (fontFolder.getChildFile ("DejaVuSans-Bold.ttf")))
{}

juce::File ArtworkFonts::defaultFontFolder()
{
    // Where Debian's fonts-dejavu-core package installs the files.
    return juce::File ("/usr/share/fonts/truetype/dejavu");
}

juce::Typeface::Ptr ArtworkFonts::load (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.existsAsFile() || ! file.loadFileAsData (data) || data.getSize() == 0)
        throw std::runtime_error ("cannot read font file " + file.getFullPathName().toStdString());

    auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

    // A face that failed to parse still comes back as an object; it just has no glyphs.
    if (face == nullptr || juce::Font (face).getStringWidthFloat ("Ag") <= 0.0f)
        throw std::runtime_error ("font file has no usable glyphs: " + file.getFullPathName().toStdString());

    return face;
}

juce::Font ArtworkFonts::regular (float height) const { return juce::Font (regularFace).withHeight (height); }
juce::Font ArtworkFonts::bold (float height) const { return juce::Font (boldFace).withHeight (height); }
} // namespace artwork
