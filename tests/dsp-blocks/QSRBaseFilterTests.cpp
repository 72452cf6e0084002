// A graph node's ports, connections, marking and conditional processing.
#include "tests/dsp-blocks/RecordingNode.h"

#include <gtest/gtest.h>

namespace
{
using vh::test::RecordingNode;

// Exercises a graph node through RecordingNode, whose log shows each call with its size. A node
// runs in two steps: markForProcessing sets the mark on it and on its connected inputs, then
// processConditionally runs the inputs at a scaled size, runs the node itself and clears the
// marks. The port table, the rates and the marks are the state these steps depend on, and each is
// tested on its own.
TEST (QSRBaseFilter, GrowingThePortTableKeepsConnectionsAndAddsEmptyOnes)
{
    std::vector<std::string> log;
    RecordingNode source ("source", log), node ("node", log, 1);
    // Output port 2 differs from both the empty value -1 and a plain 0, so a lost or reset entry
    // would show.
    node.setInputPort (0, &source, 2);

    node.setNumInputPorts (3);
    ASSERT_EQ (node.numInputPorts, 3);
    ASSERT_EQ (node.connections.size(), 3u);
    EXPECT_EQ (node.connections[0].filter, &source);
    EXPECT_EQ (node.connections[0].outputPort, 2);
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ (node.connections[i].filter, nullptr);
        EXPECT_EQ (node.connections[i].outputPort, -1);
    }
}

TEST (QSRBaseFilter, PortIndicesOutsideTheTableAreIgnored)
{
    std::vector<std::string> log;
    RecordingNode source ("source", log), node ("node", log, 3);

    // 3 is the first index past a table of three and -1 the last one before it; the others lie
    // further out on both sides.
    for (const int index : { 3, 4, -1, -100 })
        node.setInputPort (index, &source, 0);

    ASSERT_EQ (node.connections.size(), 3u);
    for (auto& connection : node.connections)
        EXPECT_EQ (connection.filter, nullptr);

    node.setInputPort (2, &source, 1);
    EXPECT_EQ (node.connections[2].filter, &source);
}

struct RateCase
{
    // The inputs' size is size * inputRate / outputRate, cut to a whole number: 480 * 44100 /
    // 48000 = 441.
    int inputRate, outputRate, size, expectedInputSize;
};

const RateCase rateCases[] = {
    { 48000, 96000, 512, 256 },                                                          // the inputs run at half the rate
    { 96000, 48000, 512, 1024 }, { 44100, 48000, 480, 441 }, { 48000, 44100, 100, 108 }, // truncated from 108.8
    { 48000, 48000, 64, 64 },
};

TEST (QSRBaseFilter, InputsAreAskedForTheSizeScaledByTheRates)
{
    for (const auto& c : rateCases)
    {
        std::vector<std::string> log;
        RecordingNode source ("source", log), node ("node", log, 1);
        node.setInputPort (0, &source, 0);
        node.inputSampleRate = c.inputRate;
        node.outputSampleRate = c.outputRate;

        // Without the mark processConditionally would do nothing and the log would stay empty.
        node.markForProcessing();
        node.processConditionally (c.size);

        EXPECT_EQ (source.processedSizes(), std::vector<int> { c.expectedInputSize }) << c.inputRate << " / " << c.outputRate;
        // The source finishes completely before the node starts. The node prepares its inputs at
        // the scaled size but its outputs and its own processing at the size it was asked for.
        EXPECT_EQ (log,
                   (std::vector<std::string> { "source:inputs:" + std::to_string (c.expectedInputSize),
                                               "source:outputs:" + std::to_string (c.expectedInputSize),
                                               "source:process:" + std::to_string (c.expectedInputSize),
                                               "node:inputs:" + std::to_string (c.expectedInputSize),
                                               "node:outputs:" + std::to_string (c.size),
                                               "node:process:" + std::to_string (c.size) }));
        EXPECT_EQ (node.lastSize, c.size);
    }
}

TEST (QSRBaseFilter, NewNodesHaveEqualNonZeroRates)
{
    std::vector<std::string> log;
    RecordingNode node ("node", log);
    // Equal rates make a new node ask its inputs for its own size, and a non-zero rate is a real
    // divisor.
    EXPECT_GT (node.getInputSampleRate(), 0);
    EXPECT_EQ (node.getInputSampleRate(), node.getOutputSampleRate());
}

TEST (QSRBaseFilter, OnlyAMarkedNodeProcessesAndOnlyOnce)
{
    std::vector<std::string> log;
    RecordingNode source ("source", log), node ("node", log, 2);
    node.setInputPort (1, &source, 0); // port 0 stays unconnected

    node.processConditionally (64);
    EXPECT_TRUE (log.empty()) << "unmarked";

    // Marking reaches the source through port 1 and has to step over the empty port 0.
    node.markForProcessing();
    EXPECT_TRUE (source.needsProcessing);
    // A size of 0 processes nothing and also keeps the mark, which is why the next call still runs
    // both nodes.
    node.processConditionally (0);
    EXPECT_TRUE (log.empty()) << "size 0";

    node.processConditionally (64);
    // The first call cleared the marks, so this second one adds nothing to the log.
    node.processConditionally (64);
    EXPECT_EQ (vh::test::processingOrder (log), (std::vector<std::string> { "source", "node" }));
    EXPECT_FALSE (node.needsProcessing);
    EXPECT_FALSE (source.needsProcessing);
}

TEST (QSRBaseFilter, AuxiliaryValueAndHookPassThrough)
{
    std::vector<std::string> log;
    RecordingNode node ("node", log);
    node.setAuxiliaryValue (42);
    EXPECT_EQ (node.auxiliaryValue, 42);

    int context = 0;
    node.runHook (&context);
    EXPECT_EQ (node.hookContext, &context);
}
} // namespace
