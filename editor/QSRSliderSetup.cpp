#include "editor/QSRSliderSetup.h"

void initQSRSlider (juce::QSRSlider& slider,
                    juce::Component& parent,
                    juce::LookAndFeel* lookAndFeel,
                    juce::Slider::SliderStyle style)
{
    parent.addAndMakeVisible (slider);
    slider.setSliderStyle (style);
    slider.setPopupDisplayEnabled (true, true, &parent, 2000);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setLookAndFeel (lookAndFeel);

    // The value editor is placed by the slider's bounds in its parent, so it
    // lives beside the slider rather than inside it.
    auto& editor = *slider.valueEditor;
    slider.removeChildComponent (&editor);
    parent.addChildComponent (editor);
    editor.setLookAndFeel (lookAndFeel);
}
