// What the plot's own controls cost in the window: a change of the span
// shown (from the choice until the plot is painted again), with the size of
// the SVG figure at each span; and one move of the reading cursor by a key,
// from the key until the plot is painted with the cursor at its new place.
#include "app/mainwindow.h"
#include "bench/benchmarks.h"
#include "display/growthplot.h"
#include "model/solution.h"
#include "results/figure/figuresvg.h"
#include "results/figure/plotspan.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// A window that shows Air, 50 cm, 1.00 m/s, its layers meeting at 21.502 m.
bool showAir(app::MainWindow &window)
{
    if (!showAndExpose(window))
        return false;
    setInputs(window, {"Air", 50, 100});
    window.solve();
    QApplication::processEvents();
    return true;
}

void BM_SpanRedraw(benchmark::State &state, results::figure::Span span)
{
    app::MainWindow window;
    if (!showAir(window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    auto *menu = widget<QComboBox>(window, "spanMenu");
    int index = 0;
    while (menu->itemData(index).toString().toStdString() != results::figure::spanKey(span))
        ++index;
    const int other = index == 0 ? 1 : 0;
    PlotPaints paints;
    for (auto _ : state) {
        state.PauseTiming();
        menu->setCurrentIndex(other);
        QApplication::processEvents();
        state.ResumeTiming();
        const int before = paints.count();
        menu->setCurrentIndex(index);
        if (!paints.waitForPaintAfter(before)) {
            state.SkipWithError("the plot was never painted");
            break;
        }
    }
    const auto solution = model::solveInputs({"Air", 50, 100});
    state.counters["svg_bytes"] = double(results::figureSvg({*solution, span}).size());
    QSettings("blgrowth", "blgrowth").clear();
}

void BM_CursorMove(benchmark::State &state)
{
    app::MainWindow window;
    if (!showAir(window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    auto *plot = widget<display::GrowthPlot>(window, "plot");
    plot->setFocus();
    QApplication::processEvents();
    PlotPaints paints;
    bool forward = true;
    for (auto _ : state) {
        const int before = paints.count();
        QTest::keyClick(plot, forward ? Qt::Key_Right : Qt::Key_Left);
        if (!paints.waitForPaintAfter(before)) {
            state.SkipWithError("the plot was never painted");
            break;
        }
        forward = !forward;
    }
}

} // namespace

void registerViewBenchmarks()
{
    using results::figure::Span;
    for (const auto &[name, span] : {std::pair{"First5m", Span::FirstMetres},
                                     std::pair{"ToMeeting", Span::ToMeeting},
                                     std::pair{"All70m", Span::Whole}})
        benchmark::RegisterBenchmark((std::string("BM_SpanRedraw/") + name).c_str(),
                                     BM_SpanRedraw, span)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CursorMove", BM_CursorMove)->Unit(benchmark::kMillisecond);
}
