/*
 * Draws the calibration panel and handles its two ways of closing. The owner changes `done` and
 * `progress` directly: paint() picks the message by `done`, and the progress bar reads `progress`
 * by reference. The Cancel button reports to `listener` and then hides the panel, while the timer
 * hides it without telling anyone.
 */
#include "editor/InputCalibrationComponent.h"

namespace juce
{
InputCalibrationComponent::InputCalibrationComponent()
    : cancelButton ("Cancel")
{
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xff808080));
    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xff555555).darker (0.4f));
    addAndMakeVisible (progressBar);

    cancelButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff000000));
    cancelButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    cancelButton.addListener (this);
    addAndMakeVisible (cancelButton);
}

InputCalibrationComponent::~InputCalibrationComponent() { cancelButton.removeListener (this); }

//==============================================================================
// Single-precision products in the order written, truncated (as the about
// panel's).
juce::String InputCalibrationComponent::getMessage() const { return messages[done ? 1 : 0]; }

juce::Rectangle<int> InputCalibrationComponent::getMessageBounds() const
{
    const auto h = (float) getHeight();
    return { 0, (int) (h * 0.13f * 2.0f), getWidth(), (int) (h * 0.1f) };
}

void InputCalibrationComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.setOpacity (0.8f);
    g.fillRect (getLocalBounds());

    g.setColour (juce::Colours::white);
    g.setFont (g.getCurrentFont().withHeight ((float) getHeight() * 0.05f));
    g.drawText (getMessage(), getMessageBounds(), juce::Justification::centred, true);
}

void InputCalibrationComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    progressBar.setSize ((int) (w * 0.5f), (int) (h * 0.07f));
    cancelButton.setSize ((int) (w * 0.1f * scale), (int) (h * 0.07f));
    // Only the heights are set here; each x stays as the owner placed it. For a panel 1000 high
    // the bar sits at 416 and the button at 728.
    progressBar.setTopLeftPosition (progressBar.getX(), (int) (h * 0.13f * 3.2f));
    cancelButton.setTopLeftPosition (cancelButton.getX(), (int) (h * 0.13f * 5.6f));
}

void InputCalibrationComponent::mouseDown (const juce::MouseEvent&) {}

void InputCalibrationComponent::timerCallback()
{
    // One shot: the first tick hides the panel and ends the timer, so the next showing needs a new
    // startTimer().
    setVisible (false);
    stopTimer();
}

void InputCalibrationComponent::buttonClicked (juce::Button* button)
{
    // Without a listener a click on Cancel does nothing, and the panel stays up.
    if (button != &cancelButton || listener == nullptr)
        return;

    listener->calibrationCancelled();
    setVisible (false);
}
} // namespace juce
