#include "display/growthplot.h"

#include "display/qcolour.h"
#include "display/qtext.h"
#include "display/rotatedtext.h"
#include "platform/vectorstate.h"
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/text/texts.h"

#include <array>
#include <cmath>

namespace display {

namespace {
namespace figure = results::figure;

// The plot is 10 x 5 in at 100 px/in.
constexpr QSize kPlotSize{figure::plot.width, figure::plot.height};

// The margins that put the plot area's edges where the figure's layout says
// (figure::PlotMapping): the axis rectangle maps its range onto columns
// left..left+width and rows bottom-height..bottom, with bottom = top +
// height - 1.
constexpr QMargins kPlotMargins{figure::areaLeft, figure::areaTop + 1,
                                figure::plot.width - figure::areaRight,
                                figure::plot.height - 1 - figure::areaBottom};

QFont plotFont(int pixelSize)
{
    QFont font(qtext(results::look::plotFamily));
    font.setPixelSize(pixelSize);
    return font;
}

QPen linePen(results::look::Colour c)
{
    return {qcolour(c), results::look::lineWidthPx, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin};
}

} // namespace

// The ticks and labels the plot view worked out, whatever range the axis is
// asked about: the same ticks in every view of a result, and labels with a
// '.' whatever the locale.
class FixedTicks : public QCPAxisTicker
{
  public:
    void setTicks(const std::vector<results::AxisTick> &ticks)
    {
        values_.clear();
        labels_.clear();
        for (const results::AxisTick &t : ticks) {
            values_.append(t.value);
            labels_.append(QString::fromStdString(t.label));
        }
    }

    void generate(const QCPRange &, const QLocale &, QChar, int, QVector<double> &ticks,
                  QVector<double> *subTicks, QVector<QString> *tickLabels) override
    {
        ticks = values_;
        if (subTicks)
            subTicks->clear();
        if (tickLabels)
            *tickLabels = labels_;
    }

  private:
    QVector<double> values_;
    QVector<QString> labels_;
};

GrowthPlot::GrowthPlot(QWidget *parent) : GrowthPlot(parent, LineDetail::Thinned) {}

GrowthPlot::GrowthPlot(QWidget *parent, LineDetail detail) : QCustomPlot(parent), detail_(detail)
{
    resize(kPlotSize);
    // A widget that is not shown yet gets its resize event only when it is;
    // the plot's drawing area is the figure from now on, so that it can be
    // drawn before it is ever shown (for saving, say).
    setViewport(QRect(QPoint(), kPlotSize));
    // A picture, not an instrument: no mouse, wheel or keyboard.
    setInteractions(QCP::Interactions());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackground(qcolour(results::look::white));
    axisRect()->setBackground(qcolour(results::look::white));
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

    laminarText_ = addText(qtext(results::text::of("laminar")));
    transitionLine_ = addRegimeLine();
    transitionText_ = addText(qtext(results::text::of("transition")));
    turbulentLine_ = addRegimeLine();
    turbulentText_ = addText(qtext(results::text::of("turbulent")));
    fullyDevelopedText_ = addText(qtext(results::text::of("fullyDeveloped")));
    lowerEdge_ = addEdge();
    upperEdge_ = addEdge();

    yAxis->setLabel(qtext(results::text::of("axisLabel")));
}

void GrowthPlot::setDrawingScale(double s)
{
    scale_ = s;
    update();
}

void GrowthPlot::paintEvent(QPaintEvent *event)
{
    if (scale_ == 1.0) {
        QCustomPlot::paintEvent(event);
        return;
    }
    // At another scale the figure is drawn afresh through a scaled painter,
    // its lines and texts at the size shown: QCustomPlot's buffers hold it
    // at one pixel per figure pixel (at the device's ratio), and a buffer
    // cannot be painted at less than one device pixel per pixel.
    QCPPainter painter(this);
    if (!painter.isActive())
        return;
    painter.scale(scale_, scale_);
    toPainter(&painter, kPlotSize.width(), kPlotSize.height());
}

// The widget takes the size the window gives it; the figure stays 1000 x 500
// figure pixels whatever the scale (QCustomPlot would lay it out anew), so
// what is drawn stays as it was.
void GrowthPlot::resizeEvent(QResizeEvent *event)
{
    // Past QCustomPlot's own, which makes the widget's size the figure's.
    QWidget::resizeEvent(event); // NOLINT(bugprone-parent-virtual-call)
    setViewport(QRect(QPoint(), kPlotSize));
    update();
}

void GrowthPlot::showResult(const model::GrowthResult &result, double H, results::figure::Span span)
{
    // Whatever drew before may have left the vector registers in a state in
    // which the arithmetic below runs slowly; see vectorstate.h.
    platform::clearUpperVectorState();

    const results::PlotView view = results::plotView(result, H, span);
    xAxis->setRange(view.xLimits.lower, view.xLimits.upper);
    xAxis2->setRange(view.xLimits.lower, view.xLimits.upper);
    yAxis->setRange(view.yLimits.lower, view.yLimits.upper);
    yAxis2->setRange(view.yLimits.lower, view.yLimits.upper);
    xTicks_->setTicks(view.xTicks);
    yTicks_->setTicks(view.yTicks);

    const std::array lines{transitionLine_, turbulentLine_};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i]->point1->setCoords(view.regimeLines[i], 0.0);
        lines[i]->point2->setCoords(view.regimeLines[i], 1.0);
    }
    // The view lists the texts in the order they are made here, the last
    // only when the layers meet.
    for (int i = 0; i < texts_.size(); ++i) {
        const bool shown = std::size_t(i) < view.texts.size();
        texts_[i]->setVisible(shown);
        if (shown)
            texts_[i]->position->setCoords(view.texts[i].x, view.texts[i].y);
    }

    const model::GrowthSeries &s = result.series;
    setEdge(lowerEdge_, view.lowerEdge, s.x, s.y);
    setEdge(upperEdge_, view.upperEdge, s.x, s.h);
    replot();
}

