// computeGrowth, with a fresh result every call.
//
// Two figures per case: "warm", where the allocator keeps the pages it got
// back from the previous call, as the program sets it up (the arithmetic), and
// "cold", where every call maps fresh pages and pays their page faults, as a
// process with glibc's default trimming does after each large free.
#include "fluids.h"
#include "growth.h"
#include "units.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string_view>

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

BENCHMARK_CAPTURE(BM_ComputeGrowthWarm, AirLaminar, kLaminar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthWarm, Freon114Turbulent, kTurbulent)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthCold, AirLaminar, kLaminar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthCold, Freon114Turbulent, kTurbulent)
    ->Unit(benchmark::kMillisecond);
