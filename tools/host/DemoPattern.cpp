#include "DemoPattern.h"

namespace vh::host
{
namespace
{
constexpr double stepSeconds = 60.0 / 150.0 / 2.0; // eighth notes at 150 bpm
constexpr double startSeconds = 0.02;              // the first pad, after the first keyswitch
constexpr int firstPad = 36;
constexpr int numPads = 16;
constexpr int firstReaction = 52;
constexpr int numReactions = 4;
constexpr int reactionSteps = 2; // the reactions sound two steps apart
constexpr int numVoices = 3;
constexpr int firstKeyswitch = 12;
constexpr double tailSeconds = 1.5;

// The pattern in steps: each voice's pads one step apart, then the reactions;
// the render ends a tail after the step that follows the last reaction.
constexpr int firstReactionStep = numVoices * numPads;
constexpr int totalSteps = firstReactionStep + numReactions * reactionSteps;

constexpr double stepTime (int step) { return startSeconds + step * stepSeconds; }
} // namespace

std::vector<TimedMidi> demoPattern()
{
    std::vector<TimedMidi> events;

    auto noteAt = [&events] (double seconds, int note) {
        events.push_back ({ seconds, juce::MidiMessage::noteOn (1, note, (juce::uint8) 100) });
        events.push_back ({ seconds + stepSeconds * 0.5, juce::MidiMessage::noteOff (1, note) });
    };

    for (int voice = 0; voice < numVoices; ++voice)
    {
        // The keyswitch lands just before the voice's first pad.
        const auto start = stepTime (voice * numPads) - startSeconds;
        events.push_back ({ start, juce::MidiMessage::noteOn (1, firstKeyswitch + voice, (juce::uint8) 100) });
        events.push_back ({ start + 0.01, juce::MidiMessage::noteOff (1, firstKeyswitch + voice) });

        for (int pad = 0; pad < numPads; ++pad)
            noteAt (stepTime (voice * numPads + pad), firstPad + pad);
    }

    for (int reaction = 0; reaction < numReactions; ++reaction)
        noteAt (stepTime (firstReactionStep + reaction * reactionSteps), firstReaction + reaction);

    return events;
}

double demoLengthSeconds() { return stepTime (totalSteps) + tailSeconds; }
} // namespace vh::host
