/*
 * Assembles finished images into one picture of the board, looking each up by file name and
 * cutting the wanted state out of the stacked buttons. The names must match those in the
 * catalogue; an unknown name yields a null image and so a gap on the board.
 */
#include "BoardPreview.h"

#include "BoardLayout.h"

namespace artwork
{
namespace
{
// The upper half holds the normal state and the lower half the lit or selected one.
juce::Image half (const juce::Image& stacked, bool bottom)
{
    const int h = stacked.getHeight() / 2;
    return stacked.getClippedImage ({ 0, bottom ? h : 0, stacked.getWidth(), h });
}

juce::Image find (const std::map<juce::String, juce::Image>& images, const juce::String& name)
{
    auto it = images.find (name);
    return it != images.end() ? it->second : juce::Image();
}

juce::String twoDigits (int n) { return juce::String (n).paddedLeft ('0', 2); }
} // namespace

juce::Image makeBoardPreview (const std::map<juce::String, juce::Image>& images)
{
    constexpr int headerHeight = 64;
    juce::Image preview (
        juce::Image::RGB, layout::boardWidth, layout::boardHeight + headerHeight, true, juce::SoftwareImageType());
    juce::Graphics g (preview);
    g.fillAll (juce::Colours::black);

    g.drawImageAt (find (images, "resize_button.png"), 5, 0);
    // The help image is 65 pixels wide, so this sets it flush with the right edge.
    g.drawImageAt (find (images, "help_button.png"), 1200 - 65, 0);

    // From here on, coordinates are board coordinates, so layout positions apply unchanged below
    // the header.
    g.setOrigin (0, headerHeight);
    g.drawImageAt (find (images, "background.png"), 0, 0);

    for (int v = 0; v < 3; ++v)
    {
        auto image = find (images, "voice_" + twoDigits (v + 1) + "_button.png");
        g.drawImageAt (half (image, v == 0), layout::voiceButtons[(size_t) v].x, layout::voiceButtons[(size_t) v].y);
    }

    for (int pad = 0; pad < 20; ++pad)
    {
        auto name = pad < 16 ? "button_" + twoDigits (pad + 1) + "_button.png"
                             : "reaction_" + twoDigits (pad - 15) + "_button.png";
        const bool lit = pad == 5 || pad == 10 || pad == 17;
        auto origin = layout::padOrigin (pad);
        g.drawImageAt (half (find (images, name), lit), origin.x, origin.y);
    }

    return preview;
}
} // namespace artwork
