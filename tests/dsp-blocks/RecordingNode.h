#pragma once

#include "dsp-blocks/QSRBaseFilter.h"

#include <string>
#include <vector>

namespace vh::test
{
/** A graph node that writes what it is asked to do into a shared log, as
    "name:call:size". */
class RecordingNode : public QSR::QSRBaseFilter
{
public:
    RecordingNode (std::string nodeName, std::vector<std::string>& sharedLog, int inputs = 0)
        : name (std::move (nodeName)),
          log (sharedLog)
    {
        setNumInputPorts (inputs);
        setNumOutputPorts (1);
    }

    void connectInputByReference (int inputIndex, QSRBaseFilter& filter, int outputPort) override
    {
        setInputPort (inputIndex, &filter, outputPort);
    }
    int getStatus() override { return 0; }
    void processBlock (int size) override { write ("process", size); }
    void prepareInputs (int size) override { write ("inputs", size); }
    void prepareOutputs (int size) override { write ("outputs", size); }
    void hook (void* context) override { hookContext = context; }

    /** The sizes this node processed, in order. */
    std::vector<int> processedSizes() const
    {
        std::vector<int> sizes;
        const auto prefix = name + ":process:";
        for (auto& entry : log)
            if (entry.rfind (prefix, 0) == 0)
                sizes.push_back (std::stoi (entry.substr (prefix.size())));
        return sizes;
    }

    const std::string name;
    void* hookContext = nullptr;

private:
    void write (const char* call, int size) { log.push_back (name + ":" + call + ":" + std::to_string (size)); }

    std::vector<std::string>& log;
};

/** The names of the nodes in the order they processed. */
inline std::vector<std::string> processingOrder (const std::vector<std::string>& log)
{
    std::vector<std::string> order;
    for (auto& entry : log)
        if (entry.find (":process:") != std::string::npos)
            order.push_back (entry.substr (0, entry.find (':')));
    return order;
}
} // namespace vh::test
