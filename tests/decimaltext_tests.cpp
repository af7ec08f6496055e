// Numbers as machine-readable output writes them. The program writes them
// one way in every build, the WebAssembly one included (whose C++ library
// has no floating-point std::to_chars); here std::to_chars, where the
// library has it, is the independent reference they must equal byte for
// byte.
#include "results/text/decimaltext.h"

#include "tests/named_cases.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

std::string appended(double value)
{
    std::string text = "x";
    results::text::appendShortestDecimal(text, value);
    return text;
}

struct DecimalCase
{
    const char *label;
    double value;
    const char *text;
};

class ShortestDecimal : public testing::TestWithParam<DecimalCase>
{
};

TEST_P(ShortestDecimal, IsWrittenAsExpectedBothWays)
{
    const DecimalCase &c = GetParam();
    EXPECT_EQ(results::text::shortestDecimal(c.value), c.text);
    EXPECT_EQ(appended(c.value), std::string("x") + c.text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestDecimal,
    testing::Values(
        DecimalCase{"OneTenth", 0.1, "0.1"}, DecimalCase{"Small", 1e-07, "1e-07"},
        DecimalCase{"FewDigits", 21.502, "21.502"}, DecimalCase{"Hundred", 100.0, "100"},
        // Fixed and scientific both take five characters: fixed wins.
        DecimalCase{"TieGoesToFixed", 10000.0, "10000"}, DecimalCase{"LargeRound", 1e16, "1e+16"},
        DecimalCase{"ThreeDigitExponent", 1.5e-300, "1.5e-300"},
        DecimalCase{"SmallestSubnormal", 5e-324, "5e-324"},
        DecimalCase{"Largest", 1.7976931348623157e308, "1.7976931348623157e+308"},
        // Written without a point, an integer's digits cost nothing more when
        // exact, and the exact ones are the closest.
        DecimalCase{"IntegerPastTwoTo53", 0x1p60, "1152921504606846976"},
        DecimalCase{"SeventeenDigits", 0.036666324182506094, "0.036666324182506094"},
        DecimalCase{"Negative", -2.5, "-2.5"}, DecimalCase{"Zero", 0.0, "0"},
        DecimalCase{"NegativeZero", -0.0, "-0"}, DecimalCase{"Infinity", kInfinity, "inf"},
        DecimalCase{"NegativeInfinity", -kInfinity, "-inf"},
        DecimalCase{"NotANumber", -std::numeric_limits<double>::quiet_NaN(), "nan"}),
    CaseLabel());

struct ScientificCase
{
    const char *label;
    double value;
    const char *significand;
    int exponent;
};

class ShortestScientific : public testing::TestWithParam<ScientificCase>
{
};

TEST_P(ShortestScientific, SplitsTheShortestDigitsAtTheFirst)
{
    const ScientificCase &c = GetParam();
    const results::text::ScientificDecimal d = results::text::shortestScientific(c.value);
    EXPECT_EQ(d.significand, c.significand);
    EXPECT_EQ(d.exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestScientific,
    testing::Values(
        // Viscosities of the fluid table, and the regime thresholds.
        ScientificCase{"Air", 1.575e-05, "1.575", -5},
        ScientificCase{"FixedWhereShortest", 0.0001177, "1.177", -4},
        ScientificCase{"Water", 8.743e-07, "8.743", -7},
        ScientificCase{"OneDigit", 200000.0, "2", 5}, ScientificCase{"Million", 3e6, "3", 6},
        ScientificCase{"Units", 4.25, "4.25", 0}, ScientificCase{"Negative", -0.25, "-2.5", -1},
        ScientificCase{"Zero", 0.0, "0", 0}, ScientificCase{"NegativeZero", -0.0, "-0", 0},
        ScientificCase{"SmallestSubnormal", 5e-324, "5", -324},
        ScientificCase{"Largest", 1.7976931348623157e308, "1.7976931348623157", 308},
        // 0.1 + 0.2 is not 0.3: all seventeen digits.
        ScientificCase{"SeventeenDigits", 0.1 + 0.2, "3.0000000000000004", -1}),
    CaseLabel());

#if defined(__cpp_lib_to_chars)
std::string byToChars(double value)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

TEST(ShortestDecimal, WritesWhatToCharsWrites)
{
    // Where the two could part: every power of two (whose rounding interval
    // is lopsided) and its neighbours, the decades, and doubles of every
    // exponent drawn at random.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, kInfinity)})
            ASSERT_EQ(results::text::shortestDecimal(v), byToChars(v)) << std::hexfloat << v;
    }
    for (int e = -323; e <= 308; ++e) {
        const double v = std::pow(10.0, e);
        ASSERT_EQ(results::text::shortestDecimal(v), byToChars(v)) << std::hexfloat << v;
    }
    // Random doubles also in fixed notation, shortest and rounded (every
    // digit of a huge integer exact, every zero of a tiny fraction), and read
    // back.
    std::mt19937_64 bits(2718);
    char fixed[400];
    for (int i = 0; i < 200000; ++i) {
        const double v = std::bit_cast<double>(bits());
        if (!std::isinf(v) && !std::isnan(v)) {
            const std::string text = results::text::shortestDecimal(v);
            ASSERT_EQ(text, byToChars(v)) << std::hexfloat << v;
            ASSERT_EQ(results::text::readDecimal(text), v) << text;
            auto end = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed).ptr;
            ASSERT_EQ(results::text::shortestFixedDecimal(v), std::string(fixed, end))
                << std::hexfloat << v;
            end = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed, 3).ptr;
            ASSERT_EQ(results::text::roundedFixedDecimal(v, 3), std::string(fixed, end))
                << std::hexfloat << v;
        }
    }
}

