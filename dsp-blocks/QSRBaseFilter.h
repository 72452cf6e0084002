#pragma once

#include <vector>

namespace QSR
{
/** A node of a pull-model processing graph: numbered input ports, each fed by
    an output port of another node, and a pair of sample rates that scales the
    block size asked of the node's inputs. Nodes are not owned by the graph,
    and a graph must be acyclic: the walks upstream keep no visited set. */
class QSRBaseFilter
{
public:
    /** The upstream end of one input port. */
    struct Connection
    {
        int outputPort = -1;
        QSRBaseFilter* filter = nullptr;
    };

    QSRBaseFilter() = default;
    virtual ~QSRBaseFilter() = default;

    /** Feeds input `inputIndex` from `outputPort` of `filter`; an index that
        is not a port of this node is ignored. */
    virtual void setInputPort (int inputIndex, QSRBaseFilter* filter, int outputPort);
    virtual void connectInputByReference (int inputIndex, QSRBaseFilter& filter, int outputPort) = 0;
    /** Resizes the connection table; new ports are unconnected. */
    virtual void setNumInputPorts (int n);
    virtual void setNumOutputPorts (int n) { numOutputPorts = n; }
    /** Stored for concrete nodes; nothing here reads it. */
    virtual void setAuxiliaryValue (int value) { auxiliaryValue = value; }
    virtual void runHook (void* context) { hook (context); }
    virtual int getStatus() = 0;
    /** The node's own processing of `size` samples. */
    virtual void processBlock (int size) = 0;
    virtual void prepareInputs (int size) = 0;
    virtual void prepareOutputs (int size) = 0;
    virtual void hook (void*) {}

    /** Processes the node once per pass, after its inputs, when it is marked. */
    void processConditionally (int size);

    /** Marks the node and everything upstream of it for the next pass. */
    void markForProcessing();

    int getInputSampleRate() const noexcept { return inputSampleRate; }
    int getOutputSampleRate() const noexcept { return outputSampleRate; }

    /** `size` scaled by numerator / denominator in unsigned 64-bit integers,
        truncating; a zero denominator leaves it as it is. */
    static int scaledSize (int size, int numerator, int denominator) noexcept;

    int numInputPorts = 0;
    int numOutputPorts = 0;
    // Equal non-zero defaults: a node whose rates are never set asks its
    // inputs for as many samples as it is asked for.
    int inputSampleRate = 48000;
    int outputSampleRate = 48000;
    std::vector<Connection> connections;
    int lastSize = 0;
    bool needsProcessing = false;
    int auxiliaryValue = 0;

private:
    QSRBaseFilter (const QSRBaseFilter&) = delete;
    QSRBaseFilter& operator= (const QSRBaseFilter&) = delete;
};
} // namespace QSR
