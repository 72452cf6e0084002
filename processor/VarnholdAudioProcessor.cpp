#include "processor/VarnholdAudioProcessor.h"

#include "editor/VarnholdAudioProcessorEditor.h"
#include "processor/SharedConstants.h"

namespace
{
std::unique_ptr<juce::AudioParameterFloat> makeVolumeParameter()
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { IDs::paramVolume.toString(), 1 },
                                                        "Volume",
                                                        juce::NormalisableRange<float> (-60.0f, 12.0f, 0.1f, 1.0f),
                                                        0.0f,
                                                        "dB");
}

std::unique_ptr<juce::AudioParameterChoice> makeVoiceParameter()
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { IDs::paramVoice.toString(), 1 },
                                                         "Voice",
                                                         juce::StringArray { "Voice 1", "Voice 2", "Voice 3" },
                                                         0);
}

// Keyswitch notes and the voice each one selects.
constexpr int firstKeyswitchNote = 12;
constexpr int lastKeyswitchNote = 14;

// The folder the engine reads its samples from. A test build names its own
// folder for the real system layout, so that a hosted plug-in never needs
// the installed library.
juce::File engineSampleFolder (const vh::platform::FolderLayout& folders)
{
   #ifdef VARNHOLD_TEST_SAMPLE_FOLDER
    const auto system = vh::platform::FolderLayout::system();
    if (folders.commonAppData == system.commonAppData && folders.userAppData == system.userAppData
        && folders.globalApplications == system.globalApplications)
        return juce::File (VARNHOLD_TEST_SAMPLE_FOLDER);
   #endif
    return vh::platform::sampleFolder (folders, "Ostrelan", "Varnhold");
}
} // namespace

VarnholdAudioProcessor::VarnholdAudioProcessor (vh::platform::FolderLayout folderLayout, vh::platform::Services& systemServices)
    : QSRAudioProcessorBase (std::move (folderLayout), systemServices),
      engine (vh::SoundEngine::embeddedManifest(), engineSampleFolder (folders)),
      keyswitchHandOver ([this] (int voice)
                         {
                             // Through the parameter, not the tree: a host thread may be saving or
                             // restoring the tree right now, and only the parameter is safe on any thread.
                             auto& parameter = *parameterTree.getParameter (IDs::paramVoice.toString());
                             parameter.beginChangeGesture();
                             parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) voice));
                             parameter.endChangeGesture();
                         })
{
    parameterTree.createAndAddParameter (makeVolumeParameter());
    parameterTree.createAndAddParameter (makeVoiceParameter());
    parameterTree.state = juce::ValueTree (IDs::varnhold);

    parameterTree.addParameterListener (IDs::paramVolume.toString(), this);
    parameterTree.addParameterListener (IDs::paramVoice.toString(), this);
}

VarnholdAudioProcessor::~VarnholdAudioProcessor()
{
    parameterTree.removeParameterListener (IDs::paramVoice.toString(), this);
    parameterTree.removeParameterListener (IDs::paramVolume.toString(), this);
}

void VarnholdAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    QSRAudioProcessorBase::prepareToPlay (newSampleRate, maximumExpectedSamplesPerBlock);

    engine.sampleRate = newSampleRate;
    for (auto& sampler : engine.voiceSamplers)
        sampler.setCurrentPlaybackSampleRate (newSampleRate);
    engine.reactionSampler.setCurrentPlaybackSampleRate (newSampleRate);

    // The recordings are converted to the host's rate so that they keep their pitch.
    engine.convertSoundsTo (newSampleRate);

    engine.outputStage.prepare (newSampleRate);
    engine.prepareVoiceGains (maximumExpectedSamplesPerBlock, newSampleRate);
}

void VarnholdAudioProcessor::releaseResources() {}

void VarnholdAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    keyboardState.processNextMidiBuffer (midi, 0, numSamples, true);
    handleMidiEvents (midi);

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels() && channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    for (auto& sampler : engine.voiceSamplers)
        sampler.renderNextBlock (buffer, midi, 0, numSamples);
    engine.reactionSampler.renderNextBlock (buffer, midi, 0, numSamples);

    midi.clear();

    engine.outputStage.process (buffer);
}

void VarnholdAudioProcessor::reset() {}

juce::AudioProcessorEditor* VarnholdAudioProcessor::createEditor()
{
    return new VarnholdAudioProcessorEditor (*this, parameterTree);
}

void VarnholdAudioProcessor::handleMidiEvents (juce::MidiBuffer& midi)
{
    for (const auto metadata : midi)
    {
        // A keyswitch is a channel message; longer ones (SysEx) are skipped
        // before JUCE would copy them into an allocated message.
        if (metadata.numBytes > 3)
            continue;

        const auto message = metadata.getMessage();

        if (message.isNoteOn() && message.getNoteNumber() >= firstKeyswitchNote && message.getNoteNumber() <= lastKeyswitchNote)
            selectVoiceFromKeyswitch (message.getNoteNumber() - firstKeyswitchNote);
    }
}

void VarnholdAudioProcessor::selectVoiceFromKeyswitch (int voice)
{
    engine.setVoice (voice);
    keyswitchHandOver.post (voice);
}

void VarnholdAudioProcessor::saveAdditionalData (juce::ValueTree&) {}

void VarnholdAudioProcessor::loadAdditionalData (juce::ValueTree additionalData)
{
    QSRAudioProcessorBase::loadAdditionalData (additionalData);

    // Every restore leaves Volume at 0 dB. Set through the parameter, which is
    // safe on the host's thread; the tree follows on its next flush. Nothing
    // is sent when Volume is at 0 dB already, so the restored mark stays.
    if (auto* volume = parameterTree.getParameter (IDs::paramVolume.toString()))
    {
        const auto halfStep = 0.5f * volume->getNormalisableRange().interval;

        if (std::abs (volume->convertFrom0to1 (volume->getValue())) >= halfStep)
            volume->setValueNotifyingHost (volume->convertTo0to1 (0.0f));
    }
}

void VarnholdAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    QSRAudioProcessorBase::parameterChanged (parameterID, newValue);

    if (parameterID == IDs::paramVolume.toString())
    {
        engine.volumeDb = newValue;
        engine.updateVoiceGains();
    }
    else if (parameterID == IDs::paramVoice.toString())
    {
        engine.setVoice ((int) newValue);
    }
}

void VarnholdAudioProcessor::presetLoaded (juce::String path, juce::ValueTree additionalData)
{
    QSRAudioProcessorBase::presetLoaded (path, additionalData);
}

juce::String VarnholdAudioProcessor::getPresetTag()
{
    return IDs::varnhold.toString();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VarnholdAudioProcessor();
}
