// blgrowth with arguments: the command line read and refused as it should
// be, and every output read back against computeGrowth, bit for bit.
#include "app/mainwindow.h"
#include "cli/commandline.h"
#include "cli/shownbytes.h"
#include "model/fluids.h"
#include "model/growth.h"
#include "model/sliderreading.h"
#include "results/formats/seriescsv.h"
#include "results/formats/solutiontable.h"
#include "tests/support/datafiles.h"
#include "tests/support/pictures.h"
#include "tests/support/windowdriver.h"

#include "tests/named_cases.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Arguments as a program gets them: bytes, in whatever encoding.
using Args = std::vector<std::string>;

Args operator+(Args a, const Args &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Args kAir1{"--fluid", "Air", "--gap", "1"};
const Args kSolveAir = kAir1 + Args{"--velocity", "1"};

// A PNG name too long for any file system, not for the command line.
const std::string kLongPngName = std::string(65532, 'a') + ".png";

// ------------------------------------------------------------ reading it

const char *kindOf(const cli::Request &request)
{
    constexpr const char *kKinds[] = {"solve", "table",   "list-fluids",
                                      "help",  "version", "usage error"};
    static_assert(std::size(kKinds) == std::variant_size_v<cli::Request>);
    return kKinds[request.index()];
}

// The files a request writes, each as "<what> <name>".
std::vector<std::string> outputsOf(const cli::Request &request)
{
    std::vector<std::string> outputs;
    if (const auto *solve = std::get_if<cli::SolveRequest>(&request)) {
        if (solve->csvFile)
            outputs.push_back("csv " + *solve->csvFile);
        if (solve->figure)
            outputs.push_back(std::string(exports::extensionOf(solve->figure->format)) + ' ' +
                              solve->figure->path);
    }
    if (const auto *table = std::get_if<cli::TableRequest>(&request))
        outputs.push_back("output " + table->outputFile);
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
        << std::get<cli::UsageError>(request).message.toStdString();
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
    testing::Values(GoodCase{"Example",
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
                    GoodCase{"OneDecimal",
                             {"--fluid", "Kerosene", "--gap", "7", "--velocity", ".5"},
                             "solve",
                             {"Kerosene", 7, 50}},
                    GoodCase{"AllOutputs",
                             {"--fluid", "Air", "--gap", "1", "--velocity", "0.01", "--csv",
                              "a.csv", "--figure", "a.png", "--scale", "2", "--json"},
                             "solve",
                             {"Air", 1, 1},
                             {"csv a.csv", "png a.png"}},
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
                    // Not UTF-8, and still a name the system can write.
                    GoodCase{"FileNamesByteForByte",
                             kSolveAir +
                                 Args{"--csv", "x\xff\x01.csv", "--figure", "y\xfe\xe9.PNG"},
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
                    GoodCase{"TableOfOne",
                             {"--table", "--fluid", "Water", "--output", "w.csv"},
                             "table",
                             {},
                             {"output w.csv"}},
                    GoodCase{"TableToAFileNamedLikeAnOption",
                             {"--table", "--output", "./--help"},
                             "table",
                             {},
                             {"output ./--help"}},
                    GoodCase{"ListFluids", {"--list-fluids"}, "list-fluids", {}},
                    GoodCase{"HelpWinsOverTheRest", {"--gap", "99", "--help"}, "help", {}},
                    GoodCase{"Version", {"--version"}, "version", {}}),
    CaseLabel());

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
    testing::Values(ShownCase{"Ascii", "Water 5w30", "Water 5w30"},
                    ShownCase{"TwoThreeAndFourBytes", "\u00e9\u2082\U0001F600",
                              "\u00e9\u2082\U0001F600"},
                    ShownCase{"NamedControls", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
                    ShownCase{"OtherC0AndDel", std::string("\0\x1b\x7f", 3), "\\x00\\x1B\\x7F"},
                    // U+0085 and U+009F are controls, U+00A0 (no-break space) is not.
                    ShownCase{"C1", "\xc2\x85\xc2\x9f\xc2\xa0", "\\xC2\\x85\\xC2\\x9F\xc2\xa0"},
                    // Not UTF-8: a lone continuation byte, 0xFE, an overlong '/', a
                    // surrogate (U+D800), past U+10FFFF, a sequence cut short.
                    ShownCase{"LoneContinuation",
                              "a\x80"
                              "b",
                              "a\\x80b"},
                    ShownCase{"NeverUtf8", "\xfe\xff", "\\xFE\\xFF"},
                    ShownCase{"Overlong", "\xc0\xaf", "\\xC0\\xAF"},
                    ShownCase{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                    ShownCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                    ShownCase{"CutShort", "\xe2\x82", "\\xE2\\x82"},
                    ShownCase{"CutShortThenAscii", "\xe2\x82x", "\\xE2\\x82x"}),
    CaseLabel());

// ------------------------------------------------------------ running it

struct Finished
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// How the child starts besides its arguments.
struct Start
{
    std::vector<int> closed; // standard descriptors the child starts without
    bool fullDisk = false;   // files cannot grow past 1 kB, as on a full disk
    // Variables set, or unset where the value is nullopt.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment = {};
};

// This process's environment with `start`'s changes.
std::vector<std::string> environmentFor(const Start &start)
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        const std::string_view name = variable.substr(0, variable.find('='));
        if (std::ranges::none_of(start.environment,
                                 [&](const auto &change) { return change.first == name; }))
            environment.emplace_back(variable);
    }
    for (const auto &[name, value] : start.environment)
        if (value)
            environment.push_back(name + '=' + *value);
    return environment;
}

std::vector<char *> nullTerminated(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Both pipes read to their end, within a minute.
bool readUntilClosed(std::array<int, 2> fds, std::array<QByteArray *, 2> into)
{
    constexpr int kPatienceMs = 60000;
    pollfd polled[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        const int ready = ::poll(polled, 2, kPatienceMs);
        if (ready == 0 || (ready < 0 && errno != EINTR))
            return false;
        for (int i = 0; i < 2; ++i) {
            if (polled[i].fd < 0 || polled[i].revents == 0)
                continue;
            char buffer[1 << 16];
            const ssize_t n = ::read(polled[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                polled[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// The blgrowth executable, as a user runs it: in a folder of its own, given
// its arguments byte for byte.
class CommandLineRun : public testing::Test
{
  protected:
    Finished run(const QStringList &arguments, bool fullDisk = false)
    {
        Args bytes;
        for (const QString &argument : arguments)
            bytes.push_back(argument.toStdString());
        return runBytes(bytes, Start{{}, fullDisk});
    }

    Finished runBytes(const Args &arguments, const Start &start = {})
    {
        std::vector<std::string> argv = Args{BLGROWTH_EXECUTABLE} + arguments;
        std::vector<std::string> environment = environmentFor(start);
        const std::vector<char *> argvPointers = nullTerminated(argv);
        const std::vector<char *> environmentPointers = nullTerminated(environment);
        const QByteArray folder = QFile::encodeName(dir.path());
        const auto startsWith = [&](int fd) { return std::ranges::count(start.closed, fd) == 0; };
        const bool in = startsWith(STDIN_FILENO);
        const bool out = startsWith(STDOUT_FILENO);
        const bool err = startsWith(STDERR_FILENO);
        int outPipe[2];
        int errPipe[2];
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
            return {};
        const pid_t child = ::fork();
        if (child == 0) { // only what is safe between fork and exec
            if (::chdir(folder.constData()) != 0)
                ::_exit(127);
            if (!in)
                ::close(STDIN_FILENO);
            out ? ::dup2(outPipe[1], STDOUT_FILENO) : ::close(STDOUT_FILENO);
            err ? ::dup2(errPipe[1], STDERR_FILENO) : ::close(STDERR_FILENO);
            if (start.fullDisk) {
                ::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 1024;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
            ::_exit(127);
        }
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        Finished r;
        const bool finished =
            child > 0 && readUntilClosed({outPipe[0], errPipe[0]}, {&r.out, &r.err});
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        if (child <= 0)
            return {};
        if (!finished)
            ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        r.status = finished && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray contents(const char *name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList filesHere() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // As the system names them, byte for byte.
    std::set<std::string> namesHere() const { return namesIn(dir.path()); }
    static std::set<std::string> namesIn(const QString &folder)
    {
        std::set<std::string> names;
        for (const auto &entry :
             std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
            names.insert(entry.path().filename().native());
        return names;
    }

    QTemporaryDir dir;
};

struct BadCase
{
    const char *label;
    Args arguments;
    int status;       // 2 for a usage error, 1 for a file that cannot be written
    std::string said; // the one line on standard error, after "blgrowth: "
};

class BadCommandLine : public CommandLineRun, public testing::WithParamInterface<BadCase>
{
};

TEST_P(BadCommandLine, IsRefusedWithOneLineThatSaysWhyAndNothingWritten)
{
    const BadCase &c = GetParam();
    const Finished r = runBytes(c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.toStdString(), "blgrowth: " + c.said + '\n');
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(namesHere(), std::set<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadCase{"GapTooWide", Args{"--fluid", "Air", "--gap", "51", "--velocity", "1"}, 2,
                "--gap wants whole centimetres from 0 to 50, not \"51\""},
        BadCase{"GapNotWhole", Args{"--fluid", "Air", "--gap", "2.5", "--velocity", "1"}, 2,
                "--gap wants whole centimetres from 0 to 50, not \"2.5\""},
        BadCase{"GapNegative", Args{"--fluid", "Air", "--gap", "-1", "--velocity", "1"}, 2,
                "--gap wants whole centimetres from 0 to 50, not \"-1\""},
        BadCase{"GapWithSpace", Args{"--fluid", "Air", "--gap", " 5", "--velocity", "1"}, 2,
                "--gap wants whole centimetres from 0 to 50, not \" 5\""},
        // A control character is no more a digit than a space is, and is
        // shown, not obeyed.
        BadCase{"GapWithLineBreak", Args{"--fluid", "Air", "--gap", "5\n", "--velocity", "1"}, 2,
                "--gap wants whole centimetres from 0 to 50, not \"5\\n\""},
        BadCase{"VelocityZero", kAir1 + Args{"--velocity", "0"}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"0\""},
        BadCase{"VelocityThreeDecimals", kAir1 + Args{"--velocity", "0.005"}, 2,
                "--velocity takes at most two decimals (hundredths of a m/s), not \"0.005\""},
        BadCase{"VelocityTooFast", kAir1 + Args{"--velocity", "1.01"}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"1.01\""},
        BadCase{"VelocityNotANumber", kAir1 + Args{"--velocity", "fast"}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"fast\""},
        BadCase{"VelocityExponent", kAir1 + Args{"--velocity", "1e-1"}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"1e-1\""},
        BadCase{"VelocityWithSpace", kAir1 + Args{"--velocity", "0.5 "}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"0.5 \""},
        BadCase{"VelocityWithLineBreak", kAir1 + Args{"--velocity", "0.5\n"}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"0.5\\n\""},
        BadCase{"VelocityWithTab", kAir1 + Args{"--velocity", "0.5\t"}, 2,
                "--velocity wants metres per second from 0.01 to 1.00, not \"0.5\\t\""},
        BadCase{"MissingValue", kAir1 + Args{"--velocity"}, 2, "--velocity needs a number"},
        BadCase{"MissingFileName", kSolveAir + Args{"--figure"}, 2, "--figure needs a file name"},
        // An option where a value belongs is a value forgotten, not a name.
        BadCase{"OptionWhereAFileNameBelongs", kSolveAir + Args{"--csv", "--json"}, 2,
                "--csv needs a file name, not --json (a file of that name is ./--json)"},
        BadCase{"HelpWhereTheOutputBelongs",
                {"--table", "--output", "--help"},
                2,
                "--output needs a file name, not --help (a file of that name is ./--help)"},
        BadCase{"SingleDashOptionWhereAFileNameBelongs", kSolveAir + Args{"-figure", "-json"}, 2,
                "--figure needs a file name, not -json (a file of that name is ./-json)"},
        BadCase{"FluidWithoutItsName",
                {"--fluid", "--gap", "20", "--velocity", "0.35"},
                2,
                "--fluid needs a fluid name, not --gap"},
        BadCase{"GapWithoutItsNumber",
                {"--fluid", "Air", "--gap", "--velocity", "1"},
                2,
                "--gap needs a number, not --velocity"},
        BadCase{"ScaleWithoutItsNumber", kSolveAir + Args{"--figure", "f.png", "--scale", "--json"},
                2, "--scale needs 1 or 2, not --json"},
        BadCase{"EmptyCsvName", kSolveAir + Args{"--csv", ""}, 2,
                "--csv names no file: its file name is empty (- means standard output)"},
        BadCase{"EmptyOutputName",
                {"--table", "--output", ""},
                2,
                "--output names no file: its file name is empty (- means standard output)"},
        BadCase{"MissingVelocity", kAir1, 2,
                "--velocity is missing: one result needs --fluid, --gap and --velocity (see "
                "blgrowth --help)"},
        BadCase{"UnknownOption", kSolveAir + Args{"--colour", "red"}, 2,
                "unknown option --colour (see blgrowth --help)"},
        BadCase{"UnknownOptionWithControlCharacter", kSolveAir + Args{"--col\x1bour"}, 2,
                "unknown option --col\\x1Bour (see blgrowth --help)"},
        BadCase{"QtPlatformOption",
                {"-platform", "xcb"},
                2,
                "unknown option -platform (see blgrowth --help)"},
        BadCase{
            "QtStyleOption", {"-style=fusion"}, 2, "unknown option -style (see blgrowth --help)"},
        BadCase{
            "UnknownFluidListsTheClosest",
            {"--fluid", "water", "--gap", "1", "--velocity", "1"},
            2,
            "unknown fluid \"water\"; the closest are Water, Air, CO\u2082 (see --list-fluids)"},
        BadCase{"CarbonDioxideWithADigit",
                {"--fluid", "CO2", "--gap", "1", "--velocity", "1"},
                2,
                "unknown fluid \"CO2\"; the closest are CO\u2082, Air, Water (see --list-fluids)"},
        BadCase{"FluidWithLineBreak",
                {"--fluid", "Water\n", "--gap", "1", "--velocity", "1"},
                2,
                "unknown fluid \"Water\\n\"; the closest are Water, Air, CO\u2082 (see "
                "--list-fluids)"},
        // Bytes that are not UTF-8, and a C1 control character that is.
        BadCase{"FluidNotUtf8",
                {"--fluid", "Wat\xffr\xc2\x85", "--gap", "1", "--velocity", "1"},
                2,
                "unknown fluid \"Wat\\xFFr\\xC2\\x85\"; the closest are Water, Air, CO\u2082 (see "
                "--list-fluids)"},
        BadCase{"TableWithGap",
                {"--table", "--gap", "3"},
                2,
                "--table covers every gap and velocity; it takes no --gap (only --fluid and "
                "--output)"},
        BadCase{"TableWithJson",
                {"--table", "--json"},
                2,
                "--table covers every gap and velocity; it takes no --json (only --fluid and "
                "--output)"},
        BadCase{"OutputWithoutTable", kSolveAir + Args{"--output", "x"}, 2,
                "--output goes with --table; for one result use --csv FILE or --figure FILE"},
        BadCase{"ListFluidsWithMore",
                {"--list-fluids", "--json"},
                2,
                "--list-fluids takes no other option"},
        BadCase{"ScaleThree", kSolveAir + Args{"--figure", "f.png", "--scale", "3"}, 2,
                "--scale is 1 or 2, not \"3\""},
        BadCase{"ScaleWithoutFigure", kSolveAir + Args{"--scale", "2"}, 2,
                "--scale goes with --figure"},
        BadCase{"ScaleForVector", kSolveAir + Args{"--figure", "f.svg", "--scale", "2"}, 2,
                "--scale is for PNG figures; SVG and PDF are drawn as lines"},
        BadCase{"FigureOfUnknownKind", kSolveAir + Args{"--figure", "f.jpg"}, 2,
                "--figure wants a file ending in .png, .svg or .pdf, not \"f.jpg\""},
        BadCase{"FigureOfUnknownKindNotUtf8", kSolveAir + Args{"--figure", "f\xff.jpg\t"}, 2,
                "--figure wants a file ending in .png, .svg or .pdf, not \"f\\xFF.jpg\\t\""},
        BadCase{"TwoOutputsToStandardOutput", kSolveAir + Args{"--csv", "-", "--json"}, 2,
                "only one of --json, --csv - and --figure - can write to standard output"},
        // One would overwrite the other.
        BadCase{"SameFileForTwoOutputs",
                kSolveAir + Args{"--csv", "same.png", "--figure", "same.png"}, 2,
                "--csv \"same.png\" and --figure \"same.png\" are the same file; each output "
                "needs its own"},
        BadCase{"SameFileWrittenTwoWays",
                kSolveAir + Args{"--csv", "./same.png", "--figure", ".//same.png"}, 2,
                "--csv \"./same.png\" and --figure \".//same.png\" are the same file; each "
                "output needs its own"},
        BadCase{"GivenTwice", kSolveAir + Args{"--gap", "2"}, 2, "--gap is given more than once"},
        BadCase{"StrayArgument", kSolveAir + Args{"Air"}, 2,
                "unexpected argument \"Air\" (options begin with --)"},
        BadCase{"StrayArgumentWithTab", kSolveAir + Args{"a\tb"}, 2,
                "unexpected argument \"a\\tb\" (options begin with --)"},
        // Taken, then refused by the system for its length.
        BadCase{"NameTooLongForTheSystem", kSolveAir + Args{"--figure", kLongPngName}, 1,
                "cannot write " + kLongPngName + ": File name too long"}),
    CaseLabel());

TEST_F(CommandLineRun, WritesTheSummaryAsTheWindowsReadoutDoes)
{
    const Finished r = run({"--fluid", "Water", "--gap", "20", "--velocity", "0.35"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("Fluid: Water\n"
                                                       "Gap: 20 cm\n"
                                                       "Velocity: 0.35 m/s\n"
                                                       "Kinematic viscosity: 8.743e-07 m\u00b2/s\n"
                                                       "Transition begins at: 0.5 m\n"
                                                       "Turbulent from: 7.494 m\n"
                                                       "Entry length: 6.127 m\n"));
}

TEST_F(CommandLineRun, RefusesBadInputWithStatusTwoAndWritesNothing)
{
    for (const QStringList &arguments :
         {QStringList{"--fluid", "Air", "--gap", "51", "--velocity", "1", "--csv", "a.csv"},
          QStringList{"--fluid", "Air", "--gap", "5", "--velocity", "0", "--figure", "a.png"},
          QStringList{"--fluid", "Air", "--gap", "5", "--velocity", "0.005"},
          QStringList{"--nonsense"}, QStringList{"-platform", "offscreen"},
          QStringList{"--table", "--gap", "1", "--output", "t.csv"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Finished r = run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.startsWith("blgrowth: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_EQ(filesHere(), QStringList());
    }
}

// Numbers of a JSON object, as written, by key.
std::optional<double> jsonNumber(const QByteArray &json, const char *key)
{
    const QRegularExpression field(QStringLiteral("\"%1\":([^,}]*)").arg(QLatin1String(key)));
    const auto m = field.match(QString::fromUtf8(json));
    return m.hasMatch() ? readDouble(m.captured(1)) : std::nullopt;
}

struct JsonCase
{
    const char *label;
    QStringList arguments;
    model::Inputs inputs;
};

class JsonRun : public CommandLineRun, public testing::WithParamInterface<JsonCase>
{
};

TEST_P(JsonRun, CarriesTheModelsDoublesExactly)
{
    const JsonCase &c = GetParam();
    const Finished r = run(c.arguments + QStringList{"--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const model::Solution s = *model::solveInputs(c.inputs);
    EXPECT_TRUE(r.out.startsWith("{\"fluid\":\"" + QByteArray::fromStdString(c.inputs.fluid)));
    EXPECT_TRUE(r.out.contains("\"gap_cm\":" + QByteArray::number(c.inputs.gapCm) + ','));
    const std::pair<const char *, double> expected[] = {{"velocity_m_s", s.u},
                                                        {"viscosity_m2_s", s.nu},
                                                        {"transition_m", s.result.xtran},
                                                        {"turbulent_m", s.result.xturb},
                                                        {"entry_length_m", *s.result.entryLength}};
    for (const auto &[key, value] : expected) {
        const auto written = jsonNumber(r.out, key);
        ASSERT_TRUE(written.has_value()) << key << " in " << r.out.toStdString();
        EXPECT_TRUE(sameBits(*written, value)) << key << ": " << r.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonRun,
                         testing::Values(
                             // 0.35 m/s is 35 * 0.01, which is not the double nearest 0.35.
                             JsonCase{"ReadingNotQuotient",
                                      {"--fluid", "Water", "--gap", "20", "--velocity", "0.35"},
                                      {"Water", 20, 35}},
                             JsonCase{"Farthest",
                                      {"--fluid", "Freon 114", "--gap", "50", "--velocity", "1.00"},
                                      {"Freon 114", 50, 100}},
                             JsonCase{"UnicodeName",
                                      {"--fluid", "CO\u2082", "--gap", "0", "--velocity", "0.01"},
                                      {"CO\u2082", 0, 1}}),
                         CaseLabel());

TEST_F(CommandLineRun, CsvFileIsEverySampleOfTheSameResult)
{
    const Finished r =
        run({"--fluid", "Gasoline", "--gap", "47", "--velocity", "0.02", "--csv", "g.csv"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Fluid: Gasoline\n"));
    // Every sample of the model's answer, read back bit for bit, for the
    // gap and velocity read as the sliders read them: 47 and 2 hundredths.
    const double u = 2 * 0.01;
    const double nu = *model::FluidTable::viscosity("Gasoline");
    const auto model = model::computeGrowth(47 * 0.01, u, nu);
    ASSERT_TRUE(model.has_value());
    const std::vector<QStringList> records = readCsv(contents("g.csv"));
    ASSERT_EQ(records.size(), model::sampleCount + 1);
    EXPECT_EQ(records[0].join(','), "x_m,lower_edge_m,upper_edge_m,reynolds,regime");
    const std::vector<std::string> differing = samplesDiffering(records, model->series, u, nu);
    EXPECT_TRUE(differing.empty())
        << differing.size() << " samples differ, first " << differing.front();

    // To standard output, the data alone.
    const Finished piped =
        run({"--fluid", "Gasoline", "--gap", "47", "--velocity", "0.02", "--csv", "-"});
    ASSERT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, contents("g.csv"));
}

class FigureRun : public CommandLineRun, public testing::WithParamInterface<ShownFigureCase>
{
};

TEST_P(FigureRun, AtScaleOneIsWhatTheWindowShows)
{
    const model::Inputs &in = GetParam().inputs;
    const QString velocity = QString::number(in.velocityHundredths / 100.0, 'f', 2);
    const QStringList args{"--fluid",    QString::fromStdString(in.fluid),
                           "--gap",      QString::number(in.gapCm),
                           "--velocity", velocity};
    const Finished r = run(args + QStringList{"--figure", "f.png"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    const QImage saved = QImage(file("f.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), display::figureSize);
    EXPECT_EQ(differingPixels(saved, figureShownFor(in), saved.rect()), 0);

    const Finished piped = run(args + QStringList{"--figure", "-", "--scale", "2"});
    ASSERT_EQ(piped.status, 0);
    EXPECT_EQ(QImage::fromData(piped.out, "PNG").size(), QSize(2000, 1020));
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureRun, testing::ValuesIn(kShownFigureCases), CaseLabel());

// Every number has one decimal mark: a figure made in a German locale is the
// very file made in C.UTF-8, and its ticks say "0.05", not "0,05".
TEST_F(CommandLineRun, FiguresAreTheSameInEveryLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated (Debian: locales)";
    std::setlocale(LC_ALL, "C");
    for (const char *file : {"f.svg", "f.png"}) {
        QByteArray made[2];
        int i = 0;
        for (const char *locale : {"C.UTF-8", "de_DE.UTF-8"}) {
            const Finished r = runBytes(
                {"--fluid", "Water", "--gap", "20", "--velocity", "0.35", "--figure", file},
                Start{
                    {}, false, {{"LC_ALL", locale}, {"LANG", locale}, {"LANGUAGE", std::nullopt}}});
            ASSERT_EQ(r.status, 0) << locale << ": " << r.err.toStdString();
            QFile made_file(dir.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(made_file.open(QIODevice::ReadOnly));
            made[i++] = made_file.readAll();
        }
        EXPECT_EQ(made[0], made[1]) << file;
    }
    QFile svg(dir.filePath(QStringLiteral("f.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains(">0.05<") || text.contains(">0.1<")) << "a tick label with a point";
    EXPECT_FALSE(text.contains(">0,")) << "no decimal comma";
}

TEST_F(CommandLineRun, VectorFiguresKeepTheirTexts)
{
    const QStringList air{"--fluid", "Air", "--gap", "50", "--velocity", "1"};
    ASSERT_EQ(run(air + QStringList{"--figure", "f.svg"}).status, 0);
    ASSERT_EQ(run(air + QStringList{"--figure", "f.pdf"}).status, 0);
    QXmlStreamReader xml(contents("f.svg"));
    QString svgText;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            svgText += xml.text().toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QString pdf = pdfText(file("f.pdf"));
    for (const char *text : {"Entry Length =", "Top Plate", "Laminar"}) {
        EXPECT_TRUE(svgText.contains(QLatin1String(text))) << "SVG: " << text;
        EXPECT_TRUE(pdf.contains(QLatin1String(text))) << "PDF: " << text;
    }
}

TEST_F(CommandLineRun, FileThatCannotBeWrittenSaysWhyAndLeavesTheOldOne)
{
    const QStringList air{"--fluid", "Air", "--gap", "50", "--velocity", "1"};
    const Finished missing = run(air + QStringList{"--csv", "no/such/folder.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("blgrowth: cannot write no/such/folder.csv: "))
        << missing.err.toStdString();
    EXPECT_EQ(missing.out, "") << "no summary when the work is not done";

    for (const char *name : {"old.csv", "old.png", "old.pdf"}) {
        SCOPED_TRACE(name);
        {
            QFile old(file(name));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("kept\n");
        }
        const QString option = QString::fromLatin1(name).endsWith(QLatin1String(".csv"))
                                   ? QStringLiteral("--csv")
                                   : QStringLiteral("--figure");
        const Finished full = run(air + QStringList{option, QString::fromLatin1(name)}, true);
        EXPECT_EQ(full.status, 1);
        EXPECT_TRUE(full.err.contains("File too large")) << full.err.toStdString();
        EXPECT_EQ(contents(name), "kept\n");
        EXPECT_FALSE(filesHere().join(' ').contains(QLatin1String(name) + QLatin1Char('.')))
            << "temporary files: " << filesHere().join(' ').toStdString();
        QFile::remove(file(name));
    }
}

// Exit 1 means nothing was written: with several outputs, one that cannot
// be written keeps the others from being made or changed.
struct SeveralOutputsCase
{
    const char *label;
    bool csvThereBefore;
};

class SeveralOutputs : public CommandLineRun, public testing::WithParamInterface<SeveralOutputsCase>
{
};

TEST_P(SeveralOutputs, OneFailingLeavesEveryFileAsItWas)
{
    if (GetParam().csvThereBefore) {
        QFile old(file("good.csv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept\n");
    }
    const Finished r = run({"--fluid", "Air", "--gap", "1", "--velocity", "1", "--csv", "good.csv",
                            "--figure", "no/such/folder/x.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "blgrowth: cannot write no/such/folder/x.png: No such file or directory\n");
    EXPECT_EQ(r.out, "");
    if (GetParam().csvThereBefore) {
        EXPECT_EQ(contents("good.csv"), "kept\n");
    }
    EXPECT_EQ(filesHere(), GetParam().csvThereBefore ? QStringList{"good.csv"} : QStringList{})
        << "nothing made, no temporary left";
}

INSTANTIATE_TEST_SUITE_P(Cases, SeveralOutputs,
                         testing::Values(SeveralOutputsCase{"NewFile", false},
                                         SeveralOutputsCase{"ExistingFile", true}),
                         CaseLabel());

// Names that lead to a pipe are written into, not replaced.
TEST_F(CommandLineRun, NamedPipeAndStandardOutputByNameAreWrittenInto)
{
    const QByteArray table = run({"--table", "--fluid", "Water"}).out;
    ASSERT_FALSE(table.isEmpty());

    const Finished byName = run({"--table", "--fluid", "Water", "--output", "/dev/stdout"});
    EXPECT_EQ(byName.status, 0) << byName.err.toStdString();
    EXPECT_EQ(byName.out, table);

    const QByteArray fifo = QFile::encodeName(file("p.csv"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QByteArray read;
    std::thread reader([&] {
        QFile pipe(file("p.csv"));
        if (pipe.open(QIODevice::ReadOnly))
            read = pipe.readAll();
    });
    const Finished intoFifo = run({"--table", "--fluid", "Water", "--output", "p.csv"});
    reader.join();
    EXPECT_EQ(intoFifo.status, 0) << intoFifo.err.toStdString();
    EXPECT_EQ(read, table);
    struct stat after = {};
    ASSERT_EQ(::stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "still a named pipe";
}

// `blgrowth --table | head` ends as any program writing into a pipe whose
// reader has gone: by SIGPIPE, without a word.
TEST_F(CommandLineRun, ReaderThatGoesAwayEndsItQuietly)
{
    QProcess head;
    QProcess table;
    table.setStandardOutputProcess(&head);
    head.start(QStringLiteral("head"), {"-c", "10"});
    table.start(QStringLiteral(BLGROWTH_EXECUTABLE), {"--table"});
    ASSERT_TRUE(table.waitForFinished(60000));
    ASSERT_TRUE(head.waitForFinished(60000));
    EXPECT_EQ(table.exitStatus(), QProcess::CrashExit) << "ended by a signal";
    EXPECT_EQ(table.readAllStandardError(), "");
    EXPECT_EQ(head.readAllStandardOutput(), "fluid,gap_");
}

TEST_F(CommandLineRun, StandardOutputThatCannotBeWrittenIsAFailure)
{
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(BLGROWTH_EXECUTABLE), {"--list-fluids"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("standard output"));
}

// A file named like an option, written under that very name.
TEST_F(CommandLineRun, FileNamedLikeAnOptionIsWrittenAsDotSlash)
{
    const Finished solved = runBytes(kSolveAir + Args{"--csv", "./--json"});
    ASSERT_EQ(solved.status, 0) << solved.err.toStdString();
    EXPECT_TRUE(solved.out.startsWith("Fluid: Air\n"));
    EXPECT_EQ(contents("--json"),
              QByteArray::fromStdString(results::seriesCsv(*model::solveInputs({"Air", 1, 100}))));

    const Finished table = runBytes({"--table", "--fluid", "Water", "--output", "./--help"});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    EXPECT_EQ(table.out, "");
    EXPECT_TRUE(contents("--help").startsWith("fluid,gap_cm,"));
    EXPECT_EQ(namesHere(), (std::set<std::string>{"--help", "--json"}));
}

// A name that is not UTF-8 is no less a name: written under exactly its bytes.
TEST_F(CommandLineRun, FileNamesAreWrittenByteForByte)
{
    const std::string csv = "x\xff\x01.csv";
    const std::string figure = "y\xfe\xe9.png";
    const Finished r = runBytes(kSolveAir + Args{"--csv", csv, "--figure", figure});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(namesHere(), (std::set<std::string>{csv, figure}));
}

// Two outputs that reach one file by different names.
TEST_F(CommandLineRun, SameFileByAnotherNameIsRefused)
{
    {
        QFile old(file("a.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept\n");
    }
    ASSERT_EQ(::link(QFile::encodeName(file("a.png")).constData(),
                     QFile::encodeName(file("b.csv")).constData()),
              0);
    const Finished r = runBytes(kSolveAir + Args{"--csv", "b.csv", "--figure", "a.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "blgrowth: --csv \"b.csv\" and --figure \"a.png\" are the same file; each "
                     "output needs its own\n");
    EXPECT_EQ(contents("a.png"), "kept\n");
}

// A descriptor the caller closed: nothing meant for standard output may end
// up in a file that happens to get descriptor 1, and a command that needs
// standard output says it cannot, before it writes anything.
TEST_F(CommandLineRun, ClosedStandardOutputIsSaidAndNothingLandsThere)
{
    struct Case
    {
        const char *label;
        Args arguments;
        std::vector<int> closed;
        int status;
        QByteArray err;
        std::set<std::string> written;
    };
    const QByteArray closed = "blgrowth: cannot write to standard output: it is closed\n";
    const Case cases[] = {
        {"FigureAndSummary", kSolveAir + Args{"--figure", "f.png"}, {1}, 1, closed, {}},
        {"CsvAndSummary", kSolveAir + Args{"--csv", "f.csv"}, {1}, 1, closed, {}},
        {"FigureToStandardOutput", kSolveAir + Args{"--figure", "-"}, {1}, 1, closed, {}},
        {"ListOfFluids", {"--list-fluids"}, {1}, 1, closed, {}},
        {"NoStandardErrorEither", kSolveAir + Args{"--figure", "f.png"}, {1, 2}, 1, "", {}},
        {"TableToAFileNeedsNone",
         {"--table", "--fluid", "Air", "--output", "t.csv"},
         {1},
         0,
         "",
         {"t.csv"}},
        {"UsageErrorFirst",
         kSolveAir + Args{"--scale", "2"},
         {1},
         2,
         "blgrowth: --scale goes with --figure\n",
         {}},
        {"StandardInputClosed", kSolveAir + Args{"--figure", "f.png"}, {0}, 0, "", {"f.png"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Finished r = runBytes(c.arguments, Start{c.closed});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
        EXPECT_EQ(namesHere(), c.written);
        for (const std::string &name : namesHere())
            std::filesystem::remove(QFile::encodeName(dir.path()).toStdString() + '/' + name);
    }
    const QImage figure =
        QImage::fromData(runBytes(kSolveAir + Args{"--figure", "-"}, Start{{0}}).out, "PNG");
    EXPECT_EQ(figure.size(), QSize(1000, 510));
}

// Qt makes a runtime folder while it starts when the environment names none
// it can use; drawing a figure leaves no such folder behind.
TEST_F(CommandLineRun, FigureLeavesNoRuntimeFolderBehind)
{
    QTemporaryDir scratch;
    const QString shared = scratch.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
    const std::string temporary = QFile::encodeName(scratch.path()).toStdString();
    const std::optional<std::string> runtimeFolders[] = {
        std::nullopt, std::string(), QFile::encodeName(shared).toStdString(), "relative/folder"};
    for (const auto &runtime : runtimeFolders) {
        SCOPED_TRACE(runtime.value_or("(unset)"));
        const Finished r =
            runBytes(kSolveAir + Args{"--figure", "f.png"},
                     Start{{}, false, {{"XDG_RUNTIME_DIR", runtime}, {"TMPDIR", temporary}}});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err.toStdString(), "");
        EXPECT_TRUE(contents("f.png").startsWith("\x89PNG"));
        EXPECT_EQ(namesHere(), std::set<std::string>{"f.png"});
        EXPECT_EQ(namesIn(scratch.path()), std::set<std::string>{"shared"});
        EXPECT_EQ(namesIn(shared), std::set<std::string>());
        struct stat s = {};
        ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0755u) << "a folder of the user's is left as it was";
    }
}

TEST_F(CommandLineRun, ListsTheFluidsWithTheirViscosities)
{
    const Finished r = run({"--list-fluids"});
    ASSERT_EQ(r.status, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 17); // and the empty rest after the last line break
    for (std::size_t i = 0; i < model::FluidTable::fluids.size(); ++i) {
        const QList<QByteArray> fields = lines[int(i)].split('\t');
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0].toStdString(), model::FluidTable::fluids[i].name);
        EXPECT_TRUE(
            sameBits(*readDouble(QString::fromLatin1(fields[1])), model::FluidTable::fluids[i].nu));
    }
}

// ------------------------------------------------------------------ table

// Checks one table row against computeGrowth for its own inputs.
void expectRowIsTheModels(const QStringList &row)
{
    ASSERT_EQ(row.size(), 6) << row.join(',').toStdString();
    const int gap = row[1].toInt();
    const int velocity = qRound(row[2].toDouble() * 100);
    ASSERT_EQ(row[2], QString::asprintf("%d.%02d", velocity / 100, velocity % 100));
    const auto r = model::computeGrowth(model::fromHundredths(gap), model::fromHundredths(velocity),
                                        *model::FluidTable::viscosity(row[0].toStdString()));
    ASSERT_TRUE(r.has_value());
    const auto same = [](const QString &field, double value) {
        return readDouble(field) && sameBits(*readDouble(field), value);
    };
    EXPECT_TRUE(same(row[3], r->xtran)) << row.join(',').toStdString();
    EXPECT_TRUE(same(row[4], r->xturb)) << row.join(',').toStdString();
    if (r->entryLength)
        EXPECT_TRUE(same(row[5], *r->entryLength)) << row.join(',').toStdString();
    else
        EXPECT_TRUE(row[5].isEmpty()) << row.join(',').toStdString();
}

std::vector<model::Fluid> onlyFluid(std::string_view name)
{
    for (const model::Fluid &f : model::FluidTable::fluids)
        if (f.name == name)
            return {f};
    return {};
}

TEST(SolutionTable, EveryRowOfTwoFluidsIsComputeGrowthsAnswer)
{
    // Freon 114 meets farthest down the plates and is turbulent for most of
    // them; Gasoline meets in the transition zone, where a faster flow can
    // meet sooner.
    for (const char *fluid : {"Freon 114", "Gasoline"}) {
        SCOPED_TRACE(fluid);
        const std::vector<QStringList> records =
            readCsv(QByteArray::fromStdString(results::solutionTableCsv(onlyFluid(fluid))));
        ASSERT_EQ(records.size(), 1u + 51u * 100u);
        EXPECT_EQ(records[0].join(','),
                  "fluid,gap_cm,velocity_m_s,transition_m,turbulent_m,entry_length_m");
        int row = 1;
        for (int gap = 0; gap <= 50; ++gap)
            for (int velocity = 1; velocity <= 100; ++velocity, ++row) {
                ASSERT_EQ(records[row][1].toInt(), gap);
                ASSERT_EQ(qRound(records[row][2].toDouble() * 100), velocity);
                expectRowIsTheModels(records[row]);
            }
    }
}

TEST_F(CommandLineRun, TableCoversEveryInputTheWindowCanSolve)
{
    const Finished r = run({"--table", "--output", "table.csv"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    const std::vector<QStringList> records = readCsv(contents("table.csv"));
    ASSERT_EQ(records.size(), 1u + 16u * 51u * 100u);
    // In order: fluid, then gap, then velocity.
    std::size_t row = 1;
    for (const model::Fluid &f : model::FluidTable::fluids)
        for (int gap = 0; gap <= 50; ++gap)
            for (int velocity = 1; velocity <= 100; ++velocity, ++row) {
                ASSERT_EQ(records[row][0].toStdString(), f.name) << row;
                ASSERT_EQ(records[row][1].toInt(), gap) << row;
                ASSERT_EQ(qRound(records[row][2].toDouble() * 100), velocity) << row;
            }
    // A sample of the rest, against the model.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(1, records.size() - 1);
    for (int i = 0; i < 400; ++i)
        expectRowIsTheModels(records[pick(random)]);
}

} // namespace
