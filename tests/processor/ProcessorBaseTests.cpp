// The processor base's fixed answers: bus layouts, bypass, programs, defaults.
#include "processor/VarnholdAudioProcessor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Channel sets by channel count. The tables hold counts, not sets: gtest keeps
// its parameters until after JUCE's leak check at exit.
Set channelSet (int channels)
{
    // Zero channels become the disabled set, which is how JUCE describes a bus that is there but
    // switched off. Counts without a case of their own, such as 3, fall through to a discrete set
    // of that size.
    switch (channels)
    {
        case 0:
            return Set::disabled();
        case 1:
            return Set::mono();
        case 2:
            return Set::stereo();
        case 4:
            return Set::quadraphonic();
        case 6:
            return Set::create5point1();
        default:
            return Set::discreteChannels (channels);
    }
}

// One row of the layout table: the channel counts of the one input and one output bus, and the
// answer expected for them. The name becomes part of the test's name, so gtest needs it to be
// unique and made of letters, digits or underscores.
struct LayoutCase
{
    const char* name;
    int in;
    int out;
    bool accepted;
};

class ProcessorBase : public ::testing::Test
{
protected:
    // Declared ahead of the processor on purpose: members are built in this order and destroyed in
    // reverse, so the folder exists before the processor is given its paths and outlives it.
    vh::test::TempFolder temp;
    VarnholdAudioProcessor processor { temp.folders() };
};

class BusLayouts : public ProcessorBase, public ::testing::WithParamInterface<LayoutCase>
{};

TEST_P (BusLayouts, AcceptsExactlyMonoMonoStereoStereoAndMonoStereo)
{
    const auto& c = GetParam();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSet (c.in));
    layout.outputBuses.add (channelSet (c.out));
    // The layout is merely asked about, not applied, so the processor keeps its default buses.
    // Comparing with the flag lets accepting and rejecting rows share one body.
    EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          BusLayouts,
                          ::testing::Values (LayoutCase { "MonoToMono", 1, 1, true },
                                             LayoutCase { "StereoToStereo", 2, 2, true },
                                             LayoutCase { "MonoToStereo", 1, 2, true },
                                             LayoutCase { "StereoToMono", 2, 1, false },
                                             LayoutCase { "NoInputToStereo", 0, 2, false },
                                             LayoutCase { "NoInputToMono", 0, 1, false },
                                             LayoutCase { "StereoToQuad", 2, 4, false },
                                             LayoutCase { "SurroundToSurround", 6, 6, false },
                                             LayoutCase { "NothingAtAll", 0, 0, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

// Differs from the table's "NoInput" rows: those have an input bus that is disabled, while here
// the list of input buses is empty and does not match the processor's bus count.
TEST_F (ProcessorBase, RejectsALayoutWithoutInputBus)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
}

struct BypassCase
{
    const char* name;
    int in;
    int out;
    // Indexed by channel, so it needs two entries for the two-channel buffer of the test.
    std::vector<float> expected; // every sample of each channel afterwards
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo (const BypassCase& c, std::ostream* os) { *os << c.name; }
void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Bypass : public ::testing::TestWithParam<BypassCase>
{
protected:
    // Accepts any layout, so that a host's bypass of an unusual layout can be tried.
    struct AnyLayoutProcessor : VarnholdAudioProcessor
    {
        using VarnholdAudioProcessor::VarnholdAudioProcessor;
        // The table above expects a disabled input to be refused, so without this override
        // setBusesLayout would fail for the row with no input and the bypass would not be reached.
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };

    vh::test::TempFolder temp;
    AnyLayoutProcessor processor { temp.folders() };
};

TEST_P (Bypass, PassesTheDryInput)
{
    const auto& c = GetParam();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channelSet (c.in));
    layout.outputBuses.add (channelSet (c.out));
    ASSERT_TRUE (processor.setBusesLayout (layout));

    // Two channels fit each row, since all of them have a stereo output; JUCE hands over one
    // buffer that serves both input and output. With a mono input the 0.75 in channel 1 is mere
    // leftover and has to be replaced by the 0.25 of channel 0; with no input both channels have
    // to become zero.
    juce::AudioBuffer<float> buffer (2, 16);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 16; ++i)
            buffer.setSample (ch, i, ch == 0 ? 0.25f : 0.75f);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 36, 0.5f), 3);
    processor.processBlockBypassed (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 16; ++i)
            ASSERT_FLOAT_EQ (buffer.getSample (ch, i), c.expected[(size_t) ch]) << "channel " << ch << " sample " << i;

    // Bypass leaves the MIDI in the buffer, unlike processBlock, which hands back an empty one.
    EXPECT_EQ (midi.getNumEvents(), 1);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          Bypass,
                          ::testing::Values (BypassCase { "MonoInStereoOut", 1, 2, { 0.25f, 0.25f } },
                                             BypassCase { "StereoInStereoOut", 2, 2, { 0.25f, 0.75f } },
                                             BypassCase { "NoInputStereoOut", 0, 2, { 0.0f, 0.0f } }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ProcessorBase, HasOneUnnamedProgramThatCannotBeChanged)
{
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "");
    // Index 7 lies beyond the single program and still has to give an empty name.
    EXPECT_EQ (processor.getProgramName (7), "");
    // A program number out of range has to be ignored, so the current one stays 0.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (0), "");
}

TEST_F (ProcessorBase, AnswersTheHostsFixedQuestions)
{
    EXPECT_EQ (processor.getName(), JucePlugin_Name);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    // The stereo defaults, read before any layout has been set.
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

// Read straight after construction. The rate and block size are what the fields hold until the
// host calls prepareToPlay.
TEST_F (ProcessorBase, StartsWithTheFramesDefaults)
{
    EXPECT_EQ (processor.guiLastView, -1);
    EXPECT_EQ (processor.inputMode, 1);
    EXPECT_FALSE (processor.liveSetsEnabled);
    EXPECT_FALSE (processor.midiMappingsEnabled);
    EXPECT_FALSE (processor.midiMappingsInState);
    EXPECT_FALSE (processor.editorShowing);
    EXPECT_TRUE (processor.presetPath.isEmpty());
    EXPECT_DOUBLE_EQ (processor.sampleRate, 44100.0);
    EXPECT_EQ (processor.blockSize, 1024);
}

TEST_F (ProcessorBase, PrepareStoresRateAndBlockSize)
{
    // Both values differ from the defaults of 44100 and 1024, so a call that stored nothing would
    // be noticed.
    processor.prepareToPlay (48000.0, 256);
    EXPECT_DOUBLE_EQ (processor.sampleRate, 48000.0);
    EXPECT_EQ (processor.blockSize, 256);
}

TEST_F (ProcessorBase, SetInputModeStoresTheMode)
{
    // Mode 3 is not the default, which is 1, so the check cannot pass by accident.
    processor.setInputMode (3);
    EXPECT_EQ (processor.inputMode, 3);
}
} // namespace
