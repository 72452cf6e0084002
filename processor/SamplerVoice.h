#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace vh
{
/** Plays one variation of a `vh::SamplerSound` from start to end, one source
    sample per output sample, times the Volume gain and a 10 ms choke fade.
    The voice reads the sound's own variation buffer, so starting a note
    copies and allocates nothing. */
class SamplerVoice : public juce::SynthesiserVoice
{
public:
    /** `variationChoice` picks each note's variation; it is used only on the
        audio thread that starts notes, and must outlive the voice. */
    explicit SamplerVoice (juce::Random& variationChoice);
    ~SamplerVoice() override;

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    bool isVoiceActive() const override;
    // One-shots ignore the pitch wheel and controllers.
    void pitchWheelMoved (int) override;
    void controllerMoved (int, int) override;
    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;
    void setCurrentPlaybackSampleRate (double newRate) override;

    /** Starts the choke fade-out unless one is already running. */
    void choke() noexcept;

    /** The variation being played (owned by the sound); null while silent. */
    const juce::AudioBuffer<float>* sampleBuffer = nullptr;
    // Whole numbers of samples, exact in single precision up to 2^24: no
    // variation is kept longer (SamplerSound::maxConvertedSamples).
    float position = 0.0f;
    std::atomic<float> gain { 1.0f };
    bool fading = false;
    juce::LinearSmoothedValue<float> fadeGain;
    int fadeLength = 0;

private:
    void endNote();
    int chooseVariation (int numVariations, int lastVariation) noexcept;
    void renderFading (juce::AudioBuffer<float>& output, int startSample, int numSamples, int length);
    void renderSteady (juce::AudioBuffer<float>& output, int startSample, int numSamples, int length);

    juce::Random& random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerVoice)
};
} // namespace vh
