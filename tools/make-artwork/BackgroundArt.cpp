/*
 * Paints the static board picture in layers, from the base gradient up to the small print.
 * Positions of wells and link areas come from the shared layout, while the title, panel and
 * captions use fixed board pixels, so a change of layout means checking those numbers too. The
 * painters share nothing but the graphics context; each sets its own colour or gradient before
 * drawing, and their order decides what covers what.
 */
#include "BackgroundArt.h"

#include "BoardLayout.h"
#include "DrawingHelpers.h"
#include "PadArt.h"
#include "Palette.h"
#include "VoiceButtonArt.h"

#include <cmath>

namespace artwork
{
namespace
{
// Spans x 100 to 1100 and y 262 to 1006, which ends just above the link areas at y 1015. The
// divider at x 897 runs left of the reaction column, which starts at 914.
const juce::Rectangle<float> panel { 100.0f, 262.0f, 1000.0f, 744.0f };
constexpr float panelCorner = 22.0f;
constexpr float dividerX = 897.0f;

// The radial light is centred at y 40 and fades to nothing at y 330, a radius of 290. Filling only
// the top 340 pixels therefore leaves no visible edge.
void paintBase (juce::Graphics& g)
{
    g.setGradientFill (
        juce::ColourGradient::vertical (palette::boardTop, 0.0f, palette::boardBottom, (float) layout::boardHeight));
    g.fillAll();

    // Warm light falling on the title from above.
    juce::ColourGradient light (
        palette::amber.withAlpha (0.10f), 600.0f, 40.0f, palette::amber.withAlpha (0.0f), 600.0f, 330.0f, true);
    g.setGradientFill (light);
    g.fillRect (0, 0, layout::boardWidth, 340);
}

// A static waveform drawn as bars, the picture of a short sung phrase.
void paintWaveform (juce::Graphics& g, juce::Rectangle<float> area)
{
    constexpr float barStep = 5.0f;
    // An 880 pixel wide area gives 176 bars. There must be at least two, because t divides by bars
    // - 1.
    const int bars = (int) (area.getWidth() / barStep);

    for (int i = 0; i < bars; ++i)
    {
        const float t = (float) i / (float) (bars - 1);
        // An arch over the whole width, zero at the start and one in the middle; the power of 0.7
        // makes its shoulders fuller.
        const float phrase = std::pow (std::sin (juce::MathConstants<float>::pi * t), 0.7f);
        // Stays between 0.55 and 1, and grain between 0.5 and 1. With phrase at most 1 as well, no
        // bar grows taller than the area. Fixed sines instead of random numbers give the same
        // picture on every run.
        const float syllables = 0.55f + 0.45f * std::abs (std::sin (t * 23.0f) * std::cos (t * 7.0f + 0.6f));
        const float grain = 0.75f + 0.25f * std::sin ((float) i * 1.7f) * std::sin ((float) i * 0.31f);
        // The minimum keeps a thin line visible where the arch falls to zero.
        const float h = juce::jmax (1.5f, area.getHeight() * phrase * syllables * grain);

        const float x = area.getX() + (float) i * barStep;
        // Despite its name this is 0 in the middle and 1 at both ends, so opacity runs from 0.38
        // behind the title to 0.50 at the edges.
        const float centre = std::abs (t - 0.5f) * 2.0f;
        g.setColour (palette::amber.withAlpha (0.38f + 0.12f * centre));
        // Each bar is 3 pixels wide, leaving a gap of 2 in every step of 5.
        g.fillRoundedRectangle (x, area.getCentreY() - h * 0.5f, barStep - 2.0f, h, 1.0f);
    }
}

void paintTitle (juce::Graphics& g, const ArtworkFonts& fonts)
{
    drawTrackedText (g,
                     "OSTRELAN",
                     fonts.bold (15.0f),
                     0.45f,
                     { 0.0f, 28.0f, 1200.0f, 20.0f },
                     juce::Justification::centred,
                     palette::textDim);

    // Comes before the title so that the halo darkens the bars behind the letters.
    paintWaveform (g, { 160.0f, 70.0f, 880.0f, 104.0f });

    // Title with a soft dark halo so it stays legible over the waveform.
    const juce::Rectangle<float> titleArea { 0.0f, 62.0f, 1200.0f, 120.0f };
    juce::GlyphArrangement glyphs;
    auto titleFont = fonts.bold (104.0f).withExtraKerningFactor (0.14f);
    // The vertical argument is the text's baseline, here y 62 + 96 = 158, not the top of the
    // letters.
    glyphs.addJustifiedText (titleFont,
                             "VARNHOLD",
                             titleArea.getX(),
                             titleArea.getY() + 96.0f,
                             titleArea.getWidth(),
                             juce::Justification::horizontallyCentred);
    // The letters are turned into an outline because the glow needs a path; filling that same path
    // keeps halo and letters aligned.
    juce::Path titlePath;
    glyphs.createPath (titlePath);
    drawGlow (g, titlePath, juce::Colours::black.withAlpha (0.9f), 14);
    g.setGradientFill (juce::ColourGradient::vertical (
        palette::textBright, titleArea.getY() + 20.0f, juce::Colour (0xffb9bec8), titleArea.getY() + 100.0f));
    g.fillPath (titlePath);

    drawTrackedText (g,
                     "VOCAL  ONE-SHOT  PADS",
                     fonts.regular (19.0f),
                     0.42f,
                     { 0.0f, 190.0f, 1200.0f, 26.0f },
                     juce::Justification::centred,
                     palette::textNormal.withAlpha (0.8f));
}

void paintPanel (juce::Graphics& g)
{
    // The shadow goes first, shifted 6 pixels down, and the fill then covers its inner part. The
    // highlight and the edge line must follow the fill or they would be hidden.
    auto shape = roundedRectPath (panel, panelCorner);
    drawGlow (g, shape, juce::Colours::black.withAlpha (0.8f), 18, { 0, 6 });
    fillRoundedGradient (g, panel, panelCorner, palette::panelTop, palette::panelBottom);
    drawTopHighlight (g, panel, panelCorner, juce::Colours::white.withAlpha (0.10f), 1.5f);
    g.setColour (palette::panelEdge.withAlpha (0.7f));
    g.drawRoundedRectangle (panel, panelCorner, 1.0f);

    // Divider between the instruments and the reactions.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // A dark line and a faint light one lie side by side, meeting at dividerX, and read as an
    // engraved groove. Both stop 24 pixels short of the panel's top and bottom.
    g.fillRect (dividerX - 1.0f, panel.getY() + 24.0f, 1.0f, panel.getHeight() - 48.0f);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.fillRect (dividerX, panel.getY() + 24.0f, 1.0f, panel.getHeight() - 48.0f);
}

// A recessed socket that a control sits in.
void paintWell (juce::Graphics& g, juce::Rectangle<float> body, float corner)
{
    // The well shows as a 3 pixel rim around the control. Its corner radius grows by the same 3 so
    // both curves share a centre.
    auto well = body.expanded (3.0f);
    g.setColour (palette::socket);
    g.fillRoundedRectangle (well, corner + 3.0f);
    // The outline is invisible at the top and faintly white at the bottom, as if light caught the
    // lower lip, which makes the well look sunken.
    g.setGradientFill (juce::ColourGradient::vertical (
        juce::Colours::black.withAlpha (0.0f), well.getY(), juce::Colours::white.withAlpha (0.07f), well.getBottom()));
    g.drawRoundedRectangle (well, corner + 3.0f, 1.0f);
}

void paintWells (juce::Graphics& g)
{
    for (auto origin : layout::voiceButtons)
    {
        // Uses the height of one state, not of the stacked two-state image. The body bounds come
        // from the button's own code, so the well follows the shape drawn there.
        auto bounds = juce::Rectangle<int> (origin.x, origin.y, voiceButtonWidth, voiceButtonHeight).toFloat();
        paintWell (g, voiceButtonBodyBounds (bounds), 12.0f);
    }

    for (int pad = 0; pad < 20; ++pad)
    {
        auto origin = layout::padOrigin (pad);
        auto bounds = juce::Rectangle<int> (origin.x, origin.y, padSize, padSize).toFloat();
        paintWell (g, padBodyBounds (bounds), 16.0f);
    }
}

void paintSectionLabels (juce::Graphics& g, const ArtworkFonts& fonts)
{
    // The reaction column has no voice button above it; its name goes there.
    const juce::Rectangle<float> slot { (float) layout::reactionColumn, 282.0f, (float) padSize, 66.0f };
    // The slot runs from y 282 to 348. Trimming 20 from the bottom centres the word at y 305, and
    // the short bar below it covers y 326 to 329.
    drawTrackedText (
        g, "REACTIONS", fonts.bold (18.0f), 0.22f, slot.withTrimmedBottom (20.0f), juce::Justification::centred, palette::coral);
    g.setColour (palette::coral.withAlpha (0.45f));
    g.fillRoundedRectangle (slot.getCentreX() - 30.0f, slot.getBottom() - 22.0f, 60.0f, 3.0f, 1.5f);

    drawTrackedText (g,
                     "SELECT VOICE",
                     fonts.bold (13.0f),
                     0.4f,
                     { 126.0f, 236.0f, 300.0f, 20.0f },
                     juce::Justification::centredLeft,
                     palette::textFaint);
}

// Collects the circle, a narrower ellipse as meridian and three straight parallels in one path, so
// a single stroke draws them all. The outer parallels sit half a radius from the centre, where a
// circle's half-width is about 0.866 of the radius; 0.86 ends them on the rim.
void paintGlobe (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    juce::Path globe;
    globe.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
    globe.addEllipse (centre.x - radius * 0.45f, centre.y - radius, radius * 0.9f, radius * 2.0f);
    globe.startNewSubPath (centre.x - radius, centre.y);
    globe.lineTo (centre.x + radius, centre.y);
    globe.startNewSubPath (centre.x - radius * 0.86f, centre.y - radius * 0.5f);
    globe.lineTo (centre.x + radius * 0.86f, centre.y - radius * 0.5f);
    globe.startNewSubPath (centre.x - radius * 0.86f, centre.y + radius * 0.5f);
    globe.lineTo (centre.x + radius * 0.86f, centre.y + radius * 0.5f);
    g.setColour (colour);
    g.strokePath (globe, juce::PathStrokeType (1.4f));
}

void paintLinkAreas (juce::Graphics& g, const ArtworkFonts& fonts)
{
    for (const auto& link : layout::linkAreas)
    {
        // All offsets below count from this reduced area. With link bounds starting at y 1015 it
        // begins at 1017, so the globe is centred at 1043, the title starts at 1061 and the last
        // line at 1085.
        auto area = link.bounds.toFloat().reduced (2.0f);
        fillRoundedGradient (g, area, 12.0f, juce::Colour (0xff1a1c22), juce::Colour (0xff131418));
        drawTopHighlight (g, area, 12.0f, juce::Colours::white.withAlpha (0.10f), 1.0f);
        g.setColour (palette::panelEdge);
        g.drawRoundedRectangle (area, 12.0f, 1.0f);

        paintGlobe (g, { area.getCentreX(), area.getY() + 26.0f }, 12.0f, palette::amber.withAlpha (0.8f));
        drawTrackedText (g,
                         link.title,
                         fonts.bold (16.0f),
                         0.04f,
                         { area.getX(), area.getY() + 44.0f, area.getWidth(), 22.0f },
                         juce::Justification::centred,
                         palette::textNormal);
        drawTrackedText (g,
                         "WEBSITE",
                         fonts.regular (11.0f),
                         0.35f,
                         { area.getX(), area.getY() + 68.0f, area.getWidth(), 16.0f },
                         juce::Justification::centred,
                         palette::textDim);
    }
}
} // namespace

namespace
{
// Which MIDI notes play what, left and right of the links.
void paintMidiNotes (juce::Graphics& g, const ArtworkFonts& fonts)
{
    // Built with fromUTF8 because juce::String's plain char constructor expects ASCII only.
    const auto dash = juce::String::fromUTF8 ("\xe2\x80\x93");
    struct Line
    {
        const char* what;
        juce::String notes;
    };

    // The area is passed by value, so each removeFromTop takes a strip off a local copy and the
    // next row lands below it. A heading of 20 and two rows of 22 use 64 of the 70 pixels; a third
    // row would not fit.
    auto paintBlock = [&] (juce::Rectangle<float> area,
                           const char* heading,
                           std::initializer_list<Line> lines,
                           juce::Justification justification) {
        drawTrackedText (g, heading, fonts.bold (11.0f), 0.35f, area.removeFromTop (20.0f), justification, palette::textFaint);

        for (const auto& line : lines)
        {
            auto row = area.removeFromTop (22.0f);
            drawTrackedText (g,
                             juce::String (line.what) + "  " + line.notes,
                             fonts.regular (14.0f),
                             0.06f,
                             row,
                             justification,
                             palette::textDim);
        }
    };

    // The ranges are plain text, not derived from the layout: 36 to 51 covers sixteen notes for
    // the instrument pads and 52 to 55 four for the reactions. They need editing by hand if the
    // mapping changes.
    paintBlock ({ 122.0f, 1034.0f, 190.0f, 70.0f },
                "MIDI NOTES",
                { { "Instruments", "36" + dash + "51" }, { "Reactions", "52" + dash + "55" } },
                juce::Justification::centredLeft);
    paintBlock ({ 886.0f, 1034.0f, 192.0f, 70.0f },
                "VOICE KEYSWITCHES",
                { { "Notes", "12 / 13 / 14" } },
                juce::Justification::centredRight);
}
} // namespace

// The base must come first, since it fills the whole canvas, and the panel must precede the wells
// and the reaction heading that lie on it.
juce::Image makeBackgroundImage (const ArtworkFonts& fonts)
{
    auto image = makeCanvas (layout::boardWidth, layout::boardHeight, false);
    juce::Graphics g (image);

    paintBase (g);
    paintTitle (g, fonts);
    paintPanel (g);
    paintWells (g);
    paintSectionLabels (g, fonts);
    paintLinkAreas (g, fonts);
    paintMidiNotes (g, fonts);
    return image;
}
} // namespace artwork
