// The command line's table: every input the window can solve, 81,600 rows,
// made into CSV text (the whole of `blgrowth --table` but the writing).
#include "bench/benchmarks.h"
#include "model/fluids.h"
#include "results/formats/solutiontable.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_SolutionTable(benchmark::State &state)
{
    const std::vector<model::Fluid> fluids(model::FluidTable::fluids.begin(),
                                           model::FluidTable::fluids.end());
    for (auto _ : state) {
        const std::string csv = results::formats::solutionTableCsv(fluids);
        benchmark::DoNotOptimize(csv.data());
    }
}

} // namespace

void registerTableBenchmarks()
{
    benchmark::RegisterBenchmark("BM_SolutionTable/AllFluids", BM_SolutionTable)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime(); // it runs on every core
}
