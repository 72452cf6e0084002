/*
 * Paints a voice button's normal and selected states on one image. makeVoiceButtonImage works out
 * the body once and makeTwoStateImage calls back for each state. Both painters take the lamp and
 * text positions from ledBounds and textBounds, so these stay put when the selection changes.
 */
#include "VoiceButtonArt.h"

#include "DrawingHelpers.h"
#include "Palette.h"

namespace artwork
{
namespace
{
constexpr float corner = 12.0f;

juce::Rectangle<float> ledBounds (juce::Rectangle<float> body)
{
    return juce::Rectangle<float> (12.0f, 12.0f).withCentre ({ body.getX() + 28.0f, body.getCentreY() });
}

// The 34 is the lamp's centre offset of 28 plus its radius of 6, so the text area begins at the
// lamp's right edge: x 38 for a body at 4. Text is centred in the remaining 200 px, not across the
// whole button.
juce::Rectangle<float> textBounds (juce::Rectangle<float> body) { return body.withTrimmedLeft (34.0f); }

void paintNormal (juce::Graphics& g, const ArtworkFonts& fonts, const juce::String& text, juce::Rectangle<float> body)
{
    drawGlow (g, roundedRectPath (body, corner), juce::Colours::black.withAlpha (0.7f), 5, { 0, 2 });
    fillRoundedGradient (g, body, corner, palette::controlTop, palette::controlBottom);
    drawTopHighlight (g, body, corner, juce::Colours::white.withAlpha (0.14f), 1.5f);
    g.setColour (palette::controlEdge);
    g.drawRoundedRectangle (body, corner, 1.0f);

    auto led = ledBounds (body);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The wider dark disc goes first and leaves a 1.5 px ring around the dim lamp.
    g.fillEllipse (led.expanded (1.5f));
    g.setColour (palette::amber.withAlpha (0.22f));
    g.fillEllipse (led);

    drawTrackedText (g, text, fonts.bold (24.0f), 0.04f, textBounds (body), juce::Justification::centred, palette::textDim);
}

void paintSelected (juce::Graphics& g, const ArtworkFonts& fonts, const juce::String& text, juce::Rectangle<float> body)
{
    auto shape = roundedRectPath (body, corner);
    drawGlow (g, shape, palette::amber.withAlpha (0.7f), 6);

    // Both points share one x, so this linear gradient runs straight down. For a body from y 4 to
    // 62, the amber stop at 0.45 lands near y 30.
    juce::ColourGradient fill (
        palette::amberHot, body.getX(), body.getY(), palette::amberDeep, body.getX(), body.getBottom(), false);
    fill.addColour (0.45, palette::amber);
    g.setGradientFill (fill);
    g.fillRoundedRectangle (body, corner);

    drawTopHighlight (g, body, corner, juce::Colours::white.withAlpha (0.75f), 1.5f);
    g.setColour (palette::amberDeep.darker (0.5f));
    g.drawRoundedRectangle (body, corner, 1.0f);

    auto led = ledBounds (body);
    // The halo has to follow the body fill, which would otherwise hide it, and come before the
    // lamp so that the lamp's edge stays sharp.
    drawGlow (
        g,
        [&] {
            juce::Path p;
            p.addEllipse (led);
            return p;
        }(),
        juce::Colours::white,
        5);
    g.setColour (juce::Colours::white);
    g.fillEllipse (led);
    g.setColour (palette::amberDeep.darker (0.3f));
    g.drawEllipse (led, 1.0f);

    drawTrackedText (g, text, fonts.bold (24.0f), 0.04f, textBounds (body), juce::Justification::centred, palette::amberInk);
}
} // namespace

juce::Rectangle<float> voiceButtonBodyBounds (juce::Rectangle<float> buttonBounds)
{
    return buttonBounds.reduced (voiceButtonMargin);
}

juce::Image makeVoiceButtonImage (const ArtworkFonts& fonts, const juce::String& text)
{
    const auto body = voiceButtonBodyBounds ({ 0.0f, 0.0f, (float) voiceButtonWidth, (float) voiceButtonHeight });

    return makeTwoStateImage (voiceButtonWidth, voiceButtonHeight, [&] (juce::Graphics& g, bool selected) {
        if (selected)
            paintSelected (g, fonts, text, body);
        else
            paintNormal (g, fonts, text, body);
    });
}
} // namespace artwork
