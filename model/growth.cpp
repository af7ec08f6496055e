#include "growth.h"

#include "vectorstate.h"

#include <cmath>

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
    const double xFirst = growth::sampleStep;
    const double xLast = static_cast<double>(growth::sampleCount - 1) * growth::sampleStep;
    const double first = u * xFirst;
    const double last = u * xLast;
    return std::isnormal(first) && std::isnormal(first / nu) && std::isfinite(last) &&
           std::isfinite(last / nu) && std::isnormal((growth::RexTransition * nu) / u) &&
           std::isnormal((growth::RexTurbulent * nu) / u);
}

// Bottom-layer thickness at x for local Reynolds number Rex. xl and xt are
// the regime positions, needed only for the transition blend.
double layerThickness(double x, double Rex, double xl, double xt)
{
    if (Rex < growth::RexTransition)
        return (5.0 * x) / std::sqrt(Rex);
    if (Rex > growth::RexTurbulent)
        return (0.37 * x) / std::pow(Rex, 0.2);
    const double f = (x - xl) / (xt - xl);
    return ((1.0 - f) * (5.0 * x)) / std::sqrt(Rex) + (f * (0.37 * x)) / std::pow(Rex, 0.2);
}

} // namespace

std::optional<GrowthResult> computeGrowth(double H, double u, double nu)
{
    if (!validInputs(H, u, nu) || !representable(u, nu))
        return std::nullopt;

    GrowthResult result;
    result.xtran = (growth::RexTransition * nu) / u;
    result.xturb = (growth::RexTurbulent * nu) / u;

    // A signed count: it converts to double in one instruction, and lets the
    // position pass vectorise.
    constexpr int n = static_cast<int>(growth::sampleCount);
    GrowthSeries &s = result.series;
    s.x.resize(n);
    s.y.resize(n);
    s.h.resize(n);
    double *const x = s.x.data();
    double *const y = s.y.data();
    double *const h = s.h.data();

    // The sample loop runs as separate passes over the arrays so that the
    // plain divisions vectorise; every value is still the result of the same
    // operations in the same order, sample by sample.
    //
    // Whatever the caller ran before (a paint, say) may have left the upper
    // halves of the AVX registers in use; the passes below are legacy SSE
    // and call pow, which then run several times slower on many processors.
    clearUpperVectorState();

    // k * step rather than a running sum, so every position is rounded once.
    for (int k = 0; k < n; ++k)
        x[k] = static_cast<double>(k) * growth::sampleStep;
    // Local Reynolds number, held in y until the thickness replaces it.
    for (int k = 0; k < n; ++k)
        y[k] = (u * x[k]) / nu;
    for (int k = 0; k < n; ++k)
        y[k] = layerThickness(x[k], y[k], result.xtran, result.xturb);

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
