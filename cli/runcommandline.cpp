#include "runcommandline.h"

#include "commandline.h"
#include "destinations.h"
#include "helptext.h"
#include "resultexport.h"
#include "shownbytes.h"
#include "solutiontable.h"
#include "summary.h"

#include <QApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using destinations::standardOutputName;

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

void sayError(const QString &message)
{
    std::fprintf(stderr, "blgrowth: %s\n", qPrintable(message));
}

// A standard descriptor the caller closed is the next one any open() gets:
// a file blgrowth writes, or one Qt opens, would land on descriptor 1 and
// take what is meant for standard output. /dev/null holds each closed one,
// read-only, so that nothing can be written there unnoticed.
bool standardOutputClosed = false;

void holdClosedStandardDescriptors()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == STDOUT_FILENO)
            standardOutputClosed = true;
        const int held = ::open("/dev/null", O_RDONLY); // the lowest free one: `fd`
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// Whether the request writes anything to standard output.
bool writesToStandardOutput(const Request &request)
{
    if (std::holds_alternative<UsageError>(request))
        return false; // says so on standard error alone
    if (const auto *table = std::get_if<TableRequest>(&request))
        return table->outputFile == standardOutputName;
    return true; // a result's summary or the file sent there, a list, the help
}

// Puts every output in place, or none of them; says why on standard error
// when it cannot.
int putOut(const std::vector<destinations::Output> &outputs)
{
    const auto failure = destinations::putInPlace(outputs);
    if (!failure)
        return kDone;
    if (failure->error == EPIPE) {
        // The reader has gone (`blgrowth --table | head`): end quietly, as
        // a program that writes to a pipe does when its reader has gone.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    const QString reason = QString::fromStdString(failure->reason);
    if (failure->path == standardOutputName)
        sayError(QStringLiteral("cannot write to standard output: %1").arg(reason));
    else
        sayError(QStringLiteral("cannot write %1: %2")
                     .arg(QString::fromStdString(shownBytes(failure->path)), reason));
    return kNotWritten;
}

// Qt wants a runtime folder of the user's own while it starts and, when the
// environment names none it can use, makes /tmp/runtime-<user> and leaves it
// there. A command leaves nothing behind: Qt gets a private folder for the
// life of the command instead.
class RuntimeFolder
{
  public:
    RuntimeFolder()
    {
        if (usable(qgetenv(kVariable)))
            return;
        const QByteArray temporary =
            qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArrayLiteral("/tmp") : qgetenv("TMPDIR");
        std::string folder = temporary.toStdString() + "/blgrowth-runtime-XXXXXX";
        if (!::mkdtemp(folder.data())) // made with mode 0700
            return;
        folder_ = folder;
        previous_ = qEnvironmentVariableIsSet(kVariable)
                        ? std::optional<QByteArray>(qgetenv(kVariable))
                        : std::nullopt;
        qputenv(kVariable, QByteArray::fromStdString(folder_));
    }
    ~RuntimeFolder()
    {
        if (folder_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        if (previous_)
            qputenv(kVariable, *previous_);
        else
            qunsetenv(kVariable);
    }
    RuntimeFolder(const RuntimeFolder &) = delete;
    RuntimeFolder &operator=(const RuntimeFolder &) = delete;

  private:
    static constexpr const char *kVariable = "XDG_RUNTIME_DIR";

    // As Qt wants it: a folder of this user's, open to nobody else.
    static bool usable(const QByteArray &folder)
    {
        struct stat s = {};
        return folder.startsWith('/') && ::stat(folder.constData(), &s) == 0 &&
               S_ISDIR(s.st_mode) && s.st_uid == ::geteuid() && (s.st_mode & 0777) == 0700;
    }

    std::string folder_;
    std::optional<QByteArray> previous_;
};

// A figure needs Qt's drawing, and so an application; offscreen, since the
// command line opens no window, and at one device pixel per pixel whatever
// the environment asks of screens. Qt sees none of blgrowth's arguments.
std::unique_ptr<QApplication> drawingApplication(char *program)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    for (const char *scaling :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        qunsetenv(scaling);
    static int argc = 1;
    static char *argv[] = {program, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// The figure's file, drawn by Qt; empty when it could not be made.
std::string figureFile(const Solution &solution, const FigureFile &file, int scale, char *program)
{
    const RuntimeFolder runtime; // outlives the application
    const auto app = drawingApplication(program);
    return resultFile(solution, file.format, scale);
}

int runSolve(const SolveRequest &request, char *program)
{
    const auto solution = solveInputs(request.inputs);
    if (!solution) { // cannot happen for checked inputs; said rather than hidden
        sayError(QStringLiteral("no result for these inputs"));
        return kUsageError;
    }
    // Everything is made before anything is written: a failure leaves no
    // file made or changed.
    std::vector<destinations::Output> outputs;
    if (request.csvFile)
        outputs.push_back({*request.csvFile, resultFile(*solution, ExportFormat::Csv, 1)});
    if (request.figure) {
        std::string bytes = figureFile(*solution, *request.figure, request.scale, program);
        if (bytes.empty()) {
            sayError(
                QStringLiteral("cannot write the figure: the %1 could not be made")
                    .arg(
                        QString::fromLatin1(extensionOf(request.figure->format).data()).toUpper()));
            return kNotWritten;
        }
        outputs.push_back({request.figure->path, std::move(bytes)});
    }
    // The summary says the work is done, unless standard output holds a file.
    const bool standardOutputTaken = request.csvFile == standardOutputName ||
                                     (request.figure && request.figure->path == standardOutputName);
    if (!standardOutputTaken)
        outputs.push_back({std::string(standardOutputName),
                           request.json ? summaryJson(*solution) : summaryText(*solution)});
    return putOut(outputs);
}

int runTable(const TableRequest &request)
{
    return putOut({{request.outputFile, solutionTableCsv(tableFluids(request.fluid))}});
}

int say(const QString &text)
{
    return putOut({{std::string(standardOutputName), text.toStdString()}});
}

template <class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

int runCommandLine(int argc, char *argv[])
{
    holdClosedStandardDescriptors(); // before anything opens a file
    const Request request = parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (standardOutputClosed && writesToStandardOutput(request)) {
        sayError(QStringLiteral("cannot write to standard output: it is closed"));
        return kNotWritten;
    }
    return std::visit(
        Overloaded{
            [&](const SolveRequest &r) { return runSolve(r, argv[0]); },
            [](const TableRequest &r) { return runTable(r); },
            [](const ListFluidsRequest &) { return say(QString::fromStdString(fluidList())); },
            [](const HelpRequest &) { return say(helpText()); },
            [](const VersionRequest &) { return say(versionText()); },
            [](const UsageError &e) {
                sayError(e.message);
                return kUsageError;
            },
        },
        request);
}
