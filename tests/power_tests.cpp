// model::pow02 against MPFR: the correctly rounded x^0.2, bit for bit.
//
// MPFR computes x^0.2 with x and the double 0.2 set exactly, at 53 bits and
// rounded to nearest, in double's exponent range (subnormal results
// rounded as doubles are): the double nearest the exact power, whatever
// the method. Every set of inputs below must give MPFR's bits, and so must
// each stage of pow02 alone wherever it answers, and the accurate stage from
// any starting precision.
#include "model/power.h"
#include "model/powerstages.h"

#include "tests/named_cases.h"
#include "tests/pow02fixtures.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ios>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

// The correctly rounded x^0.2, by MPFR.
class MpfrPower
{
  public:
    MpfrPower()
    {
        // Double's exponent range in MPFR's convention (significands in
        // [1/2, 1)), so that subnormal results round as doubles do.
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 53);
        mpfr_init2(power_, 53);
        mpfr_set_d(y_, 0.2, MPFR_RNDN); // exact: 0.2 is a double
    }
    ~MpfrPower()
    {
        mpfr_clears(x_, y_, power_, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    MpfrPower(const MpfrPower &) = delete;
    MpfrPower &operator=(const MpfrPower &) = delete;

    double operator()(double x)
    {
        mpfr_set_d(x_, x, MPFR_RNDN);
        const int ternary = mpfr_pow(power_, x_, y_, MPFR_RNDN);
        mpfr_subnormalize(power_, ternary, MPFR_RNDN);
        return mpfr_get_d(power_, MPFR_RNDN);
    }

  private:
    mpfr_t x_, y_, power_;
};

bool sameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// One million doubles, a fixed seed: a binade [2^b, 2^(b+1)) of the
// positive doubles picked evenly, from the smallest subnormal's (b = -1074)
// to the largest normal's (b = 1023), then a double in it evenly. Below
// b = -1022 the binade's doubles are the subnormals 2^-1074 n with
// 2^(b+1074) <= n < 2^(b+1075): fewer of them, each binade as likely as a
// normal one.
std::vector<double> randomOverEveryBinade()
{
    std::mt19937_64 random(20260101);
    std::uniform_int_distribution<int> binade(-1074, 1023);
    std::uniform_int_distribution<std::uint64_t> significand(0, (std::uint64_t{1} << 52) - 1);
    std::vector<double> xs(1000000);
    for (double &x : xs) {
        const int b = binade(random);
        const std::uint64_t fraction = significand(random);
        if (b >= -1022) {
            x = std::bit_cast<double>((static_cast<std::uint64_t>(b + 1023) << 52) | fraction);
        } else {
            const std::uint64_t leading = std::uint64_t{1} << (b + 1074); // n's leading bit
            x = std::bit_cast<double>(leading | (fraction & (leading - 1)));
        }
    }
    return xs;
}

// Every double below the normal range is a subnormal: the smallest ones,
// the largest, and some in between.
std::vector<double> subnormals()
{
    std::vector<double> xs;
    for (std::uint64_t bits = 1; bits <= 1000; ++bits)
        xs.push_back(std::bit_cast<double>(bits));
    for (std::uint64_t bits = (std::uint64_t{1} << 52) - 1000; bits < (std::uint64_t{1} << 52);
         ++bits)
        xs.push_back(std::bit_cast<double>(bits));
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i)
        xs.push_back(std::bit_cast<double>(random() >> 12));
    return xs;
}

// z^5 for every z of at most ten significant bits, in many binades: x whose
// fifth root is itself a short double, where the quick stage's root
// estimate is exact and only the 2^-54 part of the exponent moves the power
// off z.
std::vector<double> exactFifthPowers()
{
    std::vector<double> xs;
    for (int j = 1; j < 1024; j += 2)
        for (int binade = -199; binade <= 190; binade += 7) {
            const double z = std::ldexp(j, binade);
            xs.push_back(((z * z) * (z * z)) * z);
        }
    return xs;
}

// x = 2^(5k) (1 - j 2^-53) for every k = 0 .. 204 (2^(5k) a double) and a
// few j near (5 ln 2 / 2) k: x just below a power of 32, where
// x^0.2 = 2^k (1 - j 2^-53)^(1/5) e^L, L = ln(x) 2^-54 / 5 ~ k ln 2 2^-54,
// is 2^k + (k ln 2 / 2 - j / 5) 2^(k-53) to first order, 2^(k-53) being the
// ulp just below 2^k. Where k ln 2 / 2 - j / 5 is in (-1/2, 0), the power lies
// below 2^k but rounds up to it: the rounding carries out of the
// significand into the next binade. On either side: a power just above
// 2^k (rounded to it without a carry), and ones rounded down to 2^k's
// neighbour below.
std::vector<double> justBelowPowersOf32()
{
    std::vector<double> xs;
    for (int k = 0; k <= 204; ++k) {
        const int centre = static_cast<int>(std::ceil(2.5 * std::log(2.0) * k));
        for (int j = std::max(1, centre - 1); j <= centre + 3; ++j)
            xs.push_back(std::ldexp(1.0 - std::ldexp(j, -53), 5 * k));
    }
    return xs;
}

