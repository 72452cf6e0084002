#include "processor/QSRAudioProcessorBase.h"

juce::AudioProcessor::BusesProperties QSRAudioProcessorBase::stereoInAndOut()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

QSRAudioProcessorBase::QSRAudioProcessorBase (vh::platform::FolderLayout folderLayout)
    : juce::AudioProcessor (stereoInAndOut()),
      folders (std::move (folderLayout)),
      parameterTree (*this, &undoManager)
{
}

QSRAudioProcessorBase::~QSRAudioProcessorBase() = default;

//==============================================================================
const juce::String QSRAudioProcessorBase::getName() const { return "Varnhold"; }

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
int QSRAudioProcessorBase::getNumPrograms() { return 1; }
int QSRAudioProcessorBase::getCurrentProgram() { return 0; }
void QSRAudioProcessorBase::setCurrentProgram (int) {}
const juce::String QSRAudioProcessorBase::getProgramName (int) { return {}; }
void QSRAudioProcessorBase::changeProgramName (int, const juce::String&) {}

void QSRAudioProcessorBase::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameterTree.copyState();

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void QSRAudioProcessorBase::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml != nullptr && xml->getTagName().equalsIgnoreCase (parameterTree.state.getType().toString()))
        parameterTree.replaceState (juce::ValueTree::fromXml (*xml));
}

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
void QSRAudioProcessorBase::handleMidiEvents (juce::MidiBuffer&) {}
void QSRAudioProcessorBase::saveAdditionalData (juce::ValueTree&) {}
void QSRAudioProcessorBase::loadAdditionalData (juce::ValueTree) {}
void QSRAudioProcessorBase::calibrateInput() {}
void QSRAudioProcessorBase::parameterChanged (const juce::String&, float) {}
void QSRAudioProcessorBase::presetAboutToLoad (juce::ValueTree) {}
void QSRAudioProcessorBase::presetLoaded (juce::String, juce::ValueTree) {}
void QSRAudioProcessorBase::tempoChanged (float) {}
void QSRAudioProcessorBase::midiMappingsChanged() {}
void QSRAudioProcessorBase::liveSceneSelected (int, int) {}
void QSRAudioProcessorBase::setInputMode (int mode) { inputMode = mode; }
void QSRAudioProcessorBase::stateAboutToLoad (juce::ValueTree&) {}
