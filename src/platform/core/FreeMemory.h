#pragma once
// Hands memory the game has freed back to the system. The C allocator keeps freed pages of its
// heap mapped, so pictures and boards of one level, once freed and scattered between live blocks,
// would stay resident for the rest of a session. Call it at a pause the player does not see (a
// level being loaded behind its transition): it walks the whole heap.
#include <cstddef>

namespace simmer {

// Returns the allocator's free pages to the system; the pages come back zeroed when used again.
// Does nothing where the C library offers no such call.
void ReleaseFreeMemory();

// Bytes held by the allocator for live blocks (0 where the C library does not tell).
std::size_t LiveHeapBytes();

}  // namespace simmer
