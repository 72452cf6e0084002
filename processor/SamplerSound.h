#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

namespace vh
{
/** A sound that answers one MIDI note on every channel and holds its
    recordings (its variations), converted to the engine's rate. The decoded
    originals are kept, so the variations can be converted again when the
    host runs at another rate. A variation is always two channels; where no
    conversion is needed it reads the original's samples in place, and a
    mono recording's second channel is its first. */
class SamplerSound : public juce::SynthesiserSound
{
public:
    /** Loads `file` as variation 0. */
    SamplerSound (int midiNote, const juce::File& file, double targetSampleRate);
    ~SamplerSound() override;

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    /** Loads one more file as the next variation; a file that cannot be
        decoded adds nothing. */
    void addSample (const juce::File& file);

    /** Fills the last variation from the last recording: `numChannels` and
        `lengthInSamples` of it (at most what it holds), read as `sourceRate`
        and converted to `targetRate`. */
    void convertSampleRate (int numChannels, int lengthInSamples, double sourceRate, double targetRate);

    /** Converts every kept recording again for `newRate`. Not while a voice
        plays this sound: the caller stops its voices first. */
    void convertAllTo (double newRate);

    int getNumVariations() const noexcept { return (int) variations.size(); }
    const juce::AudioBuffer<float>& getVariation (int index) const { return variations[(size_t) index]; }

    /** Recordings longer than this (samples per channel, as read) are left
        out, so a damaged or hostile header cannot exhaust memory: about 95 s
        at 44.1 kHz. */
    static constexpr juce::int64 maxFileSamples = 1 << 22;

    /** Converted variations are cut to this length, within which the voices'
        single-precision read position stays exact. */
    static constexpr int maxConvertedSamples = 1 << 24;

    /** Two-channel views of the converted recordings, in manifest order. */
    std::vector<juce::AudioBuffer<float>> variations;
    int midiNote;
    double targetSampleRate;
    int lastVariation = -1;

private:
    struct Recording
    {
        juce::AudioBuffer<float> samples; // as decoded: its first one or two channels
        double sampleRate;
        juce::AudioBuffer<float> converted; // owned samples when the rates differ
    };

    bool load (const juce::File& file);
    void convert (size_t index, int numChannels, int length, double sourceRate, double targetRate);

    // Recordings never move their samples once decoded (a buffer keeps its
    // heap block when the vector grows), so the variations may point into them.
    std::vector<Recording> recordings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerSound)
};
} // namespace vh
