#pragma once

#include "processor/GainProcessor.h"
#include "processor/LatestValueApplier.h"
#include "processor/MonoSampler.h"
#include "processor/OutputStage.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace vh
{
/** Everything that makes sound: three voice samplers and one reaction
    sampler filled from the manifest, the volume, the selected voice, the
    output stage and the voices' gain blocks. The processor prepares it with
    `prepare` and renders each block with `render`. */
class SoundEngine
{
public:
    /** Parses `manifestText` and decodes every sample it names, relative to
        `sampleFolder`. Never throws because of the manifest. */
    SoundEngine (const juce::String& manifestText, const juce::File& sampleFolder);
    ~SoundEngine();

    /** The manifest compiled into the plug-in. */
    static juce::String embeddedManifest();

    /** Prepares the samplers and their voices, converts the sounds when they
        are at another rate, and prepares the output stage and the gain
        blocks. A rate that is not a usable rate (not finite, below 1 Hz, or
        too large for the stage's whole-number rate) is taken as the last
        usable one, so that it can neither give NaN output nor leave anything
        that a later valid rate would not set afresh. Called from
        prepareToPlay, while the host does not render. */
    void prepare (double hostSampleRate, int maximumBlockSize);

    /** Adds every sampler's voices into `buffer` (whatever it holds stays
        under them) from `midi`, then passes it through the output stage. */
    void render (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);

    /** The samplers' part of `render` alone, without the output stage. */
    void renderVoices (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);

    /** Calls `visit` with each sampler in order: "Voice 1", "Voice 2",
        "Voice 3", then the reactions. */
    template <typename Visit>
    void forEachSampler (Visit&& visit)
    {
        for (auto& sampler : voiceSamplers)
            visit (sampler);
        visit (reactionSampler);
    }

    /** Selects voice 0, 1 or 2; the same voice again changes nothing. Safe
        to call from several threads at once. */
    void setVoice (int voice);

    /** Copies the Volume gain into every voice of the four samplers. */
    void updateVoiceGains();

    /** The sample folder's file for a manifest path. */
    juce::File getSampleFile (const juce::String& relativePath) const;

    /** The rate the sounds are converted to now. */
    double getConvertedSampleRate() const noexcept { return convertedSampleRate; }

    const int voicesPerSampler = 10;
    std::atomic<int> currentVoice { 0 };
    std::atomic<float> volumeDb { 0.0f };
    double sampleRate = 44100.0;
    OutputStage outputStage;
    std::array<MonoSampler, 3> voiceSamplers;
    MonoSampler reactionSampler;
    // They follow the voice selection but no audio passes through them, so
    // they change nothing that is heard.
    std::array<QSR::GainProcessor, 3> voiceGains;

private:
    void loadManifest (const juce::String& manifestText);
    void convertSoundsTo (double newRate);
    void prepareVoiceGains (int blockSize, double newSampleRate);
    void applyGainTargets();

    juce::File sampleFolder;
    double convertedSampleRate = 44100.0;

    // This engine's own generator for the voices' variation choice: each
    // instance renders on its own audio thread. Used only while notes start.
    juce::Random variationChoice;

    // Brings the gain blocks' targets to the selected voice when several
    // threads change it at once; no voice change waits for another.
    LatestValueApplier gainTargets { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundEngine)
};
} // namespace vh
