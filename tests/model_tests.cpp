// The fluid table, the slider conversion and the growth computation.
#include "model/fluids.h"
#include "model/growth.h"
#include "model/power.h"
#include "model/sliderreading.h"

#include "tests/named_cases.h"
#include "tests/pow02fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

double viscosityOf(std::string_view name)
{
    const auto nu = model::FluidTable::viscosity(name);
    EXPECT_TRUE(nu.has_value()) << name;
    return nu.value_or(std::numeric_limits<double>::quiet_NaN());
}

// The result for slider readings, converted the way the window converts them.
model::GrowthResult solveFor(std::string_view fluid, int gapCm, int velocityHundredths)
{
    auto result =
        model::computeGrowth(model::fromHundredths(gapCm),
                             model::fromHundredths(velocityHundredths), viscosityOf(fluid));
    EXPECT_TRUE(result.has_value());
    return std::move(result).value_or(model::GrowthResult{});
}

std::size_t indexOf(double x)
{
    return static_cast<std::size_t>(std::llround(x / model::sampleStep));
}

// ---------------------------------------------------------------- fluid table

TEST(FluidTable, ListsSixteenFluidsInTableOrderStartingWithAir)
{
    const std::vector<std::string> expected{"Air",
                                            "CO\u2082",
                                            "Diesel Fuel",
                                            "Engine Oil 5w30",
                                            "Ethylene Glycol",
                                            "Ethylene Glycol 30%",
                                            "Ethylene Glycol 50%",
                                            "Exxon 2389(Jet Engine Fuel)",
                                            "Freon 114",
                                            "Gasoline",
                                            "Kerosene",
                                            "Marlotherm S",
                                            "Transmission Oil (Type B)",
                                            "Transmission Oil (Type F)",
                                            "Transmission Oil (Type H)",
                                            "Water"};
    std::vector<std::string> names;
    names.reserve(model::FluidTable::fluids.size());
    for (const model::Fluid &fluid : model::FluidTable::fluids)
        names.emplace_back(fluid.name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(model::FluidTable::defaultFluid, "Air");
}

TEST(FluidTable, LooksUpExactValues)
{
    EXPECT_EQ(viscosityOf("Water"), 8.743e-07);
    EXPECT_EQ(viscosityOf("Air"), 1.575e-05);
    EXPECT_EQ(viscosityOf("CO\u2082"), 8.337e-06);
    EXPECT_EQ(viscosityOf("Ethylene Glycol 50%"), 3.21e-06);

    double largest = 0.0;
    double smallest = std::numeric_limits<double>::infinity();
    for (const model::Fluid &fluid : model::FluidTable::fluids) {
        largest = std::max(largest, fluid.nu);
        smallest = std::min(smallest, fluid.nu);
    }
    EXPECT_EQ(largest, viscosityOf("Transmission Oil (Type F)"));
    EXPECT_EQ(largest, 0.0001177);
    EXPECT_EQ(smallest, viscosityOf("Freon 114"));
    EXPECT_EQ(smallest, 2.457e-08);
}

TEST(FluidTable, NamesOutsideTheTableAreNotFound)
{
    for (const char *name : {"CO2", "air", "AIR", "Air ", "", "Exxon 2389 (Jet Engine Fuel)",
                             "Transmission Oil(Type F)", "Ethylene Glycol 30"})
        EXPECT_FALSE(model::FluidTable::viscosity(name).has_value()) << '"' << name << '"';
}

// ----------------------------------------------------------------- conversion

TEST(SliderConversion, MultipliesByOneHundredthNotDividesByAHundred)
{
    // The readings for which reading * 0.01 and reading / 100 are different
    // doubles; a conversion by division would pass for all the others.
    const std::vector<int> differing{35, 41, 47, 57, 69, 70, 82, 83, 94, 95};
    std::vector<int> found;
    for (int reading = 0; reading <= 100; ++reading) {
        EXPECT_EQ(model::fromHundredths(reading), reading * 0.01);
        if (model::fromHundredths(reading) != reading / 100.0)
            found.push_back(reading);
    }
    EXPECT_EQ(found, differing);

    EXPECT_EQ(model::fromHundredths(50), 0.5);
    EXPECT_EQ(model::fromHundredths(1), 0.01);
    EXPECT_EQ(model::fromHundredths(100), 1.0);
}

TEST(SliderConversion, DivisionWouldMoveTheMeetingPointBySample)
{
    const double nu = viscosityOf("Air");
    const auto viaProduct =
        model::computeGrowth(model::fromHundredths(35), model::fromHundredths(9), nu);
    const auto viaQuotient = model::computeGrowth(35 / 100.0, 9 / 100.0, nu);
    ASSERT_TRUE(viaProduct && viaProduct->entryLength);
    ASSERT_TRUE(viaQuotient && viaQuotient->entryLength);
    EXPECT_EQ(std::llround(std::fabs(*viaProduct->entryLength - *viaQuotient->entryLength) /
                           model::sampleStep),
              1);
}

// ------------------------------------------------------------- entry lengths

struct EntryCase
{
    const char *label;
    const char *fluid;
    int gapCm;
    int velocity; // hundredths of m/s
    long sample;  // index of the meeting sample: entry length = sample * 0.001
};

class ExactEntryLength : public testing::TestWithParam<EntryCase>
{
};

TEST_P(ExactEntryLength, IsTheFirstSampleReachingTheMidPlane)
{
    const EntryCase &c = GetParam();
    const model::GrowthResult r = solveFor(c.fluid, c.gapCm, c.velocity);
    ASSERT_TRUE(r.entryLength.has_value());
    EXPECT_EQ(*r.entryLength, static_cast<double>(c.sample) * model::sampleStep);

    // The meeting sample reaches H/2; the one before it falls short.
    const double mid = model::fromHundredths(c.gapCm) / 2.0;
    EXPECT_GE(r.series.y[c.sample], mid);
    if (c.sample > 1) {
        EXPECT_LT(r.series.y[c.sample - 1], mid);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactEntryLength,
                         testing::Values(EntryCase{"EngineOilGap1", "Engine Oil 5w30", 1, 100, 11},
                                         EntryCase{"TransmissionOilFGap1",
                                                   "Transmission Oil (Type F)", 1, 100, 9},
                                         // The laminar thickness at 0.04 m is exactly
                                         // 0.005 m = H/2: the meeting test must
                                         // accept equality, or nothing ever meets.
                                         EntryCase{"AirMeetsExactlyAtMidPlane", "Air", 1, 63, 40},
                                         EntryCase{"EngineOilSlowGap0", "Engine Oil 5w30", 0, 1, 1},
                                         EntryCase{"EngineOilSlowGap1", "Engine Oil 5w30", 1, 1, 1},
                                         EntryCase{"EngineOilSlowGap3", "Engine Oil 5w30", 3, 1, 1},
                                         EntryCase{"EngineOilSlowGap4", "Engine Oil 5w30", 4, 1, 2},
                                         EntryCase{"AirGap0", "Air", 0, 100, 1},
                                         EntryCase{"WaterGap0", "Water", 0, 37, 1}),
                         CaseLabel());

// Where the layers meet, worked out without sampling. The bottom layer
// reaches the mid-plane, thickness(x) = H/2, at
//
//   laminar all the way:    5x / sqrt(u x / nu) = 5 sqrt(nu x / u) = H/2
//                           x* = u H^2 / (100 nu)
//   turbulent at x*:        0.37x / (u x / nu)^0.2 = 0.37 x^0.8 (nu / u)^0.2 = H/2
//                           x* = (H / 0.74)^1.25 (u / nu)^0.25
//   in the transition zone: the linear blend of the two, which has no closed
//                           form; it grows with x (both terms grow and the
//                           weight moves to the thicker turbulent layer), so
//                           x* is found by bisection between xl and xt.
//
// worked in long double with the C library's sqrt and pow. The entry length
// is the first sample at or past x*, k = ceil(x* / 0.001), at x = k * 0.001:
// the very product the model forms for that sample, so the two compare bit
// for bit. The model works in double with its own pow, a few units in the
// last place from the real thickness; that can only decide a sample
// differently when x* lies within about 1e-12 m of a sample's position, so
// every case checks that x* stands at least a millionth of a step (1e-9 m)
// clear of one.

struct MeetingCase
{
    const char *label;
    const char *fluid;
    int gapCm;
    int velocity;          // hundredths of m/s
    model::Regime meetsIn; // the regime at x*
};

long double laminarThickness(long double x, long double u, long double nu)
{
    return 5.0L * x / std::sqrt(u * x / nu);
}

long double turbulentThickness(long double x, long double u, long double nu)
{
    return 0.37L * x / std::pow(u * x / nu, 0.2L);
}

long double blendedThickness(long double x, long double u, long double nu)
{
    const long double xl = model::RexTransition * nu / u;
    const long double xt = model::RexTurbulent * nu / u;
    const long double f = (x - xl) / (xt - xl);
    return (1.0L - f) * laminarThickness(x, u, nu) + f * turbulentThickness(x, u, nu);
}

// x* for plate gap H (m), velocity u (m/s) and viscosity nu (m²/s), m.
long double meetingPoint(model::Regime regime, long double H, long double u, long double nu)
{
    switch (regime) {
    case model::Regime::Laminar:
        return u * H * H / (100.0L * nu);
    case model::Regime::Turbulent:
        return std::pow(H / 0.74L, 1.25L) * std::pow(u / nu, 0.25L);
    case model::Regime::Transition:
        break;
    }
    long double low = model::RexTransition * nu / u;
    long double high = model::RexTurbulent * nu / u;
    for (int i = 0; i < 200 && low < high; ++i) {
        const long double middle = (low + high) / 2.0L;
        if (middle == low || middle == high)
            break;
        (blendedThickness(middle, u, nu) < H / 2.0L ? low : high) = middle;
    }
    return high;
}

class EntryLength : public testing::TestWithParam<MeetingCase>
{
};

TEST_P(EntryLength, IsTheFirstSampleAtOrPastWhereTheLayerReachesTheMidPlane)
{
    const MeetingCase &c = GetParam();
    const double H = model::fromHundredths(c.gapCm);
    const double u = model::fromHundredths(c.velocity);
    const double nu = viscosityOf(c.fluid);
    const long double x = meetingPoint(c.meetsIn, H, u, nu);
    // The case is in the regime it claims at x*.
    EXPECT_EQ(model::regimeOf(static_cast<double>(u * x / nu)), c.meetsIn) << "x* = " << x;

    const long double samples = x / static_cast<long double>(model::sampleStep);
    ASSERT_GT(std::fabs(samples - std::round(samples)), 1e-6L)
        << "x* = " << x << " m is too close to a sample for the formula to decide it";
    const int k = static_cast<int>(std::ceil(samples));

    const model::GrowthResult r = solveFor(c.fluid, c.gapCm, c.velocity);
    ASSERT_TRUE(r.entryLength.has_value());
    EXPECT_EQ(*r.entryLength, model::samplePosition(k)) << "x* = " << x << " m";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryLength,
    testing::Values(
        MeetingCase{"AirGap50Velocity1", "Air", 50, 1, model::Regime::Laminar},
        MeetingCase{"Freon114Gap50Velocity1", "Freon 114", 50, 1, model::Regime::Turbulent},
        MeetingCase{"AirGap50Velocity90", "Air", 50, 90, model::Regime::Transition},
        MeetingCase{"AirGap50Velocity100", "Air", 50, 100, model::Regime::Transition},
        MeetingCase{"GasolineGap47Velocity1", "Gasoline", 47, 1, model::Regime::Transition},
        MeetingCase{"GasolineGap47Velocity2", "Gasoline", 47, 2, model::Regime::Transition},
        MeetingCase{"WaterGap50Velocity1", "Water", 50, 1, model::Regime::Transition}),
    CaseLabel());

// Faster flow can shorten the entry length while the meeting point lies in
// the transition zone, where the thicker turbulent layer takes over.
TEST(GrowthComputation, FasterFlowCanMeetSoonerInTheTransitionZone)
{
    const model::GrowthResult slower = solveFor("Air", 50, 90);
    const model::GrowthResult faster = solveFor("Air", 50, 100);
    ASSERT_TRUE(slower.entryLength && faster.entryLength);
    for (const model::GrowthResult *r : {&slower, &faster}) {
        EXPECT_GT(*r->entryLength, r->xtran);
        EXPECT_LT(*r->entryLength, r->xturb);
    }
    EXPECT_LT(*faster.entryLength, *slower.entryLength);
}

TEST(GrowthComputation, FarthestMeetingPointIsFreonAtWidestGapAndFullSpeed)
{
    // Every fluid at every velocity meets inside the sampled range at the
    // widest gap; Freon 114 at 1 m/s meets farthest, just under 49 m.
    double farthest = 0.0;
    std::string where;
    for (const model::Fluid &fluid : model::FluidTable::fluids) {
        for (int velocity = 1; velocity <= 100; ++velocity) {
            const model::GrowthResult r = solveFor(fluid.name, 50, velocity);
            ASSERT_TRUE(r.entryLength.has_value()) << fluid.name << ' ' << velocity;
            if (*r.entryLength > farthest) {
                farthest = *r.entryLength;
                where = std::string(fluid.name) + " " + std::to_string(velocity);
            }
        }
    }
    EXPECT_EQ(where, "Freon 114 100");
    EXPECT_LT(farthest, 49.0);
    EXPECT_GT(farthest, 48.9);
}

TEST(GrowthComputation, EntryLengthNeverFallsWhenTheGapGrows)
{
    for (const char *fluid : {"Air", "Freon 114", "Engine Oil 5w30", "Gasoline", "Water"}) {
        for (int velocity : {1, 37, 100}) {
            double previous = 0.0;
            for (int gap = 0; gap <= 50; ++gap) {
                const model::GrowthResult r = solveFor(fluid, gap, velocity);
                ASSERT_TRUE(r.entryLength.has_value());
                EXPECT_GE(*r.entryLength, previous) << fluid << " gap " << gap;
                previous = *r.entryLength;
            }
        }
    }
}

// ----------------------------------------------------------- regime positions

TEST(GrowthComputation, RegimeSamplesHitTheThresholdsExactly)
{
    // Air at 1 m/s: Rex is exactly 2e5 at 3.15 m and 3e6 at 47.25 m. There
    // the blend weight is exactly 0 and 1, so the thickness is exactly the
    // laminar and the turbulent one.
    const double nu = 1.575e-05;
    const model::GrowthResult r = solveFor("Air", 50, 100);
    EXPECT_EQ(r.xtran, 3.15);
    EXPECT_EQ(r.xturb, 47.25);

    const std::size_t kl = indexOf(r.xtran);
    const std::size_t kt = indexOf(r.xturb);
    ASSERT_EQ(r.series.x[kl], r.xtran);
    ASSERT_EQ(r.series.x[kt], r.xturb);
    const double xl = r.series.x[kl];
    const double xt = r.series.x[kt];
    EXPECT_EQ((1.0 * xl) / nu, 200000.0);
    EXPECT_EQ((1.0 * xt) / nu, 3000000.0);

    const double laminar = (5.0 * xl) / std::sqrt(200000.0);
    const double turbulent = (0.37 * xt) / model::pow02(3000000.0);
    // Both lie below the mid-plane (0.25 m) at these positions, so neither is clipped.
    ASSERT_LT(laminar, 0.25);
    EXPECT_EQ(r.series.y[kl], laminar);
    EXPECT_EQ(r.series.y[kt], std::min(turbulent, 0.25));
}

TEST(GrowthComputation, TransitionBlendsLinearlyBetweenTheRegimes)
{
    // Halfway (in x) through the transition zone the thickness is the mean
    // of the laminar and turbulent formulas; far from the bounds, a wrong
    // regime test or blend direction shows.
    const double nu = viscosityOf("Freon 114");
    const double u = 1.0;
    const auto r = model::computeGrowth(0.5, u, nu);
    ASSERT_TRUE(r);
    const std::size_t k = (indexOf(r->xtran) + indexOf(r->xturb)) / 2;
    const double x = r->series.x[k];
    const double Rex = (u * x) / nu;
    const double f = (x - r->xtran) / (r->xturb - r->xtran);
    ASSERT_GT(f, 0.3);
    ASSERT_LT(f, 0.7);
    const double laminar = (5.0 * x) / std::sqrt(Rex);
    const double turbulent = (0.37 * x) / model::pow02(Rex);
    EXPECT_NEAR(r->series.y[k], (1.0 - f) * laminar + f * turbulent, 1e-15);
    EXPECT_GT(r->series.y[k], laminar);
    EXPECT_LT(r->series.y[k], turbulent);
}

// ----------------------------------------------------------------- invariants

struct InvariantCase
{
    const char *label;
    const char *fluid;
    int gapCm;
    int velocity;
};

class SeriesInvariants : public testing::TestWithParam<InvariantCase>
{
};

TEST_P(SeriesInvariants, Hold)
{
    const InvariantCase &c = GetParam();
    const double H = model::fromHundredths(c.gapCm);
    const double mid = H / 2.0;
    const model::GrowthResult r = solveFor(c.fluid, c.gapCm, c.velocity);
    const model::GrowthSeries &s = r.series;

    ASSERT_EQ(s.x.size(), model::sampleCount);
    ASSERT_EQ(s.y.size(), model::sampleCount);
    ASSERT_EQ(s.h.size(), model::sampleCount);
    EXPECT_TRUE(std::isnan(s.y[0]));
    EXPECT_TRUE(std::isnan(s.h[0]));
    EXPECT_EQ(s.x[0], 0.0);
    EXPECT_EQ(s.x.back(), 69999 * 0.001);

    ASSERT_TRUE(r.entryLength.has_value());
    const std::size_t meet = indexOf(*r.entryLength);
    ASSERT_GE(meet, 1u);
    for (std::size_t k = 1; k < model::sampleCount; ++k) {
        // Positions are k * step, not a running sum.
        ASSERT_EQ(s.x[k], static_cast<double>(k) * 0.001) << k;
        if (k > 1) {
            ASSERT_GE(s.y[k], s.y[k - 1]) << "lower edge falls at " << k;
        }
        if (k < meet) {
            ASSERT_EQ(s.h[k], H - s.y[k]) << k;
            ASSERT_GT(s.h[k], mid) << k;
            ASSERT_LT(s.y[k], mid) << k;
        } else {
            ASSERT_EQ(s.y[k], mid) << k;
            ASSERT_EQ(s.h[k], mid) << k;
        }
    }
}

// Every regime, both ends of every slider, a case that meets exactly on the
// mid-plane and one whose readings differ as quotients: the model's own
// cases, for the invariants and for the sample-by-sample comparison.
const auto kModelCases = testing::Values(
    InvariantCase{"AirWide", "Air", 50, 100}, InvariantCase{"AirSlow", "Air", 50, 1},
    InvariantCase{"FreonTurbulent", "Freon 114", 50, 100},
    InvariantCase{"FreonSlow", "Freon 114", 1, 1},
    InvariantCase{"GasolineTransition", "Gasoline", 47, 2},
    InvariantCase{"EngineOilNarrow", "Engine Oil 5w30", 1, 100},
    InvariantCase{"AirMeetsExactlyAtMidPlane", "Air", 1, 63},
    InvariantCase{"WaterMid", "Water", 23, 41}, InvariantCase{"WaterOddReadings", "Water", 35, 9},
    InvariantCase{"GapZero", "Kerosene", 0, 70});

INSTANTIATE_TEST_SUITE_P(Cases, SeriesInvariants, kModelCases, CaseLabel());

TEST(GrowthComputation, ExtremeButRepresentableInputsStillMeetForGood)
{
    // Far outside anything physical, yet every Rex is a normal double: the
    // result exists, and once met the layers stay met.
    struct Extreme
    {
        double H, u, nu;
    };
    for (const Extreme &e : {Extreme{1e300, 1e-300, 1e-290}, Extreme{1e-300, 1e200, 1e-100},
                             Extreme{0.1, 1e300, 1e295}, Extreme{1e-320, 1.0, 1.0}}) {
        const auto r = model::computeGrowth(e.H, e.u, e.nu);
        ASSERT_TRUE(r.has_value()) << e.H << ' ' << e.u << ' ' << e.nu;
        if (!r->entryLength)
            continue;
        const double mid = e.H / 2.0;
        for (std::size_t k = indexOf(*r->entryLength); k < model::sampleCount; ++k) {
            ASSERT_EQ(r->series.y[k], mid) << k;
            ASSERT_EQ(r->series.h[k], mid) << k;
        }
    }
}

TEST(GrowthComputation, GapZeroGivesZeroEdgesFromTheSecondSample)
{
    const model::GrowthResult r = solveFor("Air", 0, 100);
    for (std::size_t k = 1; k < model::sampleCount; ++k) {
        ASSERT_EQ(r.series.y[k], 0.0) << k;
        ASSERT_EQ(r.series.h[k], 0.0) << k;
    }
    EXPECT_EQ(r.entryLength, 0.001);
}

// The growth as its definition reads: one sample at a time, each value from
// the operations in the order written, Rex^0.2 from the program's own pow.
// The model computes it in passes over whole arrays; the two must agree to
// the last bit.
model::GrowthResult sampleBySample(double H, double u, double nu)
{
    model::GrowthResult r;
    r.xtran = (200000.0 * nu) / u;
    r.xturb = (3000000.0 * nu) / u;
    const double xl = (200000.0 * nu) / u;
    const double xt = (3000000.0 * nu) / u;
    for (int k = 0; k < 70000; ++k) {
        const double x = k * 0.001;
        const double Rex = (u * x) / nu;
        double dx1;
        if (Rex < 200000.0) {
            dx1 = (5.0 * x) / std::sqrt(Rex);
        } else if (Rex > 3000000.0) {
            dx1 = (0.37 * x) / model::pow02(Rex);
        } else {
            const double f = (x - xl) / (xt - xl);
            dx1 = ((1.0 - f) * (5.0 * x)) / std::sqrt(Rex) + (f * (0.37 * x)) / model::pow02(Rex);
        }
        double dx2 = H - dx1;
        if (dx1 >= H / 2.0)
            dx1 = H / 2.0;
        if (dx2 <= H / 2.0)
            dx2 = H / 2.0;
        r.series.x.push_back(x);
        r.series.y.push_back(dx1);
        r.series.h.push_back(dx2);
    }
    for (std::size_t k = 0; k < r.series.y.size(); ++k) {
        if (r.series.y[k] >= H / 2.0) {
            r.entryLength = r.series.x[k];
            break;
        }
    }
    return r;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The index of the first sample where `a` and `b` differ in any bit, or -1.
long firstDifference(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size())
        return 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!sameBits(a[k], b[k]))
            return long(k);
    return -1;
}

class SampleBySample : public testing::TestWithParam<InvariantCase>
{
};

TEST_P(SampleBySample, AgreesWithTheModelToTheLastBit)
{
    const InvariantCase &c = GetParam();
    const double H = model::fromHundredths(c.gapCm);
    const double u = model::fromHundredths(c.velocity);
    const double nu = viscosityOf(c.fluid);
    const auto model = model::computeGrowth(H, u, nu);
    ASSERT_TRUE(model.has_value());
    const model::GrowthResult reference = sampleBySample(H, u, nu);
    EXPECT_EQ(firstDifference(model->series.x, reference.series.x), -1);
    EXPECT_EQ(firstDifference(model->series.y, reference.series.y), -1);
    EXPECT_EQ(firstDifference(model->series.h, reference.series.h), -1);
    EXPECT_TRUE(sameBits(model->xtran, reference.xtran));
    EXPECT_TRUE(sameBits(model->xturb, reference.xturb));
    EXPECT_EQ(model->entryLength, reference.entryLength);
}

// Run one after another, the cases also show that nothing carries over from
// one call to the next.
INSTANTIATE_TEST_SUITE_P(Cases, SampleBySample, kModelCases, CaseLabel());

// ---------------------------------------------------------------- Rex^0.2

// How many doubles lie between a and b (0 when they are the same double);
// both finite and of the same sign.
std::int64_t ulpsApart(double a, double b)
{
    return std::llabs(std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b));
}

