// A whole SOLVE in the window: from the call of solve() until the window has
// been repainted with the new plot, readout and bars.
#include "benchmarks.h"
#include "growthplot.h"
#include "mainwindow.h"
#include "scaleslider.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// Counts paint events of plot widgets, so a SOLVE can wait for its plot to be
// on screen.
class PlotPaints : public QObject
{
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<GrowthPlot *>(watched))
            ++count;
        return false;
    }
};

struct Inputs
{
    const char *fluid;
    int gapCm;
    int velocity;
};

void BM_Solve(benchmark::State &state, Inputs in)
{
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    window.fluidMenu()->setCurrentIndex(window.fluidMenu()->findText(QString::fromUtf8(in.fluid)));
    window.gapSlider()->setValue(in.gapCm);
    window.velocitySlider()->setValue(in.velocity);
    QApplication::processEvents();

    PlotPaints paints;
    qApp->installEventFilter(&paints);
    for (auto _ : state) {
        const int before = paints.count;
        window.solve();
        // The repaint comes from the event loop, as after a click.
        for (int spins = 0; paints.count == before; ++spins) {
            QApplication::processEvents();
            if (spins > 1000) {
                state.SkipWithError("the plot was never painted");
                break;
            }
        }
    }
    qApp->removeEventFilter(&paints);
}

} // namespace

void registerSolveBenchmarks()
{
    benchmark::RegisterBenchmark("BM_Solve/AirGap50Velocity100", BM_Solve, Inputs{"Air", 50, 100})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Solve/Freon114Gap50Velocity100", BM_Solve,
                                 Inputs{"Freon 114", 50, 100})
        ->Unit(benchmark::kMillisecond);
}
