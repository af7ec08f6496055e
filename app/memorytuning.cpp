#include "memorytuning.h"

#include <cstdlib> // on glibc, defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Blocks up to this size come from the heap, where freed ones can be reused.
constexpr int kMmapThreshold = 16 * 1024 * 1024; // glibc allows at most 32 MB
// Free memory at the top of the heap up to this size is kept.
constexpr int kTrimThreshold = 256 * 1024 * 1024;
} // namespace

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}
