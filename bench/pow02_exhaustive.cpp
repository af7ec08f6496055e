// Every Rex^0.2 the window can ask for, against MPFR. Run by hand:
//
//   cmake --build build --target blgrowth_pow02_exhaustive
//   ./build/bench/blgrowth_pow02_exhaustive [THREADS]
//
// For each of the sixteen fluids, each velocity the slider gives (0.01 to
// 1.00 m/s) and each sample x = k 0.001 m, k = 1 .. 69999, the local
// Reynolds number is computed as the model computes it; those that reach
// the power (Rex >= 2e5: transition and turbulent) are raised to 0.2 by
// model::pow02 and by MPFR (mpfr_pow at 53 bits, rounded to nearest, x and
// 0.2 set exactly) and compared bit for bit. It also counts the inputs the
// quick stage left to the precise one, and those the precise one left to
// the accurate one, and lists the inputs whose power lies nearest a
// rounding boundary (distance measured by MPFR at 160 bits): the hardest
// cases, kept as fixtures in tests/pow02fixtures.h.
//
// Prints the counts and the list; exits 1 on any difference.
#include "model/sliderreading.h"
#include "model/fluids.h"
#include "model/growth.h"
#include "model/power.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t keptNearest = 20;
constexpr int velocityReadings = 100; // 0.01 .. 1.00 m/s

struct Near
{
    double x;
    double power;      // the correctly rounded x^0.2, from MPFR
    double distance;   // |x^0.2 - nearest boundary| / ulp(power)
    std::string where; // the fluid, velocity and sample it first came from
};

struct Tally
{
    std::uint64_t compared = 0;
    std::uint64_t differing = 0;
    std::uint64_t precise = 0;  // left by the quick stage
    std::uint64_t accurate = 0; // left by the precise stage too
    std::vector<Near> nearest;  // sorted by distance, at most keptNearest
};

// MPFR at double's exponent range, so that its 53-bit results are the
// doubles themselves (subnormals included, after mpfr_subnormalize).
class Reference
{
  public:
    Reference()
    {
        // Per thread where MPFR keeps them so: double's exponent range, in
        // MPFR's convention (significands in [1/2, 1)).
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 53);
        mpfr_init2(power_, 53);
        mpfr_init2(wide_, 160);
        mpfr_init2(gap_, 160);
        mpfr_set_d(y_, 0.2, MPFR_RNDN); // exact: 0.2 is a double
    }
    ~Reference() { mpfr_clears(x_, y_, power_, wide_, gap_, static_cast<mpfr_ptr>(nullptr)); }
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;

    double power(double x)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        const int ternary = mpfr_pow(power_, x_, y_, MPFR_RNDN);
        mpfr_subnormalize(power_, ternary, MPFR_RNDN);
        return mpfr_get_d(power_, MPFR_RNDN);
    }

    // How far x^0.2 lies from the nearest rounding boundary of `rounded`
    // (its correctly rounded value), in units of the last place.
    double distanceFromBoundary(double x, double rounded)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        mpfr_pow(wide_, x_, y_, MPFR_RNDN);
        mpfr_sub_d(gap_, wide_, rounded, MPFR_RNDN); // exact at 160 bits
        const auto bits = std::bit_cast<std::uint64_t>(rounded);
        const auto ulp =
            std::bit_cast<double>((bits & 0x7ff0000000000000u) - (std::uint64_t{52} << 52));
        const double offset = mpfr_get_d(gap_, MPFR_RNDN) / ulp; // in (-1/2, 1/2)
        // Below a power of two the neighbour is half an ulp away.
        const bool belowPowerOfTwo = offset < 0 && (bits & 0xfffffffffffffu) == 0;
        return (belowPowerOfTwo ? 0.25 : 0.5) - (offset < 0 ? -offset : offset);
    }

  private:
    mpfr_t x_, y_, power_, wide_, gap_;
};

