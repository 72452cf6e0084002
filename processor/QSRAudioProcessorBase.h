#pragma once

#include "platform/FolderLayout.h"
#include "platform/Services.h"
#include "presets/LiveModel.h"
#include "presets/PreseteableProcessor.h"
#include "presets/PresetManagerModel.h"
#include "presets/QSRMidiMapping.h"
#include "presets/QSRMidiMappingsModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

/** The maker's processor base: fixed bus layout, the undo manager, the
    parameter tree and the three models (presets, MIDI mappings, live set),
    the plug-in state, the host's fixed answers, the bypass pass-through,
    MIDI-mapping dispatch with MIDI learn, and the frame's own hooks that the
    product processor fills in. */
class QSRAudioProcessorBase : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener,
                              public juce::PreseteableProcessor,
                              public juce::LiveModel::Listener,
                              public juce::QSRMidiMappingsModel::Listener
{
public:
    /** `folders` names the system folders the frame and its models read and
        write, `services` what the editor asks of the system (browser, file
        choosers, alerts, menus); tests give temporary folders and a fake. */
    explicit QSRAudioProcessorBase (vh::platform::FolderLayout folders = vh::platform::FolderLayout::system(),
                                    vh::platform::Services& services = vh::platform::Services::system());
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
    std::unique_ptr<juce::XmlElement> getPresetXml() override;
    void loadPreset (juce::String path, bool pathOnly) override;
    virtual void presetAboutToLoad (juce::ValueTree newTree);
    virtual void presetLoaded (juce::String path, juce::ValueTree additionalData);
    virtual void tempoChanged (float tempo);
    void midiMappingsChanged() override;
    void liveSceneSelected (int scene, int group) override;
    virtual void setInputMode (int mode);
    virtual void stateAboutToLoad (juce::ValueTree& restoredTree);

    //==============================================================================
    /** The child of `tree` whose "id" is `key`; created (type "PARAM", without
        undo) and appended when there is none. */
    static juce::ValueTree getOrCreateParameterNode (juce::ValueTree tree, const juce::String& key);

    /** Puts the mapping list into `node` as its "midi" child, when the
        mappings live in the state. */
    void writeMidiMappingsToState (juce::ValueTree& node);

    /** The same, for the live state's "additional_data" node. */
    void updateMidiMappingsInState();

    /** The live action of a type-2 mapping, run on the message thread. */
    void performLiveAction (const juce::QSRMidiMapping& mapping);

    //==============================================================================
    const vh::platform::FolderLayout folders;
    vh::platform::Services& services;

    juce::String presetPath;
    bool editorShowing = false;
    double sampleRate = 44100.0;
    int blockSize = 1024;

    /** MIDI learn. The editor writes `midiLearnMapping` and the two option
        flags, then sets `midiLearnActive`; the audio thread reads them only
        after seeing it set and clears it after writing the captured fields;
        the editor reads those only after seeing it cleared. */
    std::atomic<bool> midiLearnActive { false };
    juce::QSRMidiMapping midiLearnMapping;
    bool midiLearnReplacesExisting = false;
    bool midiLearnNoteSetsOne = false;

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameterTree;

    std::unique_ptr<juce::PresetManagerModel> presetManager;
    std::unique_ptr<juce::QSRMidiMappingsModel> midiMappingsModel;
    std::unique_ptr<juce::LiveModel> liveModel;

    int guiLastView = -1;
    int inputMode = 1;
    bool liveSetsEnabled = false;
    bool midiMappingsEnabled = false;
    bool midiMappingsInState = false;
    juce::CriticalSection midiMappingsLock;

    /** Held while the live state tree is replaced or written outside the
        parameter tree's own lock (a state restore on a host thread, a preset
        load and the mapping list's update on the message thread) and while a
        copy of it is taken, so that these never overlap. Never taken on the
        audio thread; taken before `midiMappingsLock`. */
    juce::CriticalSection liveStateLock;

private:
    static BusesProperties stereoInAndOut();

    /** Gives every parameter that `newState` has no node (or no value) for a
        node holding its default value, so replacing the state resets it
        whatever JUCE's own handling of missing nodes is in a given version. */
    void addMissingParameterDefaults (juce::ValueTree& newState);

    /** The parameter tree's flushed copy, taken under `liveStateLock`. */
    juce::ValueTree copyLiveState();

    // MIDI-mapping dispatch, one function per message kind; each runs on the
    // audio thread with midiMappingsLock held, and `learning` is the
    // MIDI-learn flag as dispatch read it.
    void dispatch (const juce::MidiMessage& message);
    void dispatchNoteOn (const juce::MidiMessage& message, bool learning);
    void dispatchNoteOff (const juce::MidiMessage& message, bool learning);
    void dispatchProgramChange (const juce::MidiMessage& message, bool learning);
    void dispatchController (const juce::MidiMessage& message, bool learning);

    /** The last mapping in list order that answers `signal` / `number`. */
    const juce::QSRMidiMapping* lastMappingFor (int signal, int number) const;
    void capture (int signal, int number);
    void applyParameterValue (const juce::QSRMidiMapping& mapping, int messageValue);
    void postLoadPreset (const juce::String& path);

    /** Matching note mappings of one message; reused so the audio thread
        rarely allocates. Only the audio thread touches it. */
    std::vector<juce::QSRMidiMapping> matchingMappings;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QSRAudioProcessorBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QSRAudioProcessorBase)
};
