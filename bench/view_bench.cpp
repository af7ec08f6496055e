// What the plot's own controls cost in the window: a change of the span
// shown (from the choice until the plot is painted again), with the size of
// the SVG figure at each span; one move of the reading cursor by a key,
// from the key until the plot is painted with the cursor at its new place;
// a redraw with four results kept; and, solving while the sliders move,
// one step of the velocity slider until the plot is painted anew.
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "bench/benchmarks.h"
#include "display/growthplot.h"
#include "model/solution.h"
#include "results/figure/figuresvg.h"
#include "results/figure/plotspan.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace tests::support;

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
    state.counters["svg_bytes"] = double(results::figure::figureSvg({*solution, span}).size());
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

void BM_KeptRedraw(benchmark::State &state)
{
    app::MainWindow window;
    if (!showAndExpose(window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    for (const model::Inputs &in :
         {model::Inputs{"Water", 50, 100}, model::Inputs{"Air", 25, 100},
          model::Inputs{"Gasoline", 10, 100}, model::Inputs{"Kerosene", 40, 100}}) {
        setInputs(window, in);
        window.solve();
        widget<QPushButton>(window, "keepButton")->click();
    }
    setInputs(window, {"Air", 50, 100});
    PlotPaints paints;
    for (auto _ : state) {
        const int before = paints.count();
        window.solve();
        if (!paints.waitForPaintAfter(before)) {
            state.SkipWithError("the plot was never painted");
            break;
        }
    }
}

void BM_LiveSliderStep(benchmark::State &state, const char *fluid)
{
    app::MainWindow window;
    if (!showAndExpose(window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    setInputs(window, {fluid, 50, 100});
    widget<QCheckBox>(window, "liveOption")->setChecked(true);
    QApplication::processEvents();
    auto *velocity = widget<app::ScaleSlider>(window, "velocitySlider");
    PlotPaints paints;
    int reading = 100;
    for (auto _ : state) {
        reading = reading == 100 ? 99 : 100;
        const int before = paints.count();
        velocity->setValue(reading);
        if (!paints.waitForPaintAfter(before)) {
            state.SkipWithError("the plot was never painted");
            break;
        }
    }
    QSettings("blgrowth", "blgrowth").clear();
}

} // namespace

void registerViewBenchmarks()
{
    using results::figure::Span;
    for (const auto &[name, span] :
         {std::pair{"First5m", Span::FirstMetres}, std::pair{"ToMeeting", Span::ToMeeting},
          std::pair{"All70m", Span::Whole}})
        benchmark::RegisterBenchmark((std::string("BM_SpanRedraw/") + name).c_str(), BM_SpanRedraw,
                                     span)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CursorMove", BM_CursorMove)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KeptRedraw/FourKept", BM_KeptRedraw)
        ->Unit(benchmark::kMillisecond);
    for (const char *fluid : {"Air", "Freon 114"})
        benchmark::RegisterBenchmark((std::string("BM_LiveSliderStep/") + fluid).c_str(),
                                     BM_LiveSliderStep, fluid)
            ->Unit(benchmark::kMillisecond);
}
