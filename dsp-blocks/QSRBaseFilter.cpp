/*
 * Pulls blocks through a graph: marking walks upstream first, then processing recurses into the
 * inputs before the node itself and clears each mark.
 */
#include "dsp-blocks/QSRBaseFilter.h"

#include <cstddef>
#include <cstdint>

namespace QSR
{
void QSRBaseFilter::setInputPort (int inputIndex, QSRBaseFilter* filter, int outputPort)
{
    if (inputIndex < 0 || inputIndex >= numInputPorts)
        return;
    connections[(std::size_t) inputIndex] = { outputPort, filter };
}

void QSRBaseFilter::setNumInputPorts (int n)
{
    connections.resize ((std::size_t) n);
    numInputPorts = n;
}

int QSRBaseFilter::scaledSize (int size, int numerator, int denominator) noexcept
{
    if (denominator == 0)
        return size;
    return (int) ((std::uint64_t) size * (std::uint64_t) numerator / (std::uint64_t) denominator);
}

void QSRBaseFilter::markForProcessing()
{
    // A marked node ends the walk, so shared inputs are not walked again.
    if (needsProcessing)
        return;

    for (auto& connection : connections)
        if (connection.filter != nullptr)
            connection.filter->markForProcessing();

    needsProcessing = true;
}

void QSRBaseFilter::processConditionally (int size)
{
    if (size == 0 || ! needsProcessing)
        return;

    // Size 512 with input rate 24000 and output rate 48000 asks the inputs for 256.
    const auto inputSize = scaledSize (size, inputSampleRate, outputSampleRate);
    for (auto& connection : connections)
        if (connection.filter != nullptr)
            connection.filter->processConditionally (inputSize);

    prepareInputs (inputSize);
    prepareOutputs (size);
    processBlock (size);

    // Cleared so that a second consumer in the same pass reuses this result.
    needsProcessing = false;
    lastSize = size;
}
} // namespace QSR
