// A whole SOLVE in the window: from the call of solve() until the window has
// been repainted with the new plot, readout and bars.
#include "app/mainwindow.h"
#include "bench/benchmarks.h"
#include "tests/support/windowdriver.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace tests::support;

namespace {

void BM_Solve(benchmark::State &state, const model::Inputs &in)
{
    app::MainWindow window;
    if (!showAndExpose(window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    setInputs(window, in);
    QApplication::processEvents();

    PlotPaints paints;
    for (auto _ : state) {
        const int before = paints.count();
        window.solve();
        // The repaint comes from the event loop, as after a click.
        if (!paints.waitForPaintAfter(before)) {
            state.SkipWithError("the plot was never painted");
            break;
        }
    }
}

} // namespace

void registerSolveBenchmarks()
{
    benchmark::RegisterBenchmark("BM_Solve/AirGap50Velocity100", BM_Solve,
                                 model::Inputs{"Air", 50, 100})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Solve/Freon114Gap50Velocity100", BM_Solve,
                                 model::Inputs{"Freon 114", 50, 100})
        ->Unit(benchmark::kMillisecond);
}
