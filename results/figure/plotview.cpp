#include "results/figure/plotview.h"

#include "results/figure/figurelayout.h"
#include "results/figure/polylinethinning.h"
#include "results/text/texts.h"

namespace results {

namespace {
// "Laminar" stands near the inlet, a little above the mid-plane: a fiftieth
// of the span in (0.1 m of the first 5 m), the same distance from the
// frame at every span.
constexpr double kLaminarShare = 50.0;
constexpr double kLaminarRise = 0.02; // m above H/2
} // namespace

EdgeLine thinnedEdge(const std::vector<double> &x, const std::vector<double> &v,
                     const AxisLimits &xLimits, const AxisLimits &yLimits)
{
    // Only the span shown can ever be seen (the plot neither pans nor
    // zooms), so the line runs through the samples there and one beyond
    // each end, thinned at the plot's own scale.
    const figure::PlotMapping map{xLimits, yLimits};
    Polyline line =
        thinPolyline(x, v, map.x.lower, map.x.upper, {map.columnsPerMetre(), map.rowsPerMetre()},
                     plotview::thinningTolerancePx);
    return {std::move(line.x), std::move(line.y)};
}

PlotView plotView(const model::GrowthResult &result, double H, figure::Span span)
{
    PlotView view;
    view.xLimits = figure::spanLimits(span, result);
    view.yLimits = verticalLimits(result.series);
    view.xTicks = axisTicks(view.xLimits.lower, view.xLimits.upper, plotview::xTickCount);
    view.yTicks = axisTicks(view.yLimits.lower, view.yLimits.upper, plotview::yTickCount);
    view.regimeLines = {result.xtran, result.xturb};

    const double mid = H / 2.0;
    const double laminarX = view.xLimits.upper / kLaminarShare;
    view.texts = {{text::of("laminar"), laminarX, mid + kLaminarRise},
                  {text::of("transition"), result.xtran, mid},
                  {text::of("turbulent"), result.xturb, mid}};
    if (result.entryLength)
        view.texts.push_back({text::of("fullyDeveloped"), *result.entryLength, mid});

    const model::GrowthSeries &s = result.series;
    view.lowerEdge = thinnedEdge(s.x, s.y, view.xLimits, view.yLimits);
    view.upperEdge = thinnedEdge(s.x, s.h, view.xLimits, view.yLimits);
    return view;
}

} // namespace results
