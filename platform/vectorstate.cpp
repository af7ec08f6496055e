#include "platform/vectorstate.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>

namespace platform {
namespace {

// Built for AVX whatever the rest of the program is built for; only called
// once the processor is known to have it.
__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    // Also tells whether the system saves the AVX state, which AVX needs.
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

bool canReadXinuse()
{
    static const bool can = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!hasAvx() || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d))
            return false;
        constexpr unsigned xgetbv1 = 1u << 2; // CPUID.(0DH, 1):EAX
        return (a & xgetbv1) != 0;
    }();
    return can;
}

} // namespace

void clearUpperVectorState()
{
    if (hasAvx())
        zeroUpper();
}

std::optional<bool> upperVectorStateInUse()
{
    if (!canReadXinuse())
        return std::nullopt;
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    constexpr unsigned avxUpperHalves = 1u << 2; // XINUSE bit 2: YMM_Hi128
    return (low & avxUpperHalves) != 0;
}

} // namespace platform

#else

namespace platform {

void clearUpperVectorState() {}

std::optional<bool> upperVectorStateInUse()
{
    return std::nullopt;
}

} // namespace platform

#endif