TEST(Pow02, AgreesWithTheCLibraryToOneUlpOnTheWindowsReynoldsNumbers)
{
    // Every sample at which the model raises Rex to 0.2 (transition and
    // turbulent), for every fluid at slow, middling and full speed. The
    // correctly rounded power and a C library's pow, whose error is below
    // one unit in the last place, can differ by one at most, and mostly not
    // at all. The C library raises to the power the texts write out, so
    // this also holds that power to be the one pow02 computes.
    long compared = 0;
    long differing = 0;
    for (const model::Fluid &fluid : model::FluidTable::fluids) {
        for (int velocity : {1, 7, 37, 63, 100}) {
            const double u = model::fromHundredths(velocity);
            for (int k = 1; k < static_cast<int>(model::sampleCount); ++k) {
                const double Rex = model::localReynolds(u, model::samplePosition(k), fluid.nu);
                if (model::regimeOf(Rex) == model::Regime::Laminar)
                    continue;
                const double ours = model::pow02(Rex);
                const double libc = std::pow(Rex, model::turbulentPower);
                ASSERT_LE(ulpsApart(ours, libc), 1)
                    << fluid.name << ' ' << velocity << " Rex " << Rex;
                ++compared;
                differing += ours != libc;
            }
        }
    }
    EXPECT_GT(compared, 1000000);
    // Mostly the same double; a power that were one ulp off throughout
    // would pass the bound above.
    EXPECT_LT(differing, compared / 100);
}

