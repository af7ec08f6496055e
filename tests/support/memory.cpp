/*
 * Fills a MemoryReading from the VmRSS and VmHWM lines of /proc/self/status and, on glibc outside
 * AddressSanitizer builds, from the allocator; a figure that no source supplies keeps its default.
 */
#include "tests/support/memory.h"

#include <cstdlib> // on glibc, defines __GLIBC__
#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>

namespace tests::support {
#endif

MemoryReading readMemory()
{
    MemoryReading m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:")
            m.rssKb = kb;
        else if (key == "VmHWM:")
            m.hwmKb = kb;
    }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const struct mallinfo2 info = mallinfo2();
    // Separately mapped blocks lie outside the arenas, so both sums add hblkhd: 1,048,576 bytes in
    // use plus 524,288 mapped give 1536.
    m.heapInUseKb = long((info.uordblks + info.hblkhd) / 1024);
    m.heapHeldKb = long((info.arena + info.hblkhd) / 1024);
#endif
    return m;
}

} // namespace tests::support
