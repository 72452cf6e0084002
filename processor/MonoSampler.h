#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace vh
{
/** A synthesiser that, on every note-on, fades out whatever it plays on the
    same MIDI channel, and that can be switched off for new notes. A voice
    sampler also follows the engine's one selected voice, so that exactly the
    selected voice's sampler accepts note-ons however selections interleave. */
class MonoSampler : public juce::Synthesiser
{
public:
    MonoSampler();
    ~MonoSampler() override;

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    void setCurrentPlaybackSampleRate (double newRate) override;

    /** Makes this the sampler of voice `index`: it accepts note-ons only while
        `selection` holds `index`. */
    void followVoiceSelection (const std::atomic<int>& selection, int index) noexcept;

    /** The lock the sampler holds while it renders and starts or stops notes;
        readers of its voices hold it too. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** Whether a note-on now would start a note. */
    bool acceptsNoteOns() const noexcept;

    /** Stops every voice at once and converts every sound for `newRate`.
        Called while the host does not render. */
    void convertSoundsTo (double newRate);

    bool monoMode = true;
    std::atomic<bool> enabled { true };

private:
    const std::atomic<int>* selectedVoice = nullptr;
    int ownVoice = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonoSampler)
};
} // namespace vh