void GrowthPlot::setUpAxes()
{
    axisRect()->setAutoMargins(QCP::msNone);
    axisRect()->setMargins(kPlotMargins);

    const QPen frame(qcolour(results::look::ink), results::look::frameWidthPx);
    // Bottom and left carry ticks and labels; top and right only close the frame.
    for (QCPAxis *axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        axis->setVisible(true);
        axis->setBasePen(frame);
        axis->setTickPen(frame);
        axis->setSubTicks(false);
        axis->grid()->setVisible(false);
        axis->setTickLength(0, results::look::tickLengthPx);
        axis->setTickLabelFont(plotFont(results::look::tickLabelPx));
        axis->setTickLabelColor(qcolour(results::look::ink));
        axis->setTickLabelPadding(results::look::tickLabelPaddingPx);
    }
    for (QCPAxis *axis : {xAxis2, yAxis2}) {
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    xTicks_ = QSharedPointer<FixedTicks>::create();
    yTicks_ = QSharedPointer<FixedTicks>::create();
    xAxis->setTicker(xTicks_);
    yAxis->setTicker(yTicks_);
    yAxis->setLabelFont(plotFont(results::look::axisLabelPx));
    yAxis->setLabelColor(qcolour(results::look::green));
    yAxis->setLabelPadding(results::look::axisLabelPaddingPx);

    // Until the first result: the default span.
    const results::AxisLimits first{0.0, results::figure::firstMetres};
    xAxis->setRange(first.lower, first.upper);
    xAxis2->setRange(first.lower, first.upper);
}

RotatedText *GrowthPlot::addText(const QString &text)
{
    auto *item = new RotatedText(this, text, plotFont(results::look::plotTextPx));
    item->setLayer(textLayer_);
    texts_.append(item);
    return item;
}

QCPItemStraightLine *GrowthPlot::addRegimeLine()
{
    auto *line = new QCPItemStraightLine(this);
    QPen pen = linePen(results::look::regime);
    pen.setCapStyle(Qt::FlatCap); // keeps the gaps their full length
    pen.setDashPattern({results::look::dashOn, results::look::dashOff}); // in pen widths
    line->setPen(pen);
    line->setSelectable(false);
    return line;
}

QCPGraph *GrowthPlot::addEdge()
{
    QCPGraph *graph = addGraph(xAxis, yAxis);
    graph->setPen(linePen(results::look::edge));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setAdaptiveSampling(false); // it thickens steep parts and widens NaN gaps
    graph->setSelectable(QCP::stNone);
    return graph;
}

void GrowthPlot::setEdge(QCPGraph *edge, const results::EdgeLine &thinned,
                         const std::vector<double> &x, const std::vector<double> &v)
{
    if (detail_ == LineDetail::AllSamples) {
        edge->setData(QVector<double>(x.begin(), x.end()), QVector<double>(v.begin(), v.end()),
                      true);
        return;
    }
    edge->setData(QVector<double>(thinned.x.begin(), thinned.x.end()),
                  QVector<double>(thinned.y.begin(), thinned.y.end()), true);
}

} // namespace display
