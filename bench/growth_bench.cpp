// computeGrowth, with a fresh result every call.
//
// Two figures per case: "cold", where every call maps fresh pages and pays
// their page faults (glibc hands large freed blocks straight back), and
// "warm", where the allocator is told to keep freed memory, so that the
// figure is the arithmetic alone.
#include "benchmarks.h"
#include "fluids.h"
#include "growth.h"
#include "sliderreading.h"

#include <benchmark/benchmark.h>

#include <cstdlib> // on glibc, defines __GLIBC__
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <string>
#include <string_view>
#include <utility>

namespace {

struct Case
{
    std::string_view fluid;
    int gapCm;
    int velocity;
};

constexpr Case kLaminar{"Air", 50, 1};           // every sample laminar: sqrt only
constexpr Case kTurbulent{"Freon 114", 50, 100}; // almost every sample needs pow

void computeOnce(benchmark::State &state, const Case &c)
{
    const double nu = *FluidTable::viscosity(c.fluid);
    auto result = computeGrowth(fromHundredths(c.gapCm), fromHundredths(c.velocity), nu);
    if (!result || !result->entryLength)
        state.SkipWithError("no result");
    benchmark::DoNotOptimize(result);
}

// Blocks of the series' size come from the heap and stay there when freed.
// This holds for the rest of the process. (Other C libraries keep their own
// policy; the figures then mean what that policy gives.)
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

void BM_ComputeGrowthWarm(benchmark::State &state, Case c)
{
    keepFreedMemory();
    for (auto _ : state)
        computeOnce(state, c);
}

void BM_ComputeGrowthCold(benchmark::State &state, Case c)
{
    for (auto _ : state) {
        computeOnce(state, c);
        state.PauseTiming();
        handFreedMemoryBack();
        state.ResumeTiming();
    }
}

} // namespace

void registerGrowthBenchmarks()
{
    for (const auto &[name, c] :
         {std::pair{"AirLaminar", kLaminar}, std::pair{"Freon114Turbulent", kTurbulent}})
        benchmark::RegisterBenchmark((std::string("BM_ComputeGrowthCold/") + name).c_str(),
                                     BM_ComputeGrowthCold, c)
            ->Unit(benchmark::kMillisecond);
    for (const auto &[name, c] :
         {std::pair{"AirLaminar", kLaminar}, std::pair{"Freon114Turbulent", kTurbulent}})
        benchmark::RegisterBenchmark((std::string("BM_ComputeGrowthWarm/") + name).c_str(),
                                     BM_ComputeGrowthWarm, c)
            ->Unit(benchmark::kMillisecond);
}