TEST(Pow02, IsWithinOneUlpOfTheExtendedPrecisionValue)
{
    // Against powl (64-bit significand on x86-64), rounded once to double:
    // the correctly rounded x^0.2 but where that second rounding lands on
    // the other side of a boundary. The exponent is the double 0.2, not the
    // long double nearest a fifth.
    if constexpr (std::numeric_limits<long double>::digits <= 53)
        GTEST_SKIP() << "long double is no wider than double here";
    for (double Rex = 200000.0; Rex < 3.0e9; Rex *= 1.0001) {
        const double ours = model::pow02(Rex);
        const auto wide = static_cast<double>(
            std::pow(static_cast<long double>(Rex), static_cast<long double>(0.2)));
        ASSERT_LE(ulpsApart(ours, wide), 1) << "Rex " << Rex;
    }
}

struct PowCase
{
    const char *label;
    double x;
    double expected; // the correctly rounded x^0.2
};

class Pow02Value : public testing::TestWithParam<PowCase>
{
};

TEST_P(Pow02Value, IsTheCorrectlyRoundedValue)
{
    const PowCase &c = GetParam();
    const double got = model::pow02(c.x);
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(got)) << got;
        return;
    }
    EXPECT_TRUE(sameBits(got, c.expected)) << std::hexfloat << got << " for " << c.expected;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Powers worked out to 60 digits and rounded to double, and the values C's
