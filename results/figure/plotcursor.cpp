#include "results/figure/plotcursor.h"

#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/glyphmetrics.h"
#include "results/text/decimaltext.h"

#include <algorithm>
#include <cmath>

namespace results::figure {

namespace {

constexpr int kCentimetre = 10; // samples
constexpr int kHalfMetre = 500; // samples
constexpr double kMillimetresPerMetre = 1000.0;
// The box: this far from the line, this much padding round its text, and
// never closer than this to the plot area's frame.
constexpr double kBoxGap = 8.0;     // px
constexpr double kBoxPadding = 4.0; // px
constexpr double kBoxMargin = 2.0;  // px

// A whole number with its thousands grouped: "1,587,302".
std::string grouped(double value)
{
    const std::string digits = text::roundedFixedDecimal(value, 0);
    const std::size_t sign = digits.starts_with('-') ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string metres(double x)
{
    return text::roundedFixedDecimal(x, 3) + " m";
}

std::string millimetres(double m)
{
    return text::roundedFixedDecimal(m * kMillimetresPerMetre, 1) + " mm";
}

const char *flowWord(Flow flow)
{
    switch (flow) {
    case Flow::Laminar:
        return "laminar";
    case Flow::Transition:
        return "transitional";
    case Flow::Turbulent:
        return "turbulent";
    case Flow::FullyDeveloped:
        break;
    }
    return "fully developed";
}

Flow flowOf(double Rex)
{
    switch (model::regimeOf(Rex)) {
    case model::Regime::Laminar:
        return Flow::Laminar;
    case model::Regime::Transition:
        return Flow::Transition;
    case model::Regime::Turbulent:
        break;
    }
    return Flow::Turbulent;
}

} // namespace

CursorReading readingAt(const model::Solution &s, int sample)
{
    const model::GrowthSeries &series = s.result.series;
    const auto k = static_cast<std::size_t>(sample);
    CursorReading r{};
    r.sample = sample;
    r.x = series.x[k];
    r.Rex = model::localReynolds(s.u, r.x, s.nu);
    const bool met = s.result.entryLength && r.x >= *s.result.entryLength;
    r.flow = met ? Flow::FullyDeveloped : flowOf(r.Rex);
    // At the inlet the laminar formula is 0/0, which the model keeps as a
    // gap in the line: the layer there has no thickness yet.
    const bool inlet = std::isnan(series.y[k]);
    r.layer = inlet ? 0.0 : series.y[k];
    r.core = inlet ? s.H : series.h[k] - series.y[k];
    return r;
}

std::string readingText(const CursorReading &r)
{
    std::string text = metres(r.x) + ": Reynolds number " + grouped(r.Rex) + ", " +
                       flowWord(r.flow) + ", layer " + millimetres(r.layer);
    if (r.flow == Flow::FullyDeveloped)
        return text + ", the layers have met";
    return text + ", core " + millimetres(r.core);
}

std::vector<std::string> readingLines(const CursorReading &r)
{
    return {"x = " + metres(r.x), "Rex = " + grouped(r.Rex), flowWord(r.flow),
            "layer " + millimetres(r.layer),
            r.flow == Flow::FullyDeveloped ? std::string("layers met")
                                           : "core " + millimetres(r.core)};
}

SampleRange cursorRange(const AxisLimits &x)
{
    const int last = static_cast<int>(model::sampleCount) - 1;
    const auto at = [last](double metres) {
        return std::clamp(static_cast<int>(std::lround(metres / model::sampleStep)), 0, last);
    };
    SampleRange range{at(x.lower), at(x.upper)};
    // Rounded to the nearest sample, an end may lie a hair outside.
    if (model::samplePosition(range.first) < x.lower && range.first < last)
        ++range.first;
    if (model::samplePosition(range.last) > x.upper && range.last > range.first)
        --range.last;
    return range;
}

int sampleAtColumn(const AxisLimits &x, double column)
{
    const double metres =
        x.lower + (column - areaLeft) / (areaRight - areaLeft) * (x.upper - x.lower);
    const SampleRange range = cursorRange(x);
    if (!std::isfinite(metres))
        return range.first;
    const double k = std::round(metres / model::sampleStep);
    return static_cast<int>(std::clamp(k, double(range.first), double(range.last)));
}

int movedSample(int sample, CursorMove move, SampleRange range)
{
    int to = sample;
    switch (move) {
    case CursorMove::Back:
        to -= kCentimetre;
        break;
    case CursorMove::Forward:
        to += kCentimetre;
        break;
    case CursorMove::FineBack:
        --to;
        break;
    case CursorMove::FineForward:
        ++to;
        break;
    case CursorMove::PageBack:
        to -= kHalfMetre;
        break;
    case CursorMove::PageForward:
        to += kHalfMetre;
        break;
    case CursorMove::Start:
        return range.first;
    case CursorMove::End:
        return range.last;
    }
    return std::clamp(to, range.first, range.last);
}

std::optional<int> sampleAtFigurePoint(const AxisLimits &x, double fx, double fy,
                                       Orientation orientation)
{
    if (orientation == Orientation::Portrait) {
        namespace p = portrait;
        if (fx < p::areaLeft || fx > p::areaRight || fy < p::areaTop || fy > p::areaBottom)
            return std::nullopt;
        // Down the plot area as along the landscape one, from its top.
        const double along = (fy - p::areaTop) / (p::areaBottom - p::areaTop);
        return sampleAtColumn(x, areaLeft + along * (areaRight - areaLeft));
    }
    const double column = fx - plot.x;
    const double row = fy - plot.y;
    if (column < areaLeft || column > areaRight || row < areaTop || row > areaBottom)
        return std::nullopt;
    return sampleAtColumn(x, column);
}

namespace {

// The box's size for its lines at `px`, and its text's measures.
void sizeBox(CursorView &v, double px)
{
    const Face &face = faces::dejaVuSans;
    v.fontPx = px;
    v.lineHeight = lineAscent(face, px) + lineDescent(face, px);
    double widest = 0.0;
    for (const std::string &line : v.lines)
        widest = std::max(widest, textWidth(face, line, px));
    v.boxWidth = std::ceil(widest) + 2 * kBoxPadding;
    v.boxHeight = std::ceil(v.lineHeight * double(v.lines.size())) + 2 * kBoxPadding;
}

void placeText(CursorView &v)
{
    v.textX = v.boxX + kBoxPadding;
    v.firstBaseline = v.boxY + kBoxPadding + lineAscent(faces::dejaVuSans, v.fontPx);
}

// Upright for a phone: the line across the plot area at the sample's row,
// the box below it where there is room (else above), centred on the core
// between the edges.
CursorView portraitView(const CursorReading &r, const AxisLimits &x, const AxisLimits &y, double H)
{
    namespace p = portrait;
    CursorView v{};
    v.lines = readingLines(r);
    sizeBox(v, p::cursorTextPx);
    const double row =
        p::areaTop + (r.x - x.lower) / (x.upper - x.lower) * (p::areaBottom - p::areaTop);
    const auto column = [&](double gap) {
        return p::areaLeft + (gap - y.lower) / (y.upper - y.lower) * (p::areaRight - p::areaLeft);
    };
    v.lineX1 = p::areaLeft;
    v.lineX2 = p::areaRight;
    v.lineY1 = v.lineY2 = row;
    v.boxY = row + kBoxGap;
    if (v.boxY + v.boxHeight > p::areaBottom - kBoxMargin)
        v.boxY = row - kBoxGap - v.boxHeight;
    const double centre = (column(r.layer) + column(H - r.layer)) / 2.0;
    v.boxX = std::clamp(std::isfinite(centre) ? centre - v.boxWidth / 2.0 : double(p::areaLeft),
                        p::areaLeft + kBoxMargin, p::areaRight - kBoxMargin - v.boxWidth);
    placeText(v);
    return v;
}

} // namespace

CursorView cursorView(const CursorReading &r, const AxisLimits &x, const AxisLimits &y, double H,
                      Orientation orientation)
{
    if (orientation == Orientation::Portrait)
        return portraitView(r, x, y, H);
    const PlotMapping map{x, y};
    CursorView v{};
    v.originX = plot.x;
    v.originY = plot.y;
    const double column = map.column(r.x);
    v.lineX1 = v.lineX2 = column;
    v.lineY1 = areaTop + 1;
    v.lineY2 = areaBottom;
    v.lines = readingLines(r);
    sizeBox(v, look::tickLabelPx);

    // Right of the line where it fits, else left of it.
    v.boxX = column + kBoxGap;
    if (v.boxX + v.boxWidth > areaRight - kBoxMargin)
        v.boxX = column - kBoxGap - v.boxWidth;
    // Centred on the core between the two edges, where no line runs near
    // the cursor, and kept inside the plot area.
    const double lower = map.row(r.layer);
    const double upper = map.row(H - r.layer);
    const double centre =
        std::isfinite(lower + upper) ? (lower + upper) / 2.0 : (areaTop + areaBottom) / 2.0;
    v.boxY = std::clamp(centre - v.boxHeight / 2.0, double(areaTop) + kBoxMargin,
                        areaBottom - kBoxMargin - v.boxHeight);
    placeText(v);
    return v;
}

} // namespace results::figure
