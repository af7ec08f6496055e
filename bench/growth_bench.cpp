// computeGrowth alone, in a process that has never drawn anything: a fresh
// result every call.
//
// Two figures per case: "cold", where every call maps fresh pages and pays
// their page faults (glibc hands large freed blocks straight back), and
// "warm", where the allocator keeps freed memory, so that the figure is the
// arithmetic alone.
//
// Beside them, BM_PlainLoopWarm computes the same series the plain way, one
// loop over the samples with the C library's pow: the model's warm figure
// over it is what the model's own correctly rounded power (model/power.h)
// costs in the whole computation. BM_Power times that power alone against
// the C library's, over the Reynolds numbers of the turbulent case.
#include "bench/growthcases.h"

#include "model/power.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib> // on glibc, defines __GLIBC__
#include <vector>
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

// computeGrowth's series written as one loop, in the same order of
// operations, with std::pow for Rex^0.2.
model::GrowthResult plainLoop(const GrowthCase &c)
{
    const double H = model::fromHundredths(c.gapCm);
    const double u = model::fromHundredths(c.velocity);
    const double nu = *model::FluidTable::viscosity(c.fluid);
    model::GrowthResult r;
    r.xtran = (200000.0 * nu) / u;
    r.xturb = (3000000.0 * nu) / u;
    const int n = static_cast<int>(model::sampleCount);
    r.series.x.resize(n);
    r.series.y.resize(n);
    r.series.h.resize(n);
    const double mid = H / 2.0;
    for (int k = 0; k < n; ++k) {
        const double x = k * 0.001;
        const double Rex = (u * x) / nu;
        double y;
        if (Rex < 200000.0) {
            y = (5.0 * x) / std::sqrt(Rex);
        } else if (Rex > 3000000.0) {
            y = (0.37 * x) / std::pow(Rex, 0.2);
        } else {
            const double f = (x - r.xtran) / (r.xturb - r.xtran);
            y = ((1.0 - f) * (5.0 * x)) / std::sqrt(Rex) + (f * (0.37 * x)) / std::pow(Rex, 0.2);
        }
        const double top = H - y;
        r.series.x[k] = x;
        r.series.y[k] = y >= mid ? mid : y;
        r.series.h[k] = top <= mid ? mid : top;
    }
    for (int k = 0; k < n; ++k) {
        if (r.series.y[k] >= mid) {
            r.entryLength = r.series.x[k];
            break;
        }
    }
    return r;
}

void BM_PlainLoopWarm(benchmark::State &state, GrowthCase c)
{
    keepFreedMemory();
    for (auto _ : state) {
        auto result = plainLoop(c);
        benchmark::DoNotOptimize(result);
    }
}

// The case's Reynolds numbers that reach the power.
std::vector<double> powerInputs(const GrowthCase &c)
{
    const double u = model::fromHundredths(c.velocity);
    const double nu = *model::FluidTable::viscosity(c.fluid);
    std::vector<double> inputs;
    for (int k = 1; k < static_cast<int>(model::sampleCount); ++k) {
        const double Rex = model::localReynolds(u, model::samplePosition(k), nu);
        if (model::regimeOf(Rex) != model::Regime::Laminar)
            inputs.push_back(Rex);
    }
    return inputs;
}

template <double (*power)(double)> void BM_Power(benchmark::State &state)
{
    const std::vector<double> inputs = powerInputs(kTurbulentCase);
    for (auto _ : state) {
        double sum = 0.0;
        for (double Rex : inputs)
            sum += power(Rex);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}

double libcPow02(double x)
{
    return std::pow(x, 0.2);
}

} // namespace

BENCHMARK_CAPTURE(BM_ComputeGrowthCold, AirLaminar, kLaminarCase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthCold, Freon114Turbulent, kTurbulentCase)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthWarm, AirLaminar, kLaminarCase)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeGrowthWarm, Freon114Turbulent, kTurbulentCase)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainLoopWarm, Freon114Turbulent, kTurbulentCase)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Power, model::pow02)->Name("BM_Power/Pow02")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Power, libcPow02)->Name("BM_Power/LibcPow")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
