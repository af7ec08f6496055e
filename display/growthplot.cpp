#include "growthplot.h"

#include "axislimits.h"
#include "polylinethinning.h"
#include "rotatedtext.h"
#include "vectorstate.h"

#include <cmath>
#include <tuple>

namespace {
// Sizes are given in points of a 100 px/in figure, whatever the screen's DPI.
constexpr double kPixelsPerPoint = 100.0 / 72.0;
constexpr double kLineWidthPt = 1.5;
constexpr double kTickLabelPt = 10.0;
constexpr double kAxisLabelPt = 16.0;
constexpr double kTextPt = 15.0;
constexpr double kTickLengthPt = 3.5;
constexpr double kTickPaddingPt = 3.5;
constexpr double kAxisLabelPaddingPt = 4.0;

// The margins that put the plot area's edges where GrowthPlot says: the axis
// rectangle maps its range onto columns left..left+width and rows
// bottom-height..bottom, with bottom = top + height - 1.
constexpr QMargins kPlotMargins{GrowthPlot::areaLeft, GrowthPlot::areaTop + 1,
                                GrowthPlot::figureSize.width() - GrowthPlot::areaRight,
                                GrowthPlot::figureSize.height() - 1 - GrowthPlot::areaBottom};

const QColor kEdgeColour(255, 0, 0);
const QColor kRegimeColour(31, 119, 180);
const QColor kAxisLabelColour(0, 128, 0);
const QColor kInk(0, 0, 0);
const QString kFontFamily = QStringLiteral("DejaVu Sans");

const QString kAxisLabel = QStringLiteral("Distance between plates(m)");
const QString kLaminar = QStringLiteral("Laminar");
const QString kTransition = QStringLiteral("Transition");
const QString kTurbulent = QStringLiteral("Turbulent");
const QString kFullyDeveloped = QStringLiteral("Fully Developed Flow");

// "Laminar" stands near the inlet, a little above the mid-plane.
constexpr double kLaminarX = 0.1;     // m
constexpr double kLaminarRise = 0.02; // m above H/2

// 6 on, 2 off, in line widths (the pen's dash unit).
const QVector<qreal> kDashPattern{6.0, 2.0};

// How far the thinned edge lines may stray from the full ones.
constexpr double kThinningTolerancePx = 0.2;

constexpr int kXTickCount = 5;
constexpr int kYTickCount = 7;

int pixels(double points)
{
    return static_cast<int>(std::lround(points * kPixelsPerPoint));
}

QFont plotFont(double points)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixels(points));
    return font;
}

QPen linePen(const QColor &colour)
{
    return {colour, kLineWidthPt * kPixelsPerPoint, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin};
}
} // namespace

GrowthPlot::GrowthPlot(QWidget *parent) : GrowthPlot(parent, LineDetail::Thinned) {}

GrowthPlot::GrowthPlot(QWidget *parent, LineDetail detail) : QCustomPlot(parent), detail_(detail)
{
    resize(figureSize);
    // A widget that is not shown yet gets its resize event only when it is;
    // the plot's drawing area follows its size from now on, so that it can
    // be drawn before it is ever shown (for saving, say).
    setViewport(rect());
    // A picture, not an instrument: no mouse, wheel or keyboard.
    setInteractions(QCP::Interactions());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackground(Qt::white);
    axisRect()->setBackground(Qt::white);
    // The figure covers its whole widget, so nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    legend->setVisible(false);
    setUpAxes();

    // Texts above everything else; the red edges above the dashed lines,
    // because they are made after them on the same layer.
    addLayer(QStringLiteral("texts"), layer(QStringLiteral("axes")), QCustomPlot::limAbove);
    textLayer_ = layer(QStringLiteral("texts"));
    setCurrentLayer(QStringLiteral("main"));
    // Every layer shares one paint buffer. The overlay layer would have its
    // own, for redrawing a selection without the rest; nothing here is ever
    // selected, and each buffer costs a clear and a blend of the whole
    // figure per replot.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);

    laminarText_ = addText(kLaminar);
    transitionLine_ = addRegimeLine();
    transitionText_ = addText(kTransition);
    turbulentLine_ = addRegimeLine();
    turbulentText_ = addText(kTurbulent);
    fullyDevelopedText_ = addText(kFullyDeveloped);
    lowerEdge_ = addEdge();
    upperEdge_ = addEdge();

    yAxis->setLabel(kAxisLabel);
}