// pow gives for x that are not positive and finite. The double 0.2 is
// 0.2000000000000000111, a little over a fifth, and x^0.2 lies above the
// fifth root by about 1.1e-17 ln(x) of it: more than half an ulp for large
// x. So 32^0.2 rounds to 2, but 1e10^0.2 to 100 + 2 ulp.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pow02Value,
    testing::Values(PowCase{"One", 1.0, 1.0}, PowCase{"FifthRootOf32", 32.0, 2.0},
                    PowCase{"TenBillion", 1e10, 100.00000000000003},
                    PowCase{"ThreeThousandOneHundredTwentyFive", 3125.0, 5.000000000000001},
                    PowCase{"HundredThousand", 100000.0, 10.000000000000002},
                    PowCase{"TransitionThreshold", 200000.0, 11.486983549970352},
                    PowCase{"TurbulentThreshold", 3000000.0, 19.743504858348203},
                    PowCase{"NaNBase", std::nan(""), std::nan("")}, PowCase{"ZeroBase", 0.0, 0.0},
                    PowCase{"NegativeZeroBase", -0.0, 0.0},
                    PowCase{"NegativeBase", -32.0, std::nan("")},
                    PowCase{"InfiniteBase", kInfinity, kInfinity},
                    PowCase{"NegativeInfiniteBase", -kInfinity, kInfinity}),
    CaseLabel());

