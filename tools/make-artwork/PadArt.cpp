/*
 * Paints a pad in its two states on one tall image. makePadImage picks the accent and the body
 * rectangle once, then makeTwoStateImage calls back for each state and paintLit or paintUnlit does
 * the drawing. Both painters place the indicator, number, name and lower bar by the same offsets
 * from body, so a layout change has to be made in both or the markings will jump when a pad
 * lights. Painting runs from back to front: glow, body, highlight, outline, markings.
 */
#include "PadArt.h"

#include "DrawingHelpers.h"
#include "Palette.h"

namespace artwork
{
namespace
{
constexpr float corner = 16.0f;

// A lit pad shades from hot at the centre through main to deep, with ink for its text. An unlit
// pad takes only main, at reduced opacity.
struct Accent
{
    juce::Colour hot, main, deep, ink;
};

// Every kind except reaction gets amber, so a new PadKind would turn amber without any error.
Accent accentFor (PadKind kind)
{
    if (kind == PadKind::reaction)
        return { palette::coralHot, palette::coral, palette::coralDeep, palette::coralInk };

    return { palette::amberHot, palette::amber, palette::amberDeep, palette::amberInk };
}

// The small indicator bar along the top of the body.
juce::Rectangle<float> indicatorBounds (juce::Rectangle<float> body)
{
    // For an unlit body starting at 9 and 146 wide, this spans x 56 to 108 and y 22 to 27. The
    // callers' radius of 2.5 is half the height, which fully rounds the ends.
    return { body.getCentreX() - 26.0f, body.getY() + 13.0f, 52.0f, 5.0f };
}

void paintUnlit (juce::Graphics& g,
                 const ArtworkFonts& fonts,
                 const Accent& accent,
                 const PadLabel& label,
                 juce::Rectangle<float> body)
{
    auto shape = roundedRectPath (body, corner);
    drawGlow (g, shape, juce::Colours::black.withAlpha (0.75f), 8, { 0, 3 });

    fillRoundedGradient (g, body, corner, palette::controlTop, palette::controlBottom);

    // Faint sheen on the upper half, as on a rubber pad.
    g.setGradientFill (juce::ColourGradient::vertical (
        juce::Colours::white.withAlpha (0.05f), body.getY(), juce::Colours::white.withAlpha (0.0f), body.getCentreY()));
    // Past the centre line the gradient keeps its last, transparent colour, so filling the whole
    // body tints only the upper half. Taking 2 off both inset and radius keeps the curves
    // parallel.
    g.fillRoundedRectangle (body.reduced (2.0f), corner - 2.0f);

    drawTopHighlight (g, body, corner, juce::Colours::white.withAlpha (0.16f), 1.5f);
    g.setColour (palette::controlEdge);
    g.drawRoundedRectangle (body, corner, 1.0f);

    g.setColour (accent.main.withAlpha (0.28f));
    g.fillRoundedRectangle (indicatorBounds (body), 2.5f);

    // Trimming moves the top edge and withHeight then cuts the band: y 33 to 55 here, clear of the
    // name's band at 59 to 105.
    drawTrackedText (g,
                     label.number,
                     fonts.bold (17.0f),
                     0.08f,
                     body.withTrimmedTop (24.0f).withHeight (22.0f),
                     juce::Justification::centred,
                     accent.main.withAlpha (0.75f));

    drawTrackedText (g,
                     label.name,
                     fonts.bold (label.name.length() > 4 ? 27.0f : 33.0f),
                     0.02f,
                     body.withTrimmedTop (50.0f).withHeight (46.0f),
                     juce::Justification::centred,
                     palette::textNormal);

    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.fillRoundedRectangle ({ body.getX() + 22.0f, body.getBottom() - 26.0f, body.getWidth() - 44.0f, 3.0f }, 1.5f);
}

void paintLit (juce::Graphics& g,
               const ArtworkFonts& fonts,
               const Accent& accent,
               const PadLabel& label,
               juce::Rectangle<float> body)
{
    // Pressed in by a pixel, with light spilling out around it.
    body = body.translated (0.0f, 1.0f);
    auto shape = roundedRectPath (body, corner);
    drawGlow (g, shape, accent.main.withAlpha (0.85f), 11);
    drawGlow (g, shape, accent.hot.withAlpha (0.5f), 4);

    // The final true makes the gradient radial, so the second point sets its radius. With the
    // shifted body at y 10, the centre is (82, 71.3) and the point (3, 162), about 120 px away;
    // main falls at about 66 px. The body's bottom corners are about 112 px out, just short of
    // full deep.
    juce::ColourGradient light (accent.hot,
                                body.getCentreX(),
                                body.getY() + body.getHeight() * 0.42f,
                                accent.deep,
                                body.getX() - 6.0f,
                                body.getBottom() + 6.0f,
                                true);
    light.addColour (0.55, accent.main);
    g.setGradientFill (light);
    g.fillRoundedRectangle (body, corner);

    drawTopHighlight (g, body, corner, juce::Colours::white.withAlpha (0.7f), 2.0f);
    g.setColour (accent.deep.darker (0.4f));
    g.drawRoundedRectangle (body, corner, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.95f));
    g.fillRoundedRectangle (indicatorBounds (body), 2.5f);

    drawTrackedText (g,
                     label.number,
                     fonts.bold (17.0f),
                     0.08f,
                     body.withTrimmedTop (24.0f).withHeight (22.0f),
                     juce::Justification::centred,
                     accent.ink.withAlpha (0.7f));

    drawTrackedText (g,
                     label.name,
                     fonts.bold (label.name.length() > 4 ? 27.0f : 33.0f),
                     0.02f,
                     body.withTrimmedTop (50.0f).withHeight (46.0f),
                     juce::Justification::centred,
                     accent.ink);

    g.setColour (accent.ink.withAlpha (0.18f));
    g.fillRoundedRectangle ({ body.getX() + 22.0f, body.getBottom() - 26.0f, body.getWidth() - 44.0f, 3.0f }, 1.5f);
}
} // namespace

juce::Rectangle<float> padBodyBounds (juce::Rectangle<float> padBounds) { return padBounds.reduced (padMargin); }

juce::Image makePadImage (const ArtworkFonts& fonts, PadKind kind, const PadLabel& label)
{
    const auto accent = accentFor (kind);
    // Measured from the corner of one state, not of the whole image, so the same rectangle serves
    // both calls.
    const auto body = padBodyBounds ({ 0.0f, 0.0f, (float) padSize, (float) padSize });

    return makeTwoStateImage (padSize, padSize, [&] (juce::Graphics& g, bool lit) {
        if (lit)
            paintLit (g, fonts, accent, label, body);
        else
            paintUnlit (g, fonts, accent, label, body);
    });
}
} // namespace artwork
