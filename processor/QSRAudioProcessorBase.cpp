#include "processor/QSRAudioProcessorBase.h"

// The processor base's construction and its answers to the host's fixed
// questions. The plug-in state and the preset wiring are in
// QSRAudioProcessorBaseState.cpp, the MIDI-mapping dispatch and MIDI-learn
// capture in QSRAudioProcessorBaseMidi.cpp.

juce::AudioProcessor::BusesProperties QSRAudioProcessorBase::stereoInAndOut()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

QSRAudioProcessorBase::QSRAudioProcessorBase (vh::platform::FolderLayout folderLayout, vh::platform::Services& systemServices)
    : juce::AudioProcessor (stereoInAndOut()),
      folders (std::move (folderLayout)),
      services (systemServices),
      parameterTree (*this, &undoManager)
{
    presetManager = std::make_unique<juce::PresetManagerModel> (this, vh::platform::ProductIdentity::thisPlugin(), folders);

    const auto defaultPreset = presetManager->getDefaultPresetFile().getFullPathName();
    if (defaultPreset.isNotEmpty())
        presetManager->currentPresetPath.set (defaultPreset);

    midiMappingsModel = std::make_unique<juce::QSRMidiMappingsModel> (
        vh::platform::ProductIdentity::thisPlugin(), "qsrmidi", folders);
    midiMappingsModel->listeners.add (this);

    liveModel = std::make_unique<juce::LiveModel> (vh::platform::ProductIdentity::thisPlugin(), "qsrliveset", folders);
    liveModel->listeners.add (this);

    matchingMappings.reserve (16);

    // Create the weak-reference master now, so that calls posted later from
    // the audio thread only copy a reference.
    (void) juce::WeakReference<QSRAudioProcessorBase> (this);
}

QSRAudioProcessorBase::~QSRAudioProcessorBase()
{
    masterReference.clear();

    liveModel->listeners.remove (this);
    midiMappingsModel->listeners.remove (this);

    liveModel.reset();
    midiMappingsModel.reset();
    presetManager.reset();
}

//==============================================================================
const juce::String QSRAudioProcessorBase::getName() const { return JucePlugin_Name; }

void QSRAudioProcessorBase::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    sampleRate = newSampleRate;
    blockSize = maximumExpectedSamplesPerBlock;
}

void QSRAudioProcessorBase::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = getTotalNumOutputChannels();
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = numInputs; channel < numOutputs && channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    // A mono input is heard on both sides of a stereo output.
    if (numOutputs == 2 && numInputs == 1 && buffer.getNumChannels() >= 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}

double QSRAudioProcessorBase::getTailLengthSeconds() const { return 0.0; }
bool QSRAudioProcessorBase::acceptsMidi() const { return true; }
bool QSRAudioProcessorBase::producesMidi() const { return false; }
bool QSRAudioProcessorBase::hasEditor() const { return true; }
// One program, never none: some hosts do not cope with a plug-in that reports
// no programs. The presets are the frame's own, not host programs.
int QSRAudioProcessorBase::getNumPrograms() { return 1; }
int QSRAudioProcessorBase::getCurrentProgram() { return 0; }
void QSRAudioProcessorBase::setCurrentProgram (int) {}
// Empty on purpose: the one program has no name of its own (the VST3
// validator's complaint about it is accepted in the outside-host checks).
const juce::String QSRAudioProcessorBase::getProgramName (int) { return {}; }
void QSRAudioProcessorBase::changeProgramName (int, const juce::String&) {}

bool QSRAudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    const auto in = layouts.getMainInputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    if (in == out)
        return true;

    return in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo();
}

//==============================================================================
// Hooks that the product fills in where it needs them; empty here.
void QSRAudioProcessorBase::calibrateInput() {}
void QSRAudioProcessorBase::tempoChanged (float) {}
void QSRAudioProcessorBase::setInputMode (int mode) { inputMode = mode; }
