#include "cli/runcommandline.h"

#include "cli/commandline.h"
#include "cli/helptext.h"
#include "cli/shownbytes.h"
#include "display/qtext.h"
#include "export/resultexport.h"
#include "platform/console.h"
#include "platform/destinations.h"
#include "platform/drawingsession.h"
#include "platform/fonts.h"
#include "results/figure/figurelook.h"
#include "results/figure/plotview.h"
#include "results/formats/solutiontable.h"
#include "results/formats/summary.h"
#include "results/text/texts.h"

#include <QApplication>
#include <QFile>

#include <cerrno>
#include <memory>

namespace cli {

namespace {

using platform::destinations::standardOutputName;

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

void sayError(const std::string &message)
{
    platform::console::writeError("blgrowth: " + message + "\n");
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
int putOut(const std::vector<platform::destinations::Output> &outputs)
{
    const auto failure = platform::destinations::putInPlace(outputs);
    if (!failure)
        return kDone;
    if (failure->error == EPIPE) // the reader has gone: `blgrowth --table | head`
        platform::console::endForGoneReader();
    const QString reason = QString::fromStdString(failure->reason);
    if (failure->path == standardOutputName)
        sayError(QStringLiteral("cannot write to standard output: %1").arg(reason).toStdString());
    else
        sayError(QStringLiteral("cannot write %1: %2")
                     .arg(QString::fromStdString(shownBytes(failure->path)), reason)
                     .toStdString());
    return kNotWritten;
}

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
    auto app = std::make_unique<QApplication>(argc, argv);
    platform::useFiguresFonts(results::figure::look::labelFamily);
    return app;
}

// The figure's file, drawn by Qt; empty when it could not be made.
std::string figureFile(const results::figure::Shown &shown, const FigureFile &file, int scale,
                       char *program)
{
    const platform::DrawingSession session; // outlives the application
    const auto app = drawingApplication(program);
    return exports::resultFile(shown, file.format, scale);
}

int runSolve(const SolveRequest &request, char *program)
{
    const auto solution = model::solveInputs(request.inputs);
    if (!solution) { // cannot happen for checked inputs; said rather than hidden
        sayError("no result for these inputs");
        return kUsageError;
    }
    // The results to compare, kept in the order given.
    std::vector<model::Solution> kept;
    for (const model::Inputs &in : request.compare)
        kept.push_back(*model::solveInputs(in));
    // Everything is made before anything is written: a failure leaves no
    // file made or changed.
    std::vector<platform::destinations::Output> outputs;
    if (request.csvFile)
        outputs.push_back(
            {*request.csvFile, exports::resultFile(*solution, exports::ExportFormat::Csv, 1)});
    if (request.figure) {
        const results::figure::Shown shown{
            *solution, request.span.value_or(results::figure::spanChoices[0].span), kept};
        std::string bytes = figureFile(shown, *request.figure, request.scale, program);
        if (bytes.empty()) {
            sayError(
                (QStringLiteral("cannot write the figure: ") +
                 display::qtext(results::text::of("fileNotMade")))
                    .arg(QString::fromLatin1(exports::extensionOf(request.figure->format).data())
                             .toUpper())
                    .toStdString());
            return kNotWritten;
        }
        outputs.push_back({request.figure->path, std::move(bytes)});
    }
    // The summary says the work is done, unless standard output holds a file.
    const bool standardOutputTaken = request.csvFile == standardOutputName ||
                                     (request.figure && request.figure->path == standardOutputName);
    std::optional<results::formats::FigureReach> reach;
    if (request.span)
        reach = results::formats::FigureReach{
            results::figure::spanKey(*request.span),
            results::figure::shownLimits({*solution, *request.span, kept}).upper};
    // One summary per result: the first, then each compared with it (a
    // blank line between texts, a JSON object a line).
    std::string summary = request.json ? results::formats::summaryJson(*solution, reach)
                                       : results::formats::summaryText(*solution, reach);
    for (const model::Solution &k : kept)
        summary += request.json ? results::formats::summaryJson(k)
                                : '\n' + results::formats::summaryText(k);
    if (!standardOutputTaken)
        outputs.push_back({std::string(standardOutputName), std::move(summary)});
    return putOut(outputs);
}

int runTable(const TableRequest &request)
{
    return putOut({{request.outputFile, results::formats::solutionTableCsv(
                                            results::formats::tableFluids(request.fluid))}});
}

int say(std::string text)
{
    return putOut({{std::string(standardOutputName), std::move(text)}});
}

template <class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

int runCommandLine(int argc, char *argv[])
{
    const bool standardOutputClosed =
        platform::console::holdClosedStandardStreams(); // before any file opens
    const Request request = parseCommandLine(platform::console::arguments(argc, argv));
    if (standardOutputClosed && writesToStandardOutput(request)) {
        sayError("cannot write to standard output: it is closed");
        return kNotWritten;
    }
    return std::visit(
        Overloaded{
            [&](const SolveRequest &r) { return runSolve(r, argv[0]); },
            [](const TableRequest &r) { return runTable(r); },
            [](const ListFluidsRequest &) { return say(results::formats::fluidList()); },
            [](const HelpRequest &) { return say(helpText()); },
            [](const VersionRequest &) { return say(versionText()); },
            [](const UsageError &e) {
                sayError(e.message);
                return kUsageError;
            },
        },
        request);
}

} // namespace cli
