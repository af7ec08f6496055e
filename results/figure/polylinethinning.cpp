/*
 * Cuts a polyline to a range of x and drops the points that make no visible difference at a given
 * pixel scale. thinPolyline finds the index window by binary search, breaks it into runs of finite
 * points and hands each run, scaled to pixels, to simplifyRun. That marks the points to keep and
 * copies their coordinates from the input, so the result stays in the caller's units.
 */
#include "results/figure/polylinethinning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace results::figure {

namespace {

struct Point
{
    double x, y;
};

// The squared distance in pixels from p to the segment a-b, times the
// segment's squared length (times 1 for a segment of no length). Scaled this
// way it needs no division, which keeps the scan cheap; the farthest point of
// one segment is the same either way.
double scaledSquaredDistance(Point p, Point a, Point b, double dx, double dy, double length2)
{
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    const double along = px * dx + py * dy;
    // With no length, or with p lying before a along the segment, the nearest point is a itself.
    if (length2 == 0.0 || along <= 0.0)
        return (px * px + py * py) * (length2 == 0.0 ? 1.0 : length2);
    if (along >= length2) {
        const double qx = p.x - b.x;
        const double qy = p.y - b.y;
        return (qx * qx + qy * qy) * length2;
    }
    // For a (0,0), b (4,0) and p (2,3) the cross product is -12, and its square 144 is the squared
    // distance 9 times the squared length 16.
    const double cross = px * dy - py * dx;
    return cross * cross;
}

// Appends the kept points of one run of finite points.
void simplifyRun(const std::vector<Point> &run, double tolerance, const std::vector<double> &x,
                 const std::vector<double> &y, std::size_t first, Polyline &out)
{
    const double tolerance2 = tolerance * tolerance;
    const std::size_t n = run.size();
    std::vector<char> keep(n, 0);
    keep.front() = keep.back() = 1;
    // A stack of index pairs stands in for recursion. The run must not be empty; one point gives
    // the pair (0, 0), which has nothing between its ends.
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, n - 1}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const double dx = run[b].x - run[a].x;
        const double dy = run[b].y - run[a].y;
        const double length2 = dx * dx + dy * dy;
        double farthest = -1.0;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = scaledSquaredDistance(run[i], run[a], run[b], dx, dy, length2);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance2 * (length2 == 0.0 ? 1.0 : length2)) {
            keep[at] = 1;
            pending.emplace_back(a, at);
            pending.emplace_back(at, b);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            out.x.push_back(x[first + i]);
            out.y.push_back(y[first + i]);
        }
    }
}

} // namespace

Polyline thinPolyline(const std::vector<double> &x, const std::vector<double> &y, double from,
                      double to, PixelScale scale, double tolerancePx)
{
    const std::size_t size = std::min(x.size(), y.size());
    const auto xEnd = x.begin() + static_cast<std::ptrdiff_t>(size);
    std::size_t begin =
        static_cast<std::size_t>(std::lower_bound(x.begin(), xEnd, from) - x.begin());
    std::size_t end = static_cast<std::size_t>(std::upper_bound(x.begin(), xEnd, to) - x.begin());
    // One step outwards on each side: for x = 0, 1, 2, 3, 4 and the range 1.5 to 2.5 this keeps 1,
    // 2, 3.
    if (begin > 0)
        --begin;
    if (end < size)
        ++end;

    Polyline out;
    std::vector<Point> run;
    std::size_t runStart = begin;
    auto flush = [&] {
        if (run.empty())
            return;
        // The gap goes in only before a later run, so the result neither begins nor ends with one.
        if (!out.x.empty()) {
            out.x.push_back(std::numeric_limits<double>::quiet_NaN());
            out.y.push_back(std::numeric_limits<double>::quiet_NaN());
        }
        simplifyRun(run, tolerancePx, x, y, runStart, out);
        run.clear();
    };
    for (std::size_t i = begin; i < end; ++i) {
        if (std::isfinite(x[i]) && std::isfinite(y[i])) {
            if (run.empty())
                runStart = i;
            run.push_back({x[i] * scale.x, y[i] * scale.y});
        } else {
            flush();
        }
    }
    flush();
    return out;
}

} // namespace results::figure
