#include "cli/commandline.h"

#include "cli/fluidsuggestions.h"
#include "cli/options.h"
#include "cli/shownbytes.h"
#include "cli/utf8.h"
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "results/figure/shown.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace cli {

namespace {

using platform::destinations::standardOutputName;

constexpr std::size_t kFluid = optionIndex("fluid");
constexpr std::size_t kGap = optionIndex("gap");
constexpr std::size_t kVelocity = optionIndex("velocity");
constexpr std::size_t kJson = optionIndex("json");
constexpr std::size_t kCsv = optionIndex("csv");
constexpr std::size_t kFigure = optionIndex("figure");
constexpr std::size_t kScale = optionIndex("scale");
constexpr std::size_t kSpan = optionIndex("span");
constexpr std::size_t kCompare = optionIndex("compare");
static_assert(commandLineOptions[kCompare].most == results::figure::keptMost,
              "--compare keeps as many results as the window's Keep");
constexpr std::size_t kTable = optionIndex("table");
constexpr std::size_t kOutput = optionIndex("output");
constexpr std::size_t kListFluids = optionIndex("list-fluids");
constexpr std::size_t kHelp = optionIndex("help");
constexpr std::size_t kVersion = optionIndex("version");

// "--gap", as messages name an option however it was typed.
std::string dashed(std::size_t option)
{
    return std::string("--") + commandLineOptions[option].name;
}

// A value as a message shows it, in quotes (see shownBytes).
std::string quoted(std::string_view raw)
{
    return '"' + shownBytes(withoutByteOrderMark(raw)) + '"';
}

// The option name an argument spells, without its dashes and any "=value":
// "--csv=a.csv" and "-csv" both spell "csv". Nothing for an argument that
// spells none: one that does not begin with "-", "-" alone (a positional
// argument, by custom standard input) and "--".
std::optional<std::string_view> spelledName(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-' || argument == "--")
        return std::nullopt;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument.substr(0, argument.find('='));
}

// The place in the table of the option called `name`, if there is one.
std::optional<std::size_t> optionCalled(std::string_view name)
{
    for (std::size_t i = 0; i < optionCount; ++i)
        if (name == commandLineOptions[i].name)
            return i;
    return std::nullopt;
}

bool namesAnOption(std::string_view argument)
{
    const auto name = spelledName(argument);
    return name && optionCalled(*name);
}

// The arguments once read: which options were given, with what values, and
// what else stood there.
struct Reading
{
    std::vector<std::size_t> given; // each option as often as it was given
    std::array<std::vector<std::string>, optionCount> values;
    std::vector<std::string> positional;
    std::optional<std::string> firstUnknown;  // the first option name not in the table
    std::optional<std::string> flagWithValue; // the last "--json=..." as typed before the "="

    bool isSet(std::size_t option) const { return std::ranges::count(given, option) > 0; }
    const std::string &value(std::size_t option) const { return values[option].back(); }
};

// A value forgotten: its option is the last argument, or `next`, where the
// value belongs, names an option or begins with "--". Taken for a value,
// "--csv --json" would write a file named "--json", and "--fluid --gap 20"
// would go on about a stray "20"; a file of such a name is still ./--json.
UsageError missingValue(std::size_t option, const std::string *next)
{
    const OptionSpec &o = commandLineOptions[option];
    std::string message = dashed(option) + " needs " + o.wants;
    if (next) {
        message += ", not " + shownBytes(*next);
        if (std::string_view(o.valueName) == "FILE")
            message += " (a file of that name is ./" + shownBytes(*next) + ')';
    }
    return UsageError{std::move(message)};
}

// Reads the arguments in one pass, unless a value is missing.
std::variant<Reading, UsageError> readArguments(const std::vector<std::string> &arguments)
{
    Reading r;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--") {
            r.positional.insert(r.positional.end(), arguments.begin() + std::ptrdiff_t(i) + 1,
                                arguments.end());
            break;
        }
        const auto name = spelledName(argument);
        if (!name) {
            r.positional.push_back(argument);
            continue;
        }
        const auto option = optionCalled(*name);
        if (!option) {
            if (!r.firstUnknown)
                r.firstUnknown = std::string(*name);
            continue;
        }
        r.given.push_back(*option);
        const std::size_t equals = argument.find('=');
        if (!commandLineOptions[*option].valueName) {
            if (equals != std::string::npos)
                r.flagWithValue = argument.substr(0, equals);
        } else if (equals != std::string::npos) {
            r.values[*option].push_back(argument.substr(equals + 1));
        } else if (i + 1 == arguments.size()) {
            return missingValue(*option, nullptr);
        } else {
            const std::string &next = arguments[++i];
            if (next.starts_with("--") || namesAnOption(next))
                return missingValue(*option, &next);
            r.values[*option].push_back(next);
        }
    }
    return r;
}

// An unknown option as it was typed, "-platform" or "--platform": the last
// argument anywhere that, up to any "=", begins with "-" and ends in "-" and
// the name (so "--x ... --a-x" names "--a-x"); "--" and the name if none.
std::string typedForm(const std::vector<std::string> &arguments, std::string_view name)
{
    const std::string ending = '-' + std::string(name);
    std::string typed = '-' + ending;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::string_view beforeEquals = argument.substr(0, argument.find('='));
        if (argument.starts_with('-') && beforeEquals.ends_with(ending))
            typed = beforeEquals;
    }
    return typed;
}

