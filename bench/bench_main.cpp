// Benchmarks run in a Qt application on the offscreen platform.
//
// The allocator is set up as the program sets it up. The benchmarks are
// registered here, in this order, because the warm computation benchmarks
// retune the allocator for the rest of the process: the whole-SOLVE ones run
// first, with the program's settings.
#include "benchmarks.h"
#include "headless.h"
#include "memorytuning.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char *argv[])
{
    keepFreedMemoryForReuse();
    prepareHeadlessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);

    registerSolveBenchmarks();
    registerGrowthBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
