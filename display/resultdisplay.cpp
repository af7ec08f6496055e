#include "display/resultdisplay.h"

#include "display/growthplot.h"
#include "display/labelstyle.h"
#include "display/platebar.h"
#include "display/qcolour.h"
#include "display/qtext.h"
#include "display/scaledlayout.h"
#include "platform/vectorstate.h"
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/plotdescription.h"
#include "results/text/lengthtext.h"
#include "results/text/readoutphrase.h"
#include "results/text/texts.h"

#include <QLabel>
#include <QObject>

#include <algorithm>

namespace display {

namespace {
// Caption centres, in pixels on their bar.
constexpr QPointF kPlateNameCentre{results::figure::plateNameCentre.x,
                                   results::figure::plateNameCentre.y};
constexpr QPointF kLengthCaptionCentre{results::figure::lengthCaptionCentre.x,
                                       results::figure::lengthCaptionCentre.y};
} // namespace

void ResultDisplay::show(const results::figure::Shown &shown, bool announce)
{
    const model::Solution &solution = shown.current;
    if (!plot_) {
        makePlot();
        makeReadoutAndBars(); // made after the plot, so they lie above it
        if (layout_) {
            layout_->adoptNew();
            layout_->whenLaidOut([this] { placeUnit(); });
        }
    }
    // Whatever drew before may have left the vector registers in a state in
    // which the arithmetic below runs slowly; see vectorstate.h.
    platform::clearUpperVectorState();
    const results::figure::PlotView view = results::figure::plotView(shown);
    plot_->showView(view);
    plot_->show();
    plot_->setReadable(true);
    showValue(solution.result);
    describe(shown, announce);
    // The cursor reads the new result where it stood, within the new span.
    solution_ = solution;
    xLimits_ = view.xLimits;
    yLimits_ = view.yLimits;
    placeCursor(cursorSample_);
}

void ResultDisplay::makePlot()
{
    plot_ = new GrowthPlot(host_);
    plot_->setObjectName(QStringLiteral("plot"));
    plot_->move(placement_.plot);
    plot_->setAccessibleName(qtext(results::text::of("accessible.plotName")));
    // The reading cursor: by the pointer over the plot area, by the keys
    // once the plot has the focus (starting at the inlet), hidden by Escape
    // or, when the pointer put it there, by the pointer leaving.
    QObject::connect(plot_, &GrowthPlot::pointedAt, plot_, [this](QPointF p) { pointAt(p); });
    QObject::connect(plot_, &GrowthPlot::pointerLeft, plot_, [this] {
        if (cursorFollowsPointer_)
            placeCursor(std::nullopt);
    });
    QObject::connect(plot_, &GrowthPlot::focusTaken, plot_, [this] {
        if (!cursorSample_)
            placeCursor(results::figure::cursorRange(xLimits_).first);
        cursorFollowsPointer_ = false;
    });
    QObject::connect(
        plot_, &GrowthPlot::cursorMoveAsked, plot_, [this](results::figure::CursorMove move) {
            const auto range = results::figure::cursorRange(xLimits_);
            placeCursor(
                results::figure::movedSample(cursorSample_.value_or(range.first), move, range));
            cursorFollowsPointer_ = false;
        });
    QObject::connect(plot_, &GrowthPlot::cursorDismissed, plot_,
                     [this] { placeCursor(std::nullopt); });
    // The keys' cursor belongs to the plot with the focus; the pointer's
    // stays while the pointer is over the plot.
    QObject::connect(plot_, &GrowthPlot::focusLost, plot_, [this] {
        if (!cursorFollowsPointer_)
            placeCursor(std::nullopt);
    });
}

// Over the plot area the pointer reads the sample under it; off it, the
// cursor it placed goes.
void ResultDisplay::pointAt(QPointF p)
{
    namespace figure = results::figure;
    const bool inside = p.x() >= figure::areaLeft && p.x() <= figure::areaRight &&
                        p.y() >= figure::areaTop && p.y() <= figure::areaBottom;
    if (!inside) {
        if (cursorFollowsPointer_)
            placeCursor(std::nullopt);
        return;
    }
    cursorFollowsPointer_ = true;
    placeCursor(figure::sampleAtColumn(xLimits_, p.x()));
}

void ResultDisplay::placeCursor(std::optional<int> sample)
{
    const QString plotName = qtext(results::text::of("accessible.plotName"));
    if (!sample || !solution_) {
        cursorSample_.reset();
        cursorFollowsPointer_ = false;
        if (plot_->showsCursor()) {
            plot_->setCursorView(std::nullopt);
            plot_->setAccessibleName(plotName);
        }
        return;
    }
    const auto range = results::figure::cursorRange(xLimits_);
    cursorSample_ = std::clamp(*sample, range.first, range.last);
    const results::figure::CursorReading reading =
        results::figure::readingAt(*solution_, *cursorSample_);
    plot_->setCursorView(results::figure::cursorView(reading, xLimits_, yLimits_, solution_->H));
    // A screen reader speaks the new name of the part that has the focus:
    // each move reads out what the box shows.
    plot_->setAccessibleName(plotName + QStringLiteral(": ") +
                             QString::fromStdString(results::figure::readingText(reading)));
}

// The plot's description and the readout's phrase. Qt tells assistive
// technology of every one set (NameChanged, DescriptionChanged), even when
// the text is the same, so that each SOLVE can be announced.
void ResultDisplay::describe(const results::figure::Shown &shown, bool announceNow)
{
    description_ = QString::fromStdString(results::figure::plotDescription(shown));
    phrase_ = QString::fromStdString(results::text::readoutPhrase(shown.current.result));
    if (announceNow)
        announce();
}

void ResultDisplay::announce()
{
    if (!plot_)
        return;
    plot_->setAccessibleDescription(description_);
    readoutCaption_->setAccessibleName(phrase_);
}

void ResultDisplay::makeReadoutAndBars()
{
    const QFont readoutFont = timesFont(results::figure::look::readoutPt, true);
    readoutCaption_ = new QLabel(qtext(results::text::of("readoutCaption")), host_);
    readoutCaption_->setObjectName(QStringLiteral("readoutCaption"));
    placeLabel(readoutCaption_, readoutFont, placement_.readoutCaption);
    readoutValue_ = new QLabel(host_);
    readoutValue_->setObjectName(QStringLiteral("readoutValue"));
    placeLabel(readoutValue_, readoutFont, placement_.readoutValue);
    readoutUnit_ = new QLabel(qtext(results::text::of("readoutUnit")), host_);
    readoutUnit_->setObjectName(QStringLiteral("readoutUnit"));
    placeLabel(readoutUnit_, readoutFont, placement_.readoutUnit);

    const QFont bold = timesFont(results::figure::look::plateTextPt, true);
    const QFont normal = timesFont(results::figure::look::plateTextPt, false);
    topPlateBar_ = new PlateBar({{qtext(results::text::of("topPlate")), kPlateNameCentre, bold,
                                  qcolour(results::figure::look::ink)}},
                                host_);
    topPlateBar_->setObjectName(QStringLiteral("topPlateBar"));
    topPlateBar_->setGeometry(placement_.topPlateBar);
    topPlateBar_->setAccessibleName(qtext(results::text::of("accessible.topPlateName")));
    bottomPlateBar_ =
        new PlateBar({{qtext(results::text::of("bottomPlate")), kPlateNameCentre, bold,
                       qcolour(results::figure::look::ink)},
                      {qtext(results::text::of("lengthCaption")), kLengthCaptionCentre, normal,
                       qcolour(results::figure::look::green)}},
                     host_);
    bottomPlateBar_->setObjectName(QStringLiteral("bottomPlateBar"));
    bottomPlateBar_->setGeometry(placement_.bottomPlateBar);
    bottomPlateBar_->setAccessibleName(qtext(results::text::of("accessible.bottomPlateName")));

    for (QWidget *w : std::initializer_list<QWidget *>{readoutCaption_, readoutValue_, readoutUnit_,
                                                       topPlateBar_, bottomPlateBar_})
        w->show();
}

void ResultDisplay::showValue(const model::GrowthResult &result)
{
    if (!result.entryLength) {
        readoutValue_->clear();
        readoutValue_->hide();
    } else {
        readoutValue_->setText(
            QString::fromStdString(results::text::lengthText(*result.entryLength)));
        readoutValue_->show();
    }
    placeUnit();
}

// The unit keeps its place while the value ends left of it; a value that
// would reach under it (10 m or more) pushes it right, so that no digit is
// hidden. The label's own state decides, not whether it is on screen: a
// window that is not shown yet has nothing visible.
void ResultDisplay::placeUnit()
{
    const double s = layout_ ? layout_->scale() : 1.0;
    if (!readoutValue_->isHidden())
        readoutValue_->adjustSize(); // to its text at the font it has now
    const int valueEnd = readoutValue_->isHidden() ? 0 : readoutValue_->geometry().right() + 1;
    const QPoint unit = scaled(placement_.readoutUnit, s);
    readoutUnit_->move(std::max(unit.x(), valueEnd), unit.y());
}

} // namespace display
