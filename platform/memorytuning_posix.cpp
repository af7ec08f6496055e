#include "platform/memorytuning.h"

#include <cstdlib> // on glibc, defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>

namespace platform {
namespace {
// Blocks up to this size come from the heap, where freed ones are reused: the
// series (0.56 MB each) and the plot's paint buffer (2 MB). Larger blocks,
// such as the window's backing store (about 9 MB, and sized anew on every
// resize), are mapped for themselves and returned when freed, so window
// resizes leave no large holes in the heap.
constexpr int kMmapThreshold = 4 * 1024 * 1024;
// Free memory at the top of the heap is kept up to this size: room for one
// SOLVE's blocks, and no more.
constexpr int kTrimThreshold = 8 * 1024 * 1024;
} // namespace

void keepFreedMemoryForReuse()
{
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

} // namespace platform

#else

// Other C libraries (musl in WebAssembly) have no such settings; their own
// policy stands.
namespace platform {
void keepFreedMemoryForReuse() {}
} // namespace platform

#endif