// The forms the readout and the tick labels use, against to_chars. The values:
// every entry length and tick a window's input can give lies in 1e-4 .. 70;
// add the awkward ones: exact halves at the rounding place (0.0005 is not
// one in binary, 0.0625 is), powers of two, large and tiny magnitudes.
std::vector<double> awkwardValues()
{
    std::vector<double> values{0.0,      -0.0,  0.0625,  0.0005,   2.0005,
                               21.5015,  1e-05, 0.00047, 123456.5, 1e15,
                               1e16 + 2, 1e21,  1e22,    5e-324,   1.7976931348623157e308};
    for (int e = -60; e <= 80; ++e)
        values.push_back(std::ldexp(1.0, e));
    std::mt19937_64 rng(31415);
    std::uniform_real_distribution<double> metres(0.0, 70.0);
    for (int i = 0; i < 100000; ++i)
        values.push_back(metres(rng));
    for (int k = 1; k < 70000; k += 7)
        values.push_back(k * 0.001);
    return values;
}

TEST(ShortestScientific, IsWhatToCharsWritesInScientificNotation)
{
    // Its "1.575e-05" split at the 'e'; awkward values and doubles of every
    // exponent drawn at random.
    std::vector<double> values = awkwardValues();
    std::mt19937_64 bits(1618);
    for (int i = 0; i < 100000; ++i) {
        const double v = std::bit_cast<double>(bits());
        if (std::isfinite(v))
            values.push_back(v);
    }
    char buf[64];
    for (const double v : values) {
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
        const std::string text(buf, end);
        const std::size_t e = text.find('e');
        const results::text::ScientificDecimal d = results::text::shortestScientific(v);
        ASSERT_EQ(d.significand, text.substr(0, e)) << text;
        ASSERT_EQ(d.exponent, std::stoi(text.substr(e + 1))) << text;
    }
}

TEST(DecimalForms, WriteWhatToCharsWrites)
{
    char buf[400];
    for (const double v : awkwardValues()) {
        auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
        ASSERT_EQ(results::text::shortestFixedDecimal(v), std::string(buf, end))
            << std::hexfloat << v;
        end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr;
        ASSERT_EQ(results::text::roundedFixedDecimal(v, 3), std::string(buf, end))
            << std::hexfloat << v;
        end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6).ptr;
        ASSERT_EQ(results::text::generalDecimal(v, 6), std::string(buf, end)) << std::hexfloat << v;
    }
}
#endif

} // namespace
