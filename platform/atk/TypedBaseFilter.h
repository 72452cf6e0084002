/*
 * Gives a filter of the graph its sample buffers, one vector per port. In a pull the feeding
 * filters run first; prepare_process then reads their outputs into `converted_inputs`, converting
 * on the way, and zeroes this filter's outputs for process_impl to fill. The buffers are mutable
 * because process_impl is const. `DataType` has to be float or double, the two types read_output
 * can write.
 */
#pragma once

#include "platform/atk/BaseFilter.h"
#include "platform/atk/OutputArrayInterface.h"

#include <algorithm>
#include <vector>

namespace ATK
{
/** A filter whose inputs are converted to `DataType` and whose outputs are
    `DataTypeOutput`, with one buffer per port. */
template <typename DataType, typename DataTypeOutput = DataType>
class TypedBaseFilter : public BaseFilter, public OutputArrayInterface<DataTypeOutput>
{
public:
    TypedBaseFilter (std::size_t nbInputPorts, std::size_t nbOutputPorts)
        : BaseFilter (nbInputPorts, nbOutputPorts),
          converted_inputs (nbInputPorts),
          outputs (nbOutputPorts)
    {}

    // `port` is not range-checked. A later pull may reallocate the buffer, so fetch the pointer
    // again after each one.
    DataTypeOutput* get_output_array (std::size_t port) const override { return outputs[port].data(); }
    std::size_t get_output_array_size() const override { return outputs.empty() ? 0 : outputs.front().size(); }

    void read_output (std::size_t port, double* destination, std::size_t size) const override
    {
        copyOut (port, destination, size);
    }
    void read_output (std::size_t port, float* destination, std::size_t size) const override
    {
        copyOut (port, destination, size);
    }

protected:
    void prepare_process (std::size_t size) override
    {
        for (std::size_t p = 0; p < nb_input_ports; ++p)
        {
            // Zeroing first makes an unconnected port read as silence.
            converted_inputs[p].assign (size, DataType {});
            if (auto* source = connections[p].second)
                source->read_output (connections[p].first, converted_inputs[p].data(), size);
        }

        for (auto& output : outputs)
            output.assign (size, DataTypeOutput {});
    }

    /** The input ports' samples, converted to `DataType`. */
    mutable std::vector<std::vector<DataType>> converted_inputs;

    /** The output ports' samples. */
    mutable std::vector<std::vector<DataTypeOutput>> outputs;

private:
    template <typename Target>
    void copyOut (std::size_t port, Target* destination, std::size_t size) const
    {
        const auto& output = outputs[port];
        // Caps the copy at what the buffer holds: asked for 100 samples with 64 there, it writes
        // 64 and leaves the last 36 of `destination` untouched.
        const auto n = std::min (size, output.size());
        for (std::size_t i = 0; i < n; ++i)
            destination[i] = static_cast<Target> (output[i]);
    }
};
} // namespace ATK
