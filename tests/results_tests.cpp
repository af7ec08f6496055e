// What turns a result into words, numbers and files: limits and ticks, the
// readout's number, the thinning of the edge lines, the texts.
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "results/figure/axislimits.h"
#include "results/figure/axisticks.h"
#include "results/figure/figurelook.h"
#include "results/figure/plotcursor.h"
#include "results/figure/plotdescription.h"
#include "results/figure/plotspan.h"
#include "results/figure/plotview.h"
#include "results/figure/polylinethinning.h"
#include "results/figure/portraitsvg.h"
#include "results/formats/savename.h"
#include "results/formats/solutiontable.h"
#include "results/formats/summary.h"
#include "results/text/lengthtext.h"
#include "results/text/readoutphrase.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"

#include "tests/named_cases.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string_view>
#include <vector>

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
    model::GrowthSeries s;
    s.y = c.y;
    s.h = c.h;
    s.x.resize(c.y.size());
    const results::figure::AxisLimits limits = results::figure::verticalLimits(s);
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
        const auto r = model::computeGrowth(H, 0.42, *model::FluidTable::viscosity(fluid));
        ASSERT_TRUE(r);
        const results::figure::AxisLimits limits = results::figure::verticalLimits(r->series);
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

class LengthText : public testing::TestWithParam<TextCase>
{
};

