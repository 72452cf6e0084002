#pragma once

// A small filter-graph core with the shape the processor's Audio ToolKit
// adapters build on: filters with a fixed number of ports, each input port
// fed by one output port of another filter, processed by pulling.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ATK
{
/** What the graph throws for a wrong connection. */
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError (const std::string& what)
        : std::runtime_error (what)
    {}
};

/** A node of the graph: its port counts, its input connections and the
    pull-driven processing call. */
class BaseFilter
{
public:
    BaseFilter (std::size_t nbInputPorts, std::size_t nbOutputPorts)
        : nb_input_ports (nbInputPorts),
          nb_output_ports (nbOutputPorts),
          connections (nbInputPorts, { 0, nullptr })
    {}

    virtual ~BaseFilter() = default;

    BaseFilter (const BaseFilter&) = delete;
    BaseFilter& operator= (const BaseFilter&) = delete;

    std::size_t get_nb_input_ports() const noexcept { return nb_input_ports; }
    std::size_t get_nb_output_ports() const noexcept { return nb_output_ports; }

    /** Feeds input port `inputPort` from output port `outputPort` of `filter`. */
    void set_input_port (std::size_t inputPort, BaseFilter& filter, std::size_t outputPort)
    {
        if (inputPort >= nb_input_ports)
            throw RuntimeError ("Input port " + std::to_string (inputPort) + " does not exist");
        if (outputPort >= filter.nb_output_ports)
            throw RuntimeError ("Output port " + std::to_string (outputPort) + " does not exist");
        connections[inputPort] = { outputPort, &filter };
    }

    /** Produces `size` samples on every output port, after the filters that
        feed this one have produced theirs. */
    void process (std::size_t size) { pull (size, ++nextPull()); }

    /** Copies output port `port`'s last `size` samples, converted, into `destination`. */
    virtual void read_output (std::size_t port, double* destination, std::size_t size) const = 0;
    virtual void read_output (std::size_t port, float* destination, std::size_t size) const = 0;

private:
    // Every filter of one pull sees the same pull number and runs once in it,
    // however many ports of later filters it feeds.
    void pull (std::size_t size, unsigned long long pullNumber)
    {
        if (lastPull == pullNumber)
            return;
        lastPull = pullNumber;

        for (auto& connection : connections)
            if (connection.second != nullptr)
                connection.second->pull (size, pullNumber);

        prepare_process (size);
        process_impl (size);
    }

    static unsigned long long& nextPull()
    {
        static thread_local unsigned long long counter = 0;
        return counter;
    }

    unsigned long long lastPull = 0;

protected:
    /** Fills the input buffers from the connected ports and sizes the outputs. */
    virtual void prepare_process (std::size_t size) = 0;

    /** The filter's own work: `size` samples from the input to the output buffers. */
    virtual void process_impl (std::size_t size) const = 0;

    const std::size_t nb_input_ports;
    const std::size_t nb_output_ports;
    std::vector<std::pair<std::size_t, BaseFilter*>> connections;
};
} // namespace ATK
