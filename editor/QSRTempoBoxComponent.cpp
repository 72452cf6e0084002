/*
 * Ties an invisible slider, a label and an image into one tempo control. The slider holds the
 * value: a change to it runs tempoChangedBySlider() through onValueChange, which updates the label
 * first and then tells the listener and the callback. The label is only a display, so code that
 * changes the tempo has to go through the slider.
 */
#include "editor/QSRTempoBoxComponent.h"

#include "editor/QSRImageLoader.h"
#include "editor/QSRSliderSetup.h"

namespace juce
{
QSRTempoBoxComponent::QSRTempoBoxComponent()
{
    image.setInterceptsMouseClicks (false, false);
    image.addMouseListener (this, false);
    image.setImagePlacement (juce::RectanglePlacement::centred);
    addAndMakeVisible (image);

    label.setText ("120", juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);

    // No film strip is named, so the loader finds none and the slider stays
    // undrawn (it is invisible anyway).
    if (auto* loader = juce::QSRImageLoader::getInstance())
        lookAndFeel.setFilmStrip (loader->getImage ({}, {}), loader->getImage ({}, {}));
    lookAndFeel.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xffffffff));

    initQSRSlider (slider, *this, &lookAndFeel, juce::Slider::RotaryVerticalDrag);

    // Must follow initQSRSlider, which switches the pop-up on for drag and hover.
    slider.setPopupDisplayEnabled (false, false, nullptr, 2000);
    slider.setRange (1.0, 960.0, 1.0);
    // The notification arrives later from the message loop, once onValueChange below is set, so
    // the starting 120 is reported too.
    slider.setValue (120.0, juce::sendNotificationAsync);
    // Holds until the first press: every press sets the slider's own
    // distance (normalDragDistance) again.
    slider.setDragSensitivity (60);
    slider.onValueChange = [this] { tempoChangedBySlider(); };
}

QSRTempoBoxComponent::~QSRTempoBoxComponent()
{
    image.removeMouseListener (this);
    // The value editor and the slider both refer to lookAndFeel, so they let go before the members
    // die.
    slider.valueEditor->setLookAndFeel (nullptr);
    slider.setLookAndFeel (nullptr);
}

void QSRTempoBoxComponent::tempoChangedBySlider()
{
    const auto tempo = slider.getValue();
    label.setText (juce::String ((int) tempo), juce::sendNotification);

    if (tempoListener != nullptr)
        tempoListener->tempoChanged ((float) tempo);

    if (onTempoChange != nullptr)
        onTempoChange ((float) tempo);
}

void QSRTempoBoxComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The box also listens to the image, so events reported for another component are dropped
    // here.
    if (e.eventComponent == this)
        slider.mouseDoubleClick (e.getEventRelativeTo (&slider));
}

void QSRTempoBoxComponent::resized()
{
    const auto s = scale;
    const auto& picture = image.getImage();
    const auto w = (float) picture.getWidth(); // 0 without an image
    const auto h = (float) picture.getHeight();

    image.setBounds (juce::roundToInt (0.0f), juce::roundToInt (-s), juce::roundToInt (w * s), juce::roundToInt (h * s));

    // Starts where the picture ends: a picture 40 wide at scale 2 gives x 80, y 34, 100 by 60;
    // without one x is 0.
    const juce::Rectangle<int> sliderArea (
        juce::roundToInt (w * s), juce::roundToInt (17.0f * s), juce::roundToInt (50.0f * s), juce::roundToInt (30.0f * s));
    label.setBounds (sliderArea);
    slider.setBounds (sliderArea);
    label.setFont (juce::Font (0.15f * (float) getWidth()));
}
} // namespace juce
