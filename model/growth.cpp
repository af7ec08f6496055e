#include "model/growth.h"

#include "model/power.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

// The bottom layer's thickness at the samples first .. first + out.size() - 1.
// (Whatever drew before may have left the processor's vector registers in
// a state in which these passes run slowly: the window clears it where its
// drawing leaves it, display/solving.h.)
void bottomLayerThickness(double u, double nu, int first, std::span<double> out)
{
    // Two passes, so that the plain divisions of the first vectorise; every
    // value is still the result of the same operations in the same order.
    // The local Reynolds number is held in `out` until the thickness
    // replaces it.
    const RegimePositions at = regimePositions(u, nu);
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i)
        out[i] = localReynolds(u, samplePosition(first + i), nu);
    for (int i = 0; i < n; ++i)
        out[i] = layerThickness(samplePosition(first + i), out[i], at.xtran, at.xturb);
}

// Finds, down the plates, the first sample whose thickness reaches each of
// ascending mid-planes. The first sample whose thickness reaches a
// mid-plane is the first at which the largest thickness so far reaches it;
// the largest so far never falls, so one pass finds every mid-plane's in
// order. (The first sample's thickness is NaN: it fails every comparison.)
class MeetingScan
{
  public:
    explicit MeetingScan(std::span<const double> midPlanes)
        : mids_(midPlanes), found_(midPlanes.size())
    {}

    // Looks at the thicknesses of the samples from `first` on; true once
    // every mid-plane is reached.
    bool scan(std::span<const double> thickness, int first)
    {
        for (std::size_t i = 0; i < thickness.size() && next_ < mids_.size(); ++i) {
            if (thickness[i] > largest_)
                largest_ = thickness[i];
            while (next_ < mids_.size() && largest_ >= mids_[next_])
                found_[next_++] = samplePosition(first + static_cast<int>(i));
        }
        return next_ == mids_.size();
    }

    std::vector<std::optional<double>> take() { return std::move(found_); }

  private:
    std::span<const double> mids_;
    std::vector<std::optional<double>> found_;
    std::size_t next_ = 0;
    double largest_ = -std::numeric_limits<double>::infinity();
};

} // namespace

RegimePositions regimePositions(double u, double nu)
{
    return {(RexTransition * nu) / u, (RexTurbulent * nu) / u};
}

bool acceptsInputs(double H, double u, double nu)
{
    return validInputs(H, u, nu) && representable(u, nu);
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
    bottomLayerThickness(u, nu, 0, {y, s.y.size()});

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

    // Clipped at the mid-plane, a lower edge reaches it where the thickness
    // does: the same search as for many gaps at once.
    const double mids[] = {mid};
    MeetingScan meeting(mids);
    meeting.scan(s.y, 0);
    result.entryLength = meeting.take().front();
    return result;
}

std::vector<std::optional<double>> meetingPoints(double u, double nu,
                                                 std::span<const double> midPlanes)
{
    // A chunk of samples at a time, until the widest gap's layers meet.
    constexpr int kChunk = 2048;
    constexpr int n = static_cast<int>(sampleCount);
    MeetingScan meeting(midPlanes);
    std::array<double, kChunk> thickness{};
    for (int first = 0; first < n; first += kChunk) {
        const std::span<double> chunk(thickness.data(),
                                      static_cast<std::size_t>(std::min(kChunk, n - first)));
        bottomLayerThickness(u, nu, first, chunk);
        if (meeting.scan(chunk, first))
            break;
    }
    return meeting.take();
}

} // namespace model
