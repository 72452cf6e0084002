/*
 * Covers an area with a dark overlay while a MIDI control is being learned, then shows briefly
 * what was heard. followLearnState() drives it: it opens the overlay when learning starts and
 * calls showDetected() when learning ends, which starts the timer that hides it again.
 * `showingDetected` selects between the status text and the detected text.
 */
#include "presets/QSRMidiLearnComponent.h"

namespace juce
{
QSRMidiLearnComponent::QSRMidiLearnComponent (QSRMidiMappingsModel* model)
    : midiMappingsModel (model)
{
    cancelButton.setColour (TextButton::buttonColourId, Colour (0xff000000));
    cancelButton.setColour (TextButton::buttonOnColourId, Colour (0xffc0c0c0));
    cancelButton.addListener (this);
    addAndMakeVisible (cancelButton);
}

QSRMidiLearnComponent::~QSRMidiLearnComponent() { cancelButton.removeListener (this); }

String QSRMidiLearnComponent::signalTextFor (int signal)
{
    switch (signal)
    {
        case QSRMidiMapping::controllerSignal:
            return "CC";
        case QSRMidiMapping::programChangeSignal:
            return "PC";
        case QSRMidiMapping::noteSignal:
            return "Note";
        default:
            return {};
    }
}

String QSRMidiLearnComponent::noteTextFor (int signal, int number)
{
    // The range test must come first, as a negative number would give a negative index into the
    // names.
    if (signal != QSRMidiMapping::noteSignal || number < 0 || number > 127)
        return {};

    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // Note 60 gives "(C3)": 60 % 12 is 0 and 60 / 12 - 2 is 3. The range runs from C-2 to G8.
    return "(" + String (names[number % 12]) + String (number / 12 - 2) + ")";
}

String QSRMidiLearnComponent::getDisplayText() const
{
    if (! showingDetected)
        return statusText;

    // Reads "Note #60 (C3) detected" for a note; other signals have no bracketed part.
    return signalText + " #" + String (detectedNumber) + " " + noteText + " detected";
}

void QSRMidiLearnComponent::paint (Graphics& g)
{
    const auto h = (float) getHeight();
    g.fillAll (Colours::black.withAlpha (0.8f));
    g.setColour (Colours::white);
    g.setFont (h * 0.05f);
    g.drawText (getDisplayText(),
                Rectangle<int> (0, (int) (h * 0.18f * 2.0f), getWidth(), (int) (h * 0.1f)),
                Justification::centred,
                true);
}

void QSRMidiLearnComponent::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Centring settles the horizontal place only; the next line replaces the vertical one. At a
    // height of 500 the button starts near 364, below the text at 180 to 230.
    cancelButton.setBounds (Rectangle<int> ((int) (w * 0.1f), (int) (h * 0.07f)).withCentre (getLocalBounds().getCentre()));
    cancelButton.setTopLeftPosition (cancelButton.getX(), (int) (h * 0.13f * 5.6f));
}

void QSRMidiLearnComponent::timerCallback()
{
    setVisible (false);
    // JUCE timers repeat. One left running would also make followLearnState() skip the next
    // detected result.
    stopTimer();
}

void QSRMidiLearnComponent::buttonClicked (Button* button)
{
    if (button != &cancelButton)
        return;

    if (onCancel)
        onCancel();

    // Once hidden, later followLearnState() calls with `learning` false do nothing, so they show
    // no result after a cancel.
    setVisible (false);
}

void QSRMidiLearnComponent::showDetected (const QSRMidiMapping& captured)
{
    signalText = signalTextFor (captured.signal);
    detectedNumber = captured.number;
    noteText = noteTextFor (captured.signal, captured.number);
    showingDetected = true;
    repaint();
    startTimer (detectedDisplayMs);
}

// Can be called repeatedly with the same state, as it acts only on a change. Learning that
// restarts while a result is still shown opens the overlay afresh only after the timer has hidden
// it.
void QSRMidiLearnComponent::followLearnState (bool learning, const QSRMidiMapping& captured, Rectangle<int> area)
{
    if (learning && ! isVisible())
    {
        setBounds (area);
        // Visible first: JUCE gives the keyboard focus only to a showing component.
        setVisible (true);
        toFront (true);
        showingDetected = false;
    }
    else if (! learning && isVisible() && ! isTimerRunning())
    {
        // The capture has just ended: the mapping holds what it heard.
        showDetected (captured);
    }
}
} // namespace juce
