#pragma once

#include "editor/QSRSlider.h"

/** The editor frame's generic slider set-up, shared by the frame's own
    slider set-up and by the controls that build their sliders themselves
    (the tempo box): the slider goes visible into `parent` with `style`,
    shows its value while dragged and hovered (inside `parent`, 2000 ms),
    has no text box, takes `lookAndFeel`, and its value editor moves into
    `parent`, hidden, with the same look-and-feel. */
void initQSRSlider (juce::QSRSlider& slider,
                    juce::Component& parent,
                    juce::LookAndFeel* lookAndFeel,
                    juce::Slider::SliderStyle style);
