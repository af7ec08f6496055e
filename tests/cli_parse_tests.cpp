// The command line read without running it, and without Qt: what each
// command line asks for, every refusal and its message, the bytes messages
// show, the case folding the fluid suggestions rank names by, and --help
// made from the option table.
#include "cli/casefolding.h"
#include "cli/commandline.h"
#include "cli/helptext.h"
#include "cli/options.h"
#include "cli/shownbytes.h"

#include "tests/cli_cases.h"
#include "tests/named_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace {

// A PNG name too long for any file system, not for the command line.
const std::string kLongPngName = std::string(65532, 'a') + ".png";

// ------------------------------------------------------------ understood

const char *kindOf(const cli::Request &request)
{
    constexpr const char *kKinds[] = {"solve", "table",   "list-fluids",
                                      "help",  "version", "usage error"};
    static_assert(std::size(kKinds) == std::variant_size_v<cli::Request>);
    return kKinds[request.index()];
}

// What a request writes besides a text summary: "json" for a JSON one, and
// each file as "<what> <name>", a figure at scale 2 with " x2".
std::vector<std::string> outputsOf(const cli::Request &request)
{
    std::vector<std::string> outputs;
    if (const auto *solve = std::get_if<cli::SolveRequest>(&request)) {
        if (solve->json)
            outputs.push_back("json");
        if (solve->csvFile)
            outputs.push_back("csv " + *solve->csvFile);
        if (solve->figure)
            outputs.push_back(std::string(exports::extensionOf(solve->figure->format)) + ' ' +
                              solve->figure->path + (solve->scale == 2 ? " x2" : ""));
    }
    if (const auto *table = std::get_if<cli::TableRequest>(&request)) {
        if (table->fluid)
            outputs.push_back("fluid " + *table->fluid);
        outputs.push_back("output " + table->outputFile);
    }
    return outputs;
}

struct GoodCase
{
    const char *label;
    Args arguments;
    const char *kind;     // as kindOf() names it
    model::Inputs inputs; // what a SOLVE request must hold
    std::vector<std::string> outputs = {};
};

class GoodCommandLine : public testing::TestWithParam<GoodCase>
{
};

