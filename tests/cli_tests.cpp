// blgrowth with arguments: the program refusing what it should and running
// what it should, every output read back against computeGrowth, bit for bit;
// and the parser's case folding against Qt's. (The command line read
// without running it is cli_parse_tests.cpp.)
#include "app/mainwindow.h"
#include "cli/casefolding.h"
#include "export/resultexport.h"
#include "model/fluids.h"
#include "model/growth.h"
#include "model/sliderreading.h"
#include "results/formats/seriescsv.h"
#include "results/formats/solutiontable.h"
#include "tests/support/datafiles.h"
#include "tests/support/pictures.h"
#include "tests/support/windowdriver.h"

#include "tests/cli_cases.h"
#include "tests/named_cases.h"

#include <QDir>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstdint>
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

using namespace tests::support;

namespace {

// ------------------------------------------------------------ running it

struct Finished
{
    // Stays -1 unless the child ran to an exit of its own: a failed pipe or fork, a child cut off
    // for its silence and one ended by a signal leave it so. Exit statuses run from 0 to 255, so
    // -1 cannot be mistaken for one.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// How the child starts besides its arguments.
struct Start
{
    std::vector<int> closed; // standard descriptors the child starts without
    // Done with a limit on file size, which holds for regular files and not for pipes, so the
    // child's messages still reach the test.
    bool fullDisk = false;   // files cannot grow past 1 kB, as on a full disk
    // Variables set, or unset where the value is nullopt.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment = {};
};

// This process's environment with `start`'s changes.
std::vector<std::string> environmentFor(const Start &start)
{
    // Built in the parent as owned strings, so that the child has only ready pointers to hand to
    // execve.
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        const std::string_view name = variable.substr(0, variable.find('='));
        // Every variable named in the changes is dropped here, whether it gets a new value or
        // none, so the additions below cannot make a name appear twice.
        if (std::ranges::none_of(start.environment,
                                 [&](const auto &change) { return change.first == name; }))
            environment.emplace_back(variable);
    }
    // An empty string is still a value: it gives "NAME=", which a program can tell from a variable
    // that is not there at all. Only nullopt leaves the name out.
    for (const auto &[name, value] : start.environment)
        if (value)
            environment.push_back(name + '=' + *value);
    return environment;
}

// The pointers lead into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged: growing the vector or assigning to a string would leave them dangling. It is taken
// non-const because execve wants pointers to plain char.
std::vector<char *> nullTerminated(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &s : strings)
        pointers.push_back(s.data());
    // execve takes no count; it finds the end of each list by this null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

// Both pipes read to their end, within a minute.
bool readUntilClosed(std::array<int, 2> fds, std::array<QByteArray *, 2> into)
{
    // Counted anew at each poll, so it bounds how long the child may stay silent, not how long it
    // may run.
    constexpr int kPatienceMs = 60000;
    // Both pipes are watched at once. Reading one to its end before the other would hang as soon
    // as the child filled the unread pipe and waited for room in it.
    pollfd polled[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        const int ready = ::poll(polled, 2, kPatienceMs);
        if (ready == 0 || (ready < 0 && errno != EINTR))
            return false;
        for (int i = 0; i < 2; ++i) {
            // A pipe that has ended has descriptor -1, which poll skips, reporting no events for
            // it.
            if (polled[i].fd < 0 || polled[i].revents == 0)
                continue;
            char buffer[1 << 16];
            // One read for each report of readiness: it takes what is there, up to 64 KiB, and the
            // next poll tells of the rest.
            const ssize_t n = ::read(polled[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, n);
            } else if (n == 0 || errno != EINTR) {
                // Zero bytes means that every write end is closed. Any error but an interruption
                // ends the pipe as well, or the loop would go round on it for good; an interrupted
                // read is simply tried again after the next poll.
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
    // For arguments that are text: each is passed on as UTF-8. Bytes that are not UTF-8 do not
    // survive in a QString, so tests of such names call runBytes directly.
    Finished run(const QStringList &arguments, bool fullDisk = false)
    {
        Args bytes;
        for (const QString &argument : arguments)
            bytes.push_back(argument.toStdString());
        return runBytes(bytes, Start{{}, fullDisk});
    }

    // Prepares everything the child needs, forks, reads both outputs until the child has closed
    // them, and only then collects its status. Waiting first would hang with a child that writes
    // more than a pipe holds.
    Finished runBytes(const Args &arguments, const Start &start = {})
    {
        std::vector<std::string> argv = Args{BLGROWTH_EXECUTABLE} + arguments;
        std::vector<std::string> environment = environmentFor(start);
        // These pointers and the folder's name are made before the fork because making them
        // allocates. After a fork in a process with several threads, the child could find the heap
        // locked by a thread that no longer exists there.
        const std::vector<char *> argvPointers = nullTerminated(argv);
        const std::vector<char *> environmentPointers = nullTerminated(environment);
        const QByteArray folder = QFile::encodeName(dir.path());
        const auto startsWith = [&](int fd) { return std::ranges::count(start.closed, fd) == 0; };
        const bool in = startsWith(STDIN_FILENO);
        const bool out = startsWith(STDOUT_FILENO);
        const bool err = startsWith(STDERR_FILENO);
        int outPipe[2];
        int errPipe[2];
        // Close-on-exec keeps the four pipe descriptors out of the program itself. The copies dup2
        // makes below do not inherit the flag, so standard output and standard error stay open
        // across execve.
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
            return {};
        const pid_t child = ::fork();
        if (child == 0) { // only what is safe between fork and exec
            // Relative names in the arguments land in the test's own folder this way. Status 127
            // marks a child that never became blgrowth, apart from the 0, 1 and 2 the tests expect
            // of the program.
            if (::chdir(folder.constData()) != 0)
                ::_exit(127);
            if (!in)
                ::close(STDIN_FILENO);
            // Where the descriptor is closed instead, nothing holds the pipe's write end once
            // execve has run, so the parent reads an immediate end and an empty output.
            out ? ::dup2(outPipe[1], STDOUT_FILENO) : ::close(STDOUT_FILENO);
            err ? ::dup2(errPipe[1], STDERR_FILENO) : ::close(STDERR_FILENO);
            // Writing past the size limit raises SIGXFSZ, which by default kills the process. An
            // ignored signal stays ignored across execve, so the program gets a failed write with
            // EFBIG to report instead.
            if (start.fullDisk) {
                ::signal(SIGXFSZ, SIG_IGN);
                // Read first so that the hard limit goes back unchanged; only the soft limit is
                // lowered.
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                // In bytes. An output tested against a full disk has to be longer than this, or it
                // would be written without trouble.
                limit.rlim_cur = 1024;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
            ::_exit(127);
        }
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        // The parent's copies of the write ends are closed by now. A pipe reports its end only
        // when the last write end is gone, so keeping them would make every run wait out the full
        // minute.
        Finished r;
        const bool finished =
            child > 0 && readUntilClosed({outPipe[0], errPipe[0]}, {&r.out, &r.err});
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        // Without a child there is nothing to kill or wait for, and kill and waitpid take a
        // process id of -1 to mean more than one process.
        if (child <= 0)
            return {};
        // A child that went silent would otherwise keep waitpid below waiting for as long as it
        // lives.
        if (!finished)
            ::kill(child, SIGKILL);
        // Collected in every case, after a kill too, so that no finished child is left behind as a
        // zombie.
        int status = 0;
        ::waitpid(child, &status, 0);
        // An end by signal has no exit status and gives -1, so a crash cannot pass for one of the
        // expected refusals.
        r.status = finished && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A missing or unreadable file gives the same empty array as an empty one, so a comparison
    // proves that the file exists only when something is expected in it.
    QByteArray contents(const char *name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are listed too, so a temporary file whose name begins with a dot does not go
    // unseen. The list is sorted by name, which makes it comparable as a whole.
    QStringList filesHere() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // As the system names them, byte for byte.
    std::set<std::string> namesHere() const { return namesIn(dir.path()); }
    // Takes in folders and other entries besides files, and keeps the names as raw bytes; a
    // QString could not give back a name that is not UTF-8.
    static std::set<std::string> namesIn(const QString &folder)
    {
        std::set<std::string> names;
        for (const auto &entry :
             std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
            names.insert(entry.path().filename().native());
        return names;
    }

    // Each test gets a fixture and so a folder of its own, removed with all it holds when the test
    // ends. Several runs within one test share it, and see each other's files.
    QTemporaryDir dir;
};

// Goes through the same kUsageCases as the parser's own tests, here against the built program, so
// that a message correct in the parser must also reach standard error with the right status.
class BadCommandLine : public CommandLineRun, public testing::WithParamInterface<UsageCase>
{
};

TEST_P(BadCommandLine, IsRefusedWithOneLineThatSaysWhyAndNothingWritten)
{
    const UsageCase &c = GetParam();
    const Finished r = runBytes(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.toStdString(), "blgrowth: " + c.said + '\n');
    EXPECT_EQ(r.out, "");
    // Names of any kind are looked at, so a folder left behind by a refused command would fail the
    // test as well as a file.
    EXPECT_EQ(namesHere(), std::set<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLine, testing::ValuesIn(kUsageCases), CaseLabel());

// Taken, then refused by the system for its length: exit 1, and nothing
// written.
TEST_F(CommandLineRun, NameTooLongForTheSystemIsTheSystemsRefusal)
{
    // 65532 letters and the 4 bytes of ".png" make 65536: far more than the 255 bytes Linux file
    // systems commonly allow for a name, yet below the 128 KiB Linux accepts for one argument, so
    // execve still succeeds.
    const std::string longPngName = std::string(65532, 'a') + ".png";
    const Finished r = runBytes(kSolveAir + Args{"--figure", longPngName});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "blgrowth: cannot write " + longPngName + ": File name too long\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(namesHere(), std::set<std::string>());
}

TEST_F(CommandLineRun, WritesTheSummaryAsTheWindowsReadoutDoes)
{
    const Finished r = run({"--fluid", "Water", "--gap", "20", "--velocity", "0.35"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Lengths are rounded to three decimals and lose trailing zeros, while the velocity keeps its
    // two decimals. The transition is near 0.4996 m (200000 * 8.743e-07 / 0.35), which rounds to
    // 0.500 and is written as 0.5.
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
    // A gap past 50, a velocity of nothing, one that is not a whole hundredth, an unknown option,
    // an option Qt applications themselves understand, and --gap where --table allows none. Those
    // that also name an output show that the refusal comes before any file is made.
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
        // Exactly one line break: a usage text after the message, or a warning from a library,
        // would fail here.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_EQ(filesHere(), QStringList());
    }
}

// Numbers of a JSON object, as written, by key.
std::optional<double> jsonNumber(const QByteArray &json, const char *key)
{
    // Takes what stands between the colon and the next comma or closing brace: from "gap_cm":20,
    // it takes 20. That suits numbers only, since a quoted text may hold a comma itself. The first
    // match counts.
    const QRegularExpression field(QStringLiteral("\"%1\":([^,}]*)").arg(QLatin1String(key)));
    const auto m = field.match(QString::fromUtf8(json));
    return m.hasMatch() ? readDouble(m.captured(1)) : std::nullopt;
}

// The same request stated twice, as arguments and as the model's inputs with the velocity in
// hundredths: "0.35" beside 35. The two have to be changed together.
struct JsonCase
{
    const char *label;
    QStringList arguments;
    model::Inputs inputs;
};

class JsonRun : public CommandLineRun, public testing::WithParamInterface<JsonCase>
{
};

// Solves the inputs in this process and compares each number bit for bit with the one read back
// from the program. That holds only if the JSON carries enough digits to recover the very double.
TEST_P(JsonRun, CarriesTheModelsDoublesExactly)
{
    const JsonCase &c = GetParam();
    const Finished r = run(c.arguments + QStringList{"--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // solveInputs returns an optional that is dereferenced unchecked, here and in the tests below,
    // so the inputs of a case must be ones the model can solve.
    const model::Solution s = *model::solveInputs(c.inputs);
    EXPECT_TRUE(r.out.startsWith("{\"fluid\":\"" + QByteArray::fromStdString(c.inputs.fluid)));
    EXPECT_TRUE(r.out.contains("\"gap_cm\":" + QByteArray::number(c.inputs.gapCm) + ','));
    // The entry length is optional too: a new case has to be one where the model finds it, or this
    // dereference is undefined.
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
    // The gap is written as the product 47 * 0.01 and not as 0.47, because the comparison is of
    // bits and the two need not be the same double.
    const auto model = model::computeGrowth(47 * 0.01, u, nu);
    ASSERT_TRUE(model.has_value());
    const std::vector<QStringList> records = readCsv(contents("g.csv"));
    // One record more than there are samples, for the header line.
    ASSERT_EQ(records.size(), model::sampleCount + 1);
    EXPECT_EQ(records[0].join(','), "x_m,lower_edge_m,upper_edge_m,reynolds,regime");
    const std::vector<std::string> differing = samplesDiffering(records, model->series, u, nu);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(differing.empty())
        << differing.size() << " samples differ, first " << differing.front();

    // To standard output, the data alone.
    const Finished piped =
        run({"--fluid", "Gasoline", "--gap", "47", "--velocity", "0.02", "--csv", "-"});
    ASSERT_EQ(piped.status, 0);
    // The summary seen with --csv g.csv must be absent here: with the data on standard output, any
    // other text would spoil it.
    EXPECT_EQ(piped.out, contents("g.csv"));
}

class FigureRun : public CommandLineRun, public testing::WithParamInterface<ShownFigureCase>
{
};

TEST_P(FigureRun, AtScaleOneIsWhatTheWindowShows)
{
    const model::Inputs &in = GetParam().inputs;
    // The velocity is turned into the text a user would type: 35 gives "0.35" and 7 gives "0.07".
    // Two decimals are enough for the parser to get the same hundredths back.
    const QString velocity = QString::number(in.velocityHundredths / 100.0, 'f', 2);
    const QStringList args{"--fluid",    QString::fromStdString(in.fluid),
                           "--gap",      QString::number(in.gapCm),
                           "--velocity", velocity};
    const Finished r = run(args + QStringList{"--figure", "f.png"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    // The PNG reader picks the format from the file; converting it gives the comparison one fixed
    // pixel layout without an alpha channel.
    const QImage saved = QImage(file("f.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), display::figureSize);
    EXPECT_EQ(differingPixels(saved, figureShownFor(in), saved.rect()), 0);

    const Finished piped = run(args + QStringList{"--figure", "-", "--scale", "2"});
    ASSERT_EQ(piped.status, 0);
    // Twice the 1000 by 510 of scale 1 in each direction.
    EXPECT_EQ(QImage::fromData(piped.out, "PNG").size(), QSize(2000, 1020));
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureRun, testing::ValuesIn(kShownFigureCases), CaseLabel());

// Every number has one decimal mark: a figure made in a German locale is the
// very file made in C.UTF-8, and its ticks say "0.05", not "0,05".
TEST_F(CommandLineRun, FiguresAreTheSameInEveryLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated (Debian: locales)";
    // The call above only asked whether the locale exists. The child does not inherit this
    // setting; it takes its locale from the variables it is given below.
    std::setlocale(LC_ALL, "C");
    for (const char *file : {"f.svg", "f.png"}) {
        QByteArray made[2];
        int i = 0;
        for (const char *locale : {"C.UTF-8", "de_DE.UTF-8"}) {
            // LC_ALL outranks LANG and the other LC_ variables, so nothing in the tester's own
            // environment decides the locale. LANGUAGE is removed because it chooses translations
            // separately.
            const Finished r = runBytes(
                {"--fluid", "Water", "--gap", "20", "--velocity", "0.35", "--figure", file},
                Start{
                    {}, false, {{"LC_ALL", locale}, {"LANG", locale}, {"LANGUAGE", std::nullopt}}});
            ASSERT_EQ(r.status, 0) << locale << ": " << r.err.toStdString();
            QFile made_file(dir.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(made_file.open(QIODevice::ReadOnly));
            // Read before the next run, which writes to the same name. Using one name for both
            // also keeps the file's name from being a difference between them.
            made[i++] = made_file.readAll();
        }
        EXPECT_EQ(made[0], made[1]) << file;
    }
    // The SVG still in the folder is that of the last run, the German one, because C.UTF-8 comes
    // first in the list. With the order reversed, the checks below would say nothing about decimal
    // commas.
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
    // The text is gathered across elements in document order, so a label that is split over
    // several of them is still found whole.
    QXmlStreamReader xml(contents("f.svg"));
    QString svgText;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            svgText += xml.text().toString();
    // Malformed XML also ends the loop above, as if the document were over, so the error has to be
    // asked for separately.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QString pdf = pdfText(file("f.pdf"));
    for (const char *text : {"Entry Length =", "Top Plate", "Laminar"}) {
        EXPECT_TRUE(svgText.contains(QLatin1String(text))) << "SVG: " << text;
        EXPECT_TRUE(pdf.contains(QLatin1String(text))) << "PDF: " << text;
    }
}

// --span: the figure over the span asked for, the same bytes as the
// window's save of it, and the summary says how far it reaches.
TEST_F(CommandLineRun, SpanChoosesHowMuchOfThePlatesTheFigureShows)
{
    const QStringList air{"--fluid", "Air", "--gap", "50", "--velocity", "1"};
    // The layers meet at 21.502 m, and the figure reaches a little past that, to 25 m. The summary
    // gives the reach on a line of its own after the entry length.
    const Finished r = run(air + QStringList{"--figure", "f.svg", "--span", "meeting"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("Entry length: 21.502 m\nFigure shows: 0 to 25 m\n"))
        << r.out.toStdString();
    // The inputs count hundredths of a metre per second, so "--velocity 1" is 100 here.
    const model::Solution s = *model::solveInputs({"Air", 50, 100});
    EXPECT_EQ(
        contents("f.svg").toStdString(),
        exports::resultFile({s, results::figure::Span::ToMeeting}, exports::ExportFormat::Svg, 1));
    EXPECT_TRUE(contents("f.svg").contains(">25</text>")) << "the last tick, at 25 m";

    // No --figure here: the span is accepted without one, and the JSON still tells which was
    // chosen and how far it reaches.
    const Finished all = run(air + QStringList{"--span", "all", "--json"});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_TRUE(all.out.endsWith(",\"figure_span\":\"all\",\"figure_to_m\":70}\n"))
        << all.out.toStdString();
    // Without --span the summary is as it always was.
    EXPECT_FALSE(run(air).out.contains("Figure shows"));
}

// --compare: the results kept beneath the first in the figure, the same
// bytes as the window's save with those kept, and a summary of each.
TEST_F(CommandLineRun, CompareDrawsKeptResultsAndSummarisesEach)
{
    const QStringList air{"--fluid", "Air", "--gap", "50", "--velocity", "1"};
    // A case is written as fluid, gap in centimetres and velocity in metres per second, so
    // "Water,50,1" becomes {"Water", 50, 100} below.
    const Finished r = run(air + QStringList{"--compare", "Water,50,1", "--compare", "Air,25,1",
                                             "--figure", "f.svg", "--span", "meeting"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // One for the main result and one for each of the two compared.
    EXPECT_EQ(r.out.count("Entry length: "), 3);
    EXPECT_TRUE(r.out.contains("Entry length: 21.502 m\nFigure shows: 0 to 25 m\n\nFluid: Water\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Fluid: Water\nGap: 50 cm\n"));
    // The positions can be checked by hand: with 1.575e-05 m²/s at 1 m/s, a Reynolds number of
    // 200000 is reached at 200000 * 1.575e-05 = 3.15 m and one of 3000000 at 47.25 m.
    EXPECT_TRUE(r.out.endsWith("Gap: 25 cm\nVelocity: 1.00 m/s\n"
                               "Kinematic viscosity: 1.575e-05 m\u00b2/s\n"
                               "Transition begins at: 3.15 m\nTurbulent from: 47.25 m\n"
                               "Entry length: 12.917 m\n"))
        << r.out.toStdString();
    // In the order of the --compare options: the file is compared byte for byte, so the same
    // results in another order could not be counted on to match.
    const std::vector<model::Solution> kept{*model::solveInputs({"Water", 50, 100}),
                                            *model::solveInputs({"Air", 25, 100})};
    const model::Solution s = *model::solveInputs({"Air", 50, 100});
    EXPECT_EQ(contents("f.svg").toStdString(),
              exports::resultFile({s, results::figure::Span::ToMeeting, kept},
                                  exports::ExportFormat::Svg, 1));
    for (const char *name : {"Water, 50 cm, 1.00 m/s: entry length 20.034 m",
                             "Air, 25 cm, 1.00 m/s: entry length 12.917 m"})
        EXPECT_TRUE(contents("f.svg").contains(name)) << "legend: " << name;

    const Finished json = run(air + QStringList{"--compare", "Water,50,1", "--json"});
    ASSERT_EQ(json.status, 0);
    // Trimmed first, because the line break that ends the output would otherwise give a third,
    // empty piece.
    const QList<QByteArray> objects = json.out.trimmed().split('\n');
    ASSERT_EQ(objects.size(), 2) << "a JSON object a line";
    EXPECT_TRUE(objects[1].startsWith("{\"fluid\":\"Water\",\"gap_cm\":50,"));
    EXPECT_TRUE(objects[1].endsWith("\"entry_length_m\":20.034}"));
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
        // The limit of 1024 bytes strikes partway through the new file, after writing has begun,
        // unlike the missing folder above, where it cannot begin.
        const Finished full = run(air + QStringList{option, QString::fromLatin1(name)}, true);
        EXPECT_EQ(full.status, 1);
        // The system's text for EFBIG. It can be reported only because runBytes has the child
        // ignore SIGXFSZ.
        EXPECT_TRUE(full.err.contains("File too large")) << full.err.toStdString();
        // An output written straight into the existing file would already have destroyed these
        // five bytes when the limit struck.
        EXPECT_EQ(contents(name), "kept\n");
        // Looks for the output's name followed by a dot, as in "old.csv.abc", which is how a
        // temporary file beside it would show. The old file's own name does not match.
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

// The CSV could be written and the figure cannot. Its folder is missing, so the program has to
// find that out before it puts the CSV in place, or good.csv would be new or changed by the time
// it exits with 1.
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
    // With no CSV there before, the folder must be empty; with one, it holds that file alone.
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
    // The table on standard output is what the other two ways are measured against. It is checked
    // for content first, because two empty outputs would also be equal.
    const QByteArray table = run({"--table", "--fluid", "Water"}).out;
    ASSERT_FALSE(table.isEmpty());

    // In the child, /dev/stdout leads to the pipe runBytes made, which can be written into but not
    // replaced by a finished file.
    const Finished byName = run({"--table", "--fluid", "Water", "--output", "/dev/stdout"});
    EXPECT_EQ(byName.status, 0) << byName.err.toStdString();
    EXPECT_EQ(byName.out, table);

    const QByteArray fifo = QFile::encodeName(file("p.csv"));
    // Made before the reader starts, which would otherwise find nothing to open and read nothing.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    QByteArray read;
    // Opening a named pipe waits until the other end is opened too. The run below returns only
    // when the child is done, so the reading has to go on in a thread of its own.
    std::thread reader([&] {
        QFile pipe(file("p.csv"));
        if (pipe.open(QIODevice::ReadOnly))
            read = pipe.readAll();
    });
    const Finished intoFifo = run({"--table", "--fluid", "Water", "--output", "p.csv"});
    // Joined before `read` is looked at, since the thread writes to it by reference.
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
    // Has to be set before either process starts, as the pipe between them is made from it.
    table.setStandardOutputProcess(&head);
    head.start(QStringLiteral("head"), {"-c", "10"});
    // The whole table is 81601 lines, far more than a pipe holds, so the program is still writing
    // when head has taken its 10 bytes and gone.
    table.start(QStringLiteral(BLGROWTH_EXECUTABLE), {"--table"});
    ASSERT_TRUE(table.waitForFinished(60000));
    ASSERT_TRUE(head.waitForFinished(60000));
    // CrashExit is what Qt reports for any process ended by a signal.
    EXPECT_EQ(table.exitStatus(), QProcess::CrashExit) << "ended by a signal";
    EXPECT_EQ(table.readAllStandardError(), "");
    EXPECT_EQ(head.readAllStandardOutput(), "fluid,gap_");
}

TEST_F(CommandLineRun, StandardOutputThatCannotBeWrittenIsAFailure)
{
    QProcess process;
    // Each write to /dev/full fails for want of space. The list is short enough to wait in an
    // output buffer, so the failure may show only when that is flushed, and has to be noticed even
    // then.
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
    // The expected bytes come from the library function run in this process, with the inputs
    // kSolveAir stands for: air, 1 cm and 1 m/s.
    EXPECT_EQ(contents("--json"), QByteArray::fromStdString(results::formats::seriesCsv(
                                      *model::solveInputs({"Air", 1, 100}))));

    const Finished table = runBytes({"--table", "--fluid", "Water", "--output", "./--help"});
    ASSERT_EQ(table.status, 0) << table.err.toStdString();
    EXPECT_EQ(table.out, "");
    EXPECT_TRUE(contents("--help").startsWith("fluid,gap_cm,"));
    EXPECT_EQ(namesHere(), (std::set<std::string>{"--help", "--json"}));
}

// A name that is not UTF-8 is no less a name: written under exactly its bytes.
TEST_F(CommandLineRun, FileNamesAreWrittenByteForByte)
{
    // The bytes 0xFF and 0xFE occur nowhere in UTF-8. A hex escape in a literal runs on for as
    // long as hex digits follow, so it matters that a dot comes after \x01 and \xe9.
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
    // A hard link gives one file two names that no comparison of paths can match; the program has
    // to ask the file system whether they are the same.
    ASSERT_EQ(::link(QFile::encodeName(file("a.png")).constData(),
                     QFile::encodeName(file("b.csv")).constData()),
              0);
    const Finished r = runBytes(kSolveAir + Args{"--csv", "b.csv", "--figure", "a.png"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "blgrowth: --csv \"b.csv\" and --figure \"a.png\" are the same file; each "
                     "output needs its own\n");
    // The refusal comes before anything is written, so the file that both names share is intact.
    EXPECT_EQ(contents("a.png"), "kept\n");
}

// A descriptor the caller closed: nothing meant for standard output may end
// up in a file that happens to get descriptor 1, and a command that needs
// standard output says it cannot, before it writes anything.
TEST_F(CommandLineRun, ClosedStandardOutputIsSaidAndNothingLandsThere)
{
    // `closed` lists the descriptors taken away, and `written` the names that must be in the
    // folder afterwards, no more and no fewer.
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
    // A newly opened file gets the lowest free descriptor, so with 1 closed the figure could
    // become standard output and have the summary written into it. With 2 closed as well the
    // message has nowhere to go, and only the status tells. A command that is wrong in itself is
    // still refused with 2, before the closed output matters.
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
        // Empties the folder so that one case's file is not counted in the next. The loop runs
        // over a set read beforehand, so removing files does not disturb it.
        for (const std::string &name : namesHere())
            std::filesystem::remove(QFile::encodeName(dir.path()).toStdString() + '/' + name);
    }
    // With descriptor 0 free, the first file the program opens may get that number; the picture on
    // standard output must still arrive whole.
    const QImage figure =
        QImage::fromData(runBytes(kSolveAir + Args{"--figure", "-"}, Start{{0}}).out, "PNG");
    EXPECT_EQ(figure.size(), QSize(1000, 510));
}

// Qt makes a runtime folder while it starts when the environment names none
// it can use; drawing a figure leaves no such folder behind.
TEST_F(CommandLineRun, FigureLeavesNoRuntimeFolderBehind)
{
    // Separate from the folder the program runs in, so that whatever is left in the temporary
    // place can be told from its output.
    QTemporaryDir scratch;
    const QString shared = scratch.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // A runtime folder is expected to be open to its owner alone, mode 0700; 0755 makes this one
    // unusable as such. chmod sets the mode exactly, whatever the umask made of it.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
    const std::string temporary = QFile::encodeName(scratch.path()).toStdString();
    // The ways the variable can name no usable folder: not set, empty, a folder with the wrong
    // mode, and a path that is not absolute.
    const std::optional<std::string> runtimeFolders[] = {
        std::nullopt, std::string(), QFile::encodeName(shared).toStdString(), "relative/folder"};
    for (const auto &runtime : runtimeFolders) {
        SCOPED_TRACE(runtime.value_or("(unset)"));
        // TMPDIR points into the scratch folder, so a runtime folder made as a fallback would
        // appear there, where the checks below look, and not in the system's own temporary folder.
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
    // The lines must also come in the table's own order, as each is compared with the fluid at the
    // same index.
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
    // An ASSERT leaves only this function; a caller's loop goes on to its next row.
    ASSERT_EQ(row.size(), 6) << row.join(',').toStdString();
    const int gap = row[1].toInt();
    // Rounded, not cut off: 0.29 * 100 comes out just below 29 in doubles, and truncation would
    // make it 28.
    const int velocity = qRound(row[2].toDouble() * 100);
    // Rebuilt from the whole number and compared as text, so the column must have exactly two
    // decimals: 7 is "0.07" and 100 is "1.00".
    ASSERT_EQ(row[2], QString::asprintf("%d.%02d", velocity / 100, velocity % 100));
    const auto r = model::computeGrowth(model::fromHundredths(gap), model::fromHundredths(velocity),
                                        *model::FluidTable::viscosity(row[0].toStdString()));
    ASSERT_TRUE(r.has_value());
    const auto same = [](const QString &field, double value) {
        return readDouble(field) && sameBits(*readDouble(field), value);
    };
    EXPECT_TRUE(same(row[3], r->xtran)) << row.join(',').toStdString();
    EXPECT_TRUE(same(row[4], r->xturb)) << row.join(',').toStdString();
    // Where the model gives no entry length the field must be empty; a zero or a word in its place
    // would be a failure.
    if (r->entryLength)
        EXPECT_TRUE(same(row[5], *r->entryLength)) << row.join(',').toStdString();
    else
        EXPECT_TRUE(row[5].isEmpty()) << row.join(',').toStdString();
}

// Gives a list of one, the form solutionTableCsv takes its fluids in, or an empty list for a name
// the table does not have.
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
        const std::vector<QStringList> records = readCsv(
            QByteArray::fromStdString(results::formats::solutionTableCsv(onlyFluid(fluid))));
        // The header, then 51 gaps from 0 to 50 with 100 velocities each: 5101 records. It is an
        // ASSERT because the loops below index the records without further checks.
        ASSERT_EQ(records.size(), 1u + 51u * 100u);
        EXPECT_EQ(records[0].join(','),
                  "fluid,gap_cm,velocity_m_s,transition_m,turbulent_m,entry_length_m");
        // Starts past the header and runs on across the gaps, so the record for gap 2 and velocity
        // 3 is number 1 + 2 * 100 + 2 = 203.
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
    // 16 fluids of 5100 rows each and the header, 81601 records in all.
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
    // Starts at 1 to leave out the header. The generator's seed is fixed, so a failing row turns
    // up again on the next run; a row may be drawn more than once.
    std::uniform_int_distribution<std::size_t> pick(1, records.size() - 1);
    for (int i = 0; i < 400; ++i)
        expectRowIsTheModels(records[pick(random)]);
}

// ------------------------------------------------------------ case folding

// The fluid suggestions rank names as Qt's strings compared them, case
// folded: the parser's own folding is QString::toCaseFolded for every code
// point,
TEST(CaseFolding, IsQtsForEveryCodePoint)
{
    // Made by hand: QString::fromUcs4 would drop U+FEFF as a byte-order mark.
    const auto text = [](char32_t c) {
        // Code points past U+FFFF take two UTF-16 units: U+10400 becomes D801 DC00.
        if (QChar::requiresSurrogates(c))
            return QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
        return QString(QChar(char16_t(c)));
    };
    int differing = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue; // no code points of their own
        // Compares whole strings, so the folding of one code point must agree in length as well as
        // in value. Both sides rest on Unicode data, so a Qt built on a different Unicode version
        // can differ in letters added since.
        if (text(c).toCaseFolded() != text(cli::caseFolded(c))) {
            EXPECT_LT(++differing, 10) << "U+" << std::hex << std::uint32_t(c);
        }
    }
    EXPECT_EQ(differing, 0);
}

// and reads any bytes as QString::fromUtf8 does: a byte-order mark first
// dropped, U+FFFD for each byte that begins no well-formed sequence.
TEST(CaseFolding, ReadsBytesAsQtsUtf8Does)
{
    // Bytes where UTF-8 goes right or wrong: lead bytes of every length,
    // continuation bytes at the edges of their ranges, the byte-order mark's,
    // the Kelvin sign's (E2 84 AA), the long s's (C5 BF), letters.
    const std::string edges = "Ak\x80\x84\x8f\x90\x9f\xa0\xaa\xbb\xbf\xc0\xc1\xc2\xc5\xdf\xe0"
                              "\xe2\xed\xef\xf0\xf4\xf5\xff";
    std::mt19937 random(2082);
    // Zero is included, so empty input is tested too; with the mark in front a string has up to 12
    // bytes.
    std::uniform_int_distribution<std::size_t> length(0, 9);
    std::uniform_int_distribution<std::size_t> edge(0, edges.size() - 1);
    // Zero is left out: a command line argument ends at its first zero byte and so cannot contain
    // one.
    std::uniform_int_distribution<int> anyByte(1, 255);
    // Four bytes in five come from the list above, as evenly random bytes would rarely form the
    // longer sequences or just miss them.
    std::bernoulli_distribution fromEdges(0.8);
    std::bernoulli_distribution markFirst(0.1);
    for (int i = 0; i < 200000; ++i) {
        // The mark is special only at the very start, where random bytes would seldom put it, so
        // one string in ten is given it there.
        std::string bytes = markFirst(random) ? "\xef\xbb\xbf" : "";
        for (std::size_t n = length(random); n > 0; --n)
            bytes += fromEdges(random) ? edges[edge(random)] : char(anyByte(random));
        // The length is passed along, so the conversion does not depend on a terminator.
        const QString qt = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toCaseFolded();
        const std::u16string expected(reinterpret_cast<const char16_t *>(qt.utf16()),
                                      std::size_t(qt.size()));
        // Stops at the first difference and shows the bytes in hex, since most of them could not
        // be read as text.
        ASSERT_EQ(cli::caseFoldedUtf16(bytes), expected)
            << QByteArray::fromStdString(bytes).toHex(' ').toStdString();
    }
}

} // namespace
