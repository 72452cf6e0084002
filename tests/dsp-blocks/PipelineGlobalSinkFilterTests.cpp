// The global sink: one pass over a graph per block, each node once, inputs first.
#include "dsp-blocks/PipelineGlobalSinkFilter.h"
#include "tests/dsp-blocks/RecordingNode.h"

#include <gtest/gtest.h>

namespace
{
using vh::test::processingOrder;
using vh::test::RecordingNode;
using Names = std::vector<std::string>;

// Builds small graphs of recording nodes, runs the sink over them and reads the shared log to see
// who processed, in what order and at what size. The sink is given only the end nodes in its
// filters list; everything upstream is reached through the nodes' input ports. Each pass must mark
// the nodes anew, since processing clears the mark that keeps a shared node from running twice.
TEST (PipelineGlobalSinkFilter, DiamondProcessesTheSharedSourceOnceAndFirst)
{
    std::vector<std::string> log;
    RecordingNode source ("source", log), left ("left", log, 1), right ("right", log, 1), mix ("mix", log, 2);
    left.setInputPort (0, &source, 0);
    right.setInputPort (0, &source, 0);
    mix.setInputPort (0, &left, 0);
    mix.setInputPort (1, &right, 0);

    QSR::PipelineGlobalSinkFilter sink;
    sink.filters = { &mix };

    sink.processBlock (256);
    EXPECT_EQ (processingOrder (log), (Names { "source", "left", "right", "mix" }));

    // The second pass uses another size, so lastSize proves that the nodes ran again and did not
    // keep the results of the first.
    log.clear();
    sink.processBlock (128);
    EXPECT_EQ (processingOrder (log), (Names { "source", "left", "right", "mix" })) << "again on the next pass";
    for (auto* node : { &source, &left, &right, &mix })
    {
        EXPECT_FALSE (node->needsProcessing) << node->name;
        EXPECT_EQ (node->lastSize, 128) << node->name;
    }
}

TEST (PipelineGlobalSinkFilter, InputsProcessInPortOrder)
{
    std::vector<std::string> log;
    RecordingNode a ("a", log), b ("b", log), c ("c", log), mix ("mix", log, 3);
    // The ports are wired in an order unlike that of the declarations, so only port order can give
    // c, a, b.
    mix.setInputPort (0, &c, 0);
    mix.setInputPort (1, &a, 0);
    mix.setInputPort (2, &b, 0);

    QSR::PipelineGlobalSinkFilter sink;
    sink.filters = { &mix };
    sink.processBlock (64);
    EXPECT_EQ (processingOrder (log), (Names { "c", "a", "b", "mix" }));
}

TEST (PipelineGlobalSinkFilter, EndNodesSharingInputsProcessTheInputsOnce)
{
    std::vector<std::string> log;
    RecordingNode source ("source", log), first ("first", log, 1), second ("second", log, 1);
    first.setInputPort (0, &source, 0);
    second.setInputPort (0, &source, 0);

    QSR::PipelineGlobalSinkFilter sink;
    // The first end node is listed twice and must still process once: its mark is already cleared
    // when the sink meets it again.
    sink.filters = { &first, &second, &first };
    sink.processBlock (64);
    EXPECT_EQ (processingOrder (log), (Names { "source", "first", "second" }));
}

struct SinkRateCase
{
    // The expected size is size * nodeOutputRate / sinkInputRate: 256 * 96000 / 48000 = 512.
    int sinkInputRate, nodeOutputRate, size, expected;
};

const SinkRateCase sinkRateCases[] = {
    { 48000, 96000, 256, 512 },
    { 96000, 48000, 256, 128 },
};

TEST (PipelineGlobalSinkFilter, EndNodesAreAskedForTheSizeScaledByTheRates)
{
    for (const auto& c : sinkRateCases)
    {
        std::vector<std::string> log;
        RecordingNode node ("node", log);
        node.outputSampleRate = c.nodeOutputRate;
        node.inputSampleRate = c.nodeOutputRate;

        QSR::PipelineGlobalSinkFilter sink;
        sink.inputSampleRate = c.sinkInputRate;
        sink.filters = { &node };
        sink.processBlock (c.size);
        EXPECT_EQ (node.processedSizes(), std::vector<int> { c.expected }) << c.sinkInputRate << " / " << c.nodeOutputRate;
    }
}

TEST (PipelineGlobalSinkFilter, AZeroRateDivisorCountsAsOneToOne)
{
    // The sink's input rate divides the end nodes' sizes, a node's output rate
    // its inputs' sizes.
    std::vector<std::string> log;
    RecordingNode source ("source", log), node ("node", log, 1);
    node.setInputPort (0, &source, 0);
    // Scaling the source's size would give 256 * 96000 / 0. With a zero divisor the size passes
    // through unscaled, so the source is asked for 256 as well.
    node.inputSampleRate = 96000;
    node.outputSampleRate = 0;

    QSR::PipelineGlobalSinkFilter sink;
    sink.inputSampleRate = 0;
    sink.filters = { &node };
    sink.processBlock (256);

    EXPECT_EQ (node.processedSizes(), std::vector<int> { 256 });
    EXPECT_EQ (source.processedSizes(), std::vector<int> { 256 });
}

TEST (PipelineGlobalSinkFilter, NullEntriesAreSkipped)
{
    std::vector<std::string> log;
    RecordingNode first ("first", log), second ("second", log);

    QSR::PipelineGlobalSinkFilter sink;
    // The null entries stand before and between the nodes, so skipping one must not end the pass.
    sink.filters = { nullptr, &first, nullptr, &second };
    sink.processBlock (32);
    EXPECT_EQ (processingOrder (log), (Names { "first", "second" }));
}

TEST (PipelineGlobalSinkFilter, EmptySinkDoesNothingAndIgnoresConnections)
{
    std::vector<std::string> log;
    RecordingNode node ("node", log);

    QSR::PipelineGlobalSinkFilter sink;
    // The table gets one entry, so index 0 is valid and the entry stays empty because the sink
    // ignores connections, not because the port is out of range.
    sink.setNumInputPorts (1);
    sink.setInputPort (0, &node, 0);
    sink.connectInputByReference (0, node, 0);
    EXPECT_EQ (sink.connections[0].filter, nullptr);
    EXPECT_EQ (sink.getStatus(), 0);

    // With an empty filters list the node is never reached, although two calls tried to connect
    // it.
    sink.processBlock (64);
    EXPECT_TRUE (log.empty());
}
} // namespace
