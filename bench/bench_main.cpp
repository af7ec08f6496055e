// The benchmarks that need a Qt application, on the offscreen platform.
//
// The allocator is set up as the program sets it up, unless
// BLGROWTH_BENCH_ALLOCATOR=glibc-default asks for glibc's own policy, so
// that the two can be compared run against run.
#include "bench/benchmarks.h"
#include "platform/memorytuning.h"
#include "tests/support/headless.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tests::support;

int main(int argc, char *argv[])
{
    const bool tuned = qEnvironmentVariable("BLGROWTH_BENCH_ALLOCATOR") != "glibc-default";
    if (tuned)
        platform::keepFreedMemoryForReuse();
    prepareHeadlessEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    std::fprintf(stderr, "allocator: %s\n",
                 tuned ? "as the program sets it" : "glibc's default policy");

    registerSolveBenchmarks();
    registerPaintedBenchmarks();
    registerTableBenchmarks();
    registerViewBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
