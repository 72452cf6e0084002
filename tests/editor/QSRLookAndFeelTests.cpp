// The image-drawing slider look-and-feel: film-strip frames, track and thumb
// mapping (with degenerate spans and positions), bubbles and slider queries.
#include "editor/QSRLookAndFeel.h"
#include "editor/QSRSlider.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Strips, canvases and drawing areas share this size, so a frame is drawn at its own scale and its
// colour arrives unblended.
constexpr int frameSize = 4;

/** The colour that marks frame `index` of a test strip. */
juce::Colour frameColour (int index) { return juce::Colour ((juce::uint8) (10 + 20 * index), 40, 200); }

/** `count` frames of `frameSize` pixels, each filled with its own colour,
    one below the other or side by side. */
juce::Image filmStripOf (int count, bool horizontal)
{
    // The final true clears the image to transparent, so an area that was never filled can't pass
    // for a frame.
    juce::Image strip (
        juce::Image::ARGB, horizontal ? frameSize * count : frameSize, horizontal ? frameSize : frameSize * count, true);
    juce::Graphics g (strip);
    for (int i = 0; i < count; ++i)
    {
        g.setColour (frameColour (i));
        g.fillRect (horizontal ? juce::Rectangle<int> (i * frameSize, 0, frameSize, frameSize)
                               : juce::Rectangle<int> (0, i * frameSize, frameSize, frameSize));
    }
    return strip;
}

juce::Image solid (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

/** The frame whose colour fills the centre of `image`, or -1. */
int frameShownIn (const juce::Image& image)
{
    // The centre pixel is (2, 2) for a frame of 4, away from the edges. An untouched canvas is
    // transparent there and matches no frame colour, which gives -1.
    const auto pixel = image.getPixelAt (frameSize / 2, frameSize / 2);
    // The red values stay distinct over this whole range. They run 10, 30 and so on up to 250 for
    // index 12, then wrap: index 13 gives 270 - 256 = 14, which no lower index has.
    for (int i = 0; i < 20; ++i)
        if (pixel == frameColour (i))
            return i;
    return -1;
}

/** The smallest rectangle holding every pixel that is not transparent. */
juce::Rectangle<int> paintedAreaOf (const juce::Image& image)
{
    // Stays empty when nothing was painted, so callers can read a width of 0 as "nothing drawn".
    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
    return area;
}

/** The smallest rectangle holding every pixel of `colour`. */
juce::Rectangle<int> areaOf (const juce::Image& image, juce::Colour colour)
{
    // Only exact matches count. A pixel blended at an edge is left out, so the expected rectangles
    // must lie on whole pixels.
    juce::Rectangle<int> area;
    bool found = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                area = found ? area.getUnion (pixel) : pixel;
                found = true;
            }
    return area;
}

//==============================================================================
struct FrameCase
{
    // Also serves as the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in its table.
    const char* name;
    bool horizontal, reverse, snap;
    // Added to the frame number that the position gives, before the result is limited to the
    // strip.
    int offset;
    // The slider's proportional position, normally 0 to 1.
    float position;
    int expectedFrame;
};

// GoogleTest finds this overload by its name and uses it to show the parameter. Without it a
// failure would print the raw bytes of the struct.
void PrintTo (const FrameCase& c, std::ostream* os) { *os << c.name; }

class FilmStripFrames : public ::testing::TestWithParam<FrameCase>
{};

