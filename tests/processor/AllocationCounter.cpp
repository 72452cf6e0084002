// Heap allocations are seen through the sanitizer's allocation hooks when the
// build is instrumented, and by replacing malloc and its relatives otherwise
// (operator new allocates through malloc).
#include "tests/processor/AllocationCounter.h"

#include <atomic>
#include <cstdlib>

namespace
{
// Keeps a running tally per thread, fed through noteAllocation by whichever set of hooks the build
// selects. A ScopedAllocationCount turns counting on for its own thread, remembers the tally at
// its start and reports the difference, so the tally never needs resetting. Use one scope at a
// time on a thread, because the end of any scope turns counting off.
thread_local bool countingOnThisThread = false;
thread_local std::size_t allocationsOnThisThread = 0;

// Runs inside malloc itself, so it must not allocate, or it would call itself again. Thread-local
// state means it needs no lock.
inline void noteAllocation() noexcept
{
    if (countingOnThisThread)
        ++allocationsOnThisThread;
}
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Declared by the sanitizer runtime (sanitizer/allocator_interface.h).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*mallocHook) (const volatile void*, std::size_t),
                                                          void (*freeHook) (const volatile void*));

namespace
{
void onMalloc (const volatile void*, std::size_t) { noteAllocation(); }
void onFree (const volatile void*) {}

// Initialising this constant is what installs the hooks; its value is not used afterwards.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree);
} // namespace
#else
extern "C"
{
    // These are glibc's own entry points. Calling plain malloc from the replacements below would
    // recurse without end.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        // Failure is reported through the return value. A null result for zero bytes counts as
        // success.
        return *result != nullptr || size == 0 ? 0 : 12 /* ENOMEM */;
    }
}
#endif

namespace vh::test
{
ScopedAllocationCount::ScopedAllocationCount()
    : startCount (allocationsOnThisThread)
{
    countingOnThisThread = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { countingOnThisThread = false; }

std::size_t ScopedAllocationCount::count() const { return allocationsOnThisThread - startCount; }
} // namespace vh::test
