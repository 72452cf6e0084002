// Two instances on two audio threads at once, as a host runs two tracks.
// Under ThreadSanitizer it shows anything the instances share unguarded,
// such as one generator for the variation choice; in every build both
// instances play every note.
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "processor/SoundEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
TEST (ThreadsTwoInstances, ChooseTheirVariationsOnTheirOwnAudioThreads)
{
    vh::test::TempFolder temp;
    juce::String manifest ("{\"reactions\":[{\"midiNote\":52,\"samples\":[\"a.wav\",\"b.wav\",\"c.wav\"]}]}");
    for (auto* name : { "a.wav", "b.wav", "c.wav" })
        vh::fixtures::writeConstantWav (temp.file (name), 200, 0.1f);

    vh::SoundEngine first (manifest, temp.path()), second (manifest, temp.path());
    std::atomic<int> notesPlayed { 0 };

    auto play = [&notesPlayed] (vh::SoundEngine& engine) {
        engine.prepare (48000.0, 64);
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer note;
        note.addEvent (juce::MidiMessage::noteOn (1, 52, 1.0f), 0);

        for (int block = 0; block < 3000; ++block)
        {
            buffer.clear();
            engine.renderVoices (buffer, note);
            if (buffer.getSample (0, 10) != 0.0f)
                ++notesPlayed;
        }
    };

    std::thread audioA ([&] { play (first); });
    std::thread audioB ([&] { play (second); });
    audioA.join();
    audioB.join();

    EXPECT_EQ (notesPlayed.load(), 6000);
}
} // namespace
