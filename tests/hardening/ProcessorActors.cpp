/*
 * Puts the host, the user and the plug-in's window to work on a VarnholdAudioProcessor at the same
 * time, as actors that ThreadScenario::runPhase steps until the phase ends. The audio, state and
 * automation actors run on threads of their own, the buttons, pads and editor on the message
 * thread. They meet only in the processor they are given; each draws from its own seeded random
 * generator, so a seed repeats an actor's draws but not how the threads interleave.
 */
#include "tests/hardening/ProcessorActors.h"

#include "processor/SharedConstants.h"

namespace vh::test
{
namespace
{
// Keyswitch notes are 12 + voice, so voice 2 is note 14, well below the played notes.
constexpr int firstKeyswitchNote = 12;
constexpr int firstPlayedNote = 36;
constexpr int numPlayedNotes = 20; // 36 to 55: instruments and reactions

// The range's end is exclusive, giving 1 to 127; a note-on with velocity 0 would count as a
// note-off.
juce::uint8 velocity (juce::Random& random) { return (juce::uint8) random.nextInt ({ 1, 128 }); }

juce::RangedAudioParameter& voiceParameter (VarnholdAudioProcessor& processor)
{
    return *processor.parameterTree.getParameter (IDs::paramVoice.toString());
}

// Turns the normalised value back into a voice number: over a linear range of 0 to 2, 0.5 gives
// voice 1.
int currentVoiceIndex (VarnholdAudioProcessor& processor)
{
    auto& voice = voiceParameter (processor);
    return juce::roundToInt (voice.convertFrom0to1 (voice.getValue()));
}
} // namespace

//==============================================================================
AudioThreadActor::AudioThreadActor (VarnholdAudioProcessor& p, juce::int64 seed, Options o)
    : processor (p),
      random (seed),
      options (o),
      buffer (maxChannels, o.maxBlockSize)
{}

void AudioThreadActor::step()
{
    // At least one sample, because the event positions below are drawn with nextInt (numSamples),
    // which needs a positive bound.
    const auto numSamples = random.nextInt ({ 1, options.maxBlockSize + 1 });
    juce::MidiBuffer midi;

    if (options.playNotes)
        for (auto n = random.nextInt (4); --n >= 0;)
        {
            const auto note = firstPlayedNote + random.nextInt (numPlayedNotes);
            const auto channel = 1 + random.nextInt (2);
            midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity (random)), random.nextInt (numSamples));
            // The position is drawn independently, so a note-off can land before its note-on and
            // leave the note held, as can the half of the notes that get none.
            if (random.nextBool())
                midi.addEvent (juce::MidiMessage::noteOff (channel, note), random.nextInt (numSamples));
        }

    // At most one keyswitch per block, so the last one played is known.
    if (options.playKeyswitches && random.nextInt (4) == 0)
        playKeyswitch (midi, random.nextInt (3), random.nextInt (numSamples));

    render (midi, numSamples);

    if (random.nextInt (4) == 0)
        juce::Thread::sleep (1);
}

void AudioThreadActor::end()
{
    if (! options.finishWithKeyswitch)
        return;

    juce::MidiBuffer midi;
    // Adding 1 or 2 modulo 3 never gives the current voice back: from voice 2 it gives 0 or 1.
    playKeyswitch (midi, (currentVoiceIndex (processor) + 1 + random.nextInt (2)) % 3, 0);
    render (midi, 64);
}

void AudioThreadActor::render (juce::MidiBuffer& midi, int numSamples)
{
    // Reuses the memory reserved in the constructor when the block fits; the old contents are not
    // kept in order, hence the clear.
    buffer.setSize (maxChannels, numSamples, false, false, true);
    buffer.clear();
    processor.processBlock (buffer, midi);
    ++blocks;
}

