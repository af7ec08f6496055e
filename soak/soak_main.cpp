// blgrowth_soak: drives the real window through many SOLVEs the way a user
// does (menu, sliders, a click on SOLVE, now and then a resize) and checks
// that nothing drifts: one plot at a time, a velocity-0 SOLVE changes
// nothing, the layout holds, the resident memory settles, and after it all
// the window draws exactly what a fresh window draws for the same inputs.
//
//   blgrowth_soak [--solves N] [--seed S] [--artifacts DIR]
//
// Exit code 0 when every check held, 1 when one did not, 2 on bad arguments.
#include "bannercanvas.h"
#include "growthplot.h"
#include "mainwindow.h"
#include "memorytuning.h"
#include "platebar.h"
#include "scaleslider.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, so the resident size
// grows by design; the figures are still printed, but they decide nothing.
constexpr bool kMemoryIsMeaningful = false;
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

constexpr int kSettledAfter = 100;           // SOLVEs before the memory baseline
constexpr long kAllowedGrowthKb = 5L * 1024; // from the baseline to the end
constexpr int kFailuresShown = 10;           // the rest are only counted
constexpr double kZeroVelocityShare = 0.1;   // SOLVEs that must change nothing
constexpr double kResizeShare = 0.25;        // steps preceded by a resize
constexpr QSize kMinResize{600, 400};
constexpr QSize kMaxResize{2400, 1600};
// The plot, readout and bars: right of the inputs, the same in any two
// windows that show the same result.
constexpr QRect kResultsArea{520, 140, 1070, 520};

// ------------------------------------------------------------------ memory

struct Memory
{
    long rssKb = 0; // VmRSS: resident now
    long hwmKb = 0; // VmHWM: the most ever resident
    // From the allocator, where it can tell: what the program holds in live
    // blocks, and what the allocator holds from the kernel for it. A growing
    // RSS with a flat in-use figure is memory kept for reuse, not a leak.
    std::optional<long> heapInUseKb;
    std::optional<long> heapHeldKb;
};

Memory readMemory()
{
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:")
            m.rssKb = kb;
        else if (key == "VmHWM:")
            m.hwmKb = kb;
    }
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    const struct mallinfo2 info = mallinfo2();
    m.heapInUseKb = long((info.uordblks + info.hblkhd) / 1024);
    m.heapHeldKb = long((info.arena + info.hblkhd) / 1024);
#endif
    return m;
}

double megabytes(long kb)
{
    return double(kb) / 1024.0;
}

// ------------------------------------------------------------------ inputs

struct Inputs
{
    int fluidIndex = 0;
    QString fluid;
    int gapCm = 0;
    int velocity = 0; // hundredths of a m/s
};

std::string describe(const Inputs &in)
{
    return "fluid \"" + in.fluid.toStdString() + "\", gap " + std::to_string(in.gapCm) +
           " cm, velocity " + std::to_string(in.velocity) + "/100 m/s";
}

class Failures
{
  public:
    void add(int step, const std::optional<Inputs> &in, const std::string &what)
    {
        if (count_ < kFailuresShown) {
            std::printf("FAILURE at step %d", step);
            if (in)
                std::printf(" (%s)", describe(*in).c_str());
            std::printf(": %s\n", what.c_str());
            std::fflush(stdout);
        }
        ++count_;
    }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// ------------------------------------------------------------------ layout

// Where the widgets that must not move stand, recorded once and compared
// after every SOLVE and every resize. The heading is the exception: it moves
// to stay centred.
class Layout
{
  public:
    explicit Layout(const MainWindow &window) : window_(window)
    {
        add("gap caption", window.gapCaption());
        add("gap slider", window.gapSlider());
        add("velocity caption", window.velocityCaption());
        add("velocity slider", window.velocitySlider());
        add("fluid caption", window.fluidCaption());
        add("fluid menu", window.fluidMenu());
        add("banner", window.banner());
        add("description", window.description());
        add("SOLVE button", window.solveButton());
        headingTop_ = window.heading()->y();
    }