TEST_P(LengthText, IsShortestDecimalOfTheRoundedValue)
{
    EXPECT_EQ(results::text::lengthText(GetParam().metres), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthText,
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

TEST(LengthTextProperty, ReadsBackAsTheRoundedValue)
{
    // For every sample position of the plates: the text has a point, at most
    // three decimals, no trailing zero after the first, and reads back as the
    // position rounded to the nearest thousandth.
    for (int k = 0; k < 70000; ++k) {
        const double x = k * 0.001;
        const std::string text = results::text::lengthText(x);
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
double distanceToLine(const results::figure::Polyline &line, double px, double py,
                      results::figure::PixelScale s)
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
    const auto r = model::computeGrowth(0.5, 1.0, *model::FluidTable::viscosity("Air"));
    ASSERT_TRUE(r);
    const results::figure::PixelScale scale{155.0, 385.0 / 0.525};
    const double tolerance = 0.2;
    const results::figure::Polyline thin =
        results::figure::thinPolyline(r->series.x, r->series.y, 0.0, 5.0, scale, tolerance);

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
    const results::figure::Polyline thin =
        results::figure::thinPolyline(x, y, 0.0, 7.0, {1.0, 1.0}, 0.1);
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
    const results::figure::Polyline thin =
        results::figure::thinPolyline(x, y, 2.5, 5.5, {1.0, 1.0}, 0.5);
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
    const results::figure::PixelScale scale{10.0, 0.5};
    const results::figure::Polyline thin =
        results::figure::thinPolyline(x, y, 0.0, 30.0, scale, 0.3);
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_LE(distanceToLine(thin, x[i] * scale.x, y[i] * scale.y, scale), 0.3 + 1e-9) << i;
}

// ------------------------------------------------------------ velocity text

struct VelocityTextCase
{
    const char *label;
    int hundredths;
    const char *text;
};

class VelocityText : public testing::TestWithParam<VelocityTextCase>
{
};

TEST_P(VelocityText, HasTwoDecimals)
{
    EXPECT_EQ(results::text::velocityText(GetParam().hundredths), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, VelocityText,
                         testing::Values(VelocityTextCase{"Zero", 0, "0.00"},
                                         VelocityTextCase{"One", 1, "0.01"},
                                         VelocityTextCase{"Seven", 7, "0.07"},
                                         VelocityTextCase{"ThirtyFive", 35, "0.35"},
                                         VelocityTextCase{"NinetyNine", 99, "0.99"},
                                         VelocityTextCase{"Hundred", 100, "1.00"}),
                         CaseLabel());

TEST(VelocityTextProperty, ReadsBackAsTheReadingInHundredths)
{
    // The text names the velocity the slider stands for, whatever double the
    // model then makes of it.
    for (int h = 0; h <= model::slider::velocityMaxHundredths; ++h) {
        const std::string text = results::text::velocityText(h);
        double value = -1.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(value, h / 100.0) << text;
        EXPECT_EQ(text.size(), 4u) << text;
    }
}

// ------------------------------------------------------------ axis ticks

struct TicksCase
{
    const char *label;
    double lower, upper;
    int count;
    std::vector<double> values;
    std::vector<std::string> labels;
};

class AxisTicks : public testing::TestWithParam<TicksCase>
{
};

TEST_P(AxisTicks, AreReadableMultiplesOfTheStepWithinTheRange)
{
    const TicksCase &c = GetParam();
    const std::vector<results::figure::AxisTick> ticks =
        results::figure::axisTicks(c.lower, c.upper, c.count);
    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    for (const results::figure::AxisTick &t : ticks)
        labels.push_back(t.label);
    EXPECT_EQ(labels, c.labels);
    // Each value is k times the step, one product: within a unit or two in
    // the last place of the decimal it is written as (the bits are checked
    // against the plotting library's own ticks with the window's tests).
    ASSERT_EQ(ticks.size(), c.values.size());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i].value, c.values[i], 1e-15 + 4e-16 * std::fabs(c.values[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTicks,
    testing::Values(
        // The plates' first 5 m: a step of 1 (5 / 5.0000000001 is just under 1).
        TicksCase{"Horizontal", 0.0, 5.0, 5, {0, 1, 2, 3, 4, 5}, {"0", "1", "2", "3", "4", "5"}},
        // Gap 0: -0.055 .. 0.055; 0.11 / 7 = 0.0157, mantissa 1.57 -> 2.
        TicksCase{"GapZero",
                  -0.055,
                  0.055,
                  7,
                  {-0.04, -0.02, 0, 0.02, 0.04},
                  {"-0.04", "-0.02", "0", "0.02", "0.04"}},
        // 0.275 / 7 = 0.0393, mantissa 3.93 -> 5 (closer than 2.5).
        TicksCase{"MantissaUpToFive",
                  -0.0125,
                  0.2625,
                  7,
                  {0, 0.05, 0.1, 0.15, 0.2, 0.25},
                  {"0", "0.05", "0.1", "0.15", "0.2", "0.25"}},
        // A span far from 1: six significant digits at most.
        TicksCase{"Small",
                  0.00469,
                  0.00531,
                  7,
                  {0.0047, 0.0048, 0.0049, 0.005, 0.0051, 0.0052, 0.0053},
                  {"0.0047", "0.0048", "0.0049", "0.005", "0.0051", "0.0052", "0.0053"}}),
    CaseLabel());

TEST(AxisTicksLocale, LabelsKeepTheirDecimalPointInAnyLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated (Debian: locales)";
    const std::vector<results::figure::AxisTick> ticks =
        results::figure::axisTicks(-0.055, 0.055, 7);
    std::setlocale(LC_ALL, "C");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().label, "-0.04");
}

// ------------------------------------------------------------ the plot view

model::Solution solvedFor(const char *fluid, int gapCm, int velocity)
{
    auto s = model::solveInputs({fluid, gapCm, velocity});
    EXPECT_TRUE(s.has_value());
    return std::move(s).value_or(model::Solution{});
}

// A case's inputs as plain values: a table of cases copies them freely (a
// model::Inputs holds a std::string, which GCC 12 misreads as uninitialized
// when googletest copies a case for its name at -O3).
struct CaseInputs
{
    const char *fluid;
    int gapCm;
    int velocityHundredths;
};

model::Solution solvedFor(const CaseInputs &in)
{
    return solvedFor(in.fluid, in.gapCm, in.velocityHundredths);
}

TEST(PlotView, PlacesTheTextsAndLinesWhereTheResultPutsThem)
{
    const model::Solution s = solvedFor("Air", 50, 100);
    const results::figure::PlotView view = results::figure::plotView(s.result, s.H);
    EXPECT_EQ(view.xLimits.lower, 0.0);
    EXPECT_EQ(view.xLimits.upper, 5.0);
    EXPECT_EQ(view.regimeLines, (std::vector<double>{s.result.xtran, s.result.xturb}));
    ASSERT_EQ(view.texts.size(), 4u);
    const double mid = s.H / 2.0;
    EXPECT_EQ(view.texts[0].text, results::text::of("laminar"));
    EXPECT_EQ(view.texts[0].x, 0.1);
    EXPECT_EQ(view.texts[0].y, mid + 0.02);
    EXPECT_EQ(view.texts[1].text, results::text::of("transition"));
    EXPECT_EQ(view.texts[1].x, s.result.xtran);
    EXPECT_EQ(view.texts[2].text, results::text::of("turbulent"));
    EXPECT_EQ(view.texts[2].x, s.result.xturb);
    EXPECT_EQ(view.texts[3].text, results::text::of("fullyDeveloped"));
    EXPECT_EQ(view.texts[3].x, *s.result.entryLength);
    for (const results::figure::PlotText &t : std::span(view.texts).subspan(1))
        EXPECT_EQ(t.y, mid) << t.text;
    // The edges run from the first drawn sample to one sample past 5 m.
    ASSERT_FALSE(view.lowerEdge.x.empty());
    EXPECT_EQ(view.lowerEdge.x.front(), 0.001);
    EXPECT_EQ(view.lowerEdge.x.back(), 5.001);
    EXPECT_EQ(view.upperEdge.x.back(), 5.001);
    EXPECT_LT(view.lowerEdge.x.size(), 200u) << "thinned";
}

// The vertical limits of the plot, from what the edges must span. The
// lower edge is the bottom layer's thickness, which grows with x, so its
// lowest finite value is at the first sample past the inlet, x = 0.001 m
// (laminar there: 5x / sqrt(u x / nu)); the upper edge mirrors it, highest
// there at H minus that; both stop at H/2. When every finite value is one
// value v, the span is first widened to 0.95 v .. 1.05 v (-0.05 .. 0.05 for
// v = 0).
struct PlotLimitsCase
{
    const char *label;
    CaseInputs inputs;
    double lowest, highest; // the span, m, before it is widened by 5 % each side
};

double firstSampleThickness(double u, double nu)
{
    const double x = 0.001;
    return (5.0 * x) / std::sqrt((u * x) / nu);
}

const double kAirFirst = firstSampleThickness(1.0, 1.575e-05);
// Engine oil at 0.01 m/s is thicker than 5 mm at the first sample already:
// with a 1 cm gap both edges are 5 mm wherever they are finite.
const double kOilHalfGap = 0.01 / 2.0;

class PlotViewLimits : public testing::TestWithParam<PlotLimitsCase>
{
};

TEST_P(PlotViewLimits, SpanTheEdgesWidenedByFivePercentEachSide)
{
    const PlotLimitsCase &c = GetParam();
    const model::Solution s = solvedFor(c.inputs);
    const results::figure::PlotView view = results::figure::plotView(s.result, s.H);
    const double margin = 0.05 * (c.highest - c.lowest);
    EXPECT_EQ(view.yLimits.lower, c.lowest - margin);
    EXPECT_EQ(view.yLimits.upper, c.highest + margin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotViewLimits,
    testing::Values(PlotLimitsCase{"AirGap50", {"Air", 50, 100}, kAirFirst, 0.5 - kAirFirst},
                    PlotLimitsCase{"GapZero", {"Air", 0, 100}, -0.05, 0.05},
                    PlotLimitsCase{"MeetAtFirstSample",
                                   {"Engine Oil 5w30", 1, 1},
                                   0.95 * kOilHalfGap,
                                   1.05 * kOilHalfGap}),
    CaseLabel());

// ------------------------------------------------- layers that do not meet

// A result as the model could give it for plates too far apart to meet
// within the sampled 70 m; no input of the window's does that.
model::Solution withoutMeeting()
{
    model::Solution s = solvedFor("Air", 50, 100);
    s.result.entryLength.reset();
    return s;
}

TEST(LayersThatDoNotMeet, AreSaidSoInEveryTextOfTheResult)
{
    const model::Solution s = withoutMeeting();
    EXPECT_EQ(results::text::readoutPhrase(s.result),
              "Entry length: the layers do not meet within 70 metres");
    EXPECT_EQ(results::figure::plotDescription(s),
              "Air, gap 50 cm, inlet velocity 1.00 m/s. A boundary layer grows from each plate "
              "towards the mid-plane, 25 cm from either plate. The flow is laminar from the inlet; "
              "transition begins at 3.15 m; the flow is fully turbulent from 47.25 m, beyond the "
              "plotted 5 m. The layers do not meet within the 70 m computed.");
    EXPECT_EQ(results::formats::summaryText(s),
              "Fluid: Air\nGap: 50 cm\nVelocity: 1.00 m/s\n"
              "Kinematic viscosity: 1.575e-05 m\u00b2/s\n"
              "Transition begins at: 3.15 m\nTurbulent from: 47.25 m\n"
              "Entry length: none within 70 m\n");
    EXPECT_EQ(results::formats::summaryJson(s),
              "{\"fluid\":\"Air\",\"gap_cm\":50,\"velocity_m_s\":1,"
              "\"viscosity_m2_s\":1.575e-05,\"transition_m\":3.15,"
              "\"turbulent_m\":47.25,\"entry_length_m\":null}\n");
    const results::figure::PlotView view = results::figure::plotView(s.result, s.H);
    ASSERT_EQ(view.texts.size(), 3u) << "no \"Fully Developed Flow\"";
    EXPECT_EQ(view.texts.back().text, results::text::of("turbulent"));
}

// ------------------------------------------------------- how much is shown

// The horizontal reach of each span and what the plot shows over it, for
// cases whose meeting points lie near the inlet, mid-way and near the end:
// the limits and tick labels as a reader reads them off the figure.
struct SpanCase
{
    const char *label;
    CaseInputs inputs;
    results::figure::Span span;
    double upper;                   // m, where the plot ends
    std::vector<std::string> ticks; // the horizontal tick labels
    double meeting;                 // m, where "Fully Developed Flow" stands
};

class PlotSpan : public testing::TestWithParam<SpanCase>
{
};

TEST_P(PlotSpan, EndsAtARoundTickWithTheMeetingPointInside)
{
    const SpanCase &c = GetParam();
    const model::Solution s = solvedFor(c.inputs);
    const results::figure::PlotView view = results::figure::plotView(s.result, s.H, c.span);
    EXPECT_EQ(view.xLimits.lower, 0.0);
    EXPECT_EQ(view.xLimits.upper, c.upper);
    std::vector<std::string> labels;
    for (const results::figure::AxisTick &t : view.xTicks)
        labels.push_back(t.label);
    EXPECT_EQ(labels, c.ticks);
    ASSERT_EQ(view.texts.size(), 4u);
    EXPECT_EQ(view.texts[3].text, results::text::of("fullyDeveloped"));
    EXPECT_EQ(view.texts[3].x, c.meeting);
    // "Laminar" stands as far in from the frame as at 5 m, where it is at 0.1 m.
    EXPECT_DOUBLE_EQ(view.texts[0].x / c.upper, 0.1 / 5.0);
    // The edges run to one sample past the end, thinned at the plot's scale.
    ASSERT_FALSE(view.lowerEdge.x.empty());
    EXPECT_DOUBLE_EQ(view.lowerEdge.x.back(), std::min(c.upper + 0.001, 69.999));
    EXPECT_LT(view.lowerEdge.x.size(), 400u) << "thinned";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotSpan,
                         testing::Values(SpanCase{"AirFirst5m",
                                                  {"Air", 50, 100},
                                                  results::figure::Span::FirstMetres,
                                                  5.0,
                                                  {"0", "1", "2", "3", "4", "5"},
                                                  21.502},
                                         SpanCase{"AirToMeeting",
                                                  {"Air", 50, 100},
                                                  results::figure::Span::ToMeeting,
                                                  25.0,
                                                  {"0", "5", "10", "15", "20", "25"},
                                                  21.502},
                                         SpanCase{"AirAll70m",
                                                  {"Air", 50, 100},
                                                  results::figure::Span::Whole,
                                                  70.0,
                                                  {"0", "10", "20", "30", "40", "50", "60", "70"},
                                                  21.502},
                                         SpanCase{"Freon114ToMeeting",
                                                  {"Freon 114", 50, 100},
                                                  results::figure::Span::ToMeeting,
                                                  60.0,
                                                  {"0", "10", "20", "30", "40", "50", "60"},
                                                  48.93},
                                         SpanCase{"ZeroGapToMeeting",
                                                  {"Air", 0, 100},
                                                  results::figure::Span::ToMeeting,
                                                  0.01,
                                                  {"0", "0.002", "0.004", "0.006", "0.008", "0.01"},
                                                  0.001}),
                         CaseLabel());

TEST(PlotSpan, ChoicesHaveTheirMenuLabelsAndKeys)
{
    using results::figure::Span;
    EXPECT_EQ(results::figure::spanLabel(Span::FirstMetres), "First 5 m");
    EXPECT_EQ(results::figure::spanLabel(Span::ToMeeting), "To where the layers meet");
    EXPECT_EQ(results::figure::spanLabel(Span::Whole), "All 70 m");
    for (const auto &[span, key] :
         {std::pair{Span::FirstMetres, "first"}, std::pair{Span::ToMeeting, "meeting"},
          std::pair{Span::Whole, "all"}}) {
        EXPECT_EQ(results::figure::spanKey(span), key);
        EXPECT_EQ(results::figure::spanNamed(key), span);
    }
    EXPECT_EQ(results::figure::spanNamed("First"), std::nullopt) << "keys are exact";
    EXPECT_EQ(results::figure::spanNamed(""), std::nullopt);
}

TEST(PlotSpan, WithoutAMeetingPointRunsToTheEndOfTheSamples)
{
    const model::Solution s = withoutMeeting();
    EXPECT_EQ(results::figure::spanLimits(results::figure::Span::ToMeeting, s.result).upper, 70.0);
}

TEST(PlotSpan, TheDescriptionSaysHowFarThePlotReaches)
{
    const model::Solution s = solvedFor("Air", 50, 100);
    const std::string start =
        "Air, gap 50 cm, inlet velocity 1.00 m/s. A boundary layer grows from each plate "
        "towards the mid-plane, 25 cm from either plate. The flow is laminar from the inlet; "
        "transition begins at 3.15 m; the flow is fully turbulent from 47.25 m";
    EXPECT_EQ(results::figure::plotDescription({s, results::figure::Span::FirstMetres}),
              start + ", beyond the plotted 5 m. The layers meet and the flow is fully developed "
                      "at 21.502 m, beyond the plotted 5 m.");
    EXPECT_EQ(results::figure::plotDescription({s, results::figure::Span::ToMeeting}),
              start + ", beyond the plotted 25 m. The layers meet and the flow is fully "
                      "developed at 21.502 m. The plot shows the plates to 25 m, past where the "
                      "layers meet.");
    EXPECT_EQ(results::figure::plotDescription({s, results::figure::Span::Whole}),
              start + ". The layers meet and the flow is fully developed at 21.502 m. The plot "
                      "shows all 70 m computed.");
}

TEST(PlotSpan, TheSummarySaysItWhenAsked)
{
    const model::Solution s = solvedFor("Air", 50, 100);
    const results::formats::FigureReach reach{"meeting", 25.0};
    EXPECT_TRUE(results::formats::summaryText(s, reach).ends_with("Entry length: 21.502 m\n"
                                                                  "Figure shows: 0 to 25 m\n"));
    EXPECT_TRUE(results::formats::summaryJson(s, reach).ends_with(
        ",\"entry_length_m\":21.502,\"figure_span\":\"meeting\",\"figure_to_m\":25}\n"));
}

// ------------------------------------------------------------- the cursor

// Readings written out by hand (u x / nu, and the layer by Blasius, the
// 1/7 law or their blend, worked on a calculator): Air at 3.15 m is where
// Rex is exactly 200,000, the first transitional sample.
struct ReadingCase
{
    const char *label;
    CaseInputs inputs;
    int sample;
    std::string said;
};

class CursorReadings : public testing::TestWithParam<ReadingCase>
{
};

TEST_P(CursorReadings, SayTheModelsSampleInWords)
{
    const ReadingCase &c = GetParam();
    const model::Solution s = solvedFor(c.inputs);
    const results::figure::CursorReading r = results::figure::readingAt(s, c.sample);
    EXPECT_EQ(results::figure::readingText(r), c.said);
    // The box says the same, a line each.
    std::string joined;
    for (const std::string &line : results::figure::readingLines(r))
        joined += line + '|';
    EXPECT_EQ(results::figure::readingLines(r).size(), 5u) << joined;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorReadings,
    testing::Values(
        ReadingCase{"AirWhereTransitionBegins",
                    {"Air", 50, 100},
                    3150,
                    "3.150 m: Reynolds number 200,000, transitional, layer 35.2 mm, core 429.6 mm"},
        ReadingCase{"AirStillLaminar",
                    {"Air", 50, 100},
                    3149,
                    "3.149 m: Reynolds number 199,937, laminar, layer 35.2 mm, core 429.6 mm"},
        ReadingCase{"WaterInTransition",
                    {"Water", 20, 35},
                    1000,
                    "1.000 m: Reynolds number 400,320, transitional, layer 9.3 mm, core 181.3 mm"},
        ReadingCase{"AirPastTheMeetingPoint",
                    {"Air", 50, 100},
                    25000,
                    "25.000 m: Reynolds number 1,587,302, fully developed, layer 250.0 mm, the "
                    "layers have met"},
        ReadingCase{"AirAtTheInlet",
                    {"Air", 50, 100},
                    0,
                    "0.000 m: Reynolds number 0, laminar, layer 0.0 mm, core 500.0 mm"}),
    CaseLabel());

TEST(PlotCursor, BoxLinesForTheFirstTransitionalSample)
{
    const model::Solution s = solvedFor("Air", 50, 100);
    EXPECT_EQ(results::figure::readingLines(results::figure::readingAt(s, 3150)),
              (std::vector<std::string>{"x = 3.150 m", "Rex = 200,000", "transitional",
                                        "layer 35.2 mm", "core 429.6 mm"}));
    EXPECT_EQ(results::figure::readingLines(results::figure::readingAt(s, 25000)).back(),
              "layers met");
}

TEST(PlotCursor, MovesWithinTheSpanShown)
{
    using results::figure::CursorMove;
    const auto five = results::figure::cursorRange({0.0, 5.0});
    EXPECT_EQ(five.first, 0);
    EXPECT_EQ(five.last, 5000);
    EXPECT_EQ(results::figure::cursorRange({0.0, 25.0}).last, 25000);
    EXPECT_EQ(results::figure::cursorRange({0.0, 70.0}).last, 69999) << "the last sample";
    EXPECT_EQ(results::figure::cursorRange({0.0, 0.01}).last, 10);
    const struct
    {
        int from;
        CursorMove move;
        int to;
    } moves[] = {{3150, CursorMove::Forward, 3160},     {3150, CursorMove::Back, 3140},
                 {3150, CursorMove::FineForward, 3151}, {3150, CursorMove::FineBack, 3149},
                 {3150, CursorMove::PageForward, 3650}, {3150, CursorMove::PageBack, 2650},
                 {3150, CursorMove::Start, 0},          {3150, CursorMove::End, 5000},
                 {4800, CursorMove::PageForward, 5000}, {5, CursorMove::Back, 0}};
    for (const auto &m : moves)
        EXPECT_EQ(results::figure::movedSample(m.from, m.move, five), m.to)
            << m.from << " moved " << int(m.move);
}

TEST(PlotCursor, PointerColumnsReadTheNearestSample)
{
    // The plot area runs from column 125 (0 m) to 900 (5 m): 155 px a metre.
    const results::figure::AxisLimits five{0.0, 5.0};
    EXPECT_EQ(results::figure::sampleAtColumn(five, 125.0 + 155.0 * 3.15), 3150);
    EXPECT_EQ(results::figure::sampleAtColumn(five, 125.0), 0);
    EXPECT_EQ(results::figure::sampleAtColumn(five, 0.0), 0) << "left of the plot area";
    EXPECT_EQ(results::figure::sampleAtColumn(five, 990.0), 5000) << "right of it";
    EXPECT_EQ(results::figure::sampleAtColumn({0.0, 70.0}, 900.0), 69999);
}

TEST(PlotCursor, BoxStaysInsideThePlotAreaClearOfItsLine)
{
    const model::Solution s = solvedFor("Air", 50, 100);
    const results::figure::PlotView view = results::figure::plotView(s.result, s.H);
    for (const int sample : {0, 1, 3150, 4990, 5000}) {
        const auto c = results::figure::cursorView(results::figure::readingAt(s, sample),
                                                   view.xLimits, view.yLimits, s.H);
        SCOPED_TRACE(sample);
        const double column = c.lineX1;
        EXPECT_DOUBLE_EQ(column, 125.0 + 155.0 * sample / 1000.0);
        EXPECT_EQ(c.lineX2, column) << "down the plot area";
        EXPECT_GE(c.boxX, 125.0);
        EXPECT_LE(c.boxX + c.boxWidth, 900.0);
        EXPECT_GE(c.boxY, 60.0);
        EXPECT_LE(c.boxY + c.boxHeight, 445.0);
        EXPECT_TRUE(column < c.boxX || column > c.boxX + c.boxWidth) << "the line is clear";
        EXPECT_GT(c.boxWidth, 90.0);
        EXPECT_EQ(c.lines.size(), 5u);
    }
}

// ------------------------------------------------------------- comparing

// Air at 50 cm against two kept results; the meeting points worked out by
// hand (the first sample whose Blasius, blended or 1/7-law thickness
// reaches H/2): Air 50 cm 21.502 m, Water 50 cm 20.034 m, Air 25 cm
// 12.917 m.
class Comparing : public testing::Test
{
  protected:
    const model::Solution air = solvedFor("Air", 50, 100);
    const std::vector<model::Solution> kept{solvedFor("Water", 50, 100), solvedFor("Air", 25, 100)};
};

TEST_F(Comparing, DrawsEachKeptResultWithItsMeetingPointAndNamesAllInTheLegend)
{
    const results::figure::PlotView view =
        results::figure::plotView({air, results::figure::Span::ToMeeting, kept});
    EXPECT_EQ(view.xLimits.upper, 25.0) << "past the farthest meeting point, 21.502 m";
    ASSERT_EQ(view.kept.size(), 2u);
    EXPECT_EQ(view.kept[0].look, 0u);
    EXPECT_EQ(view.kept[0].meetingX, 20.034);
    EXPECT_EQ(view.kept[0].meetingY, 0.25);
    EXPECT_EQ(view.kept[1].meetingX, 12.917);
    EXPECT_EQ(view.kept[1].meetingY, 0.125);
    EXPECT_EQ(view.kept[0].regimeLines,
              (std::vector<double>{kept[0].result.xtran, kept[0].result.xturb}));
    ASSERT_TRUE(view.legend.has_value());
    std::vector<std::string> names;
    for (const results::figure::LegendEntry &e : view.legend->entries)
        names.push_back(e.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Air, 50 cm, 1.00 m/s: entry length 21.502 m",
                                               "Water, 50 cm, 1.00 m/s: entry length 20.034 m",
                                               "Air, 25 cm, 1.00 m/s: entry length 12.917 m"}));
    EXPECT_EQ(view.legend->entries[0].look, std::nullopt) << "the current result first";
    const results::figure::Legend &l = *view.legend;
    EXPECT_GE(l.x, 125.0);
    EXPECT_LE(l.x + l.width, 900.0);
    EXPECT_GE(l.y, 60.0);
    EXPECT_LE(l.y + l.height, 445.0);
    // Vertically the limits take in every result: here the widest gap's.
    const model::GrowthSeries *const all[] = {&air.result.series, &kept[0].result.series,
                                              &kept[1].result.series};
    EXPECT_EQ(view.yLimits.upper, results::figure::verticalLimits(all).upper);
}

TEST_F(Comparing, ReachesTheFarthestMeetingPoint)
{
    const std::vector<model::Solution> freon{solvedFor("Freon 114", 50, 100)};
    EXPECT_EQ(results::figure::shownLimits({air, results::figure::Span::ToMeeting, freon}).upper,
              60.0)
        << "48.93 m, the farthest";
    EXPECT_EQ(results::figure::shownLimits({air, results::figure::Span::FirstMetres, freon}).upper,
              5.0);
}

TEST_F(Comparing, TheDescriptionSaysWhatIsComparedAndHowEachIsDrawn)
{
    EXPECT_TRUE(results::figure::plotDescription({air, results::figure::Span::ToMeeting, kept})
                    .ends_with(" The plot shows the plates to 25 m, past where the layers meet. "
                               "Drawn in red, solid, and compared with 2 kept results: Water, gap "
                               "50 cm, 1.00 m/s, fully developed at 20.034 m, in orange, dashed; "
                               "Air, gap 25 cm, 1.00 m/s, fully developed at 12.917 m, in green, "
                               "dotted."));
}

// ------------------------------------------------------- a phone, upright

// The figure upright: no text turned, none below 12 px, the numbers a
// reader reads off it (the readout, the ticks of both axes), and the cursor
// read where a finger touches it.
TEST(UprightFigure, EveryTextUprightAndLegible)
{
    const model::Solution s = solvedFor("Air", 50, 100);
    const std::string svg = results::figure::portraitFigureSvg(s);
    EXPECT_TRUE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"360\"") !=
                std::string::npos);
    EXPECT_EQ(svg.find("rotate"), std::string::npos) << "no text turned";
    std::vector<std::string> texts;
    std::size_t at = 0;
    while ((at = svg.find("<text", at)) != std::string::npos) {
        const std::size_t open = svg.find('>', at);
        const std::size_t close = svg.find("</text>", open);
        texts.push_back(svg.substr(open + 1, close - open - 1));
        at = close;
    }
    for (const char *expected :
         {"Entry Length = 21.502 m", "Bottom Plate", "Top Plate", "Distance between plates(m)",
          "length down plate (m)", "Laminar", "Transition", "0.5", "0.1", "5", "3"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // Every font size given, in the document and its groups, at least 12 px.
    at = 0;
    while ((at = svg.find("font-size=\"", at)) != std::string::npos) {
        at += 11;
        EXPECT_GE(std::stod(svg.substr(at, svg.find('"', at) - at)), 12.0);
    }
}

TEST(UprightFigure, ATouchReadsTheSampleUnderIt)
{
    using results::figure::Orientation;
    const results::figure::AxisLimits five{0.0, 5.0};
    // The plot area runs down from row 94 (0 m) to row 654 (5 m): 112 px a metre.
    EXPECT_EQ(results::figure::sampleAtFigurePoint(five, 190.0, 94.0 + 112.0 * 3.15,
                                                   Orientation::Portrait),
              3150);
    EXPECT_EQ(results::figure::sampleAtFigurePoint(five, 190.0, 700.0, Orientation::Portrait),
              std::nullopt)
        << "below the plot area";
    EXPECT_EQ(results::figure::sampleAtFigurePoint(five, 525.0 + 613.25 - 525.0, 300.0,
                                                   Orientation::Landscape),
              3150)
        << "the landscape figure, its plot 10 px down";
    const model::Solution s = solvedFor("Air", 50, 100);
    const results::figure::PlotView view = results::figure::plotView(s.result, s.H);
    const auto c = results::figure::cursorView(results::figure::readingAt(s, 3150), view.xLimits,
                                               view.yLimits, s.H, Orientation::Portrait);
    EXPECT_DOUBLE_EQ(c.lineY1, 94.0 + 112.0 * 3.15);
    EXPECT_EQ(c.lineY2, c.lineY1) << "across the plot area";
    EXPECT_TRUE(c.boxY > c.lineY1 || c.boxY + c.boxHeight < c.lineY1) << "the line is clear";
    EXPECT_GE(c.boxX, 58.0);
    EXPECT_LE(c.boxX + c.boxWidth, 322.0);
    EXPECT_GE(c.fontPx, 12.0);
}

// ------------------------------------------------------------ save names

struct SaveNameCase
{
    const char *label;
    model::Inputs inputs;
    const char *name;
};

class SuggestedFileName : public testing::TestWithParam<SaveNameCase>
{
};

TEST_P(SuggestedFileName, KeepsTheFluidsLettersAndNamesTheInputs)
{
    EXPECT_EQ(results::formats::suggestedFileName(GetParam().inputs), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestedFileName,
    testing::Values(SaveNameCase{"Air", {"Air", 50, 100}, "blgrowth-Air-gap50cm-1.00ms"},
                    SaveNameCase{
                        "CarbonDioxide", {"CO\u2082", 13, 77}, "blgrowth-CO\u2082-gap13cm-0.77ms"},
                    SaveNameCase{"Brackets",
                                 {"Transmission Oil (Type B)", 1, 1},
                                 "blgrowth-Transmission-Oil-Type-B-gap1cm-0.01ms"},
                    SaveNameCase{"Percent",
                                 {"Ethylene Glycol 30%", 0, 100},
                                 "blgrowth-Ethylene-Glycol-30-gap0cm-1.00ms"},
                    SaveNameCase{"NoSpaceBeforeBracket",
                                 {"Exxon 2389(Jet Engine Fuel)", 25, 5},
                                 "blgrowth-Exxon-2389-Jet-Engine-Fuel-gap25cm-0.05ms"}),
    CaseLabel());

// ------------------------------------------------------------ look as CSS

// The SVG figure and the web page's style write faces and colours in CSS's
// syntax: a face whose name has a space in quotes, a colour in hex.
struct FamilyListCase
{
    const char *label;
    std::vector<std::string_view> faces;
    const char *list;
};

class FamilyList : public testing::TestWithParam<FamilyListCase>
{
};

TEST_P(FamilyList, QuotesTheNamesWithASpace)
{
    EXPECT_EQ(results::figure::look::familyList(GetParam().faces), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Cases, FamilyList,
                         testing::Values(FamilyListCase{"GenericAlone", {"serif"}, "serif"},
                                         FamilyListCase{"SpacedFirst",
                                                        {"DejaVu Sans", "Verdana", "sans-serif"},
                                                        "'DejaVu Sans', Verdana, sans-serif"},
                                         FamilyListCase{
                                             "SpacedBetween",
                                             {"Times", "Nimbus Roman", "Times New Roman", "serif"},
                                             "Times, 'Nimbus Roman', 'Times New Roman', serif"}),
                         CaseLabel());

TEST(HexColour, IsTwoLowerCaseDigitsPerChannel)
{
    EXPECT_EQ(results::figure::look::hexColour({255, 185, 15}), "#ffb90f");
    EXPECT_EQ(results::figure::look::hexColour({0, 128, 0}), "#008000");
    EXPECT_EQ(results::figure::look::hexColour({31, 119, 180}), "#1f77b4");
    EXPECT_EQ(results::figure::look::hexColour({15, 0, 10}), "#0f000a"); // a lone digit keeps its 0
}

// ------------------------------------------------------------ the table

// The command line's --table [--fluid NAME] and the web module's table
// choose their fluids here.
TEST(TableFluids, AreTheNamedOneOrAllInTableOrder)
{
    const std::vector<model::Fluid> all = results::formats::tableFluids(std::nullopt);
    ASSERT_EQ(all.size(), std::size(model::FluidTable::fluids));
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].name, model::FluidTable::fluids[i].name);

    const std::vector<model::Fluid> co2 = results::formats::tableFluids("CO₂");
    ASSERT_EQ(co2.size(), 1u);
    EXPECT_EQ(co2[0].name, "CO₂");
    EXPECT_EQ(co2[0].nu, *model::FluidTable::viscosity("CO₂"));

    EXPECT_TRUE(results::formats::tableFluids("Mercury").empty());
    EXPECT_TRUE(results::formats::tableFluids("air").empty()) << "names are exact";
    EXPECT_TRUE(results::formats::tableFluids("").empty()) << "an empty name is no fluid";
}

} // namespace
