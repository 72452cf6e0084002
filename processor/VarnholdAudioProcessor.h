#pragma once

#include "processor/KeyswitchHandOver.h"
#include "processor/QSRAudioProcessorBase.h"
#include "processor/SoundEngine.h"
#include "processor/SysExFilter.h"

/** The plug-in's processor: the pads' keyboard state, the two host parameters,
    the block order, the voice keyswitches and the routing of parameter changes. */
class VarnholdAudioProcessor : public QSRAudioProcessorBase
{
public:
    explicit VarnholdAudioProcessor (vh::platform::FolderLayout folders = vh::platform::FolderLayout::system(),
                                     vh::platform::Services& services = vh::platform::Services::system());
    ~VarnholdAudioProcessor() override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;

    void handleMidiEvents (juce::MidiBuffer& midi) override;
    void saveAdditionalData (juce::ValueTree& additionalData) override;
    void loadAdditionalData (juce::ValueTree additionalData) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void presetLoaded (juce::String path, juce::ValueTree additionalData) override;
    juce::String getPresetTag() override;

    /** Notes that the editor's pads post; merged into every audio block. */
    juce::MidiKeyboardState keyboardState;

    /** The samplers, voices, sounds and output stage. */
    vh::SoundEngine engine;

private:
    void selectVoiceFromKeyswitch (int voice);

    vh::KeyswitchHandOver keyswitchHandOver;
    vh::SysExFilter sysExFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnholdAudioProcessor)
};
