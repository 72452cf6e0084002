#pragma once

#include <cstddef>

namespace ATK
{
/** Access to a filter's output buffers. */
template <typename DataType>
class OutputArrayInterface
{
public:
    virtual ~OutputArrayInterface() = default;

    /** The buffer of output port `port`. */
    virtual DataType* get_output_array (std::size_t port) const = 0;

    /** The number of samples the output buffers hold. */
    virtual std::size_t get_output_array_size() const = 0;
};
} // namespace ATK
