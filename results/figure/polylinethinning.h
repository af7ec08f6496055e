// Fewer points for drawing a dense polyline at a known pixel scale.
//
// The growth series has a sample every millimetre, about 6.5 per pixel column
// of the plot. Drawing all of them antialiased costs far more than the picture
// needs; the curves are smooth, so a few dozen well-chosen points draw the
// same line to within a fraction of a pixel.
#pragma once

#include <vector>

namespace results::figure {

struct PixelScale
{
    double x; // pixels per unit of x
    double y; // pixels per unit of y
};

struct Polyline
{
    std::vector<double> x;
    std::vector<double> y;
};

// The points of (x, y), x sorted ascending, that lie in [from, to], together
// with the nearest point beyond each end (so the line still runs to the edges
// of a plot clipped there), reduced so that the line through the kept points
// departs from the line through all of them by at most tolerancePx pixels at
// the given scale (Ramer-Douglas-Peucker). A point whose x or y is not finite
// breaks the line: the result carries a single NaN point between the runs,
// the way plotting libraries mark a gap.
Polyline thinPolyline(const std::vector<double> &x, const std::vector<double> &y, double from,
                      double to, PixelScale scale, double tolerancePx);

} // namespace results::figure