TEST_P (FilmStripFrames, AreChosenFromThePosition)
{
    const auto& c = GetParam();
    juce::QSRLookAndFeel lookAndFeel;
    // Both strips are the same image, so the result doesn't depend on which of the two the drawing
    // picks.
    lookAndFeel.filmStrip = lookAndFeel.hoverFilmStrip = filmStripOf (10, c.horizontal);
    // The count is set by hand, since it can't be told from the strip alone how many frames it
    // should be read as.
    lookAndFeel.numFrames = 10;
    lookAndFeel.frameWidth = lookAndFeel.frameHeight = frameSize;
    lookAndFeel.horizontalFilmStrip = c.horizontal;
    lookAndFeel.reverseFrames = c.reverse;
    lookAndFeel.snapToNearestFrame = c.snap;
    lookAndFeel.frameOffset = c.offset;

    juce::Slider slider;
    juce::Image canvas (juce::Image::ARGB, frameSize, frameSize, true);
    {
        // The inner scope ends the graphics context before the canvas is read.
        juce::Graphics g (canvas);
        lookAndFeel.drawRotarySlider (g, 0, 0, frameSize, frameSize, c.position, 0.0f, 5.0f, slider);
    }

    EXPECT_EQ (frameShownIn (canvas), c.expectedFrame);
}

