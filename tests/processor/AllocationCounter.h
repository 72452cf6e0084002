#pragma once

#include <cstddef>

namespace vh::test
{
/** Counts the heap allocations (malloc, new and their relatives) that the
    calling thread makes while an instance lives. Other threads are not
    counted. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    /** Allocations so far in this scope. */
    std::size_t count() const;

private:
    std::size_t startCount;
};
} // namespace vh::test
