// Benchmarks run in a Qt application on the offscreen platform, with the
// allocator set up the way the program sets it up.
#include "memorytuning.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char *argv[])
{
    keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
