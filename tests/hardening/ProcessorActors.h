#pragma once

#include "tests/hardening/ThreadScenario.h"

#include "processor/VarnholdAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vh::test
{
/** The host's audio thread: blocks of random size with random notes 36 to 55
    and, when asked, voice keyswitches (notes 12 to 14). Remembers the voice of
    the last keyswitch it played. */
class AudioThreadActor final : public ScenarioActor
{
public:
    struct Options
    {
        bool playNotes = true;
        bool playKeyswitches = true;
        int maxBlockSize = 512;
        /** On end(), play one more keyswitch, to a voice other than the
            parameter's current one, so that the hand-over has to change it. */
        bool finishWithKeyswitch = false;
    };

    AudioThreadActor (VarnholdAudioProcessor&, juce::int64 seed, Options);

    juce::String name() const override { return "audio thread"; }
    void step() override;
    void end() override;

    /** The voice (0 to 2) of the last keyswitch played, or -1. */
    int lastKeyswitchVoice() const noexcept { return lastKeyswitch.load(); }
    int blocksRendered() const noexcept { return blocks.load(); }

    static constexpr int maxChannels = 2;

private:
    void render (juce::MidiBuffer& midi, int numSamples);
    void playKeyswitch (juce::MidiBuffer& midi, int voice, int position);

    VarnholdAudioProcessor& processor;
    juce::Random random;
    Options options;
    juce::AudioBuffer<float> buffer;
    std::atomic<int> lastKeyswitch { -1 };
    std::atomic<int> blocks { 0 };
};

/** A host thread that saves the state and, when asked, restores one of the
    states it saved before. */
class StateHostActor final : public ScenarioActor
{
public:
    StateHostActor (VarnholdAudioProcessor&, juce::int64 seed, bool restores);

    juce::String name() const override { return "host state thread"; }
    void step() override;

private:
    VarnholdAudioProcessor& processor;
    juce::Random random;
    bool restores;
    std::vector<juce::MemoryBlock> saved;
};

/** A host thread that automates parameters, as the wrappers pass host automation on. */
class AutomationActor final : public ScenarioActor
{
public:
    AutomationActor (VarnholdAudioProcessor&, juce::int64 seed, juce::StringArray parameterIds);

    juce::String name() const override { return "automation thread"; }
    void step() override;

private:
    juce::Random random;
    std::vector<juce::RangedAudioParameter*> parameters;
};

/** The editor's voice buttons: "Voice" changed in a gesture on the message thread. */
class VoiceButtonsActor final : public ScenarioActor
{
public:
    VoiceButtonsActor (VarnholdAudioProcessor&, juce::int64 seed);

    juce::String name() const override { return "voice buttons"; }
    Runs runs() const override { return Runs::onMessageThread; }
    void step() override;

private:
    juce::RangedAudioParameter& voice;
    juce::Random random;
};

/** The editor's pads: note-ons posted to the keyboard state on the message thread. */
class PadPressActor final : public ScenarioActor
{
public:
    PadPressActor (VarnholdAudioProcessor&, juce::int64 seed);

    juce::String name() const override { return "pad presses"; }
    Runs runs() const override { return Runs::onMessageThread; }
    void step() override;

private:
    VarnholdAudioProcessor& processor;
    juce::Random random;
};

/** The plug-in's window, open on the message thread for the whole phase:
    the editor's own timers and listeners run while the host works. With
    `reopens`, it is also closed and opened again now and then. */
class EditorActor final : public ScenarioActor
{
public:
    EditorActor (VarnholdAudioProcessor&, juce::int64 seed, bool reopens = false);

    juce::String name() const override { return "editor"; }
    Runs runs() const override { return Runs::onMessageThread; }
    void begin() override;
    void step() override;
    void end() override;

    /** How often the window was opened, the first time included. */
    int timesOpened() const noexcept { return opened; }

private:
    void open();
    void close();

    VarnholdAudioProcessor& processor;
    juce::Random random;
    bool reopens;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    int opened = 0;
};
} // namespace vh::test
