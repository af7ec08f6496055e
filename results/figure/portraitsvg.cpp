/*
 * Writes the upright figure as SVG text. portraitFigureSvg works out the plot view once, makes an
 * Upright from its limits and passes both, with one shared Writer, through the drawing functions.
 * Upright turns the view's coordinates, so a length becomes a row and a gap a column, and
 * everything placed by data goes through it. SVG paints in document order, so the calls run from
 * the background through lines and frame to the texts. The lines and the plot's texts refer by id
 * to a clip path defined before them.
 */
#include "results/figure/portraitsvg.h"

#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/figuresvg.h"
#include "results/figure/glyphmetrics.h"
#include "results/figure/plotdescription.h"
#include "results/figure/plotview.h"
#include "results/figure/svgwriter.h"
#include "results/text/lengthtext.h"
#include "results/text/texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace results::figure {

namespace {

namespace p = figure::portrait;
using figure::svg::number;
using figure::svg::pixelCentre;
using figure::svg::smoothedShift;
using figure::svg::Writer;

// The id of the clip path, also used in the url(#...) references of lines and plotTexts; all must
// name the same one.
constexpr const char *areaClip = "plot-area";
// A regime line's or meeting point's text stands this far below its row,
// and this far right of the mid-plane.
constexpr double kTextBelow = 15.0;
// Also the space plotTexts leaves between a text and the right side of the plot area.
constexpr double kTextRight = 4.0;
constexpr double kTickPx = 4.0;
constexpr double kLegendLine = 17.0;   // px between the legend's baselines
constexpr double kLegendSample = 24.0; // px, each line's sample
constexpr double kLegendMargin = 8.0;  // px, from the figure's sides

// Where a point of the plot (m down the plates, m from the bottom plate)
// stands in the upright figure.
struct Upright
{
    // The limits keep the view's sense: x is the length, which runs down the figure here, and y
    // the gap, which runs across it.
    AxisLimits x;
    AxisLimits y;
    // Linear: y.lower lands on areaLeft and y.upper on areaRight. A gap outside the limits lands
    // outside the area, and nothing here clamps it. The two limits must differ, as their
    // difference is the divisor.
    double column(double gap) const
    {
        return p::areaLeft + (gap - y.lower) / (y.upper - y.lower) * (p::areaRight - p::areaLeft);
    }
    // SVG's y grows downwards, so the length needs no flip: with limits 0 to 5, a length of 1.25
    // stands a quarter of the way down the plot area.
    double row(double length) const
    {
        return p::areaTop + (length - x.lower) / (x.upper - x.lower) * (p::areaBottom - p::areaTop);
    }
    // Takes its arguments in the view's order, length then gap, and returns them swapped as pixels
    // across and pixels down. With this signature pathData can call an Upright directly for each
    // point of an edge.
    std::pair<double, double> operator()(double length, double gap) const
    {
        return {column(gap), row(length)};
    }
};

std::string sans()
{
    return look::familyList(look::plotFaces);
}
std::string serif()
{
    return look::familyList(look::labelFaces);
}

// The height the legend adds to the figure, with a margin above and below its lines: two entries
// give 2 * 8 + 17 * 2 = 50 px. portraitFigureSvg sizes the figure with it and legend() its box, so
// both follow the number of entries.
double legendHeight(const PlotView &view)
{
    return view.legend ? 2 * kLegendMargin + kLegendLine * double(view.legend->entries.size())
                       : 0.0;
}

// The readout above everything, the plate names above their bars, the
// gap's axis label and tick labels above the plot area, the length's tick
// labels left of the bottom plate's bar and its caption below.
void frameTexts(Writer &svg, const figure::Shown &shown, const PlotView &view, const Upright &at)
{
    const model::GrowthResult &r = shown.current.result;
    // When the result has no entry length the number and its trailing space are left out, and the
    // unit's text follows the caption directly.
    std::string readout(text::of("readoutCaption"));
    if (r.entryLength)
        readout += text::lengthText(*r.entryLength) + ' ';
    readout += text::of("readoutUnit");
    svg.text("text",
             {{"x", number(p::width / 2.0)},
              {"y", number(p::readoutBaseline)},
              {"text-anchor", "middle"},
              {"font-family", serif()},
              {"font-size", number(p::readoutPx)},
              {"font-weight", "bold"},
              {"fill", look::hexColour(look::ink)}},
             readout);
    svg.open("g", {{"font-family", serif()},
                   {"font-size", number(p::plateNamePx)},
                   {"font-weight", "bold"},
                   {"fill", look::hexColour(look::ink)}});
    // Each plate name lines up with the outer side of its bar: this one starts at the left bar's
    // left side, the next is anchored at its end to the right bar's right side.
    svg.text(
        "text",
        {{"x", number(p::areaLeft - p::barGap - p::barWidth)}, {"y", number(p::plateNameBaseline)}},
        text::of("bottomPlate"));
    svg.text("text",
             {{"x", number(p::areaRight + p::barGap + p::barWidth)},
              {"y", number(p::plateNameBaseline)},
              {"text-anchor", "end"}},
             text::of("topPlate"));
    svg.close("g");
    svg.text("text",
             {{"x", number((p::areaLeft + p::areaRight) / 2.0)},
              {"y", number(p::axisLabelBaseline)},
              {"text-anchor", "middle"},
              {"font-family", sans()},
              {"font-size", number(p::axisLabelPx)},
              {"fill", look::hexColour(look::green)}},
             text::of("axisLabel"));

    svg.open("g", {{"font-family", sans()},
                   {"font-size", number(p::tickLabelPx)},
                   {"fill", look::hexColour(look::ink)}});
    for (const AxisTick &tick : view.yTicks)
        svg.text("text",
                 {{"x", number(at.column(tick.value))},
                  {"y", number(p::tickLabelBaseline)},
                  {"text-anchor", "middle"}},
                 tick.label);
    // The length's labels, each centred on its row (a third of the size
    // below the row is the middle of a line of digits).
    for (const AxisTick &tick : view.xTicks)
        svg.text("text",
                 {{"x", number(p::lengthLabelsRight)},
                  {"y", number(at.row(tick.value) + p::tickLabelPx / 3.0)},
                  {"text-anchor", "end"}},
                 tick.label);
    svg.close("g");
    svg.text("text",
             {{"x", number((p::areaLeft + p::areaRight) / 2.0)},
              {"y", number(p::lengthCaptionBaseline)},
              {"text-anchor", "middle"},
              {"font-family", serif()},
              {"font-size", number(p::plateNamePx)},
              {"fill", look::hexColour(look::green)}},
             text::of("lengthCaption"));
}

// The plate bars at the plot area's sides, its frame and the ticks, outwards.
void frame(Writer &svg, const PlotView &view, const Upright &at)
{
    const double height = p::areaBottom - p::areaTop;
    // The left sides of the two bars, each barGap away from the plot area. They are filled shapes,
    // so unlike the stroked frame they are not moved to pixel centres.
    for (const double x :
         {double(p::areaLeft - p::barGap - p::barWidth), double(p::areaRight + p::barGap)})
        svg.empty("rect", {{"x", number(x)},
                           {"y", number(p::areaTop)},
                           {"width", number(p::barWidth)},
                           {"height", number(height)},
                           {"fill", look::hexColour(look::plate)}});
    svg.open("g", {{"stroke", look::hexColour(look::ink)},
                   {"stroke-width", number(look::frameWidthPx)},
                   {"fill", "none"}});
    // The frame's width and height are differences of centred edges, so its right and bottom sides
    // fall on pixel centres too. A side at 60 and one at 360 become 60.5 and 360.5, a width of
    // 300.
    const double left = pixelCentre(p::areaLeft);
    const double top = pixelCentre(p::areaTop);
    svg.empty("rect", {{"x", number(left)},
                       {"y", number(top)},
                       {"width", number(pixelCentre(p::areaRight) - left)},
                       {"height", number(pixelCentre(p::areaBottom) - top)}});
    // All ticks share one path: each moves to its start with M and draws outwards with V or H, so
    // one element carries them all.
    std::string d;
    for (const AxisTick &tick : view.yTicks) {
        const double x = pixelCentre(at.column(tick.value));
        d += 'M' + number(x) + ' ' + number(top) + 'V' + number(top - kTickPx);
    }
    // The length's ticks start at the outer side of the bottom plate's bar, not at the plot area,
    // since the bar stands between the two.
    const double tickRight = p::areaLeft - p::barGap - p::barWidth;
    for (const AxisTick &tick : view.xTicks) {
        const double y = pixelCentre(at.row(tick.value));
        d += 'M' + number(tickRight) + ' ' + number(y) + 'H' + number(tickRight - kTickPx);
    }
    // Without ticks there is no path data and the element is left out.
    if (!d.empty())
        svg.empty("path", {{"d", d}});
    svg.close("g");
}

// The lines in the plot area, beneath its texts: the kept results', then
// the regime lines, across, and the current result's edges.
void lines(Writer &svg, const PlotView &view, const Upright &at)
{
    // Regime lines and edges may run past the axis limits; the clip cuts them at the plot area.
    // The group's fill of none keeps an edge's path from being filled as a shape.
    svg.open("g", {{"clip-path", std::string("url(#") + areaClip + ')'}, {"fill", "none"}});
    // The points go in unshifted because pathData adds smoothedShift itself; adding it here as
    // well would move the edges a whole pixel. The circles and the current regime lines below do
    // not pass through pathData and add it themselves.
    const auto path = [&](const EdgeLine &edge) { return figure::svg::pathData(edge, at); };
    // The kept results come oldest first, so where lines cross a newer one covers an older one,
    // and the current result, drawn after the loop, covers them all.
    for (const KeptLines &k : view.kept) {
        // The index is not checked here: each k.look must be a valid entry of keptLooks.
        const look::CaseLook &l = look::keptLooks[k.look];
        const std::string colour = look::hexColour(l.colour);
        // These lines stand on pixel centres, and their dashes are given with a width of 1.0, so
        // the pattern's numbers are taken as pixels. The edges' dashes below scale with the line
        // width instead.
        for (const double x : k.regimeLines)
            if (std::isfinite(x))
                svg.empty("line", {{"x1", number(p::areaLeft)},
                                   {"y1", number(pixelCentre(at.row(x)))},
                                   {"x2", number(p::areaRight)},
                                   {"y2", number(pixelCentre(at.row(x)))},
                                   {"stroke", colour},
                                   {"stroke-width", number(look::keptRegimeWidthPx)},
                                   {"stroke-dasharray",
                                    figure::svg::dashArray(look::keptRegimeDashes, 1.0)}});
        for (const EdgeLine *edge : {&k.lowerEdge, &k.upperEdge})
            svg.empty("path",
                      {{"d", path(*edge)},
                       {"stroke", colour},
                       {"stroke-width", number(look::lineWidthPx)},
                       {"stroke-dasharray", figure::svg::dashArray(l.dashes, look::lineWidthPx)},
                       {"stroke-linejoin", "round"}});
        // The axes swap here too: meetingY is a place in the gap and gives the column, meetingX a
        // length and gives the row.
        if (k.meetingX)
            svg.empty("circle", {{"cx", number(at.column(k.meetingY) + smoothedShift)},
                                 {"cy", number(at.row(*k.meetingX) + smoothedShift)},
                                 {"r", number(look::meetingDotRadiusPx)},
                                 {"fill", colour},
                                 {"stroke", look::hexColour(look::white)},
                                 {"stroke-width", number(look::meetingDotRingPx)}});
    }
    // The pattern is held in multiples of the line width and SVG wants pixels, so both parts are
    // multiplied by it.
    const std::string dashes =
        number(look::dashOn * look::lineWidthPx) + ' ' + number(look::dashOff * look::lineWidthPx);
    for (const double x : view.regimeLines)
        if (std::isfinite(x))
            svg.empty("line", {{"x1", number(p::areaLeft)},
                               {"y1", number(at.row(x) + smoothedShift)},
                               {"x2", number(p::areaRight)},
                               {"y2", number(at.row(x) + smoothedShift)},
                               {"stroke", look::hexColour(look::regime)},
                               {"stroke-width", number(look::lineWidthPx)},
                               {"stroke-dasharray", dashes}});
    // An edge without a drawable point gives empty path data and is skipped.
    for (const EdgeLine *edge : {&view.lowerEdge, &view.upperEdge}) {
        const std::string d = path(*edge);
        if (!d.empty())
            svg.empty("path", {{"d", d},
                               {"stroke", look::hexColour(look::edge)},
                               {"stroke-width", number(look::lineWidthPx)},
                               {"stroke-linecap", "square"},
                               {"stroke-linejoin", "round"}});
    }
    svg.close("g");
}

// "Laminar", "Transition", "Turbulent" and "Fully Developed Flow", upright:
// each just below its row, starting right of its point. Clipped to the plot
// area.
void plotTexts(Writer &svg, const PlotView &view, const Upright &at)
{
    svg.open("g", {{"clip-path", std::string("url(#") + areaClip + ')'},
                   {"font-family", sans()},
                   {"font-size", number(p::plotTextPx)},
                   {"fill", look::hexColour(look::ink)}});
    for (const PlotText &t : view.texts) {
        // The text's data point is turned like any other: its y, in the gap, gives the column and
        // its x, the length, the row.
        const double x = at.column(t.y);
        const double y = at.row(t.x);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        // Right of its point, or as far right as the plot area lets it stand
        // whole.
        const double width = textWidth(faces::dejaVuSans, t.text, p::plotTextPx);
        // With the area's right side at 360, a text 140 wide and its point at 250, the text would
        // start at 254 and run out of the area; it starts at 360 - 4 - 140 = 216 instead. A text
        // wider than the area would start left of it and lose its beginning to the clip.
        const double left = std::min(x + kTextRight, p::areaRight - kTextRight - width);
        svg.text("text", {{"x", number(left)}, {"y", number(y + kTextBelow)}}, t.text);
    }
    svg.close("g");
}

// The legend below the plot, a line of its own for each result.
void legend(Writer &svg, const PlotView &view)
{
    if (!view.legend)
        return;
    // Only the entries are used. The box, baselines and sample places in the view's legend are in
    // the pixels of its own plot, so this function lays the lines out from the constants above.
    const Legend &l = *view.legend;
    const double top = p::legendTop;
    svg.open("g", {{"class", "legend"}});
    // The box starts at 4.5 and is 9 px narrower than the figure, so it ends 4.5 px from the right
    // side as well. Taking one margin off legendHeight leaves that space between the box and the
    // figure's lower edge.
    svg.empty("rect", {{"x", number(pixelCentre(kLegendMargin / 2.0))},
                       {"y", number(pixelCentre(top))},
                       {"width", number(p::width - kLegendMargin - 1.0)},
                       {"height", number(legendHeight(view) - kLegendMargin)},
                       {"fill", look::hexColour(look::white)},
                       {"stroke", look::hexColour(look::ink)},
                       {"stroke-width", number(look::frameWidthPx)}});
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
        const LegendEntry &e = l.entries[i];
        // An entry without a look is the current result; the others take the same look their lines
        // have in the plot, which is what ties a name to its line.
        const look::CaseLook &c = e.look ? look::keptLooks[*e.look] : look::currentLook;
        // The first baseline is 8 + 17 - 4 = 21 px below the legend's top and the second 38,
        // inside the 42 px high box of two entries.
        const double baseline = top + kLegendMargin + kLegendLine * double(i + 1) - 4.0;
        // The sample is raised from the baseline so that it runs beside the letters and not under
        // them.
        const double row = baseline - look::legendSampleRise + smoothedShift;
        svg.empty("line",
                  {{"x1", number(kLegendMargin * 1.5)},
                   {"y1", number(row)},
                   {"x2", number(kLegendMargin * 1.5 + kLegendSample)},
                   {"y2", number(row)},
                   {"stroke", look::hexColour(c.colour)},
                   {"stroke-width", number(look::lineWidthPx)},
                   {"stroke-dasharray",
                    c.dashes.empty() ? std::string("none")
                                     : figure::svg::dashArray(c.dashes, look::lineWidthPx)}});
        // The samples run from 12 to 36 px and the words begin at 44, one margin further on.
        svg.text("text",
                 {{"x", number(kLegendMargin * 2.5 + kLegendSample)},
                  {"y", number(baseline)},
                  {"font-family", sans()},
                  {"font-size", number(p::legendTextPx)},
                  {"fill", look::hexColour(look::ink)}},
                 e.text);
    }
    svg.close("g");
}

} // namespace