TEST_P(GoodCommandLine, IsUnderstood)
{
    const GoodCase &c = GetParam();
    const cli::Request request = cli::parseCommandLine(Args{"blgrowth"} + c.arguments);
    ASSERT_FALSE(std::holds_alternative<cli::UsageError>(request))
        << std::get<cli::UsageError>(request).message;
    EXPECT_STREQ(kindOf(request), c.kind);
    if (const auto *solve = std::get_if<cli::SolveRequest>(&request)) {
        EXPECT_EQ(solve->inputs.fluid, c.inputs.fluid);
        EXPECT_EQ(solve->inputs.gapCm, c.inputs.gapCm);
        EXPECT_EQ(solve->inputs.velocityHundredths, c.inputs.velocityHundredths);
    }
    EXPECT_EQ(outputsOf(request), c.outputs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLine,
    testing::Values(
        GoodCase{"Example",
                 {"--fluid", "Water", "--gap", "20", "--velocity", "0.35"},
                 "solve",
                 {"Water", 20, 35}},
        // Read as hundredths, so 0.07 is the slider reading 7, not 0.07 m/s
        // converted some other way.
        GoodCase{"Hundredths",
                 {"--fluid", "Air", "--gap", "0", "--velocity", "0.07"},
                 "solve",
                 {"Air", 0, 7}},
        GoodCase{"WholeMetrePerSecond",
                 {"--velocity=1", "--gap=50", "--fluid=Freon 114"},
                 "solve",
                 {"Freon 114", 50, 100}},
        GoodCase{"TrailingZero",
                 {"--fluid", "CO\u2082", "--gap", "3", "--velocity", "0.500"},
                 "solve",
                 {"CO\u2082", 3, 50}},
        GoodCase{"ZerosPastTheSecondDecimal",
                 {"--fluid", "Air", "--gap", "3", "--velocity", "0.1000000"},
                 "solve",
                 {"Air", 3, 10}},
        GoodCase{"OneDecimal",
                 {"--fluid", "Kerosene", "--gap", "7", "--velocity", ".5"},
                 "solve",
                 {"Kerosene", 7, 50}},
        GoodCase{"LeadingZeros",
                 {"--fluid", "Air", "--gap", "007", "--velocity", "000.50"},
                 "solve",
                 {"Air", 7, 50}},
        // One dash does as well as two, with the value apart or after "=".
        GoodCase{"SingleDashOptions",
                 {"-fluid", "Air", "-gap=1", "-velocity", "0.5", "-json"},
                 "solve",
                 {"Air", 1, 50},
                 {"json"}},
        GoodCase{"AllOutputs",
                 {"--fluid", "Air", "--gap", "1", "--velocity", "0.01", "--csv", "a.csv",
                  "--figure", "a.png", "--scale", "2", "--json"},
                 "solve",
                 {"Air", 1, 1},
                 {"json", "csv a.csv", "png a.png x2"}},
        GoodCase{"ScaleJoinedByEquals",
                 kSolveAir + Args{"--scale=2", "--figure=f.png"},
                 "solve",
                 {"Air", 1, 100},
                 {"png f.png x2"}},
        // A flag given twice asks for no more than once.
        GoodCase{"FlagRepeated",
                 kSolveAir + Args{"--json", "-json"},
                 "solve",
                 {"Air", 1, 100},
                 {"json"}},
        GoodCase{"DoubleDashWithNothingAfter", kSolveAir + Args{"--"}, "solve", {"Air", 1, 100}},
        GoodCase{"FigureKindByExtensionInAnyCase",
                 kSolveAir + Args{"--figure", "F.Svg"},
                 "solve",
                 {"Air", 1, 100},
                 {"svg F.Svg"}},
        GoodCase{"FigureOnStandardOutputIsPng",
                 kSolveAir + Args{"--figure", "-"},
                 "solve",
                 {"Air", 1, 100},
                 {"png -"}},
        // A file named like an option, written as such a name is.
        GoodCase{"FileNamedLikeAnOption",
                 kSolveAir + Args{"--csv", "./--json", "--figure", "./--help.pdf"},
                 "solve",
                 {"Air", 1, 100},
                 {"csv ./--json", "pdf ./--help.pdf"}},
        GoodCase{"FileNamedLikeAnOptionJoinedByEquals",
                 kSolveAir + Args{"--csv=--json"},
                 "solve",
                 {"Air", 1, 100},
                 {"csv --json"}},
        // One dash and no option's name: a value like any other.
        GoodCase{"FileNameBeginningWithADash",
                 kSolveAir + Args{"--csv", "-x.csv", "--figure", "-"},
                 "solve",
                 {"Air", 1, 100},
                 {"csv -x.csv", "png -"}},
        // Only the first "=" joins.
        GoodCase{"FileNameWithEquals",
                 kSolveAir + Args{"--csv=a=b.csv"},
                 "solve",
                 {"Air", 1, 100},
                 {"csv a=b.csv"}},
        // Not UTF-8, and still a name the system can write.
        GoodCase{"FileNamesByteForByte",
                 kSolveAir + Args{"--csv", "x\xff\x01.csv", "--figure", "y\xfe\xe9.PNG"},
                 "solve",
                 {"Air", 1, 100},
                 {"csv x\xff\x01.csv", "png y\xfe\xe9.PNG"}},
        // Too long to be written: the system says so, not the parser.
        GoodCase{"PngNameOfAnyLength",
                 kSolveAir + Args{"--figure", kLongPngName},
                 "solve",
                 {"Air", 1, 100},
                 {"png " + kLongPngName}},
        // Distinct files: "./-" is a file named "-".
        GoodCase{"FileNamedDashBesideStandardOutput",
                 kSolveAir + Args{"--csv", "./-", "--figure", "-"},
                 "solve",
                 {"Air", 1, 100},
                 {"csv ./-", "png -"}},
        GoodCase{"Table", {"--table"}, "table", {}, {"output -"}},
        GoodCase{"TableRepeated", {"--table", "-table"}, "table", {}, {"output -"}},
        GoodCase{"TableOfOne",
                 {"--table", "--fluid", "Water", "--output", "w.csv"},
                 "table",
                 {},
                 {"fluid Water", "output w.csv"}},
        GoodCase{"TableToAFileNamedLikeAnOption",
                 {"--table", "--output", "./--help"},
                 "table",
                 {},
                 {"output ./--help"}},
        GoodCase{"ListFluids", {"--list-fluids"}, "list-fluids", {}},
        GoodCase{"HelpWinsOverTheRest", {"--gap", "99", "--help"}, "help", {}},
        GoodCase{"HelpWinsOverVersion", {"--version", "-help"}, "help", {}},
        GoodCase{"HelpWinsOverAStrayArgument", {"stray", "--help"}, "help", {}},
        GoodCase{"HelpWinsOverARepeat", {"--gap", "1", "--gap", "2", "--help"}, "help", {}},
        GoodCase{"Version", {"--version"}, "version", {}},
        GoodCase{"VersionWinsOverAStrayArgument", {"--version", "x"}, "version", {}}),
    CaseLabel());

// ------------------------------------------------------------- refused

class RefusedCommandLine : public testing::TestWithParam<UsageCase>
{
};

TEST_P(RefusedCommandLine, SaysWhyInOneLine)
{
    const cli::Request request = cli::parseCommandLine(Args{"blgrowth"} + GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<cli::UsageError>(request)) << kindOf(request);
    EXPECT_EQ(std::get<cli::UsageError>(request).message, GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCommandLine, testing::ValuesIn(kUsageCases), CaseLabel());

// ------------------------------------------------------- bytes in messages

struct ShownCase
{
    const char *label;
    std::string raw;
    std::string shown;
};

class ShownBytes : public testing::TestWithParam<ShownCase>
{
};

TEST_P(ShownBytes, KeepUtf8AndEscapeTheRest)
{
    EXPECT_EQ(cli::shownBytes(GetParam().raw), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownBytes,
    testing::Values(
        ShownCase{"Ascii", "Water 5w30", "Water 5w30"},
        ShownCase{"TwoThreeAndFourBytes", "\u00e9\u2082\U0001F600", "\u00e9\u2082\U0001F600"},
        ShownCase{"NamedControls", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        ShownCase{"OtherC0AndDel", std::string("\0\x1b\x7f", 3), "\\x00\\x1B\\x7F"},
        // U+0085 and U+009F are controls, U+00A0 (no-break space) is not.
        ShownCase{"C1", "\xc2\x85\xc2\x9f\xc2\xa0", "\\xC2\\x85\\xC2\\x9F\xc2\xa0"},
        // Noncharacters are well-formed UTF-8.
        ShownCase{"Noncharacters", "\xef\xbf\xbe\xef\xbf\xbf", "\xef\xbf\xbe\xef\xbf\xbf"},
        // Not UTF-8: a lone continuation byte, 0xFE, an overlong '/', a
        // surrogate (U+D800), past U+10FFFF, a sequence cut short.
        ShownCase{"LoneContinuation",
                  "a\x80"
                  "b",
                  "a\\x80b"},
        ShownCase{"NeverUtf8", "\xfe\xff", "\\xFE\\xFF"},
        ShownCase{"Overlong", "\xc0\xaf", "\\xC0\\xAF"},
        ShownCase{"OverlongThreeBytes", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        ShownCase{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        ShownCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        ShownCase{"CutShort", "\xe2\x82", "\\xE2\\x82"},
        ShownCase{"CutShortThenAscii", "\xe2\x82x", "\\xE2\\x82x"}),
    CaseLabel());

// ------------------------------------------------------------ case folding

struct FoldCase
{
    const char *label;
    char32_t c;
    char32_t folded;
};

class CaseFolding : public testing::TestWithParam<FoldCase>
{
};

TEST_P(CaseFolding, IsUnicodesSimpleFolding)
{
    EXPECT_EQ(std::uint32_t(cli::caseFolded(GetParam().c)), std::uint32_t(GetParam().folded));
}

// From Unicode's CaseFolding.txt.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseFolding,
    testing::Values(FoldCase{"CapitalA", U'A', U'a'}, FoldCase{"SmallA", U'a', U'a'},
                    FoldCase{"Digit", U'2', U'2'}, FoldCase{"SubscriptTwo", U'\u2082', U'\u2082'},
                    FoldCase{"KelvinSign", U'\u212a', U'k'}, FoldCase{"LongS", U'\u017f', U's'},
                    FoldCase{"CapitalSharpS", U'\u1e9e', U'\u00df'},
                    // Full folding would make it "ss"; the simple one keeps it.
                    FoldCase{"SharpS", U'\u00df', U'\u00df'},
                    // Its only foldings are full or Turkic.
                    FoldCase{"CapitalIWithDot", U'\u0130', U'\u0130'},
                    FoldCase{"CapitalSigma", U'\u03a3', U'\u03c3'},
                    FoldCase{"FinalSigma", U'\u03c2', U'\u03c3'},
                    FoldCase{"CherokeeSmallLetter", U'\uab70', U'\u13a0'},
                    FoldCase{"DeseretCapitalLongI", U'\U00010400', U'\U00010428'},
                    FoldCase{"AdlamCapitalAlif", U'\U0001e900', U'\U0001e922'},
                    FoldCase{"LastCodePoint", U'\U0010ffff', U'\U0010ffff'}),
    CaseLabel());

struct FoldedTextCase
{
    const char *label;
    std::string utf8;
    std::u16string folded;
};

class CaseFoldedText : public testing::TestWithParam<FoldedTextCase>
{
};

TEST_P(CaseFoldedText, IsUtf16UnitsOfTheFoldedCodePoints)
{
    EXPECT_EQ(cli::caseFoldedUtf16(GetParam().utf8), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseFoldedText,
    testing::Values(FoldedTextCase{"Ascii", "Engine Oil 5W30", u"engine oil 5w30"},
                    FoldedTextCase{"Subscript", "CO\u2082", u"co\u2082"},
                    // Two units beyond U+FFFF.
                    FoldedTextCase{"Deseret", "\U00010400x", u"\U00010428x"},
                    FoldedTextCase{"ByteOrderMarkFirst",
                                   "\xef\xbb\xbf"
                                   "Air",
                                   u"air"},
                    FoldedTextCase{"ByteOrderMarkLater", "A\xef\xbb\xbf", u"a\ufeff"},
                    FoldedTextCase{"OneByteOrderMarkDropped", "\xef\xbb\xbf\xef\xbb\xbf",
                                   u"\ufeff"},
                    // One U+FFFD for each byte that begins no sequence.
                    FoldedTextCase{"CutShort", "A\xe2\x82", u"a\ufffd\ufffd"},
                    FoldedTextCase{"Surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
                    FoldedTextCase{"Overlong", "\xc0\xaf", u"\ufffd\ufffd"},
                    FoldedTextCase{"NeverUtf8ThenCapital", "\xffQ", u"\ufffdq"}),
    CaseLabel());

// ---------------------------------------------------------------- --help

// Each option of the table in its order, "  --name VALUE" with its help
// beside it from column 24, wrapped within 79 columns.
TEST(HelpText, ListsTheTablesOptionsWrappedBesideTheirNames)
{
    constexpr std::size_t kColumn = 24;
    constexpr std::size_t kWidth = 79;
    const std::string help = cli::helpText();
    const std::string heading = "\nOptions:\n";
    const std::size_t options = help.find(heading);
    ASSERT_NE(options, std::string::npos);
    std::istringstream lines(help.substr(options + heading.size()));
    std::string line;
    std::getline(lines, line);
    for (const cli::OptionSpec &o : cli::commandLineOptions) {
        SCOPED_TRACE(o.name);
        const std::string name =
            std::string("  --") + o.name + (o.valueName ? std::string(" ") + o.valueName : "");
        ASSERT_EQ(line.substr(0, kColumn), name + std::string(kColumn - name.size(), ' '));
        std::string words = line.substr(kColumn);
        EXPECT_LE(line.size(), kWidth);
        while (std::getline(lines, line) && line.starts_with(std::string(kColumn, ' '))) {
            EXPECT_LE(line.size(), kWidth);
            words += ' ' + line.substr(kColumn);
        }
        EXPECT_EQ(words, cli::optionHelpWords(o));
    }
    EXPECT_EQ(line, "") << "a blank line after the options";
}

// The ranges and lengths the help gives come from the model's tables,
// written out here as a reader reads them; and the usage from the option
// table, a line for each kind of request.
TEST(HelpText, SaysTheRangesAndTheUsageOfEachRequest)
{
    const auto said = [](std::string_view option) {
        for (const cli::OptionSpec &o : cli::commandLineOptions)
            if (option == o.name)
                return cli::optionHelpWords(o);
        return std::string();
    };
    EXPECT_TRUE(said("gap").ends_with("in whole centimetres, 0 to 50"));
    EXPECT_TRUE(said("velocity").find("0.01 to 1.00") != std::string::npos);
    EXPECT_TRUE(said("span").find("the first 5 m") != std::string::npos);
    EXPECT_TRUE(said("span").find("all 70 m computed") != std::string::npos);
    EXPECT_TRUE(said("compare").ends_with("up to 4 times"));
    const std::string help = cli::helpText();
    EXPECT_TRUE(help.starts_with(
        "Usage: blgrowth\n"
        "  or:  blgrowth --fluid NAME --gap CM --velocity M_PER_S [--json] [--csv FILE]\n"
        "                [--figure FILE] [--scale 1|2] [--span SPAN] [--compare CASE]...\n"
        "  or:  blgrowth --table [--fluid NAME] [--output FILE]\n"
        "  or:  blgrowth --list-fluids\n"
        "  or:  blgrowth --help | --version\n"))
        << help;
}

} // namespace
