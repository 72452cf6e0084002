#pragma once

#include "editor/QSRTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
/** Told when the user cancels an input calibration. */
class InputCalibrationListener
{
public:
    virtual ~InputCalibrationListener() = default;
    virtual void calibrationCancelled() = 0;
};

/** The input-calibration panel: a message, a progress bar and a "Cancel"
    button over a dark veil. Its owner shows it, advances `progress`, sets
    `done` and may start its timer, after which the panel hides itself. */
class InputCalibrationComponent : public juce::Component, public juce::Button::Listener, public juce::Timer
{
public:
    InputCalibrationComponent();
    ~InputCalibrationComponent() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;

    /** The message shown now, and where it is drawn. */
    juce::String getMessage() const;
    juce::Rectangle<int> getMessageBounds() const;

    float scale = 1.0f; // on the button's width
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };
    bool done = false;
    juce::InputCalibrationListener* listener = nullptr;
    juce::QSRTextButton cancelButton;
    juce::String messages[2] { "Play instrument, strum chords...", "Process complete" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputCalibrationComponent)
};
} // namespace juce