void GrowthPlot::showResult(const GrowthResult &result, double H)
{
    // Whatever drew before may have left the vector registers in a state in
    // which the arithmetic below runs slowly; see vectorstate.h.
    clearUpperVectorState();

    const AxisLimits limits = verticalLimits(result.series);
    yAxis->setRange(limits.lower, limits.upper);
    yAxis2->setRange(limits.lower, limits.upper);

    const double mid = H / 2.0;
    laminarText_->position->setCoords(kLaminarX, mid + kLaminarRise);
    for (auto [line, text, x] : {std::tuple{transitionLine_, transitionText_, result.xtran},
                                 std::tuple{turbulentLine_, turbulentText_, result.xturb}}) {
        line->point1->setCoords(x, 0.0);
        line->point2->setCoords(x, 1.0);
        text->position->setCoords(x, mid);
    }
    fullyDevelopedText_->setVisible(result.entryLength.has_value());
    if (result.entryLength)
        fullyDevelopedText_->position->setCoords(*result.entryLength, mid);

    const GrowthSeries &s = result.series;
    setEdge(lowerEdge_, s.x, s.y, limits.lower, limits.upper);
    setEdge(upperEdge_, s.x, s.h, limits.lower, limits.upper);
    replot();
}

void GrowthPlot::setUpAxes()
{
    axisRect()->setAutoMargins(QCP::msNone);
    axisRect()->setMargins(kPlotMargins);

    const QPen frame(kInk, 1);
    // Bottom and left carry ticks and labels; top and right only close the frame.
    for (QCPAxis *axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        axis->setVisible(true);
        axis->setBasePen(frame);
        axis->setTickPen(frame);
        axis->setSubTicks(false);
        axis->grid()->setVisible(false);
        axis->setTickLength(0, pixels(kTickLengthPt));
        axis->setTickLabelFont(plotFont(kTickLabelPt));
        axis->setTickLabelColor(kInk);
        axis->setTickLabelPadding(pixels(kTickPaddingPt));
    }
    for (QCPAxis *axis : {xAxis2, yAxis2}) {
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    xAxis->ticker()->setTickCount(kXTickCount);
    yAxis->ticker()->setTickCount(kYTickCount);
    yAxis->setLabelFont(plotFont(kAxisLabelPt));
    yAxis->setLabelColor(kAxisLabelColour);
    yAxis->setLabelPadding(pixels(kAxisLabelPaddingPt));

    xAxis->setRange(xMin, xMax);
    xAxis2->setRange(xMin, xMax);
}

RotatedText *GrowthPlot::addText(const QString &text)
{
    auto *item = new RotatedText(this, text, plotFont(kTextPt));
    item->setLayer(textLayer_);
    texts_.append(item);
    return item;
}

QCPItemStraightLine *GrowthPlot::addRegimeLine()
{
    auto *line = new QCPItemStraightLine(this);
    QPen pen = linePen(kRegimeColour);
    pen.setCapStyle(Qt::FlatCap); // keeps the gaps their full length
    pen.setDashPattern(kDashPattern);
    line->setPen(pen);
    line->setSelectable(false);
    regimeLines_.append(line);
    return line;
}

QCPGraph *GrowthPlot::addEdge()
{
    QCPGraph *graph = addGraph(xAxis, yAxis);
    graph->setPen(linePen(kEdgeColour));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setAdaptiveSampling(false); // it thickens steep parts and widens NaN gaps
    graph->setSelectable(QCP::stNone);
    return graph;
}

void GrowthPlot::setEdge(QCPGraph *edge, const std::vector<double> &x, const std::vector<double> &v,
                         double lower, double upper)
{
    if (detail_ == LineDetail::AllSamples) {
        edge->setData(QVector<double>(x.begin(), x.end()), QVector<double>(v.begin(), v.end()),
                      true);
        return;
    }
    // Only the part from 0 to 5 m can ever be seen (the plot does not pan or
    // zoom), so the line is drawn through the samples there and one beyond
    // each end, thinned at the plot's own scale.
    const PixelScale scale{(areaRight - areaLeft) / (xMax - xMin),
                           (areaBottom - areaTop) / (upper - lower)};
    const Polyline line = thinPolyline(x, v, xMin, xMax, scale, kThinningTolerancePx);
    edge->setData(QVector<double>(line.x.begin(), line.x.end()),
                  QVector<double>(line.y.begin(), line.y.end()), true);
}
