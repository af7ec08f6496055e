// Whether two doubles are the same bit for bit: +0.0 and -0.0 differ, and so
// do two NaNs with different payloads; the tests compare results exactly.
#pragma once

#include <cstdint>
#include <cstring>

inline bool sameBits(double a, double b)
{
    std::uint64_t ia = 0, ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia == ib;
}