    // The results' fixed parts exist from the first good SOLVE on. The value
    // label keeps its position (its width follows the text); the unit label
    // moves right for long values, so only its row is fixed.
    void recordResults()
    {
        const ResultDisplay &r = window_.results();
        plot_ = r.plot()->geometry();
        add("entry length caption", r.captionLabel());
        add("top plate", r.topPlate());
        add("bottom plate", r.bottomPlate());
        valuePos_ = r.valueLabel()->pos();
        unitY_ = r.unitLabel()->y();
        haveResults_ = true;
    }
    bool haveResults() const { return haveResults_; }

    // What is out of place, one line each.
    std::vector<std::string> check() const
    {
        std::vector<std::string> problems;
        const QWidget *heading = window_.heading();
        const int centre = heading->geometry().center().x();
        if (std::abs(centre - window_.width() / 2) > 1 || heading->y() != headingTop_)
            problems.push_back("heading at " + rectText(heading->geometry()) +
                               ", not centred in a window " + std::to_string(window_.width()) +
                               " wide");
        for (const Placed &p : placed_)
            if (p.widget->geometry() != p.geometry)
                problems.push_back(p.name + " at " + rectText(p.widget->geometry()) + ", was at " +
                                   rectText(p.geometry));
        if (haveResults_) {
            const ResultDisplay &r = window_.results();
            if (r.plot()->geometry() != plot_)
                problems.push_back("plot at " + rectText(r.plot()->geometry()) + ", first at " +
                                   rectText(plot_));
            if (r.valueLabel()->pos() != valuePos_)
                problems.push_back("entry length value at " + rectText(r.valueLabel()->geometry()));
            if (r.unitLabel()->y() != unitY_ ||
                (r.valueLabel()->isVisible() &&
                 r.unitLabel()->x() <= r.valueLabel()->geometry().right()))
                problems.push_back("unit label at " + rectText(r.unitLabel()->geometry()) +
                                   ", value at " + rectText(r.valueLabel()->geometry()));
        }
        return problems;
    }

  private:
    struct Placed
    {
        std::string name;
        const QWidget *widget;
        QRect geometry;
    };
    void add(const char *name, const QWidget *w) { placed_.push_back({name, w, w->geometry()}); }

    const MainWindow &window_;
    std::vector<Placed> placed_;
    int headingTop_ = 0;
    bool haveResults_ = false;
    QRect plot_;
    QPoint valuePos_;
    int unitY_ = 0;
};

// ----------------------------------------------------------------- driving

// Sets the inputs and presses SOLVE as a user does.
void solveAsUser(MainWindow &window, const Inputs &in)
{
    window.fluidMenu()->setCurrentIndex(in.fluidIndex);
    window.gapSlider()->setValue(in.gapCm);
    window.velocitySlider()->setValue(in.velocity);
    QTest::mouseClick(window.solveButton(), Qt::LeftButton);
    QApplication::processEvents();
}

bool inputsTaken(const MainWindow &window, const Inputs &in)
{
    return window.fluid() == in.fluid && window.gapSlider()->value() == in.gapCm &&
           window.velocitySlider()->value() == in.velocity;
}

QString valueText(const MainWindow &window)
{
    const QLabel *value = window.results().valueLabel();
    return value ? value->text() : QString();
}

// ---------------------------------------------------------------- pictures

QImage picture(QWidget *widget)
{
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

long differingPixels(const QImage &a, const QImage &b, QRect area)
{
    area = area.intersected(a.rect()).intersected(b.rect());
    long n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            n += pa[x] != pb[x] ? 1 : 0;
    }
    return n;
}

// `a` faded, with the pixels where `b` differs in full red.
QImage diffImage(const QImage &a, const QImage &b)
{
    QImage diff(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb =
            y < b.height() ? reinterpret_cast<const QRgb *>(b.constScanLine(y)) : nullptr;
        auto *out = reinterpret_cast<QRgb *>(diff.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const bool same = pb && x < b.width() && pa[x] == pb[x];
            const int grey = 192 + qGray(pa[x]) / 4;
            out[x] = same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0);
        }
    }
    return diff;
}

// Paints the inputs (sliders, menu, SOLVE button) over in black.
void maskInputs(QImage &image, const MainWindow &window)
{
    QPainter painter(&image);
    for (const QWidget *input : {static_cast<const QWidget *>(window.gapSlider()),
                                 static_cast<const QWidget *>(window.velocitySlider()),
                                 static_cast<const QWidget *>(window.fluidMenu()),
                                 static_cast<const QWidget *>(window.solveButton())})
        painter.fillRect(input->geometry(), Qt::black);
}

