/*
 * Reads the heap count from the allocator in use, chosen at compile time: GCC announces a
 * sanitizer through predefined macros, Clang through __has_feature, which sits in a nested #if
 * because other compilers cannot parse it.
 */
#include "tests/hardening/HeapUsage.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VARNHOLD_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VARNHOLD_SANITIZER_HEAP 1
#endif
#endif

#if VARNHOLD_SANITIZER_HEAP
// From the sanitizer runtime (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace vh::test
{
std::size_t heapBytesInUse()
{
#if VARNHOLD_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
} // namespace vh::test
