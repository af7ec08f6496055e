#include "runcommandline.h"

#include "commandline.h"
#include "fluids.h"
#include "resultexport.h"
#include "seriescsv.h"
#include "solutiontable.h"
#include "summary.h"
#include "windowlayout.h"

#include <QApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

void sayError(const QString &message)
{
    std::fprintf(stderr, "blgrowth: %s\n", qPrintable(message));
}

// Standard output as a device, for the writers that need one.
class StandardOutput
{
  public:
    StandardOutput() { file_.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle); }
    QIODevice &device() { return file_; }

    // Whether everything written so far has reached standard output.
    bool flush()
    {
        return file_.flush() && file_.error() == QFileDevice::NoError && std::fflush(stdout) == 0 &&
               !std::ferror(stdout);
    }

  private:
    QFile file_;
};

int finishStandardOutput(StandardOutput &out)
{
    if (out.flush())
        return kDone;
    sayError(QStringLiteral("cannot write to standard output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return kNotWritten;
}

// Writes `bytes` to `file`, or to standard output for "-"; whole or not at
// all. Says why on standard error when it cannot.
bool writeOut(const QString &file, const QByteArray &bytes)
{
    if (file == standardOutput) {
        StandardOutput out;
        writeAll(out.device(), bytes);
        return finishStandardOutput(out) == kDone;
    }
    if (const auto failure = saveFile(file, bytes)) {
        sayError(QStringLiteral("cannot write %1: %2").arg(file, *failure));
        return false;
    }
    return true;
}

// Qt asks for the session's runtime folder while it starts, and says so on
// standard error when the environment names none, although it then makes a
// private one that serves. That is no diagnostic of blgrowth's; everything
// else Qt says still goes through.
QtMessageHandler qtMessages = nullptr;

void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (type == QtWarningMsg &&
        message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtMessages(type, context, message);
}

// A figure needs Qt's drawing, and so an application; offscreen, since the
// command line opens no window, and at one device pixel per pixel whatever
// the environment asks of screens. Qt sees none of blgrowth's arguments.
std::unique_ptr<QApplication> drawingApplication(char *program)
{
    if (!qtMessages)
        qtMessages = qInstallMessageHandler(withoutRuntimeFolderNotice);
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    for (const char *scaling :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        qunsetenv(scaling);
    static int argc = 1;
    static char *argv[] = {program, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

bool writeFigure(const Solution &solution, const QString &file, int scale)
{
    const ExportFormat format = file == standardOutput ? ExportFormat::Png : *exportFormatFor(file);
    if (file == standardOutput) {
        StandardOutput out;
        if (const auto failure =
                writeResult(solution, windowlayout::figureLayout, format, scale, out.device())) {
            sayError(QStringLiteral("cannot write the figure: %1").arg(*failure));
            return false;
        }
        return finishStandardOutput(out) == kDone;
    }
    if (const auto failure =
            saveResult(solution, windowlayout::figureLayout, format, scale, file)) {
        sayError(QStringLiteral("cannot write %1: %2").arg(file, *failure));
        return false;
    }
    return true;
}

int runSolve(const SolveRequest &request, char *program)
{
    const auto solution = solveInputs(request.inputs);
    if (!solution) { // cannot happen for checked inputs; said rather than hidden
        sayError(QStringLiteral("no result for these inputs"));
        return kUsageError;
    }
    // The files first: the summary says the work is done.
    if (request.csvFile &&
        !writeOut(*request.csvFile, QByteArray::fromStdString(seriesCsv(*solution))))
        return kNotWritten;
    if (request.figureFile) {
        const auto app = drawingApplication(program);
        if (!writeFigure(*solution, *request.figureFile, request.scale))
            return kNotWritten;
    }
    if (request.csvFile == standardOutput || request.figureFile == standardOutput)
        return kDone; // standard output holds that file
    const std::string summary = request.json ? summaryJson(*solution) : summaryText(*solution);
    return writeOut(standardOutput, QByteArray::fromStdString(summary)) ? kDone : kNotWritten;
}

int runTable(const TableRequest &request)
{
    std::vector<Fluid> fluids;
    for (const Fluid &f : FluidTable::fluids)
        if (!request.fluid || f.name == *request.fluid)
            fluids.push_back(f);
    return writeOut(request.outputFile, QByteArray::fromStdString(solutionTableCsv(fluids)))
               ? kDone
               : kNotWritten;
}

int say(const QString &text)
{
    return writeOut(standardOutput, text.toUtf8()) ? kDone : kNotWritten;
}

template <class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

int runCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Request request = parseCommandLine(arguments);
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
