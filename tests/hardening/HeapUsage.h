#pragma once

#include <cstddef>

namespace vh::test
{
/** Bytes currently allocated on the heap by the whole process: the
    sanitizer allocator's count in sanitizer builds, glibc's otherwise. */
std::size_t heapBytesInUse();
} // namespace vh::test
