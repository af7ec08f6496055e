// The display's pure parts: vertical limits, the readout's number and the
// thinning of the edge lines.
#include "axislimits.h"
#include "entrylengthtext.h"
#include "fluids.h"
#include "polylinethinning.h"

#include "named_cases.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ------------------------------------------------------------ vertical limits

struct LimitsCase
{
    const char *label;
    std::vector<double> y, h;
    double lower, upper;
};

class VerticalLimits : public testing::TestWithParam<LimitsCase>
{
};

TEST_P(VerticalLimits, WidenTheFiniteSpan)
{
    const LimitsCase &c = GetParam();
    GrowthSeries s;
    s.y = c.y;
    s.h = c.h;
    s.x.resize(c.y.size());
    const AxisLimits limits = verticalLimits(s);
    EXPECT_DOUBLE_EQ(limits.lower, c.lower);
    EXPECT_DOUBLE_EQ(limits.upper, c.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalLimits,
    testing::Values(
        // Mirror images about H/2 = 0.25 spanning 0.01 .. 0.49: 5 % of 0.48 each side.
        LimitsCase{"Span", {kNaN, 0.01, 0.2, 0.25}, {kNaN, 0.49, 0.3, 0.25}, -0.014, 0.514},
        LimitsCase{"GapZero", {kNaN, 0.0, 0.0}, {kNaN, 0.0, 0.0}, -0.055, 0.055},
        // All finite values 0.005: 0.00475 .. 0.00525, then 5 % of 0.0005.
        LimitsCase{"MeetAtSecondSample",
                   {kNaN, 0.005, 0.005},
                   {kNaN, 0.005, 0.005},
                   0.00475 - 0.000025,
                   0.00525 + 0.000025},
        LimitsCase{"InfinityIgnored", {kNaN, 0.1, 0.2}, {1.0 / 0.0, 0.3, 0.2}, 0.09, 0.31},
        LimitsCase{"NothingFinite", {kNaN}, {kNaN}, -0.055, 0.055}),
    CaseLabel());

TEST(VerticalLimitsOfModel, MidPlaneIsInTheMiddle)
{
    for (const char *fluid : {"Air", "Water", "Freon 114"}) {
        const double H = 0.37;
        const auto r = computeGrowth(H, 0.42, *FluidTable::viscosity(fluid));
        ASSERT_TRUE(r);
        const AxisLimits limits = verticalLimits(r->series);
        EXPECT_NEAR((limits.lower + limits.upper) / 2.0, H / 2.0, 1e-12) << fluid;
    }
}

// ------------------------------------------------------------- readout text

struct TextCase
{
    const char *label;
    double metres;
    const char *text;
};

class EntryLengthText : public testing::TestWithParam<TextCase>
{
};

TEST_P(EntryLengthText, IsShortestDecimalOfTheRoundedValue)
{
    EXPECT_EQ(entryLengthText(GetParam().metres), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryLengthText,
    testing::Values(
        TextCase{"ThreeDecimals", 0.011, "0.011"},
        TextCase{"Sample", 11 * 0.001, "0.011"}, // 0.011000000000000001
        TextCase{"OneDecimal", 0.5, "0.5"}, TextCase{"WholeKeepsAPoint", 2.0, "2.0"},
        TextCase{"RoundsUpToWhole", 1.9996, "2.0"}, TextCase{"Metres", 21502 * 0.001, "21.502"},
        TextCase{"TrailingZeroDropped", 3.150, "3.15"}, TextCase{"FirstSample", 0.001, "0.001"},
        TextCase{"RoundsDown", 0.0014, "0.001"}, TextCase{"RoundsUp", 0.0016, "0.002"},
        // Halves written in decimal are not halves in binary: 1.0005
        // is stored as 1.000499999..., so it rounds down to a whole
        // number (where printf-style "%.3f" then "%g" would not
        // give "1.0"); 48.9995 likewise; 2.0005 and 0.0015 are
        // stored just above the half and round up.
        TextCase{"BelowHalfToWhole", 1.0005, "1.0"}, TextCase{"BelowHalf", 48.9995, "48.999"},
        TextCase{"AboveHalf", 2.0005, "2.001"}, TextCase{"AboveHalfSmall", 0.0015, "0.002"},
        // Exact binary halves round to even.
        TextCase{"ExactHalfToEven", 0.0625, "0.062"},
        TextCase{"ExactHalfToEvenUp", 0.1875, "0.188"}, TextCase{"Zero", 0.0, "0.0"},
        TextCase{"Tiny", 1e-9, "0.0"}, TextCase{"Large", 48.99951, "49.0"},
        TextCase{"Huge", 1e20, "100000000000000000000.0"},
        TextCase{"Infinite", std::numeric_limits<double>::infinity(), "inf"},
        TextCase{"NegativeInfinite", -std::numeric_limits<double>::infinity(), "-inf"},
        TextCase{"NaN", kNaN, "nan"}, TextCase{"NaNWithSignBit", -kNaN, "nan"}),
    CaseLabel());

TEST(EntryLengthTextProperty, ReadsBackAsTheRoundedValue)
{
    // For every sample position of the plates: the text has a point, at most
    // three decimals, no trailing zero after the first, and reads back as the
    // position rounded to the nearest thousandth.
    for (int k = 0; k < 70000; ++k) {
        const double x = k * 0.001;
        const std::string text = entryLengthText(x);
        const auto point = text.find('.');
        ASSERT_NE(point, std::string::npos) << text;
        const std::size_t decimals = text.size() - point - 1;
        ASSERT_GE(decimals, 1u) << text;
        ASSERT_LE(decimals, 3u) << text;
        if (decimals > 1) {
            ASSERT_NE(text.back(), '0') << text;
        }
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, std::round(x * 1000.0) / 1000.0) << text;
    }
}

// ------------------------------------------------------------------ thinning

// Distance in pixels from (px, py) to the polyline through `line` (at scale).
double distanceToLine(const Polyline &line, double px, double py, PixelScale s)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < line.x.size(); ++i) {
        const double ax = line.x[i] * s.x, ay = line.y[i] * s.y;
        const double bx = line.x[i + 1] * s.x, by = line.y[i + 1] * s.y;
        if (std::isnan(ax) || std::isnan(bx))
            continue;
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(px - ax - t * dx, py - ay - t * dy));
    }
    return best;
}

