#pragma once

#include "processor/GainProcessor.h"
#include "processor/MonoSampler.h"
#include "processor/OutputStage.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vh
{
/** Everything that makes sound: three voice samplers and one reaction
    sampler filled from the manifest, the volume, the selected voice, the
    output stage and the voices' gain blocks. */
class SoundEngine
{
public:
    /** Parses `manifestText` and decodes every sample it names, relative to
        `sampleFolder`. Never throws because of the manifest. */
    SoundEngine (const juce::String& manifestText, const juce::File& sampleFolder);
    ~SoundEngine();

    /** The manifest compiled into the plug-in. */
    static juce::String embeddedManifest();

    /** Selects voice 0, 1 or 2; the same voice again changes nothing. Safe
        to call from several threads at once. */
    void setVoice (int voice);

    /** Copies the Volume gain into every voice of the four samplers. */
    void updateVoiceGains();

    /** The sample folder's file for a manifest path. */
    juce::File getSampleFile (const juce::String& relativePath) const;

    /** Converts every sound for `newRate` when its sounds are at another rate.
        Called from prepareToPlay, while the host does not render. */
    void convertSoundsTo (double newRate);

    /** Prepares the gain blocks. */
    void prepareVoiceGains (int blockSize, double newSampleRate);

    /** The rate the sounds are converted to now. */
    double getConvertedSampleRate() const noexcept { return convertedSampleRate; }

    const int voicesPerSampler = 10;
    std::atomic<int> currentVoice { 0 };
    std::atomic<float> volumeDb { 0.0f };
    double sampleRate = 44100.0;
    OutputStage outputStage;
    std::array<MonoSampler, 3> voiceSamplers;
    MonoSampler reactionSampler;
    std::array<QSR::GainProcessor, 3> voiceGains;

private:
    void loadManifest (const juce::String& manifestText);
    void applyGainTargets();

    juce::File sampleFolder;
    double convertedSampleRate = 44100.0;

    // Guards the gain blocks against concurrent voice changes; never waited on.
    juce::SpinLock gainLock;
    std::atomic<int> gainTargetsVoice { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundEngine)
};
} // namespace vh
