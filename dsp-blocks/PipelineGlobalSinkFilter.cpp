/*
 * Marks the whole graph before running it, so a node shared by several end nodes runs once.
 */
#include "dsp-blocks/PipelineGlobalSinkFilter.h"

namespace QSR
{
void PipelineGlobalSinkFilter::processBlock (int size)
{
    for (auto* node : filters)
    {
        if (node == nullptr || node->needsProcessing)
            continue;

        for (auto& connection : node->connections)
            if (connection.filter != nullptr)
                connection.filter->markForProcessing();
        node->needsProcessing = true;
    }

    // With output rate 96000 and input rate 48000, size 64 becomes 128.
    for (auto* node : filters)
        if (node != nullptr)
            node->processConditionally (scaledSize (size, node->getOutputSampleRate(), inputSampleRate));
}
} // namespace QSR
