#include "runcommandline.h"

#include "commandline.h"
#include "fileoutput.h"
#include "fluids.h"
#include "resultexport.h"
#include "solutiontable.h"
#include "summary.h"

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
bool writeOut(const QString &file, const std::string &bytes)
{
    if (file == standardOutput) {
        StandardOutput out;
        out.device().write(bytes.data(), qint64(bytes.size()));
        return finishStandardOutput(out) == kDone;
    }
    if (const auto failure = saveFile(QFile::encodeName(file).toStdString(), bytes)) {
        sayError(QStringLiteral("cannot write %1: %2").arg(file, QString::fromStdString(*failure)));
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
    const ExportFormat format = file == standardOutput
                                    ? ExportFormat::Png
                                    : *exportFormatFor(QFile::encodeName(file).toStdString());
    const std::string bytes = resultFile(solution, format, scale);
    if (bytes.empty()) {
        sayError(QStringLiteral("cannot write the figure: the %1 could not be made")
                     .arg(QString::fromLatin1(extensionOf(format).data()).toUpper()));
        return false;
    }
    return writeOut(file, bytes);
}

int runSolve(const SolveRequest &request, char *program)
{
    const auto solution = solveInputs(request.inputs);
    if (!solution) { // cannot happen for checked inputs; said rather than hidden
        sayError(QStringLiteral("no result for these inputs"));
        return kUsageError;
    }
    // The files first: the summary says the work is done.
    if (request.csvFile && !writeOut(*request.csvFile, resultFile(*solution, ExportFormat::Csv, 1)))
        return kNotWritten;
    if (request.figureFile) {
        const auto app = drawingApplication(program);
        if (!writeFigure(*solution, *request.figureFile, request.scale))
            return kNotWritten;
    }
    if (request.csvFile == standardOutput || request.figureFile == standardOutput)
        return kDone; // standard output holds that file
    const std::string summary = request.json ? summaryJson(*solution) : summaryText(*solution);
    return writeOut(standardOutput, summary) ? kDone : kNotWritten;
}

int runTable(const TableRequest &request)
{
    std::vector<Fluid> fluids;
    for (const Fluid &f : FluidTable::fluids)
        if (!request.fluid || f.name == *request.fluid)
            fluids.push_back(f);
    return writeOut(request.outputFile, solutionTableCsv(fluids)) ? kDone : kNotWritten;
}

int say(const QString &text)
{
    return writeOut(standardOutput, text.toStdString()) ? kDone : kNotWritten;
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