// Converting a float that is not finite to int is undefined in C++, so these values check that the
// drawing code deals with them first. The track and thumb tables below use them too.
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P (QSRLookAndFeel,
                          FilmStripFrames,
                          ::testing::Values (FrameCase { "truncated_0_99_is_8", false, false, false, 0, 0.99f, 8 },
                                             FrameCase { "snapped_0_99_is_9", false, false, true, 0, 0.99f, 9 },
                                             FrameCase { "snapped_half_goes_down", false, false, true, 0, 0.5f, 4 },
                                             FrameCase { "snapped_above_half_goes_up", false, false, true, 0, 0.51f, 5 },
                                             FrameCase { "reversed", false, true, false, 0, 0.99f, 0 },
                                             FrameCase { "offset_below_zero_is_the_first", false, false, false, -3, 0.15f, 0 },
                                             FrameCase { "offset_past_the_end_is_the_last", false, false, false, 5, 0.9f, 9 },
                                             FrameCase { "side_by_side_strip", true, false, false, 0, 0.5f, 4 },
                                             FrameCase { "not_a_number_is_the_first", false, false, false, 0, notANumber, 0 },
                                             FrameCase { "infinity_is_the_first", false, false, false, 0, infinity, 0 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (QSRLookAndFeel, GreyscaleSlidersGetADesaturatedFrame)
{
    juce::QSRLookAndFeel lookAndFeel;
    // Both frames have the same colour, so only the colour treatment can change the result, not
    // the choice of frame.
    lookAndFeel.filmStrip = lookAndFeel.hoverFilmStrip = solid (frameSize, frameSize * 2, juce::Colour (200, 50, 20));
    lookAndFeel.numFrames = 2;
    lookAndFeel.frameWidth = lookAndFeel.frameHeight = frameSize;

    const auto centreAfterDrawing = [&] (juce::Slider& slider) {
        juce::Image canvas (juce::Image::ARGB, frameSize, frameSize, true);
        juce::Graphics g (canvas);
        lookAndFeel.drawRotarySlider (g, 0, 0, frameSize, frameSize, 0.0f, 0.0f, 5.0f, slider);
        return canvas.getPixelAt (1, 1);
    };

    juce::QSRSlider grey;
    grey.drawGreyscale = true;
    // The grey is the mean of the three channels: (200 + 50 + 20) / 3 = 90.
    EXPECT_EQ (centreAfterDrawing (grey), juce::Colour (90, 90, 90));

    // The flag keeps its initial value here, and the same strip must come out unchanged. This also
    // shows that drawing the grey slider didn't alter the shared image.
    juce::QSRSlider coloured;
    EXPECT_EQ (centreAfterDrawing (coloured), juce::Colour (200, 50, 20));
}

TEST (QSRLookAndFeel, WithoutFramesTheStripIsNotDrawn)
{
    juce::QSRLookAndFeel lookAndFeel;
    // The hover strip is left invalid on purpose, so the main strip has to stand in for it.
    lookAndFeel.setFilmStrip (filmStripOf (10, false), {});
    // Comparing two juce::Image objects compares the pixel data they share, not the pixels, so
    // this asks for the very same image and not an equal copy.
    EXPECT_EQ (lookAndFeel.hoverFilmStrip, lookAndFeel.filmStrip);
    EXPECT_EQ (lookAndFeel.frameWidth, frameSize);
    // setFilmStrip takes the frame size from the strip but leaves the count at 0. A caller must
    // set numFrames itself before anything is drawn.
    EXPECT_EQ (lookAndFeel.numFrames, 0);

    juce::Slider slider;
    juce::Image canvas (juce::Image::ARGB, frameSize, frameSize, true);
    {
        juce::Graphics g (canvas);
        lookAndFeel.drawRotarySlider (g, 0, 0, frameSize, frameSize, 0.5f, 0.0f, 5.0f, slider);
    }
    EXPECT_EQ (frameShownIn (canvas), -1);

    // An invalid strip installs nothing.
    juce::QSRLookAndFeel empty;
    // The main strip decides: a valid hover strip on its own is not installed either.
    empty.setFilmStrip ({}, filmStripOf (2, false));
    EXPECT_FALSE (empty.filmStrip.isValid());
    EXPECT_FALSE (empty.hoverFilmStrip.isValid());
}

//==============================================================================
const juce::Colour trackColour (0xffff0000);
// Opaque and unlike the track, so areaOf can find the thumb by its exact colour.
const juce::Colour thumbColour (0xff0000ff);

struct TrackCase
{
    const char* name;
    // The slider's area, which may start right of 0 or be narrower than the canvas. In the
    // mapping, width acts as the right-hand end and not as a distance from x.
    int x, width, inset;
    int thumbImageWidth;  // 0: no thumb image
    int sliderThumbWidth; // -1: the image's
    // In pixels along the slider, as JUCE passes it, and not a proportion.
    float position;
    int expectedFilled; // columns of track drawn from the left edge
};

void PrintTo (const TrackCase& c, std::ostream* os) { *os << c.name; }

class TrackFill : public ::testing::TestWithParam<TrackCase>
{};

TEST_P (TrackFill, RunsFromTheLeftEdgeToTheMappedThumb)
{
    const auto& c = GetParam();
    juce::QSRLookAndFeel lookAndFeel;
    // As large as the canvas, so with a width of 100 the track is drawn unscaled and each filled
    // column can be counted.
    lookAndFeel.trackImage = solid (100, 10, trackColour);
    lookAndFeel.trackInset = c.inset;
    // With 0 the thumb image stays invalid, and the thumb then takes no room at either end of the
    // track.
    if (c.thumbImageWidth > 0)
        lookAndFeel.thumbImage = solid (c.thumbImageWidth, 4, thumbColour);

    juce::QSRSlider slider;
    // A width other than -1 replaces the image's width in the mapping, even when there is an
    // image.
    slider.thumbWidth = c.sliderThumbWidth;

    juce::Image canvas (juce::Image::ARGB, 100, 10, true);
    {
        juce::Graphics g (canvas);
        lookAndFeel.drawLinearSliderBackground (
            g, c.x, 0, c.width, 10, c.position, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
    }

    // A rescaled track may blend its last column, so any painted pixel counts.
    const auto filled = paintedAreaOf (canvas);
    // An empty area has width 0, so the cases that draw nothing pass through this same check.
    EXPECT_EQ (filled.getWidth(), c.expectedFilled);
    if (c.expectedFilled > 0)
        EXPECT_EQ (filled.getX(), 0);
}

// With h as half the thumb width, start is x + inset + h and end is width - inset - h. The fill
// ends at (position - x) x (end - start) / (width - x) + start, cut to whole pixels. For the 30
// pixel image h = 15, so position 100 gives 100 x 70 / 100 + 15 = 85. With the slider's own width
// of 20, h = 10 and position 0 gives 10. The fill never runs past the track's width, which is why
// the huge position ends at 100.
INSTANTIATE_TEST_SUITE_P (
    QSRLookAndFeel,
    TrackFill,
    ::testing::Values (TrackCase { "half_way", 0, 100, 0, 0, -1, 50.0f, 50 },
                       // (25 - 0) x (100 - 20 - 0) / (100 - 0) + 0 + 10 = 30
                       TrackCase { "inset_at_both_ends", 0, 100, 10, 0, -1, 25.0f, 30 },
                       TrackCase { "inset_at_the_start", 0, 100, 10, 0, -1, 0.0f, 10 },
                       // start 10, end 100: (55 - 10) x 90 / 90 + 10
                       TrackCase { "offset_x", 10, 100, 0, 0, -1, 55.0f, 55 },
                       TrackCase { "thumb_image_keeps_half_its_width", 0, 100, 0, 30, -1, 100.0f, 85 },
                       TrackCase { "slider_thumb_width_wins", 0, 100, 0, 30, 20, 0.0f, 10 },
                       TrackCase { "truncated_toward_zero", 0, 100, 0, 0, -1, 33.9f, 33 },
                       // A zero or negative span (x at or past the width) puts the thumb at the start.
                       TrackCase { "zero_span", 100, 100, 0, 0, -1, 100.0f, 100 },
                       TrackCase { "zero_span_inside_the_canvas", 60, 60, 0, 0, -1, 80.0f, 60 },
                       TrackCase { "negative_span", 70, 60, 0, 0, -1, 10.0f, 60 }, // the track is only 60 wide
                       TrackCase { "not_a_number_draws_nothing", 0, 100, 0, 0, -1, notANumber, 0 },
                       TrackCase { "infinity_draws_nothing", 0, 100, 0, 0, -1, infinity, 0 },
                       TrackCase { "huge_position_fills_all", 0, 100, 0, 0, -1, 1.0e30f, 100 }),
    [] (const auto& info) { return std::string (info.param.name); });

struct ThumbCase
{
    const char* name;
    juce::Slider::SliderStyle style;
    // Areas with x equal to width, or y beyond height, are deliberate: they make the span of the
    // mapping zero or negative.
    int x, y, width, height;
    // inset shortens the travel at both ends, while thumbOffset shifts the thumb across its axis:
    // down for a horizontal slider, right for a vertical one.
    int inset, thumbOffset;
    // -1 keeps the image's own size, and other values scale the image.
    int sliderThumbWidth, sliderThumbHeight;
    float position;
    juce::Rectangle<int> expected; // empty: nothing drawn
};

void PrintTo (const ThumbCase& c, std::ostream* os) { *os << c.name; }

class ThumbPlacement : public ::testing::TestWithParam<ThumbCase>
{};

TEST_P (ThumbPlacement, FollowsTheMappedPosition)
{
    const auto& c = GetParam();
    juce::QSRLookAndFeel lookAndFeel;
    // Width and height differ, so a mix-up of the two in the mapping or the scaling shows in the
    // result.
    lookAndFeel.thumbImage = solid (10, 6, thumbColour);
    lookAndFeel.trackInset = c.inset;
    lookAndFeel.thumbOffset = c.thumbOffset;

    juce::QSRSlider slider;
    slider.thumbWidth = c.sliderThumbWidth;
    slider.thumbHeight = c.sliderThumbHeight;

    // Larger than the slider areas in the table, so a thumb drawn a little outside its area is
    // found whole instead of being cut off.
    juce::Image canvas (juce::Image::ARGB, 120, 120, true);
    {
        juce::Graphics g (canvas);
        lookAndFeel.drawLinearSliderThumb (g, c.x, c.y, c.width, c.height, c.position, 0.0f, 0.0f, c.style, slider);
    }

    // For the cases that expect nothing, areaOf returns an empty rectangle, which equals the {} in
    // the table.
    EXPECT_EQ (areaOf (canvas, thumbColour), c.expected);
}

// The mapped position p is the thumb's centre along the axis, so its near edge is p - h.
// Horizontally 50 - 5 = 45, vertically 20 - 3 = 17. Without a positive span p is simply the start:
// for x = 50 that is 50 + 5 = 55, which puts the left edge back at 50. Styles other than the two
// linear ones use the raw position as the centre, 20 - 3 = 17, and ignore the slider's thumb size.
INSTANTIATE_TEST_SUITE_P (
    QSRLookAndFeel,
    ThumbPlacement,
    ::testing::Values (
        // Horizontal: h = 5, start 5, end 95, p = 50 x 90 / 100 + 5 = 50.
        ThumbCase { "horizontal", juce::Slider::LinearHorizontal, 0, 5, 100, 40, 0, 0, -1, -1, 50.0f, { 45, 5, 10, 6 } },
        ThumbCase { "horizontal_offset_moves_it_down",
                    juce::Slider::LinearHorizontal,
                    0,
                    5,
                    100,
                    40,
                    0,
                    3,
                    -1,
                    -1,
                    50.0f,
                    { 45, 8, 10, 6 } },
        // start 15, end 85: p = 20 x 70 / 100 + 15 = 29.
        ThumbCase { "horizontal_inset", juce::Slider::LinearHorizontal, 0, 5, 100, 40, 10, 0, -1, -1, 20.0f, { 24, 5, 10, 6 } },
        // The slider's size scales the image: h = 10, p = 50 x 80 / 100 + 10 = 50.
        ThumbCase { "horizontal_slider_size",
                    juce::Slider::LinearHorizontal,
                    0,
                    0,
                    100,
                    40,
                    0,
                    0,
                    20,
                    12,
                    50.0f,
                    { 40, 0, 20, 12 } },
        // Vertical: h = 3, start 3, end 37, p = 20 x 34 / 40 + 3 = 20.
        ThumbCase { "vertical", juce::Slider::LinearVertical, 5, 0, 30, 40, 0, 0, -1, -1, 20.0f, { 5, 17, 10, 6 } },
        ThumbCase { "vertical_offset_moves_it_right",
                    juce::Slider::LinearVertical,
                    5,
                    0,
                    30,
                    40,
                    0,
                    4,
                    -1,
                    -1,
                    20.0f,
                    { 9, 17, 10, 6 } },
        // Other styles: the image's own size, no inset, no offset.
        ThumbCase { "other_style", juce::Slider::TwoValueVertical, 5, 0, 30, 40, 10, 4, 20, 20, 20.0f, { 5, 17, 10, 6 } },
        ThumbCase { "horizontal_zero_span",
                    juce::Slider::LinearHorizontal,
                    50,
                    0,
                    50,
                    40,
                    0,
                    0,
                    -1,
                    -1,
                    70.0f,
                    { 50, 0, 10, 6 } },
        ThumbCase { "vertical_negative_span",
                    juce::Slider::LinearVertical,
                    0,
                    60,
                    30,
                    40,
                    0,
                    0,
                    -1,
                    -1,
                    70.0f,
                    { 0, 60, 10, 6 } },
        ThumbCase { "horizontal_not_a_number", juce::Slider::LinearHorizontal, 0, 0, 100, 40, 0, 0, -1, -1, notANumber, {} },
        ThumbCase { "vertical_infinity", juce::Slider::LinearVertical, 0, 0, 30, 40, 0, 0, -1, -1, infinity, {} },
        ThumbCase { "other_style_not_a_number", juce::Slider::Rotary, 0, 0, 30, 40, 0, 0, -1, -1, notANumber, {} }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (QSRLookAndFeel, NothingIsDrawnWithoutImages)
{
    // A new look-and-feel holds no images, and both drawing calls must cope with that. They share
    // one canvas, so a single check covers them.
    juce::QSRLookAndFeel lookAndFeel;
    juce::QSRSlider slider;
    juce::Image canvas (juce::Image::ARGB, 100, 40, true);
    {
        juce::Graphics g (canvas);
        lookAndFeel.drawLinearSliderBackground (g, 0, 0, 100, 40, 50.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
        lookAndFeel.drawLinearSliderThumb (g, 0, 0, 100, 40, 50.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
    }
    EXPECT_TRUE (paintedAreaOf (canvas).isEmpty());
}

//==============================================================================
TEST (QSRLookAndFeel, BubbleIsHalfTransparentBlackInAnOpaqueYellowFrame)
{
    // BubbleComponent is abstract, so both functions need a body. The zero size doesn't matter,
    // because the body rectangle is handed to drawBubble directly.
    struct Bubble : juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = h = 0; }
        void paintContent (juce::Graphics&, int, int) override {}
    } bubble;

    juce::QSRLookAndFeel lookAndFeel;
    const auto draw = [&] (int cornerRadius) {
        lookAndFeel.bubbleCornerRadius = cornerRadius;
        juce::Image canvas (juce::Image::ARGB, 60, 40, true);
        juce::Graphics g (canvas);
        // The body covers x 10 to 50 and y 10 to 30. The tip at (55, 38) lies outside it, so paint
        // found there could only come from an arrow.
        lookAndFeel.drawBubble (g, bubble, { 55.0f, 38.0f }, { 10.0f, 10.0f, 40.0f, 20.0f });
        return canvas;
    };

    const auto square = draw (0);
    const auto fill = square.getPixelAt (30, 20);
    EXPECT_EQ (fill.getRed(), 0);
    // Half of 255 is 127.5, so the rounding may go either way.
    EXPECT_NEAR (fill.getAlpha(), 128, 1);
    EXPECT_EQ (square.getPixelAt (10, 10), juce::Colour (0xffffff00)); // a square corner
    EXPECT_EQ (square.getPixelAt (30, 10), juce::Colour (0xffffff00));
    EXPECT_EQ (square.getPixelAt (55, 38).getAlpha(), 0); // no arrow to the tip

    const auto rounded = draw (8);
    // With a radius of 8 the corner's arc is centred on (18, 18). The middle of pixel (10, 10) is
    // about 10.6 away from that, outside the curve, so it stays clear.
    EXPECT_EQ (rounded.getPixelAt (10, 10).getAlpha(), 0);
    // Only some paint is asked for here, not the exact yellow that the square frame must show.
    EXPECT_GT (rounded.getPixelAt (30, 10).getAlpha(), 0);
}

TEST (QSRLookAndFeel, AnswersSliderQueries)
{
    juce::QSRLookAndFeel lookAndFeel;
    juce::Slider plain;
    juce::QSRSlider below;
    below.popupPlacement = juce::BubbleComponent::below;

    // A plain juce::Slider has no popupPlacement, so it gets the default, above.
    EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (plain), juce::BubbleComponent::above);
    EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (below), juce::BubbleComponent::below);
    EXPECT_FLOAT_EQ (lookAndFeel.getSliderPopupFont (plain).getHeight(), 15.0f);
    EXPECT_EQ (lookAndFeel.getSliderThumbRadius (plain), 0);

    // No thumb radius: the slider area is the whole slider along its axis.
    plain.setSliderStyle (juce::Slider::LinearHorizontal);
    // The text box goes first, as it would otherwise take its share of the 120 pixels.
    plain.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    plain.setSize (120, 30);
    EXPECT_EQ (lookAndFeel.getSliderLayout (plain).sliderBounds, juce::Rectangle<int> (0, 0, 120, 30));

    plain.setTextBoxStyle (juce::Slider::TextBoxLeft, true, 100, 20);
    const auto layout = lookAndFeel.getSliderLayout (plain);
    // The box asks for 100 pixels but gets 120 - 30 = 90. Its height of 20 is centred in 30, so y
    // = (30 - 20) / 2 = 5.
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 5, 90, 20)); // leaves 30 pixels to the slider
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (90, 0, 30, 30));
}
} // namespace
