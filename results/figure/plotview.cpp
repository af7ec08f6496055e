#include "results/figure/plotview.h"

#include "results/figure/figurelayout.h"
#include "results/figure/polylinethinning.h"
#include "results/text/texts.h"

namespace results {

namespace {
// "Laminar" stands near the inlet, a little above the mid-plane.
constexpr double kLaminarX = 0.1;     // m
constexpr double kLaminarRise = 0.02; // m above H/2
} // namespace

EdgeLine thinnedEdge(const std::vector<double> &x, const std::vector<double> &v,
                     const AxisLimits &y)
{
    // Only the part from 0 to 5 m can ever be seen (the plot neither pans nor
    // zooms), so the line runs through the samples there and one beyond
    // each end, thinned at the plot's own scale.
    const figure::PlotMapping map{{plotview::xLower, plotview::xUpper}, y};
    Polyline line =
        thinPolyline(x, v, map.x.lower, map.x.upper, {map.columnsPerMetre(), map.rowsPerMetre()},
                     plotview::thinningTolerancePx);
    return {std::move(line.x), std::move(line.y)};
}

PlotView plotView(const model::GrowthResult &result, double H)
{
    PlotView view;
    view.xLimits = {plotview::xLower, plotview::xUpper};
    view.yLimits = verticalLimits(result.series);
    view.xTicks = axisTicks(view.xLimits.lower, view.xLimits.upper, plotview::xTickCount);
    view.yTicks = axisTicks(view.yLimits.lower, view.yLimits.upper, plotview::yTickCount);
    view.regimeLines = {result.xtran, result.xturb};

    const double mid = H / 2.0;
    view.texts = {{text::of("laminar"), kLaminarX, mid + kLaminarRise},
                  {text::of("transition"), result.xtran, mid},
                  {text::of("turbulent"), result.xturb, mid}};
    if (result.entryLength)
        view.texts.push_back({text::of("fullyDeveloped"), *result.entryLength, mid});

    const model::GrowthSeries &s = result.series;
    view.lowerEdge = thinnedEdge(s.x, s.y, view.yLimits);
    view.upperEdge = thinnedEdge(s.x, s.h, view.yLimits);
    return view;
}

} // namespace results