void AudioThreadActor::playKeyswitch (juce::MidiBuffer& midi, int voice, int position)
{
    midi.addEvent (juce::MidiMessage::noteOn (1, firstKeyswitchNote + voice, velocity (random)), position);
    // Stored before the block is rendered, so another thread can see a voice the processor has not
    // yet been sent.
    lastKeyswitch = voice;
}

//==============================================================================
StateHostActor::StateHostActor (VarnholdAudioProcessor& p, juce::int64 seed, bool restore)
    : processor (p),
      random (seed),
      restores (restore)
{}

void StateHostActor::step()
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // Keeps at most eight states, then overwrites one at random. Saving comes first, so there is
    // always one to restore.
    if (saved.size() < 8)
        saved.push_back (state);
    else
        saved[(size_t) random.nextInt ((int) saved.size())] = state;

    if (restores && random.nextBool())
    {
        const auto& chosen = saved[(size_t) random.nextInt ((int) saved.size())];
        processor.setStateInformation (chosen.getData(), (int) chosen.getSize());
    }

    juce::Thread::sleep (random.nextInt (3));
}

//==============================================================================
AutomationActor::AutomationActor (VarnholdAudioProcessor& processor, juce::int64 seed, juce::StringArray parameterIds)
    : random (seed)
{
    for (const auto& id : parameterIds)
        if (auto* parameter = processor.parameterTree.getParameter (id))
            parameters.push_back (parameter);

    // Unknown IDs were skipped above, and step() needs at least one parameter to pick from.
    jassert (parameters.size() == (size_t) parameterIds.size());
}

void AutomationActor::step()
{
    // What the wrappers do with host automation: set the value and tell the
    // listeners, without change gestures (those belong to the plug-in's own UI).
    auto& parameter = *parameters[(size_t) random.nextInt ((int) parameters.size())];
    // The round trip snaps the random value to one the parameter can hold: with whole steps from 0
    // to 2, 0.6 becomes 1.2, then 1, then 0.5.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (parameter.convertFrom0to1 (random.nextFloat())));

    juce::Thread::sleep (random.nextInt (3));
}

//==============================================================================
VoiceButtonsActor::VoiceButtonsActor (VarnholdAudioProcessor& p, juce::int64 seed)
    : voice (*p.parameterTree.getParameter (IDs::paramVoice.toString())),
      random (seed)
{}

void VoiceButtonsActor::step()
{
    if (random.nextInt (20) != 0)
        return;

    voice.beginChangeGesture();
    voice.setValueNotifyingHost (voice.convertTo0to1 ((float) random.nextInt (3)));
    voice.endChangeGesture();
}

//==============================================================================
PadPressActor::PadPressActor (VarnholdAudioProcessor& p, juce::int64 seed)
    : processor (p),
      random (seed)
{}

void PadPressActor::step()
{
    // Pads send note-ons on channel 1 at full velocity and never a note-off.
    if (random.nextInt (3) == 0)
        processor.keyboardState.noteOn (1, firstPlayedNote + random.nextInt (numPlayedNotes), 1.0f);
}

//==============================================================================
EditorActor::EditorActor (VarnholdAudioProcessor& p, juce::int64 seed, bool reopen)
    : processor (p),
      random (seed),
      reopens (reopen)
{}

void EditorActor::begin() { open(); }

void EditorActor::step()
{
    // Without reopening, the window stays as begin() left it; otherwise about one step in twenty
    // toggles it, so a phase may end with it closed.
    if (! reopens || random.nextInt (20) != 0)
        return;

    if (editor != nullptr)
        close();
    else
        open();
}

void EditorActor::open()
{
    // Call only while no editor is held: createEditorIfNeeded() returns an already active editor,
    // and resetting to the same pointer would delete it.
    editor.reset (processor.createEditorIfNeeded());
    ++opened;
}

void EditorActor::end() { close(); }

void EditorActor::close()
{
    // As the plug-in wrappers do: tell the processor before the editor goes.
    if (editor != nullptr)
        processor.editorBeingDeleted (editor.get());

    editor.reset();
}
} // namespace vh::test
