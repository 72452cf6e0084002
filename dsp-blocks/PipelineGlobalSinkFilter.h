#pragma once

#include "dsp-blocks/QSRBaseFilter.h"

namespace QSR
{
/** The end of a graph: once per block it marks every node reachable from the
    end nodes in `filters` and has each of them process, inputs first, exactly
    once. It has no inputs of its own; its input rate scales the block size
    asked of each end node. */
class PipelineGlobalSinkFilter : public QSRBaseFilter
{
public:
    void setInputPort (int, QSRBaseFilter*, int) override {}
    void connectInputByReference (int, QSRBaseFilter&, int) override {}
    int getStatus() override { return 0; }
    /** One pass over the graph; null entries of `filters` are skipped. */
    void processBlock (int size) override;
    void prepareInputs (int) override {}
    void prepareOutputs (int) override {}
    void hook (void*) override {}

    // The end nodes, not owned.
    std::vector<QSRBaseFilter*> filters;
};
} // namespace QSR
