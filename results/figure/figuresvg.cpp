#include "results/figure/figuresvg.h"

#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/glyphmetrics.h"
#include "results/figure/plotdescription.h"
#include "results/figure/plotview.h"
#include "results/figure/svgwriter.h"
#include "results/text/decimaltext.h"
#include "results/text/lengthtext.h"
#include "results/text/texts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

namespace results::figure {

namespace {

using figure::svg::Attributes;
using figure::svg::dashArray;
using figure::svg::number;
using figure::svg::pixelCentre;
using figure::svg::smoothedShift;
using figure::svg::translated;
using figure::svg::Writer;

// ----------------------------------------------------------------- the plot

// Where the plot's data coordinates (m) fall in figure pixels: the plot's
// own pixels moved by the plot's place in the figure.
struct Mapping
{
    figure::PlotMapping plot;

    double column(double v) const { return figure::plot.x + plot.column(v); }
    double row(double v) const { return figure::plot.y + plot.row(v); }
};

// Pixels of the figure, the plot's own pixels moved by the plot's place.
constexpr double plotLeft = figure::plot.x + figure::areaLeft;
constexpr double plotRight = figure::plot.x + figure::areaRight;
constexpr double plotTop = figure::plot.y + figure::areaTop;
constexpr double plotBottom = figure::plot.y + figure::areaBottom;

constexpr const char *plotAreaClip = "plot-area";
constexpr const char *plotClip = "plot";

void clipPaths(Writer &svg)
{
    svg.open("defs", {});
    // The lines are clipped to the plot area: the rows below its top edge
    // down to its bottom edge, the columns from its left to its right edge.
    svg.open("clipPath", {{"id", plotAreaClip}});
    svg.empty("rect", {{"x", number(plotLeft)},
                       {"y", number(plotTop + 1)},
                       {"width", number(plotRight - plotLeft)},
                       {"height", number(plotBottom - plotTop)}});
    svg.close("clipPath");
    // The turned texts only to the plot.
    svg.open("clipPath", {{"id", plotClip}});
    svg.empty("rect", {{"x", number(figure::plot.x)},
                       {"y", number(figure::plot.y)},
                       {"width", number(figure::plot.width)},
                       {"height", number(figure::plot.height)}});
    svg.close("clipPath");
    svg.close("defs");
}

// A polyline as path data, through the landscape plot's mapping.
std::string pathData(const EdgeLine &edge, const Mapping &map)
{
    return figure::svg::pathData(edge, [&](double x, double y) {
        return std::pair{map.column(x), map.row(y)};
    });
}

void lines(Writer &svg, const PlotView &view, const Mapping &map)
{
    const std::string width = number(look::lineWidthPx);
    svg.open("g", {{"clip-path", std::string("url(#") + plotAreaClip + ')'},
                   {"fill", "none"},
                   {"stroke-width", width}});
    // The dashes start just above the plot area and run down it.
    const std::string dashes =
        number(look::dashOn * look::lineWidthPx) + ' ' + number(look::dashOff * look::lineWidthPx);
    const double dashStart = plotTop + 1 - std::ceil(look::lineWidthPx) + smoothedShift;
    for (const double x : view.regimeLines) {
        if (!std::isfinite(x))
            continue;
        const std::string column = number(map.column(x) + smoothedShift);
        svg.empty("line",
                  {{"x1", column},
                   {"y1", number(dashStart)},
                   {"x2", column},
                   {"y2", number(plotBottom + 1 + std::ceil(look::lineWidthPx) + smoothedShift)},
                   {"stroke", look::hexColour(look::regime)},
                   {"stroke-dasharray", dashes}});
    }
    // The edges above the regime lines.
    for (const EdgeLine *edge : {&view.lowerEdge, &view.upperEdge}) {
        const std::string d = pathData(*edge, map);
        if (d.empty())
            continue;
        svg.empty("path", {{"d", d},
                           {"stroke", look::hexColour(look::edge)},
                           {"stroke-linecap", "square"},
                           {"stroke-linejoin", "round"}});
    }
    svg.close("g");
}

// The results kept for comparison, beneath the current one: each one's
// regime lines (thin, dashed), edges and meeting point in its own look.
void keptLines(Writer &svg, const PlotView &view, const Mapping &map)
{
    if (view.kept.empty())
        return;
    svg.open("g", {{"clip-path", std::string("url(#") + plotAreaClip + ')'}, {"fill", "none"}});
    for (const KeptLines &k : view.kept) {
        const look::CaseLook &l = look::keptLooks[k.look];
        const std::string colour = look::hexColour(l.colour);
        for (const double x : k.regimeLines) {
            if (!std::isfinite(x))
                continue;
            const std::string column = number(pixelCentre(map.column(x)));
            svg.empty("line", {{"x1", column},
                               {"y1", number(plotTop + 1)},
                               {"x2", column},
                               {"y2", number(plotBottom + 1)},
                               {"stroke", colour},
                               {"stroke-width", number(look::keptRegimeWidthPx)},
                               {"stroke-dasharray", dashArray(look::keptRegimeDashes, 1.0)}});
        }
        for (const EdgeLine *edge : {&k.lowerEdge, &k.upperEdge}) {
            const std::string d = pathData(*edge, map);
            if (d.empty())
                continue;
            svg.empty("path", {{"d", d},
                               {"stroke", colour},
                               {"stroke-width", number(look::lineWidthPx)},
                               {"stroke-dasharray", dashArray(l.dashes, look::lineWidthPx)},
                               {"stroke-linecap", "butt"},
                               {"stroke-linejoin", "round"}});
        }
        if (k.meetingX)
            svg.empty("circle", {{"cx", number(map.column(*k.meetingX) + smoothedShift)},
                                 {"cy", number(map.row(k.meetingY) + smoothedShift)},
                                 {"r", number(look::meetingDotRadiusPx)},
                                 {"fill", colour},
                                 {"stroke", look::hexColour(look::white)},
                                 {"stroke-width", number(look::meetingDotRingPx)}});
    }
    svg.close("g");
}

// The legend, over everything in the plot area: a white box framed in ink,
// a line's sample and the words of each result shown.
void legend(Writer &svg, const PlotView &view)
{
    if (!view.legend)
        return;
    const Legend &l = *view.legend;
    const double dx = figure::plot.x;
    const double dy = figure::plot.y;
    svg.open("g", {{"class", "legend"}});
    svg.empty("rect", {{"x", number(pixelCentre(dx + l.x))},
                       {"y", number(pixelCentre(dy + l.y))},
                       {"width", number(l.width)},
                       {"height", number(l.height)},
                       {"fill", look::hexColour(look::white)},
                       {"stroke", look::hexColour(look::ink)},
                       {"stroke-width", number(look::frameWidthPx)}});
    for (std::size_t i = 0; i < l.entries.size(); ++i) {
        const LegendEntry &e = l.entries[i];
        const look::CaseLook &caseLook = e.look ? look::keptLooks[*e.look] : look::currentLook;
        const double baseline = dy + l.firstBaseline + double(i) * l.lineHeight;
        const std::string row = number(baseline - look::legendSampleRise + smoothedShift);
        svg.empty("line",
                  {{"x1", number(dx + l.sampleX + smoothedShift)},
                   {"y1", row},
                   {"x2", number(dx + l.sampleX + look::legendSamplePx + smoothedShift)},
                   {"y2", row},
                   {"stroke", look::hexColour(caseLook.colour)},
                   {"stroke-width", number(look::lineWidthPx)},
                   {"stroke-dasharray", caseLook.dashes.empty()
                                            ? std::string("none")
                                            : dashArray(caseLook.dashes, look::lineWidthPx)},
                   {"stroke-linecap", "butt"}});
        svg.text("text",
                 {{"x", number(dx + l.textX)},
                  {"y", number(baseline)},
                  {"font-family", look::familyList(look::plotFaces)},
                  {"font-size", number(look::legendTextPx)},
                  {"fill", look::hexColour(look::ink)}},
                 e.text);
    }
    svg.close("g");
}

// The frame on four sides and the ticks, outwards, on the bottom and left.
void axes(Writer &svg, const PlotView &view, const Mapping &map)
{
    svg.open("g", {{"stroke", look::hexColour(look::ink)},
                   {"stroke-width", number(look::frameWidthPx)},
                   {"fill", "none"}});
    const double left = pixelCentre(plotLeft);
    const double right = pixelCentre(plotRight);
    const double top = pixelCentre(plotTop);
    const double bottom = pixelCentre(plotBottom);
    svg.empty("rect", {{"x", number(left)},
                       {"y", number(top)},
                       {"width", number(right - left)},
                       {"height", number(bottom - top)}});
    std::string d;
    for (const AxisTick &tick : view.xTicks) {
        const double x = pixelCentre(map.column(tick.value));
        d += 'M' + number(x) + ' ' + number(bottom) + 'V' + number(bottom + look::tickLengthPx);
    }
    for (const AxisTick &tick : view.yTicks) {
        const double y = pixelCentre(map.row(tick.value));
        d += 'M' + number(left) + ' ' + number(y) + 'H' + number(left - look::tickLengthPx);
    }
    if (!d.empty())
        svg.empty("path", {{"d", d}});
    svg.close("g");
}

// The tick labels, and the vertical axis label left of the widest of them.
void axisTexts(Writer &svg, const PlotView &view, const Mapping &map)
{
    const Face &face = faces::dejaVuSans;
    const double px = look::tickLabelPx;
    const double ascent = lineAscent(face, px);
    const double descent = lineDescent(face, px);
    // Labels stand this far from the axis line, beyond the ticks.
    const int distance = look::tickLengthPx + look::tickLabelPaddingPx;

    svg.open("g", {{"font-family", look::familyList(look::plotFaces)},
                   {"font-size", number(px)},
                   {"fill", look::hexColour(look::ink)}});
    // Below the axis, centred on the tick: the line's top at the distance.
    const double xBaseline = plotBottom + distance + ascent;
    for (const AxisTick &tick : view.xTicks)
        svg.text("text",
                 {{"x", number(map.column(tick.value))},
                  {"y", number(xBaseline)},
                  {"text-anchor", "middle"}},
                 tick.label);
    // Left of the axis, ending at the distance, the line centred on the
    // tick. A label's box is its text's width rounded up to whole pixels,
    // and the text is centred in it.
    double widest = 0.0;
    for (const AxisTick &tick : view.yTicks) {
        const double width = textWidth(face, tick.label, px);
        const double box = std::ceil(width);
        widest = std::max(widest, box);
        svg.text("text",
                 {{"x", number(plotLeft - distance - (box - width) / 2.0)},
                  {"y", number(map.row(tick.value) + (ascent - descent) / 2.0)},
                  {"text-anchor", "end"}},
                 tick.label);
    }
    svg.close("g");

    // The axis label reads upwards, centred on the plot area's height; its
    // line's lower side (right, once turned) one padding left of the widest
    // label's box.
    const double labelPx = look::axisLabelPx;
    const double labelBaseline =
        plotLeft - distance - widest - look::axisLabelPaddingPx - lineDescent(face, labelPx);
    const double middle = (plotTop + plotBottom) / 2.0;
    svg.text("text",
             {{"transform", translated(labelBaseline, middle) + " rotate(-90)"},
              {"font-family", look::familyList(look::plotFaces)},
              {"font-size", number(labelPx)},
              {"fill", look::hexColour(look::green)},
              {"text-anchor", "middle"}},
             text::of("axisLabel"));
}

// "Laminar", "Transition", ... reading upwards: the turned line's top side
// (left, once turned) on the point's x, the text starting one descent below
// the point. Clipped to the plot, not to its area.
void plotTexts(Writer &svg, const PlotView &view, const Mapping &map)
{
    const Face &face = faces::dejaVuSans;
    const double px = look::plotTextPx;
    svg.open("g", {{"clip-path", std::string("url(#") + plotClip + ')'},
                   {"font-family", look::familyList(look::plotFaces)},
                   {"font-size", number(px)},
                   {"fill", look::hexColour(look::ink)}});
    for (const PlotText &t : view.texts) {
        const double x = map.column(t.x) + smoothedShift;
        const double y = map.row(t.y) + smoothedShift;
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        svg.text("text",
                 {{"transform", translated(x + lineAscent(face, px), y + lineDescent(face, px)) +
                                    " rotate(-90)"}},
                 t.text);
    }
    svg.close("g");
}

// ---------------------------------------------- readout and plate bars

// A readout label: a white ground one padding larger than its text on every
// side, its top-left corner at `at`. Returns the column just right of it.
int label(Writer &svg, figure::Point at, std::string_view text)
{
    const Face &face = faces::nimbusRomanBold;
    const double px = look::readoutPx;
    const int width =
        static_cast<int>(std::ceil(textWidth(face, text, px))) + 2 * look::labelPaddingPx;
    const int height =
        static_cast<int>(lineAscent(face, px) + lineDescent(face, px)) + 2 * look::labelPaddingPx;
    svg.empty("rect", {{"x", number(at.x)},
                       {"y", number(at.y)},
                       {"width", number(width)},
                       {"height", number(height)},
                       {"fill", look::hexColour(look::white)}});
    svg.text("text",
             {{"x", number(at.x + look::labelPaddingPx)},
              {"y", number(at.y + look::labelPaddingPx + lineAscent(face, px))}},
             text);
    return at.x + width;
}

void readout(Writer &svg, const model::GrowthResult &result)
{
    svg.open("g", {{"font-family", look::familyList(look::labelFaces)},
                   {"font-size", number(look::readoutPx)},
                   {"font-weight", "bold"},
                   {"fill", look::hexColour(look::ink)}});
    label(svg, figure::readoutCaption, text::of("readoutCaption"));
    // The unit keeps its place while the value ends left of it; a value
    // that would reach under it (10 m or more) pushes it right.
    int valueEnd = 0;
    if (result.entryLength)
        valueEnd = label(svg, figure::readoutValue, text::lengthText(*result.entryLength));
    label(svg, {std::max(figure::readoutUnit.x, valueEnd), figure::readoutUnit.y},
          text::of("readoutUnit"));
    svg.close("g");
}

struct Caption
{
    std::string_view text;
    figure::Point centre; // on the bar
    bool bold;
    look::Colour colour;
};

// A plate bar with its captions, each centred on its point: the middle of
// its line's height there.
void plateBar(Writer &svg, figure::Box bar, std::initializer_list<Caption> captions)
{
    const double px = look::plateTextPx;
    svg.open("g", {{"transform", translated(bar.x, bar.y)},
                   {"font-family", look::familyList(look::labelFaces)},
                   {"font-size", number(px)}});
    svg.empty("rect", {{"width", number(bar.width)},
                       {"height", number(bar.height)},
                       {"fill", look::hexColour(look::plate)}});
    for (const Caption &c : captions) {
        const Face &face = c.bold ? faces::nimbusRomanBold : faces::nimbusRoman;
        const double ascent = lineAscent(face, px);
        const double height = ascent + lineDescent(face, px);
        svg.text("text",
                 {{"x", number(c.centre.x)},
                  {"y", number(c.centre.y - height / 2.0 + ascent)},
                  {"text-anchor", "middle"},
                  {"font-weight", c.bold ? "bold" : "normal"},
                  {"fill", look::hexColour(c.colour)}},
                 c.text);
    }
    svg.close("g");
}

} // namespace

std::string cursorSvg(const figure::CursorView &c)
{
    Writer svg;
    svg.beginFragment();
    const double dx = c.originX;
    const double dy = c.originY;
    svg.open("g", {{"class", "cursor"},
                   {"stroke", look::hexColour(look::ink)},
                   {"stroke-width", number(look::frameWidthPx)}});
    // Crisp, on whole pixels: across the row in portrait, down the column
    // in landscape.
    const bool across = c.lineY1 == c.lineY2;
    const double x1 = across ? dx + c.lineX1 : pixelCentre(dx + c.lineX1);
    const double y1 = across ? pixelCentre(dy + c.lineY1) : dy + c.lineY1;
    svg.empty("line", {{"x1", number(x1)},
                       {"y1", number(y1)},
                       {"x2", number(across ? dx + c.lineX2 : x1)},
                       {"y2", number(across ? y1 : dy + c.lineY2)}});
    svg.empty("rect", {{"x", number(pixelCentre(dx + c.boxX))},
                       {"y", number(pixelCentre(dy + c.boxY))},
                       {"width", number(c.boxWidth)},
                       {"height", number(c.boxHeight)},
                       {"fill", look::hexColour(look::white)}});
    svg.open("g", {{"stroke", "none"},
                   {"fill", look::hexColour(look::ink)},
                   {"font-family", look::familyList(look::plotFaces)},
                   {"font-size", number(c.fontPx)}});
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        svg.text("text",
                 {{"x", number(dx + c.textX)},
                  {"y", number(dy + c.firstBaseline + double(i) * c.lineHeight)}},
                 c.lines[i]);
    svg.close("g");
    svg.close("g");
    return svg.take();
}

std::string figureSvg(const figure::Shown &shown)
{
    const model::Solution &solution = shown.current;
    const PlotView view = plotView(shown);
    const Mapping map{{view.xLimits, view.yLimits}};

    Writer svg;
    figuresvg::openFigure(svg, figure::width, figure::height, shown);
    const std::string width = number(figure::width);
    const std::string height = number(figure::height);
    clipPaths(svg);
    svg.empty("rect",
              {{"width", width}, {"height", height}, {"fill", look::hexColour(look::white)}});

    // In the window's order: the lines, then the axes with their texts, the
    // turned texts above them; the readout and the bars lie above the plot.
    keptLines(svg, view, map);
    lines(svg, view, map);
    axes(svg, view, map);
    axisTexts(svg, view, map);
    plotTexts(svg, view, map);
    legend(svg, view);
    readout(svg, solution.result);
    plateBar(svg, figure::topPlateBar,
             {{text::of("topPlate"), figure::plateNameCentre, true, look::ink}});
    plateBar(svg, figure::bottomPlateBar,
             {{text::of("bottomPlate"), figure::plateNameCentre, true, look::ink},
              {text::of("lengthCaption"), figure::lengthCaptionCentre, false, look::green}});
    svg.close("svg");
    return svg.take();
}

void figuresvg::openFigure(svg::Writer &svg, double width, double height, const Shown &shown)
{
    const std::string wide = svg::number(width);
    const std::string tall = svg::number(height);
    svg.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                     {"width", wide},
                     {"height", tall},
                     {"viewBox", "0 0 " + wide + ' ' + tall},
                     {"role", "img"},
                     {"aria-labelledby", titleId},
                     {"aria-describedby", descriptionId}});
    svg.text("title", {{"id", titleId}}, text::of("accessible.plotName"));
    svg.text("desc", {{"id", descriptionId}}, plotDescription(shown));
}

} // namespace results::figure
