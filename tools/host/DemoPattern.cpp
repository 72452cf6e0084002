/*
 * Builds a timed list of MIDI notes on channel 1 that plays the pads of each voice in turn and
 * then the reactions. A single step counter runs on through all the loops, so each group starts
 * where the last one stopped.
 */
#include "DemoPattern.h"

namespace vh::host
{
namespace
{
// 0.2 s per step.
constexpr double stepSeconds = 60.0 / 150.0 / 2.0; // eighth notes at 150 bpm
constexpr int firstPad = 36;
constexpr int numPads = 16;
constexpr int firstReaction = 52;
constexpr int numReactions = 4;
constexpr int numVoices = 3;
constexpr int firstKeyswitch = 12;
constexpr double tailSeconds = 1.5;

int totalSteps() { return numVoices * numPads + numReactions; }
} // namespace

std::vector<TimedMidi> demoPattern()
{
    std::vector<TimedMidi> events;
    auto step = 0;

    // Each note is held for half a step, 0.1 s.
    auto noteAt = [&events] (double seconds, int note) {
        events.push_back ({ seconds, juce::MidiMessage::noteOn (1, note, (juce::uint8) 100) });
        events.push_back ({ seconds + stepSeconds * 0.5, juce::MidiMessage::noteOff (1, note) });
    };

    for (int voice = 0; voice < numVoices; ++voice)
    {
        // The keyswitch lands just before the voice's first pad.
        const auto start = step * stepSeconds;
        // Voice 1 starts at step 16: keyswitch 13 goes down at 3.2 s and up at 3.21 s, before the
        // first pad at 3.22 s.
        events.push_back ({ start, juce::MidiMessage::noteOn (1, firstKeyswitch + voice, (juce::uint8) 100) });
        events.push_back ({ start + 0.01, juce::MidiMessage::noteOff (1, firstKeyswitch + voice) });

        for (int pad = 0; pad < numPads; ++pad)
            noteAt (0.02 + step++ * stepSeconds, firstPad + pad);
    }

    for (int reaction = 0; reaction < numReactions; ++reaction)
        noteAt (0.02 + step++ * stepSeconds * 2.0, firstReaction + reaction);

    return events;
}

double demoLengthSeconds() { return 0.02 + (totalSteps() + numReactions) * stepSeconds + tailSeconds; }
} // namespace vh::host
