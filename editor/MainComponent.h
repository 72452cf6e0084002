#pragma once

#include "editor/KitComponent.h"
#include "editor/QSRComponentBase.h"
#include "editor/QSRComponentSetupHelpers.h"
#include "editor/QSRImageButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

class VarnholdAudioProcessor;

namespace vh
{
/** The pad board: the picture with three voice buttons, sixteen instrument
    pads, four reaction pads and three link areas. */
class MainComponent : public juce::QSRComponentBase,
                      public juce::AudioProcessorValueTreeState::Listener,
                      private juce::AsyncUpdater
{
public:
    MainComponent (juce::AudioProcessorValueTreeState& parameters,
                   QSRComponentSetupHelpers& setupHelpers,
                   VarnholdAudioProcessor& processor);
    ~MainComponent() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

    /** Any thread. The toggles change on the message thread only: a change
        from another thread is handed over and applied there. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    static constexpr int numPads = 20;
    static constexpr int firstNote = 36;

    /** The web page each link area opens, in the order of `linkAreas`. */
    static const std::array<const char*, 3> linkAddresses;

    juce::AudioProcessorValueTreeState* valueTreeState;
    QSRComponentSetupHelpers& componentSetupHelpers;
    VarnholdAudioProcessor* processor;
    juce::ImageComponent background;
    juce::QSRImageButton voiceButton1, voiceButton2, voiceButton3;
    std::array<juce::Rectangle<float>, 3> linkAreas;
    /** The twenty pads in pad order (note 36 upwards). */
    std::vector<KitComponent*> kits;

private:
    void setUpVoiceButton (juce::QSRImageButton& button, const void* png, int pngSize, int voice);
    void setUpPad (KitComponent& pad, const void* png, int pngSize);
    void showVoice (int voice);
    /** "Voice" as the parameter holds it now. */
    int currentVoice() const;
    void handleAsyncUpdate() override;

    std::array<juce::QSRImageButton*, 3> voiceButtons() { return { &voiceButton1, &voiceButton2, &voiceButton3 }; }

    std::array<KitComponent, numPads> pads;
    juce::MidiKeyboardState* keyboardState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
} // namespace vh
