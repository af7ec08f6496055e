#include "results/figure/plotview.h"

#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/glyphmetrics.h"
#include "results/figure/polylinethinning.h"
#include "results/text/decimaltext.h"
#include "results/text/lengthtext.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace results::figure {

namespace {

// "Laminar" stands near the inlet, a little above the mid-plane: a fiftieth
// of the span in (0.1 m of the first 5 m), the same distance from the
// frame at every span.
constexpr double kLaminarShare = 50.0;
constexpr double kLaminarRise = 0.02; // m above H/2
// How much of the lines drawn a box in the plot's pixels would hide: the
// length of each polyline within it (Liang and Barsky's clipping of each
// segment), and of each regime line across it.
struct PixelBox
{
    double left, top, right, bottom;
};

double lengthInside(double x0, double y0, double x1, double y1, const PixelBox &b)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const std::array<std::pair<double, double>, 4> edges{
        {{-dx, x0 - b.left}, {dx, b.right - x0}, {-dy, y0 - b.top}, {dy, b.bottom - y0}}};
    for (const auto &[p, q] : edges) {
        if (p == 0.0) {
            if (q < 0.0)
                return 0.0;
            continue;
        }
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return 0.0;
    }
    return (t1 - t0) * std::hypot(dx, dy);
}

double inkInside(const PlotView &view, const PixelBox &box)
{
    const figure::PlotMapping map{view.xLimits, view.yLimits};
    double ink = 0.0;
    const auto edge = [&](const EdgeLine &line) {
        for (std::size_t i = 1; i < line.x.size(); ++i) {
            const double x0 = map.column(line.x[i - 1]), y0 = map.row(line.y[i - 1]);
            const double x1 = map.column(line.x[i]), y1 = map.row(line.y[i]);
            if (std::isfinite(x0 + y0 + x1 + y1))
                ink += lengthInside(x0, y0, x1, y1, box);
        }
    };
    const auto regime = [&](double x) {
        const double column = map.column(x);
        if (column >= box.left && column <= box.right)
            ink += box.bottom - box.top;
    };
    edge(view.lowerEdge);
    edge(view.upperEdge);
    for (const double x : view.regimeLines)
        regime(x);
    // A turned text runs up from its point, about a line's height wide.
    const Face &face = faces::dejaVuSans;
    const double px = look::plotTextPx;
    for (const PlotText &t : view.texts) {
        const double column = map.column(t.x) + lineAscent(face, px) / 2.0;
        const double row = map.row(t.y);
        if (std::isfinite(column + row))
            ink += lengthInside(column, row, column, row - textWidth(face, t.text, px), box);
    }
    for (const KeptLines &k : view.kept) {
        edge(k.lowerEdge);
        edge(k.upperEdge);
        for (const double x : k.regimeLines)
            regime(x);
    }
    return ink;
}

// The legend for `names` (the current result first), in the corner of the
// plot area where it hides the least of the lines: top right, bottom right,
// top left or bottom left, the first of them on a tie.
Legend legendFor(const PlotView &view, std::vector<LegendEntry> entries)
{
    const Face &face = faces::dejaVuSans;
    const double px = look::legendTextPx;
    Legend legend{};
    legend.lineHeight = std::ceil(lineAscent(face, px) + lineDescent(face, px)) + 2.0;
    double widest = 0.0;
    for (const LegendEntry &e : entries)
        widest = std::max(widest, textWidth(face, e.text, px));
    const double pad = look::legendPaddingPx;
    legend.width = std::ceil(pad + look::legendSamplePx + pad + widest + pad);
    legend.height = std::ceil(pad + legend.lineHeight * double(entries.size()) + pad);

    const double m = look::legendMarginPx;
    const double left = figure::areaLeft + m;
    const double right = figure::areaRight - m - legend.width;
    const double top = figure::areaTop + m;
    const double bottom = figure::areaBottom - m - legend.height;
    const std::array<std::pair<double, double>, 4> corners{
        {{right, top}, {right, bottom}, {left, top}, {left, bottom}}};
    double least = std::numeric_limits<double>::infinity();
    for (const auto &[x, y] : corners) {
        const double ink = inkInside(view, {x, y, x + legend.width, y + legend.height});
        if (ink < least) {
            least = ink;
            legend.x = x;
            legend.y = y;
        }
    }
    legend.sampleX = legend.x + pad;
    legend.textX = legend.sampleX + look::legendSamplePx + pad;
    legend.firstBaseline = legend.y + pad + lineAscent(face, px) + 1.0;
    legend.entries = std::move(entries);
    return legend;
}

// The current result's plot between limits x and y.
PlotView currentView(const model::GrowthResult &result, double H, AxisLimits x, AxisLimits y)
{
    PlotView view;
    view.xLimits = x;
    view.yLimits = y;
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

} // namespace

std::string caseName(const model::Solution &s)
{
    return s.inputs.fluid + ", " + std::to_string(s.inputs.gapCm) + " cm, " +
           text::velocityText(s.inputs.velocityHundredths) + " m/s: " +
           (s.result.entryLength
                ? "entry length " + text::lengthText(*s.result.entryLength) + " m"
                : "no meeting within " + text::shortestFixedDecimal(model::sampledLength) + " m");
}

AxisLimits shownLimits(const figure::Shown &shown)
{
    std::optional<double> farthest = shown.current.result.entryLength;
    for (const model::Solution &k : shown.kept) {
        if (!farthest || !k.result.entryLength) {
            farthest.reset();
            break;
        }
        farthest = std::max(*farthest, *k.result.entryLength);
    }
    return figure::spanLimits(shown.span, farthest);
}

PlotView plotView(const figure::Shown &shown)
{
    static_assert(std::size(look::keptLooks) == figure::keptMost, "a look for each kept result");
    const model::Solution &current = shown.current;
    if (shown.kept.empty())
        return plotView(current.result, current.H, shown.span);

    std::vector<const model::GrowthSeries *> series{&current.result.series};
    for (const model::Solution &k : shown.kept)
        series.push_back(&k.result.series);
    PlotView view =
        currentView(current.result, current.H, shownLimits(shown), verticalLimits(series));

    std::vector<LegendEntry> entries{{caseName(current), std::nullopt}};
    for (std::size_t i = 0; i < shown.kept.size() && i < figure::keptMost; ++i) {
        const model::Solution &k = shown.kept[i];
        KeptLines lines;
        lines.look = i;
        lines.lowerEdge =
            thinnedEdge(k.result.series.x, k.result.series.y, view.xLimits, view.yLimits);
        lines.upperEdge =
            thinnedEdge(k.result.series.x, k.result.series.h, view.xLimits, view.yLimits);
        lines.regimeLines = {k.result.xtran, k.result.xturb};
        lines.meetingX = k.result.entryLength;
        lines.meetingY = k.H / 2.0;
        view.kept.push_back(std::move(lines));
        entries.push_back({caseName(k), i});
    }
    view.legend = legendFor(view, std::move(entries));
    return view;
}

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
    const model::GrowthSeries *const series[] = {&result.series};
    return currentView(result, H, figure::spanLimits(span, result), verticalLimits(series));
}

} // namespace results::figure
