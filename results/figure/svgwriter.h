// Writing SVG text: the figure in either orientation and the plot's cursor
// share it. Numbers are written by the core's own decimal functions and
// styles are attributes, so that the same figure gives the same bytes on
// every platform and in every locale.
#pragma once

#include "results/figure/plotview.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace results::figure::svg {

// A coordinate or length in figure pixels: two decimals at most (a hundredth
// of a pixel is finer than any renderer draws), trailing zeros dropped.
std::string number(double value);

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

// An SVG document written element by element, one per line, from its XML
// declaration; or, begun as a fragment, a group to go inside one.
class Writer
{
  public:
    void open(std::string_view name, Attributes attributes);
    void close(std::string_view name);
    void empty(std::string_view name, Attributes attributes);
    void text(std::string_view name, Attributes attributes, std::string_view content);
    std::string take() { return std::move(out_); }
    void beginFragment() { out_.clear(); }

  private:
    void start(std::string_view name, Attributes attributes);

    std::string out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
};

std::string translated(double x, double y);

// The frame, ticks and thin lines are drawn without smoothing, on whole
// pixels: a line through pixel centres covers exactly one column or row.
inline double pixelCentre(double coordinate)
{
    return std::round(coordinate) + 0.5;
}

// What the window's plot draws smoothed (the edges, the regime lines and
// the turned texts) it draws half a pixel right of and below its
// coordinates, so that a thin line at a whole coordinate covers whole
// pixels; the SVG shows them where the window's pictures have them.
inline constexpr double smoothedShift = 0.5;

// A dash pattern in line widths as SVG writes it, in pixels of a line
// `width` wide.
std::string dashArray(std::span<const double> dashes, double width);

// A polyline as path data through `pointOf(x, y)` (figure pixels, shifted as
// smoothed lines are); a NaN point ends one run and the next starts anew.
template <class PointOf> std::string pathData(const EdgeLine &edge, PointOf pointOf)
{
    std::string d;
    char pen = 'M';
    for (std::size_t i = 0; i < edge.x.size(); ++i) {
        if (std::isnan(edge.x[i]) || std::isnan(edge.y[i])) {
            pen = 'M';
            continue;
        }
        const auto [px, py] = pointOf(edge.x[i], edge.y[i]);
        d += pen;
        d += number(px + smoothedShift);
        d += ' ';
        d += number(py + smoothedShift);
        pen = 'L';
    }
    return d;
}

} // namespace results::figure::svg
