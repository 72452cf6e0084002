#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace juce
{
/** Draws sliders from images (a film strip of knob frames, a track and a
    thumb) and their value bubbles. Reads the placement, thumb size and
    greyscale members of the QSRSlider it draws. With no images installed
    rotary sliders are drawn as juce::LookAndFeel_V2 draws them and linear
    ones not at all. */
class QSRLookAndFeel : public juce::LookAndFeel_V3
{
public:
    void drawBubble (juce::Graphics&,
                     juce::BubbleComponent&,
                     const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawLinearSliderBackground (juce::Graphics&,
                                     int x,
                                     int y,
                                     int width,
                                     int height,
                                     float sliderPos,
                                     float minSliderPos,
                                     float maxSliderPos,
                                     juce::Slider::SliderStyle,
                                     juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&,
                                int x,
                                int y,
                                int width,
                                int height,
                                float sliderPos,
                                float minSliderPos,
                                float maxSliderPos,
                                juce::Slider::SliderStyle,
                                juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    /** Takes `normal` (and `hover`, or `normal` again when `hover` is not
        valid) as the film strip when `normal` is valid. The frame count stays
        0, so this alone draws no strip. */
    void setFilmStrip (const juce::Image& normal, const juce::Image& hover);

    /** The film-strip frame drawn for a position from 0 to 1. */
    int getFrameIndex (float position) const;

    juce::Colour bubbleOutlineColour { 0xffffff00 };
    juce::Colour bubbleFillColour { 0xff000000 };
    float bubbleFillOpacity = 0.5f;
    float bubbleOutlineThickness = 1.0f;
    int bubbleCornerRadius = 0; // 0 or less: square corners
    float sliderPopupFontHeight = 15.0f;
    int numFrames = 0; // 0 or less: no film strip
    juce::Image filmStrip, hoverFilmStrip;
    bool horizontalFilmStrip = false;
    int frameWidth = 0, frameHeight = 0;
    juce::Image thumbImage;
    bool reverseFrames = false;
    int frameOffset = 0;
    juce::Image trackImage;
    int trackInset = 0;
    int thumbOffset = 0;
    juce::RectanglePlacement framePlacement { juce::RectanglePlacement::stretchToFit };
    bool snapToNearestFrame = false;

private:
    /** Maps a thumb position from [origin, extent) onto [first, last]: the
        pixel where the image-drawn thumb's centre lies, or nothing when the
        position is not a finite number. A zero or negative span maps every
        position onto `first`. */
    static std::optional<double> mapPosition (double position, double origin, double extent, double first, double last);
};
} // namespace juce
