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
// Every value is an IEEE double evaluated in the order written above; Rex^0.2
// is model::pow02 (model/power.h), the double nearest the exact power, so
// the same double in every build whatever the platform's C library. The
// first sample (x = 0) is the laminar 0/0 and so not a number; comparisons
// with it are false, so it is never clipped and never the meeting point.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace model {

inline constexpr std::size_t sampleCount = 70000; // 0 m up to, not including, 70 m
inline constexpr double sampleStep = 0.001;       // m
// The length of plate sampled, m: the samples run up to it, not including it.
inline constexpr double sampledLength = 70.0;
static_assert(static_cast<double>(sampleCount) * sampleStep == sampledLength);
inline constexpr double RexTransition = 200000.0; // laminar -> transition
inline constexpr double RexTurbulent = 3000000.0; // transition -> turbulent
// The thickness formulas' numbers: laminarFactor * x / sqrt(Rex) and
// turbulentFactor * x / Rex^turbulentPower. pow02 raises to the power itself;
// the constant names it for the texts that write the formula out.
inline constexpr double laminarFactor = 5.0;
inline constexpr double turbulentFactor = 0.37;
inline constexpr double turbulentPower = 0.2;

// The position of sample k, m: k times the step, rounded once.
inline double samplePosition(int k)
{
    return static_cast<double>(k) * sampleStep;
}

// The local Reynolds number at x (m) for velocity u (m/s) and kinematic
// viscosity nu (m²/s), as every sample computes it.
inline double localReynolds(double u, double x, double nu)
{
    return (u * x) / nu;
}

enum class Regime { Laminar, Transition, Turbulent };

// The regime of a sample, tested in this order: laminar below 2e5,
// turbulent above 3e6, transition otherwise (both thresholds included).
inline Regime regimeOf(double Rex)
{
    if (Rex < RexTransition)
        return Regime::Laminar;
    if (Rex > RexTurbulent)
        return Regime::Turbulent;
    return Regime::Transition;
}

struct RegimePositions
{
    double xtran; // where Rex reaches 2e5, m
    double xturb; // where Rex reaches 3e6, m
};

RegimePositions regimePositions(double u, double nu);

// Whether computeGrowth gives a result for these inputs (see there).
bool acceptsInputs(double H, double u, double nu);

// Where the layers meet for each of several gaps at once: for each mid-plane
// H/2 of `midPlanes` (m, ascending), the x of the first sample whose bottom
// layer reaches it, as computeGrowth finds the entry length for that gap;
// nullopt where none does within the sampled range. The thickness does not
// depend on the gap, so it is computed once, and only as far down the
// plates as the widest gap needs. For inputs that acceptsInputs() takes.
std::vector<std::optional<double>> meetingPoints(double u, double nu,
                                                 std::span<const double> midPlanes);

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

} // namespace model
