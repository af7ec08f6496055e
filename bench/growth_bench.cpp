// computeGrowth alone, in a process that has never drawn anything: a fresh
// result every call.
//
// Two figures per case: "cold", where every call maps fresh pages and pays
// their page faults (glibc hands large freed blocks straight back), and
// "warm", where the allocator keeps freed memory, so that the figure is the
// arithmetic alone.
#include "bench/growthcases.h"

#include <benchmark/benchmark.h>

#include <cstdlib> // on glibc, defines __GLIBC__
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void computeOnce(benchmark::State &state, const GrowthCase &c)
{
    auto result = computeCase(c);
    if (!result || !result->entryLength)
        state.SkipWithError("no result");
    benchmark::DoNotOptimize(result);
}

// Blocks of the series' size come from the heap and stay there when freed.
// This holds for the rest of the process, so the warm benchmarks run last.
// (Other C libraries keep their own policy; the figures then mean what that
// policy gives.)
void keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

// Hands freed memory back to the system, so that the next call faults its
// pages in again.
void handFreedMemoryBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void BM_ComputeGrowthCold(benchmark::State &state, GrowthCase c)
{
    for (auto _ : state) {
        computeOnce(state, c);
        state.PauseTiming();
        handFreedMemoryBack();
        state.ResumeTiming();
    }
}

void BM_ComputeGrowthWarm(benchmark::State &state, GrowthCase c)
{
    keepFreedMemory();
    for (auto _ : state)
        computeOnce(state, c);
}

} // namespace

BENCHMARK_CAPTURE(BM_ComputeGrowthCold, AirLaminar, kLaminarCase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthCold, Freon114Turbulent, kTurbulentCase)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthWarm, AirLaminar, kLaminarCase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthWarm, Freon114Turbulent, kTurbulentCase)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
