// The pad display: a pad is lit exactly while some voice of the real
// processor plays its note, rendering fixture samples.
#include "fixtures/SampleLibraryWriter.h"
#include "fixtures/WavWriter.h"
#include "processor/SoundEngine.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/EditorTestHelpers.h"
#include "tests/support/MessagePump.h"

#include <set>

namespace
{
class PadDisplay : public vh::test::EditorFixture
{
protected:
    static constexpr int blockSize = 64;

    void SetUp() override
    {
        // Short recordings so that a voice ends within a few blocks.
        ASSERT_FALSE (vh::fixtures::writeFixtureLibrary (vh::SoundEngine::embeddedManifest(), sampleFolder(), 0.05).empty());
        makeProcessor (services);
        processor->prepareToPlay (44100.0, blockSize);
        openEditor();
    }

    void render (int blocks = 1)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blocks; ++i)
        {
            buffer.clear();
            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);
        }
    }

    void press (int note)
    {
        auto* pad = editor->board.kits[(size_t) (note - 36)];
        pad->mouseDown (vh::test::mouseEventAt (*pad, { 10.0f, 10.0f }));
    }

    /** One timer step of the editor, as the message loop would run it. */
    std::set<int> litAfterTimerStep()
    {
        editor->timerCallback();
        std::set<int> lit;
        for (auto* pad : editor->board.kits)
            if (pad->pressed)
                lit.insert (pad->midiNote);
        return lit;
    }

    int voicesPlaying (int note)
    {
        int n = 0;
        auto& engine = processor->engine;
        for (auto* sampler :
             { &engine.voiceSamplers[0], &engine.voiceSamplers[1], &engine.voiceSamplers[2], &engine.reactionSampler })
            for (int i = 0; i < sampler->getNumVoices(); ++i)
                n += sampler->getVoice (i)->getCurrentlyPlayingNote() == note ? 1 : 0;
        return n;
    }

    /** Renders until no voice plays `note`; the blocks it took, -1 if it never ended. */
    int renderUntilSilent (int note)
    {
        for (int blocks = 0; blocks < 1000; ++blocks)
        {
            if (voicesPlaying (note) == 0)
                return blocks;
            render();
        }
        return -1;
    }
};

TEST_F (PadDisplay, LightsAPadFromTheFirstStepAfterItsVoiceStartsUntilItEnds)
{
    press (36);
    EXPECT_TRUE (litAfterTimerStep().empty()); // posted, not yet played

    render();
    EXPECT_EQ (litAfterTimerStep(), (std::set<int> { 36 }));

    ASSERT_GT (renderUntilSilent (36), 0);
    EXPECT_TRUE (litAfterTimerStep().empty());
}

TEST_F (PadDisplay, LightsInstrumentAndReactionPadsTogether)
{
    press (40);
    press (55);
    render();
    EXPECT_EQ (litAfterTimerStep(), (std::set<int> { 40, 55 }));
}

TEST_F (PadDisplay, KeepsAPadLitWhileEitherOfTwoVoicesPlaysItsNote)
{
    press (37);
    render (4);
    press (37); // the first voice fades out over 10 ms while the second starts
    render();
    ASSERT_EQ (voicesPlaying (37), 2);
    EXPECT_EQ (litAfterTimerStep(), (std::set<int> { 37 }));

    // The fading voice ends first; the pad stays lit for the second.
    while (voicesPlaying (37) == 2)
        render();
    ASSERT_EQ (voicesPlaying (37), 1);
    EXPECT_EQ (litAfterTimerStep(), (std::set<int> { 37 }));

    ASSERT_GT (renderUntilSilent (37), 0);
    EXPECT_TRUE (litAfterTimerStep().empty());
}

TEST_F (PadDisplay, KeepsAPadLitWhileItsNoteRingsOnAVoiceNoLongerSelected)
{
    press (36);
    render();
    ASSERT_EQ (litAfterTimerStep(), (std::set<int> { 36 }));

    // A keyswitch to Voice 2: Voice 1's note goes on until its recording ends.
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 13, 1.0f), 0);
    processor->processBlock (buffer, midi);
    ASSERT_EQ (processor->engine.currentVoice.load(), 1);
    ASSERT_EQ (voicesPlaying (36), 1);
    EXPECT_EQ (litAfterTimerStep(), (std::set<int> { 36 }));

    ASSERT_GT (renderUntilSilent (36), 0);
    EXPECT_TRUE (litAfterTimerStep().empty());
}

TEST_F (PadDisplay, LightsNothingForANoteNoPadHas)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 13, 1.0f), 0); // a keyswitch
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0); // no sound
    processor->processBlock (buffer, midi);
    EXPECT_TRUE (litAfterTimerStep().empty());
}

/** A transparent child that counts how often it is painted: painted exactly
    when its parent's area is repainted. */
struct PaintProbe : juce::Component
{
    PaintProbe() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

TEST_F (PadDisplay, RepaintsOnlyThePadsWhoseStateChanged)
{
    std::vector<std::unique_ptr<PaintProbe>> probes;
    for (auto* pad : editor->board.kits)
    {
        probes.push_back (std::make_unique<PaintProbe>());
        pad->addAndMakeVisible (*probes.back());
        probes.back()->setBounds (pad->getLocalBounds().reduced (20));
    }

    // Shown in a window, so that repaints are gathered and then painted.
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    ASSERT_NE (editor->getPeer(), nullptr);

    // What the window paints within a while (JUCE paints from its own timer,
    // once the server has finished the previous paint).
    const auto paintedPads = [&] {
        vh::test::pumpMessagesFor (150);
        std::set<int> painted;
        for (size_t i = 0; i < probes.size(); ++i)
            if (std::exchange (probes[i]->paints, 0) > 0)
                painted.insert (36 + (int) i);
        return painted;
    };
    // The pad display runs here by hand only, so that each step is seen alone.
    editor->stopTimer();
    ASSERT_TRUE (vh::test::pumpMessagesUntil ([&] { return paintedPads().empty(); }, 5000));

    // The first paint after a pause repaints the whole window (JUCE has let
    // its back buffer go); paint something else first so that the step is
    // measured on a warm window.
    const auto stepAndPaint = [&] {
        editor->board.background.repaint (0, 0, 1, 1);
        paintedPads();
        litAfterTimerStep();
        return paintedPads();
    };

    // The server may still send the window an exposure now and then, which
    // repaints it whole; each outcome only has to be seen once in a few tries.
    bool lightingRepaintsThatPad = false, idleStepRepaintsNothing = false, unlightingRepaintsThatPad = false;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        press (38);
        render();
        lightingRepaintsThatPad |= stepAndPaint() == std::set<int> { 38 };
        idleStepRepaintsNothing |= stepAndPaint().empty();
        ASSERT_GT (renderUntilSilent (38), 0);
        unlightingRepaintsThatPad |= stepAndPaint() == std::set<int> { 38 };
    }
    EXPECT_TRUE (lightingRepaintsThatPad);
    EXPECT_TRUE (idleStepRepaintsNothing);
    EXPECT_TRUE (unlightingRepaintsThatPad);

    editor->removeFromDesktop();
    for (auto& probe : probes)
        probe->getParentComponent()->removeChildComponent (probe.get());
}
} // namespace