// The plot view is worked out here once and every part reads the same one, so lines, ticks, texts
// and legend agree on limits and scale.
std::string portraitFigureSvg(const figure::Shown &shown)
{
    const PlotView view = plotView(shown);
    const Upright at{view.xLimits, view.yLimits};
    // Without a legend the figure ends bottomMargin above the place where one would begin; with
    // one it reaches down past legendTop by 16 px and 17 more for each entry.
    const double height =
        view.legend ? p::legendTop + legendHeight(view) : p::legendTop - p::bottomMargin;

    Writer svg;
    figuresvg::openFigure(svg, p::width, height, shown);
    const std::string width = number(p::width);
    const std::string tall = number(height);
    svg.open("defs", {});
    // A clip path is not painted itself; it takes effect only in the groups that refer to it. It
    // is the bare plot area, so the plate bars and ticks, which lie outside, must stay out of
    // those groups.
    svg.open("clipPath", {{"id", areaClip}});
    svg.empty("rect", {{"x", number(p::areaLeft)},
                       {"y", number(p::areaTop)},
                       {"width", number(p::areaRight - p::areaLeft)},
                       {"height", number(p::areaBottom - p::areaTop)}});
    svg.close("clipPath");
    svg.close("defs");
    // The white ground has to come before everything else, or it would cover the drawing.
    svg.empty("rect", {{"width", width}, {"height", tall}, {"fill", look::hexColour(look::white)}});

    // The lines come before the frame, so the frame's stroke lies over their ends where the clip
    // cuts them at the area's sides.
    lines(svg, view, at);
    frame(svg, view, at);
    frameTexts(svg, shown, view, at);
    plotTexts(svg, view, at);
    legend(svg, view);
    svg.close("svg");
    // Moves the text out of the writer, so this must be the last use of it.
    return svg.take();
}

} // namespace results::figure