struct PictureCheck
{
    bool done = false;
    bool resultsEqual = false;
    long resultsDiffering = 0;
    bool windowEqual = false;
    long windowDiffering = 0;
    std::string note;
};

// Memory with the window at its initial size. The window's backing store is
// live memory in proportion to its area (15 MB at 2400 x 1600, 4 MB at
// 1000 x 1000), so two readings compare only at the same size. The window
// goes back to the size it had, so the run itself is not changed.
Memory memoryAtInitialSize(MainWindow &window)
{
    const QSize size = window.size();
    window.resize(MainWindow::initialSize);
    QApplication::processEvents();
    const Memory m = readMemory();
    window.resize(size);
    QApplication::processEvents();
    return m;
}

// The soak window, back at its initial size, against a fresh window that has
// had one SOLVE with the same inputs. The inputs themselves (sliders, menu,
// button) are painted over in both: their focus and hover states, and the
// menu and sliders after a final velocity-0 SOLVE, differ by design.
PictureCheck comparePictures(MainWindow &window, const Inputs &last, const QString &artifacts)
{
    PictureCheck check;
    window.resize(MainWindow::initialSize);
    const QImage soaked = picture(&window);

    MainWindow fresh;
    fresh.show();
    if (!QTest::qWaitForWindowExposed(&fresh)) {
        check.note = "the fresh window was never exposed";
        return check;
    }
    solveAsUser(fresh, last);
    const QImage reference = picture(&fresh);
    check.done = true;

    // The inputs are painted over in both; the diff shows what was counted.
    QImage maskedSoaked = soaked;
    QImage maskedReference = reference;
    maskInputs(maskedSoaked, window);
    maskInputs(maskedReference, fresh);
    if (soaked.size() != reference.size()) {
        check.note = "sizes differ: " + std::to_string(soaked.width()) + "x" +
                     std::to_string(soaked.height()) + " against " +
                     std::to_string(reference.width()) + "x" + std::to_string(reference.height());
    } else {
        check.resultsDiffering = differingPixels(soaked, reference, kResultsArea);
        check.resultsEqual = check.resultsDiffering == 0;
        check.windowDiffering = differingPixels(maskedSoaked, maskedReference, soaked.rect());
        check.windowEqual = check.windowDiffering == 0;
    }

    if (!(check.resultsEqual && check.windowEqual)) {
        QDir().mkpath(artifacts);
        const QDir dir(artifacts);
        soaked.save(dir.filePath("soak-window.png"));
        reference.save(dir.filePath("soak-fresh-window.png"));
        diffImage(maskedSoaked, maskedReference).save(dir.filePath("soak-diff.png"));
        if (!check.note.empty())
            check.note += "; ";
        check.note += "pictures saved in " + dir.absolutePath().toStdString() +
                      " (soak-window.png, soak-fresh-window.png, soak-diff.png)";
    }
    return check;
}

// -------------------------------------------------------------- the soak

struct Options
{
    int solves = 2000;
    quint32 seed = 1;
    QString artifacts = QStringLiteral(".");
};

