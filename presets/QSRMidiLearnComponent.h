#pragma once

#include "presets/QSRMidiMapping.h"
#include "presets/QSRMidiMappingsModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
/** The MIDI-learn overlay: "Listening..." with a "Cancel" button while MIDI
    learn is armed, then the detected message for 1500 ms. */
class QSRMidiLearnComponent : public Component, public Button::Listener, public Timer
{
public:
    /** `model` is kept for the owner; the overlay does not read it. */
    explicit QSRMidiLearnComponent (QSRMidiMappingsModel* model);
    ~QSRMidiLearnComponent() override;

    void mouseDown (const MouseEvent&) override {}
    void paint (Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked (Button* button) override;

    /** One step of the editor's timer: while `learning`, shows the overlay
        over `area` with "Listening..."; once learning has ended while it is
        still shown (and not already showing a result), shows what `captured`
        holds for `detectedDisplayMs`. */
    void followLearnState (bool learning, const QSRMidiMapping& captured, Rectangle<int> area);

    /** Fills the detected fields from a captured mapping and starts the display timer. */
    void showDetected (const QSRMidiMapping& captured);

    /** The text `paint` draws. */
    String getDisplayText() const;

    /** "CC", "PC" or "Note" for signals 1, 2 and 3; empty otherwise. */
    static String signalTextFor (int signal);

    /** "(C3)" for note 60 of a note signal (octaves from C-2); empty for any
        other signal or a number outside 0 to 127. */
    static String noteTextFor (int signal, int number);

    static constexpr int detectedDisplayMs = 1500;

    std::function<void()> onCancel;
    String statusText { "Listening..." };
    String signalText;
    int detectedNumber = -1;
    String noteText;
    bool showingDetected = false;
    QSRMidiMappingsModel* midiMappingsModel;
    TextButton cancelButton { "Cancel" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRMidiLearnComponent)
};
} // namespace juce