// The ends of the ranges, and the values C's pow fixes.
std::vector<double> specialValues()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {0.0,     -0.0,    inf,          -inf,        std::nan(""),
            -1.0,    -32.0,   -DBL_MIN,     -DBL_MAX,    1.0,
            DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 2 * DBL_MIN, std::nextafter(1.0, 0.0),
            32.0,    1e10,    200000.0,     3000000.0,   std::nextafter(1.0, 2.0)};
}

std::vector<double> fixtureInputs()
{
    std::vector<double> xs;
    for (const Pow02Fixture &fixture : kPow02Fixtures)
        xs.push_back(fixture.x);
    return xs;
}

struct InputSet
{
    const char *label;
    std::function<std::vector<double>()> inputs;
};

const InputSet kInputSets[] = {
    {"RandomOverEveryBinade", randomOverEveryBinade}, {"Subnormals", subnormals},
    {"ExactFifthPowers", exactFifthPowers},           {"SpecialValues", specialValues},
    {"HardestWindowInputs", fixtureInputs},           {"JustBelowPowersOf32", justBelowPowersOf32},
};

class Pow02AgainstMpfr : public testing::TestWithParam<InputSet>
{
};

TEST_P(Pow02AgainstMpfr, GivesTheCorrectlyRoundedBits)
{
    MpfrPower exact;
    long differing = 0;
    for (const double x : GetParam().inputs()) {
        const double expected = exact(x);
        const double got = model::pow02(x);
        if (!sameBits(got, expected) && ++differing <= 10)
            ADD_FAILURE() << std::hexfloat << "x " << x << ": " << got << ", MPFR " << expected;
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, Pow02AgainstMpfr, testing::ValuesIn(kInputSets), CaseLabel());

struct StageCase
{
    const char *label;
    model::Pow02Stage stage;
    int stride; // every stride-th of the random inputs
};

class Pow02StageAgainstMpfr : public testing::TestWithParam<StageCase>
{
};

TEST_P(Pow02StageAgainstMpfr, AnswersOnlyWithTheCorrectlyRoundedBits)
{
    // Each stage alone, on some of the random inputs and on the hardest
    // window inputs (most of which the quick stage leaves to the next).
    // Where a stage answers, it must be right; the accurate one must always
    // answer, and the others on all but a few random inputs.
    const StageCase &c = GetParam();
    MpfrPower exact;
    const std::vector<double> random = randomOverEveryBinade();
    std::vector<double> xs;
    for (std::size_t i = 0; i < random.size(); i += static_cast<std::size_t>(c.stride))
        xs.push_back(random[i]);
    const std::size_t randomCount = xs.size();
    for (const Pow02Fixture &fixture : kPow02Fixtures)
        xs.push_back(fixture.x);
    long declinedRandom = 0;
    long declined = 0;
    long differing = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const std::optional<double> got = model::pow02By(c.stage, xs[i]);
        if (!got) {
            ++declined;
            declinedRandom += i < randomCount ? 1 : 0;
            continue;
        }
        const double expected = exact(xs[i]);
        if (!sameBits(*got, expected) && ++differing <= 10)
            ADD_FAILURE() << std::hexfloat << "x " << xs[i] << ": " << *got << ", MPFR "
                          << expected;
    }
    EXPECT_EQ(differing, 0);
    if (c.stage == model::Pow02Stage::Accurate)
        EXPECT_EQ(declined, 0);
    else // about one input in two million for the quick stage
        EXPECT_LE(declinedRandom, 5);
}

INSTANTIATE_TEST_SUITE_P(Stages, Pow02StageAgainstMpfr,
                         testing::Values(StageCase{"Quick", model::Pow02Stage::Quick, 10},
                                         StageCase{"Precise", model::Pow02Stage::Precise, 10},
                                         StageCase{"Accurate", model::Pow02Stage::Accurate, 500}),
                         CaseLabel());

// The accurate stage at F fractional bits alone, and the stage from F.
std::optional<double> accurateAt(double x, unsigned bits)
{
    const model::powerstages::Parts parts = model::powerstages::partsOf(x);
    return model::powerstages::accurateAt(parts.e, parts.fraction, bits);
}

