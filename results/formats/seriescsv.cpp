/*
 * Builds the CSV text in one string, walking the series by sample index. The x, y and h arrays are
 * read in parallel, so y and h need at least as many elements as x. The Reynolds number is
 * computed per row from u, x and nu, and the regime word comes from that same value, so the two
 * columns agree.
 */
#include "results/formats/seriescsv.h"

#include "results/text/decimaltext.h"

#include <cmath>

namespace results::formats {

namespace {
constexpr const char *kHeader = "x_m,lower_edge_m,upper_edge_m,reynolds,regime\r\n";
constexpr std::size_t kRowLength = 80; // bytes, a generous guess for reserving

void appendEdge(std::string &out, double metres)
{
    // Without this test the field would hold the word "nan" instead of staying empty.
    if (!std::isnan(metres))
        text::appendShortestDecimal(out, metres);
}
} // namespace

const char *regimeName(model::Regime regime)
{
    switch (regime) {
    case model::Regime::Laminar:
        return "laminar";
    case model::Regime::Transition:
        return "transition";
    case model::Regime::Turbulent:
        return "turbulent";
    }
    return "";
}

std::string seriesCsv(const model::Solution &solution)
{
    const model::GrowthSeries &s = solution.result.series;
    std::string out = kHeader;
    out.reserve(out.size() + s.x.size() * kRowLength);
    for (std::size_t k = 0; k < s.x.size(); ++k) {
        const double Rex = model::localReynolds(solution.u, s.x[k], solution.nu);
        text::appendShortestDecimal(out, s.x[k]);
        out += ',';
        appendEdge(out, s.y[k]);
        out += ',';
        appendEdge(out, s.h[k]);
        out += ',';
        text::appendShortestDecimal(out, Rex);
        out += ',';
        out += regimeName(model::regimeOf(Rex));
        out += "\r\n";
    }
    return out;
}

} // namespace results::formats
