// How much memory this process holds, from the kernel and from the allocator.
#pragma once

#include <optional>

namespace tests::support {

struct MemoryReading
{
    long rssKb = 0; // resident now (VmRSS)
    long hwmKb = 0; // the most ever resident (VmHWM)
    // From the allocator, where it can tell: what the program holds in live
    // blocks, and what the allocator holds from the kernel for it. A growing
    // resident size with a flat in-use figure is memory kept for reuse, not a
    // leak.
    std::optional<long> heapInUseKb;
    std::optional<long> heapHeldKb;
};

MemoryReading readMemory();

// AddressSanitizer keeps freed memory in quarantine, so resident sizes grow
// by design in such a build and say nothing about leaks.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool residentMemoryIsMeaningful = false;
#else
inline constexpr bool residentMemoryIsMeaningful = true;
#endif

} // namespace tests::support