double accurateFrom(double x, unsigned startingBits)
{
    const model::powerstages::Parts parts = model::powerstages::partsOf(x);
    return model::powerstages::accuratePower(parts.e, parts.fraction, startingBits);
}

std::vector<double> everyHundredthRandom()
{
    const std::vector<double> random = randomOverEveryBinade();
    std::vector<double> xs;
    for (std::size_t i = 0; i < random.size(); i += 100)
        xs.push_back(random[i]);
    return xs;
}

struct AccurateStart
{
    const char *label;
    std::function<std::vector<double>()> inputs;
    unsigned startingBits;
    bool decidesNone; // whether the start is too few bits for every input
};

class Pow02AccurateFrom : public testing::TestWithParam<AccurateStart>
{
};

TEST_P(Pow02AccurateFrom, DoublesItsPrecisionUntilItAnswersTheCorrectlyRoundedBits)
{
    // pow02 starts the accurate stage at 128 bits, where hardly any input
    // needs more. Started lower, the stage must double its precision for
    // the inputs its first bracket leaves undecided: for the hardest window
    // inputs (within 2e-7 ulp of a rounding boundary, where 64 bits bracket
    // the power only within about 2^-8 ulp) every time. Wherever the
    // bracket decides, at the start or after doubling, it must give MPFR's
    // bits.
    const AccurateStart &c = GetParam();
    MpfrPower exact;
    long differing = 0;
    long decidedAtStart = 0;
    for (const double x : c.inputs()) {
        const double expected = exact(x);
        const std::optional<double> first = accurateAt(x, c.startingBits);
        if (first) {
            ++decidedAtStart;
            if (!sameBits(*first, expected) && ++differing <= 10)
                ADD_FAILURE() << std::hexfloat << "x " << x << " at " << c.startingBits
                              << " bits: " << *first << ", MPFR " << expected;
        }
        const double got = accurateFrom(x, c.startingBits);
        if (!sameBits(got, expected) && ++differing <= 10)
            ADD_FAILURE() << std::hexfloat << "x " << x << " from " << c.startingBits
                          << " bits: " << got << ", MPFR " << expected;
    }
    EXPECT_EQ(differing, 0);
    if (c.decidesNone) {
        EXPECT_EQ(decidedAtStart, 0) << "the start decides some; they test no doubling";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Pow02AccurateFrom,
    testing::Values(AccurateStart{"HardestWindowInputsFrom64Bits", fixtureInputs, 64, true},
                    AccurateStart{"RandomFrom64Bits", everyHundredthRandom, 64, false}),
    CaseLabel());

TEST(Pow02AccurateStage, RoundsUpIntoTheNextBinade)
{
    // A power just below 2^k that rounds up to it: the bracket's ends, 53
    // bits of ones rounded up, carry into the bit above them, and the double
    // is 2^k, not 2^(k-1) nor 2^k's neighbour below. From either start, and
    // for every k: each must have such an input among those just below
    // 2^(5k) (else they would not test the carry).
    MpfrPower exact;
    std::vector<bool> carried(205, false);
    long differing = 0;
    for (const double x : justBelowPowersOf32()) {
        const double expected = exact(x);
        int exponent = 0;
        std::frexp(x, &exponent); // x in [2^(5k-1), 2^(5k)): exponent 5k
        const int k = exponent / 5;
        if (expected == std::ldexp(1.0, k))
            carried[static_cast<std::size_t>(k)] = true;
        for (const unsigned startingBits : {64u, model::powerstages::accurateStartingBits}) {
            const double got = accurateFrom(x, startingBits);
            if (!sameBits(got, expected) && ++differing <= 10)
                ADD_FAILURE() << std::hexfloat << "x " << x << " from " << startingBits
                              << " bits: " << got << ", MPFR " << expected;
        }
    }
    EXPECT_EQ(differing, 0);
    for (std::size_t k = 0; k < carried.size(); ++k)
        EXPECT_TRUE(carried[k]) << "no x below 2^(5 " << k << ") whose power rounds up to 2^" << k;
}

TEST(Pow02Stages, DeclineInputsThatAreNotPositiveAndFinite)
{
    // pow02 settles those itself; a stage has no power to give for them.
    for (const model::Pow02Stage stage :
         {model::Pow02Stage::Quick, model::Pow02Stage::Precise, model::Pow02Stage::Accurate})
        for (const double x :
             {0.0, -0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
            EXPECT_FALSE(model::pow02By(stage, x).has_value()) << x;
}

} // namespace