// The window's Rex whose powers lie nearest a rounding boundary, with the
// bits MPFR gives for them (bench/pow02_exhaustive.cpp found them): where a
// power that is not correctly rounded, or not the same on every platform,
// would show first. The same table runs in the Windows build under Wine
// (this suite) and in the WebAssembly build under Node.
TEST(Pow02, GivesMpfrsBitsOnTheHardestWindowInputs)
{
    for (const Pow02Fixture &fixture : kPow02Fixtures)
        EXPECT_TRUE(sameBits(model::pow02(fixture.x), fixture.power))
            << std::hexfloat << fixture.x << " gives " << model::pow02(fixture.x) << ", not "
            << fixture.power;
}

// ---------------------------------------------------------------- bad inputs

struct BadInputCase
{
    const char *label;
    double H, u, nu;
};

class RejectedInput : public testing::TestWithParam<BadInputCase>
{
};

TEST_P(RejectedInput, GivesNoResult)
{
    const BadInputCase &c = GetParam();
    EXPECT_FALSE(model::computeGrowth(c.H, c.u, c.nu).has_value());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedInput,
    testing::Values(BadInputCase{"VelocityZero", 0.25, 0.0, 1.575e-05},
                    BadInputCase{"VelocityNegativeZero", 0.25, -0.0, 1.575e-05},
                    BadInputCase{"VelocityZeroGapZero", 0.0, 0.0, 1.575e-05},
                    BadInputCase{"VelocityNegative", 0.25, -1.0, 1.575e-05},
                    BadInputCase{"GapNegative", -0.01, 1.0, 1.575e-05},
                    BadInputCase{"ViscosityZero", 0.25, 1.0, 0.0},
                    BadInputCase{"ViscosityNegative", 0.25, 1.0, -1e-5},
                    BadInputCase{"GapNaN", kNaN, 1.0, 1.575e-05},
                    BadInputCase{"VelocityNaN", 0.25, kNaN, 1.575e-05},
                    BadInputCase{"ViscosityNaN", 0.25, 1.0, kNaN},
                    BadInputCase{"GapInfinite", kInf, 1.0, 1.575e-05},
                    BadInputCase{"VelocityInfinite", 0.25, kInf, 1.575e-05},
                    BadInputCase{"ViscosityInfinite", 0.25, 1.0, kInf},
                    // Ratios u / nu so extreme that Rex overflows to infinity
                    // down the plates, or underflows to 0 or a subnormal at the
                    // inlet: the edges would part again after meeting.
                    BadInputCase{"ReynoldsOverflows", 0.1, 0x1.4000000000001p+1018,
                                 0x1.0002e0846b89ap+993},
                    BadInputCase{"ReynoldsUnderflows", 5.57e303, 6.4e-323, 8.96e-09},
                    BadInputCase{"ReynoldsSubnormal", 0.1, 1e-300, 1e10},
                    BadInputCase{"ViscosityDenormal", 0.1, 1.0, 2.7e-311},
                    BadInputCase{"RegimePositionOverflows", 0.1, 1e306, 1e303}),
    CaseLabel());

} // namespace
