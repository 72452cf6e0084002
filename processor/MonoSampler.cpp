/*
 * Adds to JUCE's synthesiser a mode that chokes a channel's sounding voices on a new note, and a
 * gate on note-ons. Note-offs bypass the gate, so a note begun before the selection changed can
 * still be released.
 */
#include "processor/MonoSampler.h"

#include "processor/SamplerSound.h"
#include "processor/SamplerVoice.h"

namespace vh
{
MonoSampler::MonoSampler() = default;
MonoSampler::~MonoSampler() = default;

void MonoSampler::followVoiceSelection (const std::atomic<int>& selection, int index) noexcept
{
    // Only the address is kept, so the atomic must outlive its use here. Until this is called, the
    // selection blocks nothing.
    selectedVoice = &selection;
    ownVoice = index;
}

bool MonoSampler::acceptsNoteOns() const noexcept
{
    return enabled.load() && (selectedVoice == nullptr || selectedVoice->load() == ownVoice);
}

void MonoSampler::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    if (! acceptsNoteOns())
        return;

    if (! monoMode)
    {
        juce::Synthesiser::noteOn (midiChannel, midiNoteNumber, velocity);
        return;
    }

    const juce::ScopedLock sl (lock);

    for (auto* sound : sounds)
    {
        if (! (sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel)))
            continue;

        for (auto* voice : voices)
            if (voice->isVoiceActive() && voice->isPlayingChannel (midiChannel))
                if (auto* samplerVoice = dynamic_cast<SamplerVoice*> (voice))
                    samplerVoice->choke();

        // Null when no voice is free and stealing is off; the note is then dropped, though the
        // choke has already happened.
        if (auto* voice = findFreeVoice (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled()))
            startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);
    }
}

void MonoSampler::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    if (! monoMode)
    {
        juce::Synthesiser::noteOff (midiChannel, midiNoteNumber, velocity, allowTailOff);
        return;
    }

    const juce::ScopedLock sl (lock);

    for (auto* voice : voices)
    {
        if (voice->getCurrentlyPlayingNote() != midiNoteNumber || ! voice->isPlayingChannel (midiChannel))
            continue;

        if (auto sound = voice->getCurrentlyPlayingSound())
        {
            if (sound->appliesToNote (midiNoteNumber) && sound->appliesToChannel (midiChannel))
            {
                // Marked up even while a pedal holds the voice, so that JUCE's pedal release later
                // knows to stop it.
                voice->setKeyDown (false);

                if (! (voice->isSustainPedalDown() || voice->isSostenutoPedalDown()))
                    voice->stopNote (velocity, allowTailOff);
            }
        }
    }
}

void MonoSampler::setCurrentPlaybackSampleRate (double newRate)
{
    juce::Synthesiser::setCurrentPlaybackSampleRate (newRate);

    const juce::ScopedLock sl (lock);
    // JUCE's own setter passes over its voices when the rate is unchanged; this loop reaches them
    // regardless.
    for (auto* voice : voices)
        voice->setCurrentPlaybackSampleRate (newRate);
}

void MonoSampler::convertSoundsTo (double newRate)
{
    const juce::ScopedLock sl (lock);

    // Stopped without a tail first, so no voice is partway through a sound while that sound is
    // converted.
    for (auto* voice : voices)
        if (voice->isVoiceActive())
            voice->stopNote (0.0f, false);

    for (auto* sound : sounds)
        if (auto* samplerSound = dynamic_cast<SamplerSound*> (sound))
            samplerSound->convertAllTo (newRate);
}
} // namespace vh
