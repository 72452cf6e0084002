#pragma once

#include "platform/FolderLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The maker's processor base: fixed bus layout, the undo manager and the
    parameter tree, the host's fixed answers, the bypass pass-through, and the
    frame's own hooks that the product processor fills in. */
class QSRAudioProcessorBase : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** `folders` names the system folders the frame reads and writes; tests
        give temporary ones. */
    explicit QSRAudioProcessorBase (vh::platform::FolderLayout folders = vh::platform::FolderLayout::system());
    ~QSRAudioProcessorBase() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // The frame's own operations.
    virtual void handleMidiEvents (juce::MidiBuffer& midi);
    virtual void saveAdditionalData (juce::ValueTree& additionalData);
    virtual void loadAdditionalData (juce::ValueTree additionalData);
    virtual void calibrateInput();
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    virtual void presetAboutToLoad (juce::ValueTree newTree);
    virtual void presetLoaded (juce::String path, juce::ValueTree additionalData);
    virtual void tempoChanged (float tempo);
    virtual void midiMappingsChanged();
    virtual void liveSceneSelected (int scene, int group);
    virtual void setInputMode (int mode);
    virtual void stateAboutToLoad (juce::ValueTree& restoredTree);

    //==============================================================================
    const vh::platform::FolderLayout folders;

    juce::String presetPath;
    bool editorShowing = false;
    double sampleRate = 44100.0;
    int blockSize = 1024;

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameterTree;

    int guiLastView = -1;
    int inputMode = 1;
    bool liveSetsEnabled = false;
    bool midiMappingsEnabled = false;
    bool midiMappingsInState = false;
    juce::CriticalSection midiMappingsLock;

private:
    static BusesProperties stereoInAndOut();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRAudioProcessorBase)
};
