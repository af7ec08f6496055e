// Fuzzes computeGrowth(H, u, nu) with arbitrary doubles: the input is three
// little-endian IEEE doubles, 24 bytes, in the order H, u, nu. Every bit
// pattern is a candidate, so NaNs, infinities, negatives, subnormals, huge
// values and -0.0 all come up. Each run checks what the result must satisfy
// and aborts, after saying which property failed, when one does not hold.
#include "fuzz/samebits.h"
#include "model/growth.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

double H = 0.0, u = 0.0, nu = 0.0; // the current input, for the failure report

[[noreturn]] void fail(const char *what, std::size_t k = SIZE_MAX)
{
    std::fprintf(stderr, "growth property failed: %s\n", what);
    if (k != SIZE_MAX)
        std::fprintf(stderr, "  at sample k = %zu\n", k);
    std::fprintf(stderr, "  H = %a (%.17g)\n  u = %a (%.17g)\n  nu = %a (%.17g)\n", H, H, u, u, nu,
                 nu);
    std::abort();
}

void check(bool ok, const char *what, std::size_t k = SIZE_MAX)
{
    if (!ok)
        fail(what, k);
}

void checkResult(const model::GrowthResult &r)
{
    constexpr std::size_t n = model::sampleCount;
    static_assert(n == 70000, "0 m up to 70 m every millimetre");
    const model::GrowthSeries &s = r.series;
    check(s.x.size() == n, "series.x has sampleCount entries");
    check(s.y.size() == n, "series.y has sampleCount entries");
    check(s.h.size() == n, "series.h has sampleCount entries");

    for (std::size_t k = 0; k < n; ++k)
        check(sameBits(s.x[k], static_cast<double>(k) * 0.001), "x[k] == k * 0.001", k);

    // Where Rex = u x / nu reaches 2e5 and 3e6, each rounded once per operation.
    check(sameBits(r.xtran, (200000.0 * nu) / u), "xtran == (2e5 * nu) / u");
    check(sameBits(r.xturb, (3000000.0 * nu) / u), "xturb == (3e6 * nu) / u");

    // x = 0 gives Rex = 0 and the laminar 5 * 0 / sqrt(0): 0/0, not a number,
    // and so is the top edge H - NaN.
    check(std::isnan(s.y[0]), "the first lower-edge sample is NaN (0/0 at x = 0)", 0);
    check(std::isnan(s.h[0]), "the first upper-edge sample is NaN", 0);

    // Neither edge crosses the mid-plane.
    const double mid = H / 2.0;
    for (std::size_t k = 0; k < n; ++k) {
        check(!(s.y[k] > mid), "the lower edge stays at or below H/2", k);
        check(!(s.h[k] < mid), "the upper edge stays at or above H/2", k);
    }

    // The layers meet at the first sample whose lower edge reaches H/2.
    std::size_t meet = n;
    for (std::size_t k = 0; k < n; ++k) {
        if (s.y[k] >= mid) {
            meet = k;
            break;
        }
    }
    if (r.entryLength) {
        check(meet < n, "an entry length is given only when some sample reaches H/2");
        check(sameBits(*r.entryLength, s.x[meet]),
              "the entry length is x of the first sample reaching H/2", meet);
    } else {
        check(meet == n, "no entry length means no sample reaches H/2", meet);
    }

    // Fully developed from there on: both edges sit on the mid-plane.
    for (std::size_t k = meet; k < n; ++k) {
        check(sameBits(s.y[k], mid), "after the meeting point the lower edge is H/2", k);
        check(sameBits(s.h[k], mid), "after the meeting point the upper edge is H/2", k);
    }
}

// The inputs computeGrowth promises a result for, as its header documents
// them, checked here sample by sample rather than through any bound: finite
// inputs with H >= 0, u > 0 and nu > 0; at every sample past the inlet, the
// product u * x and the local Reynolds number (u * x) / nu normal, finite
// doubles; and both regime positions normal.
bool withinContract()
{
    if (!(std::isfinite(H) && std::isfinite(u) && std::isfinite(nu) && H >= 0.0 && u > 0.0 &&
          nu > 0.0))
        return false;
    for (std::size_t k = 1; k < model::sampleCount; ++k) {
        const double x = static_cast<double>(k) * 0.001;
        if (!std::isnormal(u * x) || !std::isnormal((u * x) / nu))
            return false;
    }
    return std::isnormal((200000.0 * nu) / u) && std::isnormal((3000000.0 * nu) / u);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size != 3 * sizeof(double))
        return -1; // not three doubles: keep it out of the corpus
    std::memcpy(&H, data, sizeof H);
    std::memcpy(&u, data + 8, sizeof u);
    std::memcpy(&nu, data + 16, sizeof nu);

    const std::optional<model::GrowthResult> result = model::computeGrowth(H, u, nu);
    check(result.has_value() == withinContract(),
          result ? "a result for inputs outside the documented contract"
                 : "no result for inputs within the documented contract");
    if (result)
        checkResult(*result);
    return 0;
}