bool allDigits(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Up to three digits as a number; none is 0.
int number(std::string_view digits)
{
    int n = 0;
    for (const char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

// The name is compared byte for byte with the table's UTF-8 names.
std::optional<std::string> checkFluid(const std::string &name)
{
    if (model::FluidTable::viscosity(name))
        return std::nullopt;
    std::string closest;
    for (const std::string &fluid : closestFluids(name))
        closest += (closest.empty() ? "" : ", ") + fluid;
    return "unknown fluid " + quoted(name) + "; the closest are " + closest +
           " (see --list-fluids)";
}

// Whole centimetres, one to three digits.
std::variant<int, std::string> parseGap(std::string_view text)
{
    const bool digits = !text.empty() && text.size() <= 3 && allDigits(text);
    const int cm = digits ? number(text) : -1;
    if (cm < 0 || cm > model::slider::gapMaxCm)
        return "--gap wants whole centimetres from 0 to " +
               std::to_string(model::slider::gapMaxCm) + ", not " + quoted(text);
    return cm;
}

// The velocity in hundredths of a m/s, as the slider reads it: "0.07" is 7.
// Up to three digits, then a point and any digits, of which either part may
// be left out; zeros after the second decimal do not count.
std::variant<int, std::string> parseVelocity(std::string_view text)
{
    const std::string outOfRange =
        "--velocity wants metres per second from 0.01 to 1.00, not " + quoted(text);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.size() > 3 || !allDigits(whole) || !allDigits(decimals) ||
        (whole.empty() && decimals.empty()))
        return outOfRange;
    while (decimals.size() > 2 && decimals.ends_with('0'))
        decimals.remove_suffix(1);
    if (decimals.size() > 2)
        return "--velocity takes at most two decimals (hundredths of a m/s), not " + quoted(text);
    const int hundredths =
        number(whole) * 100 + number((std::string(decimals) + "00").substr(0, 2));
    if (hundredths < 1 || hundredths > model::slider::velocityMaxHundredths)
        return outOfRange;
    return hundredths;
}

// A result to compare, "Water,50,1": a fluid of the table, a gap and a
// velocity as --fluid, --gap and --velocity take them, split at the last
// two commas.
std::optional<model::Inputs> parseCase(std::string_view text)
{
    const std::size_t second = text.rfind(',');
    if (second == std::string_view::npos || second == 0)
        return std::nullopt;
    const std::size_t first = text.rfind(',', second - 1);
    if (first == std::string_view::npos)
        return std::nullopt;
    model::Inputs in;
    in.fluid = std::string(text.substr(0, first));
    if (checkFluid(in.fluid))
        return std::nullopt;
    const auto gap = parseGap(text.substr(first + 1, second - first - 1));
    const auto velocity = parseVelocity(text.substr(second + 1));
    if (!std::holds_alternative<int>(gap) || !std::holds_alternative<int>(velocity))
        return std::nullopt;
    in.gapCm = std::get<int>(gap);
    in.velocityHundredths = std::get<int>(velocity);
    return in;
}

// The figure format a file name asks for by its extension, in any case.
std::optional<exports::ExportFormat> figureFormatFor(std::string_view path)
{
    if (path == standardOutputName)
        return exports::ExportFormat::Png;
    const auto format = exports::exportFormatFor(path);
    if (format == exports::ExportFormat::Csv)
        return std::nullopt;
    return format;
}

std::optional<std::string> checkFigure(const SolveRequest &r, bool scaleGiven)
{
    if (r.figure && r.figure->format != exports::ExportFormat::Png && scaleGiven)
        return "--scale is for PNG figures; SVG and PDF are drawn as lines";
    if (scaleGiven && !r.figure)
        return "--scale goes with --figure";
    const int toStandardOutput = (r.csvFile == standardOutputName ? 1 : 0) +
                                 (r.figure && r.figure->path == standardOutputName ? 1 : 0) +
                                 (r.json ? 1 : 0);
    if (toStandardOutput > 1)
        return "only one of --json, --csv - and --figure - can write to standard output";
    if (r.csvFile && r.figure &&
        platform::destinations::sameDestination(*r.csvFile, r.figure->path))
        return "--csv " + quoted(*r.csvFile) + " and --figure " + quoted(r.figure->path) +
               " are the same file; each output needs its own";
    return std::nullopt;
}

// A file name the system can write, checked before anything is computed.
std::optional<std::string> checkFileName(std::size_t option, const std::string &file)
{
    if (file.empty())
        return dashed(option) + " names no file: its file name is empty (- means standard output)";
    if (const auto problem = platform::destinations::nameProblem(file))
        return dashed(option) + ' ' + quoted(file) + ' ' + *problem;
    return std::nullopt;
}

Request table(const Reading &r)
{
    // What it takes besides itself, as the option table says: "--fluid and
    // --output".
    std::string takes;
    for (std::size_t o = 0; o < optionCount; ++o)
        if ((commandLineOptions[o].modes & Table) && o != kTable)
            takes += (takes.empty() ? "" : " and ") + dashed(o);
    for (std::size_t other = 0; other < optionCount; ++other)
        if (r.isSet(other) && !(commandLineOptions[other].modes & Table))
            return UsageError{"--table covers every gap and velocity; it takes no " +
                              dashed(other) + " (only " + takes + ")"};
    TableRequest t;
    if (r.isSet(kFluid)) {
        if (auto wrong = checkFluid(r.value(kFluid)))
            return UsageError{std::move(*wrong)};
        t.fluid = r.value(kFluid);
    }
    if (r.isSet(kOutput))
        t.outputFile = r.value(kOutput);
    if (auto wrong = checkFileName(kOutput, t.outputFile))
        return UsageError{std::move(*wrong)};
    return t;
}

Request solve(const Reading &r)
{
    if (r.isSet(kOutput))
        return UsageError{
            "--output goes with --table; for one result use --csv FILE or --figure FILE"};
    for (const std::size_t needed : {kFluid, kGap, kVelocity})
        if (!r.isSet(needed))
            return UsageError{dashed(needed) + " is missing: one result needs --fluid, --gap and "
                                               "--velocity (see blgrowth --help)"};
    SolveRequest s;
    if (auto wrong = checkFluid(r.value(kFluid)))
        return UsageError{std::move(*wrong)};
    s.inputs.fluid = r.value(kFluid);
    auto gap = parseGap(r.value(kGap));
    if (auto *wrong = std::get_if<std::string>(&gap))
        return UsageError{std::move(*wrong)};
    s.inputs.gapCm = std::get<int>(gap);
    auto velocity = parseVelocity(r.value(kVelocity));
    if (auto *wrong = std::get_if<std::string>(&velocity))
        return UsageError{std::move(*wrong)};
    s.inputs.velocityHundredths = std::get<int>(velocity);

    s.json = r.isSet(kJson);
    if (r.isSet(kCsv)) {
        s.csvFile = r.value(kCsv);
        if (auto wrong = checkFileName(kCsv, *s.csvFile))
            return UsageError{std::move(*wrong)};
    }
    if (r.isSet(kFigure)) {
        const std::string &file = r.value(kFigure);
        if (auto wrong = checkFileName(kFigure, file))
            return UsageError{std::move(*wrong)};
        const auto format = figureFormatFor(file);
        if (!format)
            return UsageError{"--figure wants a file ending in .png, .svg or .pdf, not " +
                              quoted(file)};
        s.figure = FigureFile{file, *format};
    }
    if (r.isSet(kScale)) {
        const std::string &scale = r.value(kScale);
        if (scale != "1" && scale != "2")
            return UsageError{"--scale is 1 or 2, not " + quoted(scale)};
        s.scale = number(scale);
    }
    for (const std::string &value : r.values[kCompare]) {
        const auto inputs = parseCase(value);
        if (!inputs)
            return UsageError{"--compare wants FLUID,CM,M_PER_S (a fluid --list-fluids names, "
                              "whole centimetres from 0 to 50, metres per second from 0.01 to "
                              "1.00), not " +
                              quoted(value)};
        s.compare.push_back(*inputs);
    }
    if (r.isSet(kSpan)) {
        s.span = results::figure::spanNamed(r.value(kSpan));
        if (!s.span)
            return UsageError{"--span is first, meeting or all, not " + quoted(r.value(kSpan))};
    }
    if (auto wrong = checkFigure(s, r.isSet(kScale)))
        return UsageError{std::move(*wrong)};
    return s;
}

} // namespace

Request parseCommandLine(const std::vector<std::string> &arguments)
{
    auto reading = readArguments(arguments);
    if (auto *missing = std::get_if<UsageError>(&reading))
        return std::move(*missing);
    const Reading &r = std::get<Reading>(reading);
    if (r.firstUnknown)
        return UsageError{"unknown option " + shownBytes(typedForm(arguments, *r.firstUnknown)) +
                          " (see blgrowth --help)"};
    if (r.flagWithValue)
        return UsageError{"Unexpected value after '" + shownBytes(*r.flagWithValue) + "'."};
    if (r.isSet(kHelp))
        return HelpRequest{};
    if (r.isSet(kVersion))
        return VersionRequest{};
    if (!r.positional.empty())
        return UsageError{"unexpected argument " + quoted(r.positional.front()) +
                          " (options begin with --)"};
    for (std::size_t option = 0; option < optionCount; ++option) {
        const std::size_t most = commandLineOptions[option].most;
        if (r.values[option].size() > most)
            return UsageError{most == 1 ? dashed(option) + " is given more than once"
                                        : dashed(option) + " is given more than " +
                                              std::to_string(most) + " times"};
    }
    if (r.isSet(kListFluids)) {
        if (r.given.size() > 1)
            return UsageError{"--list-fluids takes no other option"};
        return ListFluidsRequest{};
    }
    if (r.isSet(kTable))
        return table(r);
    return solve(r);
}

} // namespace cli
