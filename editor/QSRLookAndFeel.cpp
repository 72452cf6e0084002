/*
 * Renders sliders from images: linear ones as a track revealed up to a thumb, rotary ones as one
 * frame of a film strip, and value bubbles as plain rectangles. Both linear methods send the
 * slider position through `mapPosition` with the same half-thumb margin, so a horizontal fill ends
 * under the thumb's centre. Rotary drawing picks its frame with `getFrameIndex` and falls back to
 * the V2 look while `numFrames` is 0 or less. Because `setFilmStrip` resets the frame count, the
 * strip's geometry has to be set after that call.
 */
#include "editor/QSRLookAndFeel.h"

#include "editor/QSRSlider.h"

#include <cmath>

namespace juce
{
namespace
{
/** Truncates toward zero, kept far inside the int range so that no
    conversion can overflow. */
int truncateToPixel (double value)
{
    constexpr double limit = 1.0e9;
    return (int) juce::jlimit (-limit, limit, value);
}

// Null for a plain juce::Slider; the callers then keep the image's own thumb size or their
// default.
const QSRSlider* asQSRSlider (const juce::Slider& slider) { return dynamic_cast<const QSRSlider*> (&slider); }
} // namespace

//==============================================================================
void QSRLookAndFeel::drawBubble (juce::Graphics& g,
                                 juce::BubbleComponent&,
                                 const juce::Point<float>&,
                                 const juce::Rectangle<float>& body)
{
    // The bubble has no arrow: the tip is not drawn.
    g.setColour (bubbleFillColour);
    // This replaces the alpha of the colour just set, so it must follow `setColour`, and any alpha
    // in `bubbleFillColour` has no effect.
    g.setOpacity (bubbleFillOpacity);

    const auto fill = body.reduced (0.1f);
    if (bubbleCornerRadius > 0)
        g.fillRoundedRectangle (fill, (float) bubbleCornerRadius);
    else
        g.fillRect (fill);

    g.setColour (bubbleOutlineColour);
    if (bubbleCornerRadius > 0)
        g.drawRoundedRectangle (body, (float) bubbleCornerRadius, bubbleOutlineThickness);
    else
        g.drawRect (body, bubbleOutlineThickness);
}

//==============================================================================
std::optional<double> QSRLookAndFeel::mapPosition (double position, double origin, double extent, double first, double last)
{
    // Linear interpolation: position 25 in [0, 100) mapped onto [10, 90] gives 25 * 80 / 100 + 10
    // = 30. The span test comes first because it also prevents a division by zero.
    const auto span = extent - origin;
    if (span <= 0.0)
        return first;

    const auto mapped = (position - origin) * (last - first) / span + first;
    if (! std::isfinite (mapped))
        return std::nullopt;

    return mapped;
}

void QSRLookAndFeel::drawLinearSliderBackground (juce::Graphics& g,
                                                 int x,
                                                 int,
                                                 int width,
                                                 int height,
                                                 float sliderPos,
                                                 float,
                                                 float,
                                                 juce::Slider::SliderStyle,
                                                 juce::Slider& slider)
{
    if (! trackImage.isValid() || width <= 0 || height <= 0)
        return;

    auto thumbW = thumbImage.isValid() ? thumbImage.getWidth() : 0;
    // A `thumbWidth` of -1 means the image's own width.
    if (const auto* qsrSlider = asQSRSlider (slider); qsrSlider != nullptr && qsrSlider->thumbWidth != -1)
        thumbW = qsrSlider->thumbWidth;
    const auto half = thumbW / 2;

    // The end is measured from 0, not from x: the track is drawn from the
    // component's left edge, whatever x is.
    const auto mapped = mapPosition (sliderPos, x, width, x + half + trackInset, width - half - trackInset);
    if (! mapped.has_value())
        return;

    const auto filled = truncateToPixel (*mapped);
    if (filled <= 0)
        return;

    // The track is stretched to the full size first and then cut at `filled`, so its picture is
    // uncovered as the value grows instead of being squeezed. With x 0, width 200, a 20-pixel
    // thumb and no inset, position 0 uncovers 10 pixels.
    const auto track = trackImage.rescaled (width, height, juce::Graphics::mediumResamplingQuality);
    g.drawImage (track, 0, 0, filled, track.getHeight(), 0, 0, filled, track.getHeight());
}

void QSRLookAndFeel::drawLinearSliderThumb (juce::Graphics& g,
                                            int x,
                                            int y,
                                            int width,
                                            int height,
                                            float sliderPos,
                                            float,
                                            float,
                                            juce::Slider::SliderStyle style,
                                            juce::Slider& slider)
{
    if (! thumbImage.isValid())
        return;

    auto thumbW = thumbImage.getWidth();
    auto thumbH = thumbImage.getHeight();
    if (const auto* qsrSlider = asQSRSlider (slider))
    {
        if (qsrSlider->thumbWidth != -1)
            thumbW = qsrSlider->thumbWidth;
        if (qsrSlider->thumbHeight != -1)
            thumbH = qsrSlider->thumbHeight;
    }

    const auto drawScaledAt = [&] (int left, int top) {
        // A size of 0 or less, which a QSRSlider can ask for, draws no thumb.
        if (thumbW > 0 && thumbH > 0)
            g.drawImage (thumbImage, left, top, thumbW, thumbH, 0, 0, thumbImage.getWidth(), thumbImage.getHeight());
    };

    if (style == juce::Slider::LinearHorizontal)
    {
        const auto half = thumbW / 2;
        // The mapping yields the thumb's centre, and `half` is taken off to get its left edge:
        // position 50 in width 200 with a 20-pixel thumb and no inset gives centre 55 and left
        // edge 45.
        if (const auto p = mapPosition (sliderPos, x, width, x + half + trackInset, width - half - trackInset))
            drawScaledAt (truncateToPixel (*p) - half, y + thumbOffset);
    }
    else if (style == juce::Slider::LinearVertical)
    {
        const auto half = thumbH / 2;
        if (const auto p = mapPosition (sliderPos, y, height, y + half + trackInset, height - half - trackInset))
            drawScaledAt (x + thumbOffset, truncateToPixel (*p) - half);
    }
    else
    {
        // The remaining styles move the thumb vertically at the image's natural size; the slider's
        // own thumb size, `trackInset` and `thumbOffset` play no part.
        const auto half = thumbImage.getHeight() / 2;
        if (const auto p = mapPosition (sliderPos, y, height, y + half, height - half))
            g.drawImageAt (thumbImage, x, truncateToPixel (*p - half));
    }
}

//==============================================================================
int QSRLookAndFeel::getFrameIndex (float position) const
{
    auto p = reverseFrames ? 1.0f - position : position;
    // Tested after the reversal, so a NaN position gives frame 0 before any offset, in either
    // direction.
    if (! std::isfinite (p))
        p = 0.0f;

    const auto f = (float) (numFrames - 1) * p;
    // Snapping rounds down up to the middle of the range and up beyond it. With 5 frames, 0.4
    // gives 1.6 and frame 1, while 0.6 gives 2.4 and frame 3; without snapping 0.6 gives frame 2.
    auto index = snapToNearestFrame ? truncateToPixel (p > 0.5f ? std::ceil (f) : std::floor (f)) : truncateToPixel (f);

    if (frameOffset != 0)
    {
        // The offset can push the index past either end of the strip: with 10 frames, 8 + 3 is
        // held at 9 and 1 - 3 at 0.
        index = juce::jmin (index + frameOffset, numFrames - 1);
        if (index < 0)
            index = 0;
    }

    return index;
}

void QSRLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                       int x,
                                       int y,
                                       int width,
                                       int height,
                                       float sliderPosProportional,
                                       float rotaryStartAngle,
                                       float rotaryEndAngle,
                                       juce::Slider& slider)
{
    if (numFrames <= 0)
    {
        juce::LookAndFeel_V2::drawRotarySlider (
            g, x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    const auto index = getFrameIndex (sliderPosProportional);
    const auto& strip = slider.isMouseOverOrDragging (false) ? hoverFilmStrip : filmStrip;
    // Frames lie side by side or stacked: index 3 with a frame height of 64 starts at y 192 in a
    // stacked strip.
    const auto source = horizontalFilmStrip ? juce::Rectangle<int> (index * frameWidth, 0, frameWidth, frameHeight)
                                            : juce::Rectangle<int> (0, index * frameHeight, frameWidth, frameHeight);
    auto frame = strip.getClippedImage (source);

    if (const auto* qsrSlider = asQSRSlider (slider); qsrSlider != nullptr && qsrSlider->drawGreyscale && frame.isValid())
    {
        // The clipped image shares its pixels with the strip, so desaturating it without a copy
        // would turn the strip itself grey.
        frame = frame.createCopy();
        frame.desaturate();
    }

    g.drawImage (frame, juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height), framePlacement);
}

// A radius of 0 keeps the layout from indenting linear sliders; the drawing methods reserve the
// half thumb themselves.
int QSRLookAndFeel::getSliderThumbRadius (juce::Slider&) { return 0; }

juce::Font QSRLookAndFeel::getSliderPopupFont (juce::Slider&) { return juce::Font (sliderPopupFontHeight); }

int QSRLookAndFeel::getSliderPopupPlacement (juce::Slider& slider)
{
    if (const auto* qsrSlider = asQSRSlider (slider))
        return qsrSlider->popupPlacement;

    return juce::BubbleComponent::above;
}

juce::Slider::SliderLayout QSRLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return juce::LookAndFeel_V2::getSliderLayout (slider);
}

void QSRLookAndFeel::setFilmStrip (const juce::Image& normal, const juce::Image& hover)
{
    // An invalid image leaves the previous strip and its frame settings in force.
    if (! normal.isValid())
        return;

    filmStrip = normal;
    hoverFilmStrip = hover.isValid() ? hover : normal;
    // Rotary sliders use the V2 look until the caller sets a new count. `frameHeight` keeps its
    // old value, and the full image width taken below fits only stacked frames.
    numFrames = 0;
    horizontalFilmStrip = false;
    frameWidth = normal.getWidth();
}
} // namespace juce
