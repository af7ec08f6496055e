#include <benchmark/benchmark.h>
#include <malloc.h>

int main(int argc, char *argv[])
{
    // Keep freed memory in the process (no trimming, no per-block mmap), so
    // the warm benchmarks measure the work and not the kernel's page faults.
    // The cold ones give the pages back themselves.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
