// Command lines blgrowth refuses, each with the one line that says why (after
// "blgrowth: "). The parser's tests (cli_parse_tests.cpp, no Qt) read the
// message from parseCommandLine; the program's (cli_tests.cpp) run the
// executable with each and check its exit status 2, standard error, empty
// standard output and that nothing was written.
#pragma once

#include <string>
#include <vector>

// In the unnamed namespace, as the cases of every test file are (see
// named_cases.h).
namespace {

// Arguments as a program gets them: bytes, in whatever encoding.
using Args = std::vector<std::string>;

// Joins two pieces of a command line, b's arguments after a's, each in its own order. The left
// piece is taken by value, so one such as kAir1 can begin many rows and keep its four arguments.
// Options are not merged: kSolveAir + Args{"--gap", "2"} holds --gap twice, which is what
// GivenTwice needs. With b empty the result equals a. The operator must be visible by ordinary
// lookup where it is used, since argument-dependent lookup for a vector of strings searches std
// and not this namespace.
inline Args operator+(Args a, const Args &b)
{
    // Inserting a vector's own range into itself is not allowed, because growing it invalidates
    // the iterators being read. As a is a separate copy, b can never be the same vector, and even
    // kAir1 + kAir1 would be sound: eight arguments, the four twice over.
    a.insert(a.end(), b.begin(), b.end());
    // Returning a by-value parameter moves it, so the joined strings are not copied a second time.
    return a;
}

// A command line still short of its velocity. The velocity rows each add their own, so that the
// value added is the only thing wrong. MissingVelocity uses it as it stands, and MissingValue adds
// the option with nothing behind it. The fluid and gap here must stay acceptable: with a gap of
// 51, those rows would hold two mistakes and the message would depend on which is looked at first.
// Rows about a bad gap or fluid write the whole line out, because adding a second --gap would make
// a repeat.
const Args kAir1{"--fluid", "Air", "--gap", "1"};
// A complete request for one result: Air, 1 cm, 1 m/s. Rows that begin with it are refused for
// what they add, so it must stay acceptable by itself. Some also lean on what it holds: GivenTwice
// adds one --gap and counts on the one from kAir1 to make two. It ends in an option's value, so a
// word added after it, as in StrayArgument, stands alone and cannot be taken for the velocity. It
// must come after kAir1, because objects in one source file are initialised from top to bottom.
const Args kSolveAir = kAir1 + Args{"--velocity", "1"};

// A UTF-8 byte-order mark, which messages leave out where it begins a value.
const std::string kByteOrderMark = "\xef\xbb\xbf";

// One refused command line and what is said of it. Rows fill the members by position, so changing
// the order of the members means changing every row. The arguments may be a bare braced list, as
// the member's type is known, but beside a + the list must be written Args{...}, since C++ takes
// no bare list as an operand. A bare {""} is one empty argument, as EmptyArgument needs, and not a
// command line without arguments.
struct UsageCase
{
    // Tells rows apart by what was typed, since the message alone may not: EmptyCsvName and
    // EmptyCsvNameAfterEquals expect the same words for two spellings. Where a label serves as a
    // GoogleTest parameter name it must be unique in its suite and made of letters, digits and
    // underscores, so write a new one without spaces or dashes. The pointer is to a string
    // literal, which lasts as long as the program.
    const char *label;
    Args arguments;
    // Text from the command line is quoted with control characters and bytes that are not UTF-8
    // escaped, in capital hex digits; other UTF-8 is shown as typed. The row needs a double
    // backslash for each one shown: Wat, byte ff, r, bytes c2 85 is expected as Wat\xFFr\xC2\x85.
    // For an unknown fluid the three closest names follow, nearest first: "CO2" is one edit from
    // CO₂, three from Air and five from Water. An empty name is three from both Air and CO₂, and
    // Air is listed first.
    std::string said;
};

// A row with several mistakes settles which one is told. An unknown option goes before a value
// given to a flag (--json=1 --bogus) and even before --help; a stray argument goes before a
// repeated option. Within one kind the choice differs: of two unknown options the first typed is
// named (--b, then --a gives --b), but of two flags with values the last (--json=1 --table=2 gives
// --table). With --table, --gap is named before --scale although --scale was typed first.
// Reordering the parser's checks therefore changes what these rows expect.
const std::vector<UsageCase> kUsageCases = {
    // ------------------------------------------------------------ values
    {"GapTooWide", Args{"--fluid", "Air", "--gap", "51", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \"51\""},
    {"GapNotWhole", Args{"--fluid", "Air", "--gap", "2.5", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \"2.5\""},
    {"GapNegative", Args{"--fluid", "Air", "--gap", "-1", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \"-1\""},
    {"GapWithSpace", Args{"--fluid", "Air", "--gap", " 5", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \" 5\""},
    // A fourth digit, even a leading zero, is more than a gap has.
    {"GapOfFourDigits", Args{"--fluid", "Air", "--gap", "0050", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \"0050\""},
    {"GapEmpty", Args{"--fluid", "Air", "--gap", "", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \"\""},
    // A control character is no more a digit than a space is, and is
    // shown, not obeyed.
    {"GapWithLineBreak", Args{"--fluid", "Air", "--gap", "5\n", "--velocity", "1"},
     "--gap wants whole centimetres from 0 to 50, not \"5\\n\""},
    {"VelocityZero", kAir1 + Args{"--velocity", "0"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"0\""},
    {"VelocityThreeDecimals", kAir1 + Args{"--velocity", "0.005"},
     "--velocity takes at most two decimals (hundredths of a m/s), not \"0.005\""},
    // Too many decimals is said before too fast.
    {"VelocityTooFastWithThreeDecimals", kAir1 + Args{"--velocity", "999.123"},
     "--velocity takes at most two decimals (hundredths of a m/s), not \"999.123\""},
    {"VelocityTooFast", kAir1 + Args{"--velocity", "1.01"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"1.01\""},
    {"VelocityWholeTooFast", kAir1 + Args{"--velocity", "5."},
     "--velocity wants metres per second from 0.01 to 1.00, not \"5.\""},
    {"VelocityOfFourDigits", kAir1 + Args{"--velocity", "1000"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"1000\""},
    {"VelocityPointAlone", kAir1 + Args{"--velocity", "."},
     "--velocity wants metres per second from 0.01 to 1.00, not \".\""},
    {"VelocityEmpty", kAir1 + Args{"--velocity", ""},
     "--velocity wants metres per second from 0.01 to 1.00, not \"\""},
    {"VelocityTwoPoints", kAir1 + Args{"--velocity", "1.2.3"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"1.2.3\""},
    {"VelocityNotANumber", kAir1 + Args{"--velocity", "fast"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"fast\""},
    {"VelocityExponent", kAir1 + Args{"--velocity", "1e-1"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"1e-1\""},
    {"VelocityWithSpace", kAir1 + Args{"--velocity", "0.5 "},
     "--velocity wants metres per second from 0.01 to 1.00, not \"0.5 \""},
    {"VelocityWithLineBreak", kAir1 + Args{"--velocity", "0.5\n"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"0.5\\n\""},
    {"VelocityWithTab", kAir1 + Args{"--velocity", "0.5\t"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"0.5\\t\""},
    // Refused, but shown without the mark.
    {"VelocityAfterAByteOrderMark", kAir1 + Args{"--velocity", kByteOrderMark + "1"},
     "--velocity wants metres per second from 0.01 to 1.00, not \"1\""},

    // ---------------------------------------------------- values forgotten
    {"MissingValue", kAir1 + Args{"--velocity"}, "--velocity needs a number"},
    {"MissingFileName", kSolveAir + Args{"--figure"}, "--figure needs a file name"},
    // An option where a value belongs is a value forgotten, not a name.
    {"OptionWhereAFileNameBelongs", kSolveAir + Args{"--csv", "--json"},
     "--csv needs a file name, not --json (a file of that name is ./--json)"},
    {"HelpWhereTheOutputBelongs",
     {"--table", "--output", "--help"},
     "--output needs a file name, not --help (a file of that name is ./--help)"},
    {"SingleDashOptionWhereAFileNameBelongs", kSolveAir + Args{"-figure", "-json"},
     "--figure needs a file name, not -json (a file of that name is ./-json)"},
    {"SingleDashOptionsThroughout",
     {"-fluid", "Air", "-gap", "1", "-velocity", "0.5", "-csv", "-json"},
     "--csv needs a file name, not -json (a file of that name is ./-json)"},
    {"DoubleDashWhereAFileNameBelongs", kSolveAir + Args{"--csv", "--"},
     "--csv needs a file name, not -- (a file of that name is ./--)"},
    {"FluidWithoutItsName",
     {"--fluid", "--gap", "20", "--velocity", "0.35"},
     "--fluid needs a fluid name, not --gap"},
    {"GapWithoutItsNumber",
     {"--fluid", "Air", "--gap", "--velocity", "1"},
     "--gap needs a number, not --velocity"},
    {"ScaleWithoutItsNumber", kSolveAir + Args{"--figure", "f.png", "--scale", "--json"},
     "--scale needs 1 or 2, not --json"},
    // A value forgotten anywhere is said before an unknown option before it.
    {"MissingValueBeforeUnknownOption", {"--colour", "--fluid"}, "--fluid needs a fluid name"},
    {"EmptyCsvName", kSolveAir + Args{"--csv", ""},
     "--csv names no file: its file name is empty (- means standard output)"},
    {"EmptyCsvNameAfterEquals", kSolveAir + Args{"--csv="},
     "--csv names no file: its file name is empty (- means standard output)"},
    {"EmptyOutputName",
     {"--table", "--output", ""},
     "--output names no file: its file name is empty (- means standard output)"},
    {"MissingVelocity", kAir1,
     "--velocity is missing: one result needs --fluid, --gap and --velocity (see "
     "blgrowth --help)"},
    {"MissingFluid",
     {"--gap", "1", "--velocity", "1"},
     "--fluid is missing: one result needs --fluid, --gap and --velocity (see "
     "blgrowth --help)"},

    // ------------------------------------------------------ unknown options
    {"UnknownOption", kSolveAir + Args{"--colour", "red"},
     "unknown option --colour (see blgrowth --help)"},
    {"UnknownOptionWithControlCharacter", kSolveAir + Args{"--col\x1bour"},
     "unknown option --col\\x1Bour (see blgrowth --help)"},
    {"QtPlatformOption", {"-platform", "xcb"}, "unknown option -platform (see blgrowth --help)"},
    {"QtStyleOption", {"-style=fusion"}, "unknown option -style (see blgrowth --help)"},
    {"ThreeDashes", {"---fluid", "Air"}, "unknown option ---fluid (see blgrowth --help)"},
    {"FirstUnknownOfTwo", {"--b", "--a"}, "unknown option --b (see blgrowth --help)"},
    // Named as the last argument typed that ends in the same dash and name.
    {"UnknownNamedAsALaterArgumentEndingAlike",
     {"--x", "--a-x"},
     "unknown option --a-x (see blgrowth --help)"},
    {"UnknownNamedAsAValueEndingAlike",
     {"-x", "--csv", "-y-x"},
     "unknown option -y-x (see blgrowth --help)"},
    {"NoNameAfterTwoDashes", {"--=x"}, "unknown option -- (see blgrowth --help)"},
    {"NoNameAfterOneDash", {"-="}, "unknown option - (see blgrowth --help)"},
    {"UnknownBeforeValueOfAFlag",
     {"--json=1", "--bogus"},
     "unknown option --bogus (see blgrowth --help)"},
    {"UnknownBeforeHelp", {"--help", "--bogus"}, "unknown option --bogus (see blgrowth --help)"},

    // ---------------------------------------------------- a flag's value
    {"FlagWithAValue", kSolveAir + Args{"--json=yes"}, "Unexpected value after '--json'."},
    {"LastFlagWithAValue", {"--json=1", "--table=2"}, "Unexpected value after '--table'."},
    {"SingleDashFlagWithAValue", {"-help=1"}, "Unexpected value after '-help'."},

    // -------------------------------------------------- positional arguments
    {"StrayArgument", kSolveAir + Args{"Air"},
     "unexpected argument \"Air\" (options begin with --)"},
    {"StrayArgumentWithTab", kSolveAir + Args{"a\tb"},
     "unexpected argument \"a\\tb\" (options begin with --)"},
    {"HelpAfterDoubleDash",
     {"--", "--help"},
     "unexpected argument \"--help\" (options begin with --)"},
    {"DashAlone", {"-"}, "unexpected argument \"-\" (options begin with --)"},
    {"EmptyArgument", {""}, "unexpected argument \"\" (options begin with --)"},
    {"StrayArgumentBeforeARepeat", kSolveAir + Args{"stray", "--gap", "2"},
     "unexpected argument \"stray\" (options begin with --)"},
    {"ByteOrderMarkNotShown",
     {kByteOrderMark + "Air"},
     "unexpected argument \"Air\" (options begin with --)"},
    {"OnlyTheFirstByteOrderMarkLeftOut",
     {kByteOrderMark + kByteOrderMark + "Air"},
     "unexpected argument \"" + kByteOrderMark + "Air\" (options begin with --)"},

    // ------------------------------------------------------------- repeats
    {"GivenTwice", kSolveAir + Args{"--gap", "2"}, "--gap is given more than once"},
    {"GivenTwiceEachWay",
     {"--fluid=Air", "-fluid", "Water", "--gap", "1", "--velocity", "1"},
     "--fluid is given more than once"},
    // In --help's order, not the command line's.
    {"FirstRepeatInTheTablesOrder",
     {"--scale", "1", "--fluid", "A", "--fluid", "B", "--scale", "2"},
     "--fluid is given more than once"},
    {"ListFluidsTwice", {"--list-fluids", "--list-fluids"}, "--list-fluids takes no other option"},

    // ------------------------------------------------------------- fluids
    {"UnknownFluidListsTheClosest",
     {"--fluid", "water", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"water\"; the closest are Water, Air, CO\u2082 (see --list-fluids)"},
    {"CarbonDioxideWithADigit",
     {"--fluid", "CO2", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"CO2\"; the closest are CO\u2082, Air, Water (see --list-fluids)"},
    {"FluidWithLineBreak",
     {"--fluid", "Water\n", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"Water\\n\"; the closest are Water, Air, CO\u2082 (see "
     "--list-fluids)"},
    // Bytes that are not UTF-8, and a C1 control character that is.
    {"FluidNotUtf8",
     {"--fluid", "Wat\xffr\xc2\x85", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"Wat\\xFFr\\xC2\\x85\"; the closest are Water, Air, CO\u2082 (see "
     "--list-fluids)"},
    // The Kelvin sign and the long s fold to 'k' and 's'.
    {"FluidWithKelvinSign",
     {"--fluid", "\u212aerosene", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"\u212aerosene\"; the closest are Kerosene, Gasoline, Air (see "
     "--list-fluids)"},
    {"FluidWithLongS",
     {"--fluid", "\u017fasoline", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"\u017fasoline\"; the closest are Gasoline, Kerosene, Air (see "
     "--list-fluids)"},
    // A letter beyond U+FFFF is two edits.
    {"FluidWithDeseretLetter",
     {"--fluid", "FREON\U00010400114", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"FREON\U00010400114\"; the closest are Freon 114, CO\u2082, Gasoline (see "
     "--list-fluids)"},
    {"FluidCutShort",
     {"--fluid", "Ga\xe2\x82", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"Ga\\xE2\\x82\"; the closest are Air, CO\u2082, Water (see "
     "--list-fluids)"},
    {"FluidEmpty",
     {"--fluid", "", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"\"; the closest are Air, CO\u2082, Water (see --list-fluids)"},
    // Not "Air": shown and ranked without the mark, refused with it.
    {"FluidAfterAByteOrderMark",
     {"--fluid", kByteOrderMark + "Air", "--gap", "1", "--velocity", "1"},
     "unknown fluid \"Air\"; the closest are Air, CO\u2082, Water (see --list-fluids)"},
    {"UnknownFluidInATable",
     {"--table", "--fluid", "Aire"},
     "unknown fluid \"Aire\"; the closest are Air, CO\u2082, Water (see --list-fluids)"},

    // ------------------------------------------------ what goes together
    {"TableWithGap",
     {"--table", "--gap", "3"},
     "--table covers every gap and velocity; it takes no --gap (only --fluid and "
     "--output)"},
    {"TableWithJson",
     {"--table", "--json"},
     "--table covers every gap and velocity; it takes no --json (only --fluid and "
     "--output)"},
    {"TableWithScaleAndGapNamesTheGap",
     {"--table", "--scale", "2", "--gap", "1"},
     "--table covers every gap and velocity; it takes no --gap (only --fluid and "
     "--output)"},
    {"TableToAnEmptyName",
     {"--table", "--output="},
     "--output names no file: its file name is empty (- means standard output)"},
    {"OutputWithoutTable", kSolveAir + Args{"--output", "x"},
     "--output goes with --table; for one result use --csv FILE or --figure FILE"},
    {"ListFluidsWithMore", {"--list-fluids", "--json"}, "--list-fluids takes no other option"},
    {"ScaleThree", kSolveAir + Args{"--figure", "f.png", "--scale", "3"},
     "--scale is 1 or 2, not \"3\""},
    {"ScaleWithALeadingZero", kSolveAir + Args{"--scale", "02", "--figure", "a.png"},
     "--scale is 1 or 2, not \"02\""},
    {"ScaleWithoutFigure", kSolveAir + Args{"--scale", "2"}, "--scale goes with --figure"},
    {"SpanUnknown", kSolveAir + Args{"--span", "5m"},
     "--span is first, meeting or all, not \"5m\""},
    {"SpanInAnotherCase", kSolveAir + Args{"--figure", "f.svg", "--span", "All"},
     "--span is first, meeting or all, not \"All\""},
    {"CompareFiveTimes",
     kSolveAir + Args{"--compare", "Water,1,1", "--compare", "Water,2,1", "--compare", "Water,3,1",
                      "--compare", "Water,4,1", "--compare", "Water,5,1"},
     "--compare is given more than 4 times"},
    {"CompareWithoutItsGap", kSolveAir + Args{"--compare", "Water,1"},
     "--compare wants FLUID,CM,M_PER_S (a fluid --list-fluids names, whole centimetres from 0 to "
     "50, metres per second from 0.01 to 1.00), not \"Water,1\""},
    {"CompareGapTooWide", kSolveAir + Args{"--compare", "Water,51,1"},
     "--compare wants FLUID,CM,M_PER_S (a fluid --list-fluids names, whole centimetres from 0 to "
     "50, metres per second from 0.01 to 1.00), not \"Water,51,1\""},
    {"CompareUnknownFluid", kSolveAir + Args{"--compare", "Mercury,5,1"},
     "--compare wants FLUID,CM,M_PER_S (a fluid --list-fluids names, whole centimetres from 0 to "
     "50, metres per second from 0.01 to 1.00), not \"Mercury,5,1\""},
    {"SpanWithTheTable", Args{"--table", "--span", "all"},
     "--table covers every gap and velocity; it takes no --span (only --fluid and --output)"},
    {"ScaleForVector", kSolveAir + Args{"--figure", "f.svg", "--scale", "2"},
     "--scale is for PNG figures; SVG and PDF are drawn as lines"},
    {"ScaleByEqualsForVector", kSolveAir + Args{"--scale=2", "--figure", "a.pdf"},
     "--scale is for PNG figures; SVG and PDF are drawn as lines"},
    {"FigureOfUnknownKind", kSolveAir + Args{"--figure", "f.jpg"},
     "--figure wants a file ending in .png, .svg or .pdf, not \"f.jpg\""},
    {"FigureOfUnknownKindNotUtf8", kSolveAir + Args{"--figure", "f\xff.jpg\t"},
     "--figure wants a file ending in .png, .svg or .pdf, not \"f\\xFF.jpg\\t\""},
    // A name that is all extension is a hidden file with none.
    {"FigureNamedAllExtension", kSolveAir + Args{"--figure", "a/.png"},
     "--figure wants a file ending in .png, .svg or .pdf, not \"a/.png\""},
    {"TwoOutputsToStandardOutput", kSolveAir + Args{"--csv", "-", "--json"},
     "only one of --json, --csv - and --figure - can write to standard output"},
    {"FigureAndSummaryToStandardOutput", kSolveAir + Args{"--figure", "-", "--json"},
     "only one of --json, --csv - and --figure - can write to standard output"},
    // One would overwrite the other.
    {"SameFileForTwoOutputs", kSolveAir + Args{"--csv", "same.png", "--figure", "same.png"},
     "--csv \"same.png\" and --figure \"same.png\" are the same file; each output "
     "needs its own"},
    {"SameFileWrittenTwoWays", kSolveAir + Args{"--csv", "./same.png", "--figure", ".//same.png"},
     "--csv \"./same.png\" and --figure \".//same.png\" are the same file; each "
     "output needs its own"},
};

} // namespace
