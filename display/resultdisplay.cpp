#include "display/resultdisplay.h"

#include "display/growthplot.h"
#include "display/labelstyle.h"
#include "display/platebar.h"
#include "display/qcolour.h"
#include "display/qtext.h"
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/text/lengthtext.h"
#include "results/text/resultdescription.h"
#include "results/text/texts.h"

#include <QLabel>

#include <algorithm>

namespace {
// Caption centres, in pixels on their bar.
constexpr QPointF kPlateNameCentre{figure::plateNameCentre.x, figure::plateNameCentre.y};
constexpr QPointF kLengthCaptionCentre{figure::lengthCaptionCentre.x,
                                       figure::lengthCaptionCentre.y};
} // namespace

void ResultDisplay::show(const Solution &solution)
{
    if (!plot_) {
        plot_ = new GrowthPlot(host_);
        plot_->move(placement_.plot);
        plot_->setAccessibleName(qtext(text::accessible::plotName));
        makeReadoutAndBars(); // made after the plot, so they lie above it
    }
    plot_->showResult(solution.result, solution.H);
    plot_->show();
    showValue(solution.result);
    describe(solution);
}

// The plot's description and the readout's phrase. Qt tells assistive
// technology of every one set (NameChanged, DescriptionChanged), even when
// the text is the same, so that each SOLVE can be announced.
void ResultDisplay::describe(const Solution &solution)
{
    plot_->setAccessibleDescription(QString::fromStdString(plotDescription(solution)));
    readoutCaption_->setAccessibleName(QString::fromStdString(readoutPhrase(solution.result)));
}

void ResultDisplay::makeReadoutAndBars()
{
    const QFont readoutFont = timesFont(look::readoutPt, true);
    readoutCaption_ = new QLabel(qtext(text::readoutCaption), host_);
    placeLabel(readoutCaption_, readoutFont, placement_.readoutCaption);
    readoutValue_ = new QLabel(host_);
    placeLabel(readoutValue_, readoutFont, placement_.readoutValue);
    readoutUnit_ = new QLabel(qtext(text::readoutUnit), host_);
    placeLabel(readoutUnit_, readoutFont, placement_.readoutUnit);

    const QFont bold = timesFont(look::plateTextPt, true);
    const QFont normal = timesFont(look::plateTextPt, false);
    topPlateBar_ =
        new PlateBar({{qtext(text::topPlate), kPlateNameCentre, bold, qcolour(look::ink)}}, host_);
    topPlateBar_->setGeometry(placement_.topPlateBar);
    topPlateBar_->setAccessibleName(qtext(text::accessible::topPlateName));
    bottomPlateBar_ = new PlateBar(
        {{qtext(text::bottomPlate), kPlateNameCentre, bold, qcolour(look::ink)},
         {qtext(text::lengthCaption), kLengthCaptionCentre, normal, qcolour(look::green)}},
        host_);
    bottomPlateBar_->setGeometry(placement_.bottomPlateBar);
    bottomPlateBar_->setAccessibleName(qtext(text::accessible::bottomPlateName));

    for (QWidget *w : std::initializer_list<QWidget *>{readoutCaption_, readoutValue_, readoutUnit_,
                                                       topPlateBar_, bottomPlateBar_})
        w->show();
}

void ResultDisplay::showValue(const GrowthResult &result)
{
    if (!result.entryLength) {
        readoutValue_->clear();
        readoutValue_->hide();
    } else {
        readoutValue_->setText(QString::fromStdString(lengthText(*result.entryLength)));
        readoutValue_->adjustSize();
        readoutValue_->show();
    }
    // The unit keeps its place while the value ends left of it; a value that
    // would reach under it (10 m or more) pushes it right, so that no digit
    // is hidden. The label's own state decides, not whether it is on screen:
    // a window that is not shown yet has nothing visible.
    const int valueEnd = readoutValue_->isHidden() ? 0 : readoutValue_->geometry().right() + 1;
    readoutUnit_->move(std::max(placement_.readoutUnit.x(), valueEnd), placement_.readoutUnit.y());
}
