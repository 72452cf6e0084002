/*
 * Decodes image bytes and cuts two-state pictures in half; unusable input gives null images.
 */
#include "editor/EmbeddedImage.h"

namespace vh
{
juce::Image loadEmbeddedImage (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

TwoStateImage splitTwoStateImage (const juce::Image& image)
{
    if (! image.isValid())
        return {};

    // An odd height loses its last row: 101 gives two halves of 50.
    const auto half = (int) ((float) image.getHeight() * 0.5f);
    return { image.getClippedImage ({ 0, 0, image.getWidth(), half }),
             image.getClippedImage ({ 0, half, image.getWidth(), half }) };
}
} // namespace vh
