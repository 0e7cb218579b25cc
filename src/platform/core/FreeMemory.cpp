/*
 * Trims the heap and counts its live bytes through glibc; elsewhere a no-op and 0.
 */
#include "platform/core/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace simmer {

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

std::size_t LiveHeapBytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = ::mallinfo2();
    // hblkhd adds large blocks mapped outside the heap.
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

}  // namespace simmer
