// blgrowth_soak: drives the real window through many SOLVEs the way a user
// does (menu, sliders, a click on SOLVE, now and then a resize) and checks
// that nothing drifts: one plot, updated in place, a velocity-0 SOLVE changes
// nothing, the layout holds, the resident memory settles, and after it all
// the window draws exactly what a fresh window draws for the same inputs.
//
//   blgrowth_soak [--solves N] [--seed S] [--artifacts DIR]
//
// Exit code 0 when every check held, 1 when one did not, 2 on bad arguments.
#include "app/bannercanvas.h"
#include "app/mainwindow.h"
#include "app/scaleslider.h"
#include "app/windowfit.h"
#include "display/growthplot.h"
#include "display/platebar.h"
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "platform/memorytuning.h"
#include "tests/support/headless.h"
#include "tests/support/memory.h"
#include "tests/support/pictures.h"
#include "tests/support/widgets.h"
#include "tests/support/windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace tests::support;

namespace {

constexpr int kSettledAfter = 100;           // SOLVEs before the memory baseline
constexpr long kAllowedGrowthKb = 5L * 1024; // from the baseline to the end
constexpr int kFailuresShown = 10;           // the rest are only counted
constexpr int kProgressEvery = 500;          // SOLVEs between progress lines
constexpr double kZeroVelocityShare = 0.1;   // SOLVEs that must change nothing
constexpr double kResizeShare = 0.25;        // steps preceded by a resize
constexpr QSize kMinResize{600, 400};
constexpr QSize kMaxResize{2400, 1600};

double megabytes(long kb)
{
    return double(kb) / 1024.0;
}

std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

std::string sizeText(const QSize &s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// ---------------------------------------------------------------- options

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

// --------------------------------------------------------------- failures

class Failures
{
  public:
    void add(int step, const std::optional<model::Inputs> &in, const std::string &what)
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

// ------------------------------------------------------------------ layout

// Where the widgets that must not move stand, recorded once and compared
// after every SOLVE and every resize. The heading is the exception: it moves
// to stay centred. A window too small for its content shows everything at
// one smaller scale: each widget then stands at its place times that scale
// (to the pixel it is rounded to), inside the window.
class Layout
{
  public:
    explicit Layout(const app::MainWindow &window) : window_(window)
    {
        add("gap caption", widget<QLabel>(window, "gapCaption"));
        add("gap slider", widget<app::ScaleSlider>(window, "gapSlider"));
        add("velocity caption", widget<QLabel>(window, "velocityCaption"));
        add("velocity slider", widget<app::ScaleSlider>(window, "velocitySlider"));
        add("fluid caption", widget<QLabel>(window, "fluidCaption"));
        add("fluid menu", widget<QComboBox>(window, "fluidMenu"));
        add("banner", widget<app::BannerCanvas>(window, "banner"));
        add("description", widget<QLabel>(window, "description"));
        add("SOLVE button", widget<QPushButton>(window, "solveButton"));
        headingTop_ = widget<QLabel>(window, "heading")->y();
    }

    // The results' fixed parts exist from the first good SOLVE on. The value
    // label keeps its position (its width follows the text); the unit label
    // moves right for long values, so only its row is fixed.
    void recordResults()
    {
        plot_ = widget<display::GrowthPlot>(window_, "plot")->geometry();
        add("entry length caption", widget<QLabel>(window_, "readoutCaption"));
        add("top plate bar", widget<display::PlateBar>(window_, "topPlateBar"));
        add("bottom plate bar", widget<display::PlateBar>(window_, "bottomPlateBar"));
        valuePos_ = widget<QLabel>(window_, "readoutValue")->pos();
        unitY_ = widget<QLabel>(window_, "readoutUnit")->y();
        haveResults_ = true;
    }
    bool haveResults() const { return haveResults_; }

    // What is out of place, one line each.
    std::vector<std::string> check() const
    {
        std::vector<std::string> problems;
        const QWidget *heading = widget<QLabel>(window_, "heading");
        const int centre = heading->geometry().center().x();
        if (std::abs(centre - window_.width() / 2) > 1 || heading->y() != headingTop_)
            problems.push_back("heading at " + rectText(heading->geometry()) +
                               ", not centred in a window " + std::to_string(window_.width()) +
                               " wide");
        for (const Placed &p : placed_)
            if (!inPlace(p.widget->geometry(), p.geometry))
                problems.push_back(p.name + " at " + rectText(p.widget->geometry()) + ", was at " +
                                   rectText(p.geometry) + " at scale 1; scale " +
                                   std::to_string(scale()));
        if (haveResults_)
            checkResults(problems);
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

    double scale() const { return app::fittingScale(window_.size(), window_.contentSize()); }

    // At scale 1 exactly where it was; at another, its corner at the scaled
    // place and the whole widget inside the window.
    bool inPlace(const QRect &now, const QRect &atScaleOne) const
    {
        const double s = scale();
        if (s == 1.0)
            return now == atScaleOne;
        return std::abs(now.x() - atScaleOne.x() * s) <= 1.0 &&
               std::abs(now.y() - atScaleOne.y() * s) <= 1.0 && window_.rect().contains(now);
    }

    void checkResults(std::vector<std::string> &problems) const
    {
        const double s = scale();
        const QRect plot = widget<display::GrowthPlot>(window_, "plot")->geometry();
        if (!inPlace(plot, plot_) || std::abs(plot.width() - plot_.width() * s) > 1.0 ||
            std::abs(plot.height() - plot_.height() * s) > 1.0)
            problems.push_back("plot at " + rectText(plot) + ", first at " + rectText(plot_));
        const QLabel *value = widget<QLabel>(window_, "readoutValue");
        const QLabel *unit = widget<QLabel>(window_, "readoutUnit");
        if (!inPlace(QRect(value->pos(), QSize(1, 1)), QRect(valuePos_, QSize(1, 1))))
            problems.push_back("entry length value at " + rectText(value->geometry()));
        if (std::abs(unit->y() - unitY_ * s) > 1.0 ||
            (!value->isHidden() && unit->x() <= value->geometry().right()))
            problems.push_back("unit label at " + rectText(unit->geometry()) + ", value at " +
                               rectText(value->geometry()));
    }

    const app::MainWindow &window_;
    std::vector<Placed> placed_;
    int headingTop_ = 0;
    bool haveResults_ = false;
    QRect plot_;
    QPoint valuePos_;
    int unitY_ = 0;
};

// ---------------------------------------------------------------- pictures

struct PictureCheck
{
    bool done = false;
    long resultsDiffering = 0;
    long windowDiffering = 0;
    std::string note;

    bool passed() const { return done && resultsDiffering == 0 && windowDiffering == 0; }
};

// Paints the inputs (sliders, menu, SOLVE button) over in black. They stand
// at the same places in every window.
QImage withInputsMasked(QImage image, const app::MainWindow &window)
{
    QPainter painter(&image);
    for (const QWidget *input : std::initializer_list<const QWidget *>{
             widget<app::ScaleSlider>(window, "gapSlider"),
             widget<app::ScaleSlider>(window, "velocitySlider"),
             widget<QComboBox>(window, "fluidMenu"), widget<QPushButton>(window, "solveButton")})
        painter.fillRect(input->geometry(), Qt::black);
    return image;
}

// The soak window, back at its initial size, against a fresh window that has
// had one SOLVE with the same inputs. The inputs themselves are painted over
// in both: their focus and hover states, and the menu and sliders after a
// final velocity-0 SOLVE, differ by design.
PictureCheck comparePictures(app::MainWindow &window, const model::Inputs &last,
                             const QString &artifacts)
{
    PictureCheck check;
    window.resize(app::windowlayout::initialSize);
    const QImage soaked = grabImage(&window);
    const QImage reference = pictureOfFreshWindow(last);
    if (reference.isNull()) {
        check.note = "the fresh window was never exposed";
        return check;
    }
    check.done = true;

    const QImage maskedSoaked = withInputsMasked(soaked, window);
    const QImage maskedReference = withInputsMasked(reference, window);
    if (soaked.size() != reference.size()) {
        check.done = false;
        check.note =
            "sizes differ: " + sizeText(soaked.size()) + " against " + sizeText(reference.size());
    } else {
        check.resultsDiffering = differingPixels(soaked, reference, resultsArea);
        check.windowDiffering = differingPixels(maskedSoaked, maskedReference, soaked.rect());
    }
    if (check.passed())
        return check;

    QDir().mkpath(artifacts);
    const QDir dir(artifacts);
    soaked.save(dir.filePath("soak-window.png"));
    reference.save(dir.filePath("soak-fresh-window.png"));
    diffImage(maskedSoaked, maskedReference).save(dir.filePath("soak-diff.png"));
    if (!check.note.empty())
        check.note += "; ";
    check.note += "pictures saved in " + dir.absolutePath().toStdString() +
                  " (soak-window.png, soak-fresh-window.png, soak-diff.png)";
    return check;
}

// -------------------------------------------------------------- the soak

// Memory with the window at its initial size. The window's backing store is
// live memory in proportion to its area (15 MB at 2400 x 1600, 4 MB at
// 1000 x 1000), so two readings compare only at the same size. The window
// goes back to the size it had, so the run itself is not changed.
MemoryReading memoryAtInitialSize(app::MainWindow &window)
{
    const QSize size = window.size();
    window.resize(app::windowlayout::initialSize);
    QApplication::processEvents();
    const MemoryReading m = readMemory();
    window.resize(size);
    QApplication::processEvents();
    return m;
}

// What the window showed just before a SOLVE, to compare with after it.
struct Before
{
    display::GrowthPlot *plot;
    QPointer<display::GrowthPlot> watchedPlot;
    QString value;
    qsizetype plots;
};

class Soak
{
  public:
    explicit Soak(const Options &options) : options_(options), random_(options.seed) {}

    // Runs every step; false when the window could not be shown.
    bool run()
    {
        if (!showAndExpose(window_))
            return false;
        layout_.emplace(window_);
        beforeFirst_ = readMemory();
        const auto started = std::chrono::steady_clock::now();
        for (int step = 1; step <= options_.solves; ++step) {
            if (step > 1 && resizeFirst_(random_))
                resize(step);
            solveAndCheck(step, pickInputs());
            recordMemory(step);
        }
        last_ = memoryAtInitialSize(window_);
        loopSeconds_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (lastGood_)
            pictures_ = comparePictures(window_, *lastGood_, options_.artifacts);
        return true;
    }

    // Prints the figures and the verdicts; true when every check held.
    bool report() const
    {
        std::printf("\nSOLVEs done:      %d (%d at velocity 0), %d resizes\n", options_.solves,
                    zeroSolves_, resizes_);
        std::printf("failures:         %d\n", failures_.count());
        const bool memoryHeld = reportMemory();
        const bool picturesMatch = reportPictures();
        std::printf("loop time:        %.1f s (%.1f ms per SOLVE step)\n", loopSeconds_,
                    1000.0 * loopSeconds_ / options_.solves);
        return failures_.count() == 0 && memoryHeld && picturesMatch;
    }

  private:
    model::Inputs pickInputs()
    {
        const int fluid = pickFluid_(random_);
        const int gap = pickGap_(random_);
        const bool zero = zeroVelocity_(random_);
        const int velocity = zero ? 0 : pickVelocity_(random_);
        return {widget<QComboBox>(window_, "fluidMenu")->itemText(fluid).toStdString(), gap,
                velocity};
    }

    void resize(int step)
    {
        const QSize size(pickWidth_(random_), pickHeight_(random_));
        window_.resize(size);
        QApplication::processEvents();
        ++resizes_;
        // Never smaller than its content at the smallest scale.
        if (window_.size() != size.expandedTo(window_.minimumSize()))
            failures_.add(step, std::nullopt,
                          "resized to " + sizeText(size) + ", window is " +
                              sizeText(window_.size()));
        for (const std::string &problem : layout_->check())
            failures_.add(step, std::nullopt, "after a resize: " + problem);
    }

    void solveAndCheck(int step, const model::Inputs &in)
    {
        // No plot before the first good SOLVE.
        display::GrowthPlot *plot = window_.findChild<display::GrowthPlot *>("plot");
        const Before before{plot, plot, valueText(),
                            window_.findChildren<display::GrowthPlot *>().size()};
        solveAsUser(window_, in);
        if (!holdsInputs(window_, in))
            failures_.add(step, in,
                          "inputs not taken: fluid \"" +
                              widget<QComboBox>(window_, "fluidMenu")->currentText().toStdString() +
                              "\"");
        if (in.velocityHundredths == 0) {
            ++zeroSolves_;
            checkNothingChanged(step, in, before);
        } else {
            checkNewResult(step, in, before);
        }
        for (const std::string &problem : layout_->check())
            failures_.add(step, in, problem);
    }

    void checkNothingChanged(int step, const model::Inputs &in, const Before &before)
    {
        const auto *plot = window_.findChild<const display::GrowthPlot *>("plot");
        if (plot != before.plot || (before.plot && before.watchedPlot.isNull()))
            failures_.add(step, in, "a velocity-0 SOLVE replaced the plot");
        if (valueText() != before.value)
            failures_.add(step, in,
                          "a velocity-0 SOLVE changed the readout from \"" +
                              before.value.toStdString() + "\" to \"" + valueText().toStdString() +
                              "\"");
        const qsizetype plots = window_.findChildren<display::GrowthPlot *>().size();
        if (plots != before.plots)
            failures_.add(step, in,
                          "a velocity-0 SOLVE changed the number of plots from " +
                              std::to_string(before.plots) + " to " + std::to_string(plots));
    }

    void checkNewResult(int step, const model::Inputs &in, const Before &before)
    {
        const auto *plot = window_.findChild<const display::GrowthPlot *>("plot");
        const qsizetype plots = window_.findChildren<display::GrowthPlot *>().size();
        if (plots != 1)
            failures_.add(step, in, std::to_string(plots) + " plots in the window");
        if (!plot || !plot->isVisible()) {
            failures_.add(step, in, "no plot shown");
            return;
        }
        if (before.plot && (before.watchedPlot.isNull() || plot != before.plot))
            failures_.add(step, in, "the plot was made anew, not updated in place");
        const auto *value = window_.findChild<const QLabel *>("readoutValue");
        if (!value || !value->isVisible() || value->text().isEmpty())
            failures_.add(step, in, "the readout shows no value");
        if (!layout_->haveResults())
            layout_->recordResults();
        lastGood_ = in;
    }

    void recordMemory(int step)
    {
        if (step == 1)
            afterFirst_ = readMemory();
        if (step == kSettledAfter)
            settled_ = memoryAtInitialSize(window_);
        if (step % kProgressEvery == 0) {
            std::printf("  %5d SOLVEs, RSS %.1f MB\n", step, megabytes(readMemory().rssKb));
            std::fflush(stdout);
        }
    }

    QString valueText() const
    {
        const auto *value = window_.findChild<const QLabel *>("readoutValue");
        return value ? value->text() : QString();
    }

    bool reportMemory() const
    {
        std::printf("RSS before first: %.1f MB\n", megabytes(beforeFirst_.rssKb));
        std::printf("RSS after first:  %.1f MB\n", megabytes(afterFirst_.rssKb));
        if (settled_)
            std::printf("RSS after %d:    %.1f MB\n", kSettledAfter, megabytes(settled_->rssKb));
        std::printf("RSS peak (HWM):   %.1f MB\n", megabytes(last_.hwmKb));
        std::printf("RSS after last:   %.1f MB\n", megabytes(last_.rssKb));
        if (!settled_) {
            std::printf("memory:           not judged (needs at least %d SOLVEs)\n", kSettledAfter);
            return true;
        }
        if (settled_->heapInUseKb && last_.heapInUseKb)
            std::printf("heap in use:      %.1f MB after %d, %.1f MB after last "
                        "(allocator holds %.1f MB, then %.1f MB)\n",
                        megabytes(*settled_->heapInUseKb), kSettledAfter,
                        megabytes(*last_.heapInUseKb), megabytes(*settled_->heapHeldKb),
                        megabytes(*last_.heapHeldKb));
        const long growth = last_.rssKb - settled_->rssKb;
        const bool within = growth <= kAllowedGrowthKb;
        const char *verdict = residentMemoryIsMeaningful ? (within ? "PASS" : "FAIL")
                              : within ? "within, not judged under AddressSanitizer"
                                       : "over, not judged under AddressSanitizer";
        std::printf("memory:           %+.1f MB from SOLVE %d to the last (limit %.0f MB): %s\n",
                    megabytes(growth), kSettledAfter, megabytes(kAllowedGrowthKb), verdict);
        return within || !residentMemoryIsMeaningful;
    }

    bool reportPictures() const
    {
        if (!pictures_) {
            std::printf("picture check:    not done (no SOLVE gave a result)\n");
            return true;
        }
        std::printf("picture check:    against a fresh window with %s\n",
                    describe(*lastGood_).c_str());
        if (pictures_->done) {
            std::printf("  results area:   %s (%ld pixels differ)\n",
                        pictures_->resultsDiffering == 0 ? "equal" : "DIFFERENT",
                        pictures_->resultsDiffering);
            std::printf("  whole window:   %s (%ld pixels differ, inputs masked)\n",
                        pictures_->windowDiffering == 0 ? "equal" : "DIFFERENT",
                        pictures_->windowDiffering);
        }
        if (!pictures_->note.empty())
            std::printf("  %s\n", pictures_->note.c_str());
        return pictures_->passed();
    }

    const Options options_;
    app::MainWindow window_;
    std::optional<Layout> layout_;
    Failures failures_;

    std::mt19937 random_;
    std::uniform_int_distribution<int> pickFluid_{0, int(model::FluidTable::fluids.size()) - 1};
    std::uniform_int_distribution<int> pickGap_{0, model::slider::gapMaxCm};
    std::uniform_int_distribution<int> pickVelocity_{1, model::slider::velocityMaxHundredths};
    std::bernoulli_distribution zeroVelocity_{kZeroVelocityShare};
    std::bernoulli_distribution resizeFirst_{kResizeShare};
    std::uniform_int_distribution<int> pickWidth_{kMinResize.width(), kMaxResize.width()};
    std::uniform_int_distribution<int> pickHeight_{kMinResize.height(), kMaxResize.height()};

    int zeroSolves_ = 0;
    int resizes_ = 0;
    std::optional<model::Inputs> lastGood_;
    MemoryReading beforeFirst_, afterFirst_, last_;
    std::optional<MemoryReading> settled_;
    std::optional<PictureCheck> pictures_;
    double loopSeconds_ = 0.0;
};

} // namespace

int main(int argc, char *argv[])
{
    // As the program does, before anything is allocated, so that memory
    // behaves here as it does there.
    platform::keepFreedMemoryForReuse();
    prepareHeadlessEnvironment();
    QApplication app(argc, argv);
    const std::optional<Options> options = parseOptions(QApplication::arguments());
    if (!options)
        return 2;

    std::printf("blgrowth soak: %d SOLVEs, seed %u, platform %s\n", options->solves, options->seed,
                qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
    Soak soak(*options);
    if (!soak.run()) {
        std::printf("the window was never exposed\n");
        return 1;
    }
    const bool passed = soak.report();
    std::printf("%s\n", passed ? "SOAK PASSED" : "SOAK FAILED");
    return passed ? 0 : 1;
}
