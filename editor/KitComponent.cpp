#include "editor/KitComponent.h"

namespace vh
{
KitComponent::KitComponent (int note)
    : midiNote (note)
{
}

void KitComponent::mouseDown (const juce::MouseEvent&)
{
    // Any button, any modifiers; whether the pad lights is the voices' business.
    if (onPad)
        onPad (midiNote);
}

void KitComponent::mouseUp (const juce::MouseEvent&) {}

void KitComponent::paint (juce::Graphics& g)
{
    const auto& image = pressed ? pressedImage : normalImage;
    if (! image.isValid())
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto imageWidth = (float) image.getWidth();
    const auto imageHeight = (float) image.getHeight();

    // Cover the pad, centred: the larger of the two factors wins.
    auto transform = juce::AffineTransform();
    if (imageWidth > 0.0f && imageHeight > 0.0f)
    {
        const auto s = juce::jmax (width / imageWidth, height / imageHeight);
        transform = juce::AffineTransform::scale (s).translated ((width - imageWidth * s) / 2.0f,
                                                                 (height - imageHeight * s) / 2.0f);
    }

    g.drawImageTransformed (image, transform, false);
}

void KitComponent::resized() {}
} // namespace vh
