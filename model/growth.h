// Boundary-layer growth along the two walls of a channel between two
// stationary parallel plates, for a fluid entering with a uniform velocity.
//
// The plates are sampled every millimetre, x = k * 0.001 m for k = 0 .. 69999.
// At each sample the local Reynolds number is
//
//     Rex = (u * x) / nu
//
// and the thickness of the layer on the bottom plate is
//
//     laminar     Rex <  2e5          (5 * x) / sqrt(Rex)       (Blasius)
//     turbulent   Rex >  3e6          (0.37 * x) / Rex^0.2      (1/7 power law)
//     transition  2e5 <= Rex <= 3e6   a linear blend of the two, with weight
//                                     f = (x - xl) / (xt - xl), 0 at xl and 1 at xt,
//
// where xl and xt are the positions at which Rex reaches the two thresholds.
// The top plate's layer is the mirror image: its edge, measured from the
// bottom plate, is H - thickness. Both edges stop at the mid-plane H/2; the
// first sample at which the bottom layer reaches H/2 is where the two layers
// meet and the flow becomes fully developed (the entry length).
//
// Every value is an IEEE double evaluated in the order written above. The
// first sample (x = 0) is the laminar 0/0 and so not a number; comparisons
// with it are false, so it is never clipped and never the meeting point.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace growth {
inline constexpr std::size_t sampleCount = 70000; // 0 m up to, not including, 70 m
inline constexpr double sampleStep = 0.001;       // m
inline constexpr double RexTransition = 200000.0; // laminar -> transition
inline constexpr double RexTurbulent = 3000000.0; // transition -> turbulent
} // namespace growth

// One entry per sample, in order of increasing x; all three the same length.
struct GrowthSeries
{
    std::vector<double> x; // distance down the plates, m
    std::vector<double> y; // lower layer edge (bottom layer thickness), m from the bottom plate
    std::vector<double> h; // upper layer edge, m from the bottom plate
};

struct GrowthResult
{
    GrowthSeries series;
    double xtran = 0.0; // where Rex reaches 2e5, m
    double xturb = 0.0; // where Rex reaches 3e6, m
    // x of the first sample whose lower edge reaches H/2; absent when the
    // layers do not meet within the sampled range.
    std::optional<double> entryLength;
};

// H: plate gap (m), u: inlet velocity (m/s), nu: kinematic viscosity (m²/s).
//
// Returns nullopt when there is no physical result: u = 0 (the regime
// positions would be a division by zero), or inputs that are not finite,
// H < 0, u <= 0 or nu <= 0. Also refused: inputs so extreme that, at some
// sample past the inlet, u * x or the local Reynolds number (u * x) / nu is
// not a normal finite double, or that make a regime position not normal.
// There the thickness formulas lose their precision or turn into 0, infinity
// or NaN, and a lower edge that has reached the mid-plane could fall back
// below it further on. The window's inputs keep Rex between about 0.08 and
// 3e9, far inside. H = 0 is valid: the layers meet at the second sample.
// Nothing is kept between calls.
std::optional<GrowthResult> computeGrowth(double H, double u, double nu);
