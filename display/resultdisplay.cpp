#include "resultdisplay.h"

#include "entrylengthtext.h"
#include "growthplot.h"
#include "labelstyle.h"
#include "platebar.h"

#include <QLabel>

#include <algorithm>

namespace {
// Window coordinates of each widget's top-left corner.
constexpr QPoint kPlotPos{525, 150};
constexpr QPoint kCaptionPos{960, 145};
constexpr QPoint kValuePos{1095, 145};
constexpr QPoint kUnitPos{1150, 145};
constexpr QPoint kTopPlatePos{645, 175};
constexpr QPoint kBottomPlatePos{645, 620};

// Caption centres on the bars.
constexpr QPointF kPlateNameCentre{100, 20};
constexpr QPointF kLengthCaptionCentre{350, 20};

constexpr int kReadoutPt = 15;
constexpr int kPlateTextPt = 15;
const QColor kPlateInk(0, 0, 0);
const QColor kLengthCaptionColour(0, 128, 0);
} // namespace

void ResultDisplay::show(const GrowthResult &result, double H)
{
    auto *plot = new GrowthPlot(result, H, window_);
    plot->move(kPlotPos);
    // The old plot goes now, not at some later event: nothing of it may stay.
    delete plot_;
    plot_ = plot;

    if (!label5)
        makeReadoutAndBars(); // made after the plot, so they lie above it
    else
        plot->stackUnder(label5);
    plot->show();
    showValue(result);
}

void ResultDisplay::makeReadoutAndBars()
{
    label5 = new QLabel(QStringLiteral("Entry Length = "), window_);
    placeLabel(label5, timesFont(kReadoutPt, true), kCaptionPos);
    label6 = new QLabel(window_);
    placeLabel(label6, timesFont(kReadoutPt, true), kValuePos);
    label7 = new QLabel(QStringLiteral("m"), window_);
    placeLabel(label7, timesFont(kReadoutPt, true), kUnitPos);

    const QFont bold = timesFont(kPlateTextPt, true);
    const QFont normal = timesFont(kPlateTextPt, false);
    C3 = new PlateBar({{QStringLiteral("Top Plate"), kPlateNameCentre, bold, kPlateInk}}, window_);
    C3->move(kTopPlatePos);
    C4 = new PlateBar({{QStringLiteral("Bottom Plate"), kPlateNameCentre, bold, kPlateInk},
                       {QStringLiteral("length down plate (m)"), kLengthCaptionCentre, normal,
                        kLengthCaptionColour}},
                      window_);
    C4->move(kBottomPlatePos);

    for (QWidget *w :
         {static_cast<QWidget *>(label5), static_cast<QWidget *>(label6),
          static_cast<QWidget *>(label7), static_cast<QWidget *>(C3), static_cast<QWidget *>(C4)})
        w->show();
}

void ResultDisplay::showValue(const GrowthResult &result)
{
    if (!result.entryLength) {
        label6->clear();
        label6->hide();
    } else {
        label6->setText(QString::fromStdString(entryLengthText(*result.entryLength)));
        label6->adjustSize();
        label6->show();
    }
    // The unit keeps its place while the value ends left of it; a value that
    // would reach under it (10 m or more) pushes it right, so that no digit
    // is hidden.
    const int valueEnd = label6->isVisible() ? label6->geometry().right() + 1 : 0;
    label7->move(std::max(kUnitPos.x(), valueEnd), kUnitPos.y());
}