std::optional<Options> parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Drives the blgrowth window through many SOLVEs and checks that nothing "
                       "drifts: results, layout, memory and the final picture."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption solves(QStringLiteral("solves"),
                                    QStringLiteral("Number of SOLVEs (default 2000)."),
                                    QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random inputs (default 1)."),
                                  QStringLiteral("S"));
    const QCommandLineOption artifacts(
        QStringLiteral("artifacts"),
        QStringLiteral("Where the pictures go when they differ (default: here)."),
        QStringLiteral("DIR"));
    parser.addOptions({solves, seed, artifacts});
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return std::nullopt;
    }
    if (parser.isSet(help))
        parser.showHelp(0); // exits

    Options o;
    bool ok = true;
    if (parser.isSet(solves)) {
        o.solves = parser.value(solves).toInt(&ok);
        if (!ok || o.solves < 1) {
            std::fprintf(stderr, "--solves wants a whole number of at least 1\n");
            return std::nullopt;
        }
    }
    if (parser.isSet(seed)) {
        o.seed = parser.value(seed).toUInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "--seed wants a whole number from 0 to 4294967295\n");
            return std::nullopt;
        }
    }
    if (parser.isSet(artifacts))
        o.artifacts = parser.value(artifacts);
    return o;
}

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime directory; without one it only warns.
        const std::string dir = "/tmp/blgrowth-soak-" + std::to_string(getuid());
        mkdir(dir.c_str(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir.c_str());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program does, before anything is allocated, so that memory
    // behaves here as it does there.
    keepFreedMemoryForReuse();
    prepareEnvironment();
    QApplication app(argc, argv);
    const std::optional<Options> options = parseOptions(QApplication::arguments());
    if (!options)
        return 2;

    const auto started = std::chrono::steady_clock::now();
    std::mt19937 random(options->seed);
    std::printf("blgrowth soak: %d SOLVEs, seed %u, platform %s\n", options->solves, options->seed,
                qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);

    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("the window was never exposed\n");
        return 1;
    }
    Layout layout(window);
    const Memory beforeFirst = readMemory();

    const int fluidCount = window.fluidMenu()->count();
    std::uniform_int_distribution<int> pickFluid(0, fluidCount - 1);
    std::uniform_int_distribution<int> pickGap(0, 50);
    std::uniform_int_distribution<int> pickVelocity(1, 100);
    std::bernoulli_distribution zeroVelocity(kZeroVelocityShare);
    std::bernoulli_distribution resizeFirst(kResizeShare);
    std::uniform_int_distribution<int> pickWidth(kMinResize.width(), kMaxResize.width());
    std::uniform_int_distribution<int> pickHeight(kMinResize.height(), kMaxResize.height());

    Failures failures;
    Memory afterFirst;
    std::optional<Memory> settled;
    std::optional<Inputs> lastGood;
    int zeroSolves = 0;
    int resizes = 0;

    const auto loopStarted = std::chrono::steady_clock::now();
    for (int step = 1; step <= options->solves; ++step) {
        if (step > 1 && resizeFirst(random)) {
            const QSize size(pickWidth(random), pickHeight(random));
            window.resize(size);
            QApplication::processEvents();
            ++resizes;
            if (window.size() != size)
                failures.add(step, std::nullopt,
                             "resized to " + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + ", window is " +
                                 std::to_string(window.width()) + "x" +
                                 std::to_string(window.height()));
            for (const std::string &problem : layout.check())
                failures.add(step, std::nullopt, "after a resize: " + problem);
        }

        Inputs in;
        in.fluidIndex = pickFluid(random);
        in.fluid = window.fluidMenu()->itemText(in.fluidIndex);
        in.gapCm = pickGap(random);
        const bool zero = zeroVelocity(random);
        in.velocity = zero ? 0 : pickVelocity(random);

        GrowthPlot *const plotBefore = window.results().plot();
        const QPointer<GrowthPlot> watchedPlot = plotBefore;
        const QString valueBefore = valueText(window);
        const qsizetype plotsBefore = window.findChildren<GrowthPlot *>().size();

        solveAsUser(window, in);

        if (!inputsTaken(window, in))
            failures.add(step, in,
                         "inputs not taken: fluid \"" + window.fluid().toStdString() + "\", gap " +
                             std::to_string(window.gapSlider()->value()) + ", velocity " +
                             std::to_string(window.velocitySlider()->value()));
        const qsizetype plots = window.findChildren<GrowthPlot *>().size();
        if (zero) {
            ++zeroSolves;
            if (window.results().plot() != plotBefore || (plotBefore && watchedPlot.isNull()))
                failures.add(step, in, "a velocity-0 SOLVE replaced the plot");
            if (valueText(window) != valueBefore)
                failures.add(step, in,
                             "a velocity-0 SOLVE changed the readout from \"" +
                                 valueBefore.toStdString() + "\" to \"" +
                                 valueText(window).toStdString() + "\"");
            if (plots != plotsBefore)
                failures.add(step, in,
                             "a velocity-0 SOLVE changed the number of plots from " +
                                 std::to_string(plotsBefore) + " to " + std::to_string(plots));
        } else {
            const GrowthPlot *plot = window.results().plot();
            if (plots != 1)
                failures.add(step, in, std::to_string(plots) + " plots in the window");
            if (!plot || !plot->isVisible()) {
                failures.add(step, in, "no plot shown");
            } else {
                if (plotBefore && !watchedPlot.isNull())
                    failures.add(step, in, "the previous plot is still alive");
                const QLabel *value = window.results().valueLabel();
                if (!value->isVisible() || value->text().isEmpty())
                    failures.add(step, in, "the readout shows no value");
                if (!layout.haveResults())
                    layout.recordResults();
                lastGood = in;
            }
        }
        for (const std::string &problem : layout.check())
            failures.add(step, in, problem);

        if (step == 1)
            afterFirst = readMemory();
        if (step == kSettledAfter)
            settled = memoryAtInitialSize(window);
        if (step % 500 == 0) {
            std::printf("  %5d SOLVEs, RSS %.1f MB\n", step, megabytes(readMemory().rssKb));
            std::fflush(stdout);
        }
    }
    const Memory last = memoryAtInitialSize(window);
    const double loopSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStarted).count();

    std::optional<PictureCheck> pictures;
    if (lastGood)
        pictures = comparePictures(window, *lastGood, options->artifacts);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // ----------------------------------------------------------- summary
    bool memoryHeld = true;
    std::printf("\nSOLVEs done:      %d (%d at velocity 0), %d resizes\n", options->solves,
                zeroSolves, resizes);
    std::printf("failures:         %d\n", failures.count());
    std::printf("RSS before first: %.1f MB\n", megabytes(beforeFirst.rssKb));
    std::printf("RSS after first:  %.1f MB\n", megabytes(afterFirst.rssKb));
    if (settled)
        std::printf("RSS after %d:    %.1f MB\n", kSettledAfter, megabytes(settled->rssKb));
    std::printf("RSS peak (HWM):   %.1f MB\n", megabytes(last.hwmKb));
    std::printf("RSS after last:   %.1f MB\n", megabytes(last.rssKb));
    if (settled && settled->heapInUseKb && last.heapInUseKb)
        std::printf("heap in use:      %.1f MB after %d, %.1f MB after last "
                    "(allocator holds %.1f MB, then %.1f MB)\n",
                    megabytes(*settled->heapInUseKb), kSettledAfter, megabytes(*last.heapInUseKb),
                    megabytes(*settled->heapHeldKb), megabytes(*last.heapHeldKb));
    if (!settled) {
        std::printf("memory:           not judged (needs at least %d SOLVEs)\n", kSettledAfter);
    } else {
        const long growth = last.rssKb - settled->rssKb;
        const bool within = growth <= kAllowedGrowthKb;
        const char *verdict = kMemoryIsMeaningful ? (within ? "PASS" : "FAIL")
                              : within            ? "within, not judged under AddressSanitizer"
                                                  : "over, not judged under AddressSanitizer";
        std::printf("memory:           %+.1f MB from SOLVE %d to the last (limit %.0f MB): %s\n",
                    megabytes(growth), kSettledAfter, megabytes(kAllowedGrowthKb), verdict);
        memoryHeld = within || !kMemoryIsMeaningful;
    }

    bool picturesMatch = true;
    if (!pictures) {
        std::printf("picture check:    not done (no SOLVE gave a result)\n");
    } else {
        std::printf("picture check:    against a fresh window with %s\n",
                    describe(*lastGood).c_str());
        if (pictures->done) {
            std::printf("  results area:   %s (%ld pixels differ)\n",
                        pictures->resultsEqual ? "equal" : "DIFFERENT", pictures->resultsDiffering);
            std::printf("  whole window:   %s (%ld pixels differ, inputs masked)\n",
                        pictures->windowEqual ? "equal" : "DIFFERENT", pictures->windowDiffering);
        }
        if (!pictures->note.empty())
            std::printf("  %s\n", pictures->note.c_str());
        picturesMatch = pictures->done && pictures->resultsEqual && pictures->windowEqual;
    }
    std::printf("wall time:        %.1f s (%.1f ms per SOLVE step)\n", wallSeconds,
                1000.0 * loopSeconds / options->solves);

    const bool passed = failures.count() == 0 && memoryHeld && picturesMatch;
    std::printf("%s\n", passed ? "SOAK PASSED" : "SOAK FAILED");
    return passed ? 0 : 1;
}