// A slider reading as the velocity it stands for, "0.38".
std::string velocityText(int reading)
{
    char text[8];
    std::snprintf(text, sizeof text, "%d.%02d", reading / 100, reading % 100);
    return text;
}

void keep(std::vector<Near> &nearest, Near candidate)
{
    for (const Near &n : nearest)
        if (n.x == candidate.x)
            return;
    const auto place =
        std::upper_bound(nearest.begin(), nearest.end(), candidate,
                         [](const Near &a, const Near &b) { return a.distance < b.distance; });
    if (place - nearest.begin() >= static_cast<std::ptrdiff_t>(keptNearest))
        return;
    nearest.insert(place, std::move(candidate));
    if (nearest.size() > keptNearest)
        nearest.pop_back();
}

// The fluids numbered first, first + step, ...: one thread's share.
Tally compareFluids(std::size_t first, std::size_t step)
{
    Reference reference;
    Tally tally;
    const auto &fluids = model::FluidTable::fluids;
    for (std::size_t f = first; f < fluids.size(); f += step) {
        for (int reading = 1; reading <= velocityReadings; ++reading) {
            const double u = model::fromHundredths(reading);
            for (int k = 1; k < static_cast<int>(model::sampleCount); ++k) {
                const double Rex =
                    model::localReynolds(u, model::samplePosition(k), fluids[f].nu);
                if (model::regimeOf(Rex) == model::Regime::Laminar)
                    continue;
                ++tally.compared;
                const double ours = model::pow02(Rex);
                const double exact = reference.power(Rex);
                if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(exact)) {
                    ++tally.differing;
                    if (tally.differing <= 10)
                        std::printf("DIFFERENT: %s, %.2f m/s, k %d: Rex %a gives %a, MPFR %a\n",
                                    std::string(fluids[f].name).c_str(), u, k, Rex, ours, exact);
                }
                if (!model::pow02By(model::Pow02Stage::Quick, Rex)) {
                    ++tally.precise;
                    if (!model::pow02By(model::Pow02Stage::Precise, Rex))
                        ++tally.accurate;
                }
                const double distance = reference.distanceFromBoundary(Rex, exact);
                if (tally.nearest.size() < keptNearest || distance < tally.nearest.back().distance)
                    keep(tally.nearest,
                         {Rex, exact, distance,
                          std::string(fluids[f].name) + ", " + velocityText(reading) +
                              " m/s, k = " + std::to_string(k)});
            }
        }
    }
    return tally;
}

} // namespace

int main(int argc, char **argv)
{
    const unsigned threadCount =
        argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
    const unsigned threads = threadCount > 0 ? threadCount : 1;

    const auto start = std::chrono::steady_clock::now();
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&tallies, t, threads] { tallies[t] = compareFluids(t, threads); });
    for (std::thread &worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Tally total;
    for (Tally &tally : tallies) {
        total.compared += tally.compared;
        total.differing += tally.differing;
        total.precise += tally.precise;
        total.accurate += tally.accurate;
        for (Near &n : tally.nearest)
            keep(total.nearest, std::move(n));
    }
    std::printf("compared %" PRIu64
                " powers (16 fluids, %d velocities, k = 1 .. %zu, Rex >= 2e5)\n",
                total.compared, velocityReadings, model::sampleCount - 1);
    std::printf("differing from MPFR: %" PRIu64 "\n", total.differing);
    std::printf("left by the quick stage to the precise one: %" PRIu64 "\n", total.precise);
    std::printf("left by the precise stage to the accurate one: %" PRIu64 "\n", total.accurate);
    std::printf("%.1f s on %u threads\n", seconds, threads);
    std::printf("the %zu nearest a rounding boundary, as tests/pow02fixtures.h has them:\n",
                total.nearest.size());
    for (const Near &n : total.nearest)
        std::printf("    // %.3e ulp: %s\n    {%a, %a},\n", n.distance, n.where.c_str(), n.x,
                    n.power);
    return total.differing == 0 ? 0 : 1;
}
