#include "model/growth.h"

#include "model/power.h"
#include "platform/vectorstate.h"

#include <cmath>

namespace model {

namespace {

bool validInputs(double H, double u, double nu)
{
    return std::isfinite(H) && std::isfinite(u) && std::isfinite(nu) && H >= 0.0 && u > 0.0 &&
           nu > 0.0;
}

// Whether u * x, the local Reynolds number and the regime positions stay
// normal, finite doubles over the sampled plates. Both products and quotients
// grow with x, so the first positive sample and the last sample bound them.
bool representable(double u, double nu)
{
    const double xFirst = sampleStep;
    const double xLast = static_cast<double>(sampleCount - 1) * sampleStep;
    const double first = u * xFirst;
    const double last = u * xLast;
    return std::isnormal(first) && std::isnormal(first / nu) && std::isfinite(last) &&
           std::isfinite(last / nu) && std::isnormal(regimePositions(u, nu).xtran) &&
           std::isnormal(regimePositions(u, nu).xturb);
}

// Bottom-layer thickness at x for local Reynolds number Rex. xl and xt are
// the regime positions, needed only for the transition blend. Rex^0.2 is
// correctly rounded (model/power.h), so every build gives the same bits.
double layerThickness(double x, double Rex, double xl, double xt)
{
    switch (regimeOf(Rex)) {
    case Regime::Laminar:
        return (laminarFactor * x) / std::sqrt(Rex);
    case Regime::Turbulent:
        return (turbulentFactor * x) / pow02(Rex);
    case Regime::Transition:
        break;
    }
    const double f = (x - xl) / (xt - xl);
    return ((1.0 - f) * (laminarFactor * x)) / std::sqrt(Rex) +
           (f * (turbulentFactor * x)) / pow02(Rex);
}

} // namespace

RegimePositions regimePositions(double u, double nu)
{
    return {(RexTransition * nu) / u, (RexTurbulent * nu) / u};
}

bool acceptsInputs(double H, double u, double nu)
{
    return validInputs(H, u, nu) && representable(u, nu);
}

void bottomLayerThickness(double u, double nu, int first, int last, double *out)
{
    // Whatever the caller ran before (a paint, say) may have left the upper
    // halves of the AVX registers in use; the passes below are legacy SSE
    // and raise Rex to 0.2, which then run several times slower on many
    // processors.
    platform::clearUpperVectorState();

    // Two passes, so that the plain divisions of the first vectorise; every
    // value is still the result of the same operations in the same order.
    // The local Reynolds number is held in `out` until the thickness
    // replaces it.
    const RegimePositions at = regimePositions(u, nu);
    const int n = last - first;
    for (int i = 0; i < n; ++i)
        out[i] = localReynolds(u, samplePosition(first + i), nu);
    for (int i = 0; i < n; ++i)
        out[i] = layerThickness(samplePosition(first + i), out[i], at.xtran, at.xturb);
}

std::optional<GrowthResult> computeGrowth(double H, double u, double nu)
{
    if (!acceptsInputs(H, u, nu))
        return std::nullopt;

    GrowthResult result;
    const RegimePositions at = regimePositions(u, nu);
    result.xtran = at.xtran;
    result.xturb = at.xturb;

    // A signed count: it converts to double in one instruction, and lets the
    // passes vectorise.
    constexpr int n = static_cast<int>(sampleCount);
    GrowthSeries &s = result.series;
    s.x.resize(n);
    s.y.resize(n);
    s.h.resize(n);
    double *const x = s.x.data();
    double *const y = s.y.data();
    double *const h = s.h.data();

    for (int k = 0; k < n; ++k)
        x[k] = samplePosition(k);
    bottomLayerThickness(u, nu, 0, n, y);

    // The top layer mirrors the bottom one; both stop at the mid-plane. The
    // two tests are independent, and both are false for the first sample's
    // NaN, which therefore stays in the series as a gap.
    const double mid = H / 2.0;
    for (int k = 0; k < n; ++k) {
        double lowerEdge = y[k];
        double upperEdge = H - lowerEdge;
        if (lowerEdge >= mid)
            lowerEdge = mid;
        if (upperEdge <= mid)
            upperEdge = mid;
        y[k] = lowerEdge;
        h[k] = upperEdge;
    }

    for (int k = 0; k < n; ++k) {
        if (y[k] >= mid) {
            result.entryLength = x[k];
            break;
        }
    }
    return result;
}

} // namespace model
