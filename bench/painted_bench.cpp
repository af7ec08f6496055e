// The arithmetic of a SOLVE in a process that has just painted a window:
// the window's solve (display::solveAfterDrawing, which clears the state a
// paint leaves before the model runs), the thinning of the edge lines and the
// replot, each timed right after a paint. A paint leaves the upper halves of the AVX registers
// in use; the "Clean" figures clear them first, so that the two tell whether
// the drawing code pays for that state (see platform/vectorstate.h). The counter
// "dirty" is the share of iterations that began with the upper halves in use,
// where the processor can tell.
#include "bench/benchmarks.h"
#include "bench/growthcases.h"
#include "display/growthplot.h"
#include "display/solving.h"
#include "platform/vectorstate.h"
#include "results/figure/figurelayout.h"
#include "results/figure/polylinethinning.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <string>

namespace {

enum class Before { Paint, PaintThenClear };

bool expose(QWidget &widget)
{
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

// A plain window, painted before every timed step: its background fill runs
// through Qt's vectorised drawing code. (Repainting a plot only copies its
// finished buffer, which leaves the registers as they were.) Clears the upper
// halves afterwards if asked; counts the steps that start with them in use.
class PaintFirst
{
  public:
    explicit PaintFirst(Before before) : before_(before) { canvas_.resize(400, 300); }

    bool expose() { return ::expose(canvas_); }
    void operator()()
    {
        canvas_.repaint();
        if (before_ == Before::PaintThenClear)
            platform::clearUpperVectorState();
        dirty_ += platform::upperVectorStateInUse().value_or(false) ? 1 : 0;
        ++iterations_;
    }
    void report(benchmark::State &state) const
    {
        state.counters["dirty"] = iterations_ ? double(dirty_) / iterations_ : 0.0;
    }

  private:
    QWidget canvas_;
    Before before_;
    long dirty_ = 0;
    long iterations_ = 0;
};

// Times `step` right after each paint: the loop every benchmark here runs.
template <class Step> void timeAfterPaint(benchmark::State &state, Before before, Step step)
{
    PaintFirst paint(before);
    if (!paint.expose()) {
        state.SkipWithError("window not exposed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        paint();
        state.ResumeTiming();
        step();
    }
    paint.report(state);
}

// A SOLVE as the window makes it: through solveAfterDrawing, so that its
// "AfterPaint" and "Clean" figures agree when the clearing does its work.
void BM_SolveAfterDrawing(benchmark::State &state, GrowthCase c, Before before)
{
    const model::Inputs inputs{std::string(c.fluid), c.gapCm, c.velocity};
    timeAfterPaint(state, before, [&inputs] {
        auto solution = display::solveAfterDrawing(inputs);
        benchmark::DoNotOptimize(solution);
    });
}

// The plot of Air, gap 50 cm, 1 m/s, shown.
class ShownPlot
{
  public:
    ShownPlot() : result_(*computeCase({"Air", 50, 100})) { plot_.showResult(result_, 0.5); }
    bool expose() { return ::expose(plot_); }
    display::GrowthPlot &plot() { return plot_; }
    const model::GrowthResult &result() const { return result_; }

  private:
    model::GrowthResult result_;
    display::GrowthPlot plot_;
};

void BM_Replot(benchmark::State &state, Before before)
{
    ShownPlot shown;
    if (!shown.expose())
        return state.SkipWithError("plot not exposed");
    // Draws every layer into the plot's buffer; the widget's own paint comes
    // later, from the event loop.
    timeAfterPaint(state, before, [&] { shown.plot().replot(QCustomPlot::rpQueuedRefresh); });
}

// What the plot does with each new result: vertical limits, thinning of both
// edges, new lines and texts, and the replot.
void BM_ShowResult(benchmark::State &state, Before before)
{
    ShownPlot shown;
    if (!shown.expose())
        return state.SkipWithError("plot not exposed");
    timeAfterPaint(state, before, [&] { shown.plot().showResult(shown.result(), 0.5); });
}

// The thinning alone, which does not clear the registers itself.
void BM_ThinEdge(benchmark::State &state, Before before)
{
    ShownPlot shown;
    if (!shown.expose())
        return state.SkipWithError("plot not exposed");
    const model::GrowthSeries &s = shown.result().series;
    const QCPRange x = shown.plot().xAxis->range();
    const QCPRange y = shown.plot().yAxis->range();
    const results::figure::PlotMapping map{{x.lower, x.upper}, {y.lower, y.upper}};
    const results::figure::PixelScale scale{map.columnsPerMetre(), map.rowsPerMetre()};
    timeAfterPaint(state, before, [&] {
        const results::figure::Polyline line =
            results::figure::thinPolyline(s.x, s.y, map.x.lower, map.x.upper, scale, 0.2);
        benchmark::DoNotOptimize(line.x.data());
    });
}

} // namespace

void registerPaintedBenchmarks()
{
    const std::pair<const char *, Before> befores[] = {{"AfterPaint", Before::Paint},
                                                       {"Clean", Before::PaintThenClear}};
    for (const auto &[name, c] :
         {std::pair{"AirLaminar", kLaminarCase}, std::pair{"Freon114Turbulent", kTurbulentCase}})
        for (const auto &[state, before] : befores)
            benchmark::RegisterBenchmark(
                (std::string("BM_SolveAfterDrawing/") + name + "/" + state).c_str(),
                BM_SolveAfterDrawing, c, before)
                ->Unit(benchmark::kMillisecond);
    for (const auto &[state, before] : befores) {
        benchmark::RegisterBenchmark((std::string("BM_Replot/") + state).c_str(), BM_Replot, before)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ShowResult/") + state).c_str(), BM_ShowResult,
                                     before)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_ThinEdge/") + state).c_str(), BM_ThinEdge,
                                     before)
            ->Unit(benchmark::kMicrosecond);
    }
}