TEST(PolylineThinning, KeepsEveryVisibleSampleWithinTolerance)
{
    // The real lower edge, at the scale of the plot: 155 px/m across, 385 px
    // over the vertical limits.
    const auto r = computeGrowth(0.5, 1.0, *FluidTable::viscosity("Air"));
    ASSERT_TRUE(r);
    const PixelScale scale{155.0, 385.0 / 0.525};
    const double tolerance = 0.2;
    const Polyline thin = thinPolyline(r->series.x, r->series.y, 0.0, 5.0, scale, tolerance);

    EXPECT_LT(thin.x.size(), 200u) << "far fewer than the 5000 samples";
    ASSERT_GE(thin.x.size(), 2u);
    // The first sample is NaN and cannot be drawn; the line starts at the
    // second and runs to the first sample beyond 5 m.
    EXPECT_EQ(thin.x.front(), 0.001);
    EXPECT_EQ(thin.x.back(), 5001 * 0.001);
    for (double v : thin.y)
        EXPECT_FALSE(std::isnan(v));
    for (std::size_t k = 1; k <= 5001; ++k)
        ASSERT_LE(distanceToLine(thin, r->series.x[k] * scale.x, r->series.y[k] * scale.y, scale),
                  tolerance + 1e-9)
            << k;
}

TEST(PolylineThinning, GapsSplitTheLine)
{
    const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> y{kNaN, 1, 2, 3, kNaN, 5, 5, 5};
    const Polyline thin = thinPolyline(x, y, 0.0, 7.0, {1.0, 1.0}, 0.1);
    // Run 1..3 is straight (two ends kept), run 5..7 likewise, one NaN between.
    ASSERT_EQ(thin.x.size(), 5u);
    EXPECT_EQ(thin.x[0], 1);
    EXPECT_EQ(thin.x[1], 3);
    EXPECT_TRUE(std::isnan(thin.x[2]) && std::isnan(thin.y[2]));
    EXPECT_EQ(thin.x[3], 5);
    EXPECT_EQ(thin.x[4], 7);
}

TEST(PolylineThinning, KeepsCornersAndOneNeighbourBeyondTheRange)
{
    const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<double> y{0, 0, 0, 10, 10, 10, 0, 0, 0};
    const Polyline thin = thinPolyline(x, y, 2.5, 5.5, {1.0, 1.0}, 0.5);
    EXPECT_EQ(thin.x, (std::vector<double>{2, 3, 5, 6}));
}

TEST(PolylineThinning, RandomWalkStaysWithinTolerance)
{
    std::mt19937 rng(12345);
    std::normal_distribution<double> step(0.0, 1.0);
    std::vector<double> x, y;
    double v = 0;
    for (int i = 0; i < 3000; ++i) {
        x.push_back(i * 0.01);
        y.push_back(v += step(rng));
    }
    const PixelScale scale{10.0, 0.5};
    const Polyline thin = thinPolyline(x, y, 0.0, 30.0, scale, 0.3);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_LE(distanceToLine(thin, x[i] * scale.x, y[i] * scale.y, scale), 0.3 + 1e-9) << i;
}

} // namespace
