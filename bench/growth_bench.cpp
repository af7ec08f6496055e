// computeGrowth, with a fresh result every call.
//
// Two figures per case: "cold", where every call maps fresh pages and pays
// their page faults (glibc hands large freed blocks straight back), and
// "warm", where the allocator is told to keep freed memory, so that the
// figure is the arithmetic alone.
#include "benchmarks.h"
#include "fluids.h"
#include "growth.h"
#include "units.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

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
    const double Nu = *FluidTable::viscosity(c.fluid);
    auto result = computeGrowth(fromHundredths(c.gapCm), fromHundredths(c.velocity), Nu);
    if (!result || !result->entryLength)
        state.SkipWithError("no result");
    benchmark::DoNotOptimize(result);
}

void BM_ComputeGrowthWarm(benchmark::State &state, Case c)
{
    // Blocks of the series' size come from the heap and stay there when
    // freed. This holds for the rest of the process.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    for (auto _ : state)
        computeOnce(state, c);
}

void BM_ComputeGrowthCold(benchmark::State &state, Case c)
{
    for (auto _ : state) {
        computeOnce(state, c);
        state.PauseTiming();
        malloc_trim(0); // hand the freed series back, so the next call faults them in again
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
