#include "display/growthplot.h"

#include "display/comparisonmarks.h"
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
    QFont font(qtext(results::figure::look::plotFamily));
    font.setPixelSize(pixelSize);
    return font;
}

QPen linePen(results::figure::look::Colour c)
{
    return {qcolour(c), results::figure::look::lineWidthPx, Qt::SolidLine, Qt::SquareCap,
            Qt::RoundJoin};
}

} // namespace

// The ticks and labels the plot view worked out, whatever range the axis is
// asked about: the same ticks in every view of a result, and labels with a
// '.' whatever the locale.
class FixedTicks : public QCPAxisTicker
{
  public:
    void setTicks(const std::vector<results::figure::AxisTick> &ticks)
    {
        values_.clear();
        labels_.clear();
        for (const results::figure::AxisTick &t : ticks) {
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

GrowthPlot::GrowthPlot(QWidget *parent) : QCustomPlot(parent)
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
    setBackground(qcolour(results::figure::look::white));
    axisRect()->setBackground(qcolour(results::figure::look::white));
    // The figure covers its whole widget, so nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    legend->setVisible(false);
    setUpAxes();

    // Texts above everything else; the red edges above the dashed lines,
    // because they are made after them on the same layer.
    addLayer(QStringLiteral("texts"), layer(QStringLiteral("axes")), QCustomPlot::limAbove);
    textLayer_ = layer(QStringLiteral("texts"));
    // The results kept for comparison beneath the current one; their legend
    // goes on QCustomPlot's own legend layer, above the texts.
    addLayer(QStringLiteral("kept"), layer(QStringLiteral("main")), QCustomPlot::limBelow);
    keptLayer_ = layer(QStringLiteral("kept"));
    setCurrentLayer(QStringLiteral("main"));
    // Every layer shares one paint buffer. The overlay layer would have its
    // own, for redrawing a selection without the rest; nothing here is ever
    // selected, and each buffer costs a clear and a blend of the whole
    // figure per replot.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);

    // In the order the plot view lists them, each made where it stacks.
    addText(qtext(results::text::of("laminar")));
    transitionLine_ = addRegimeLine();
    addText(qtext(results::text::of("transition")));
    turbulentLine_ = addRegimeLine();
    addText(qtext(results::text::of("turbulent")));
    addText(qtext(results::text::of("fullyDeveloped")));
    lowerEdge_ = addEdge();
    upperEdge_ = addEdge();
    keptMarks_ = new KeptMarks(this);
    keptMarks_->setLayer(keptLayer_);
    legend_ = new LegendBox(this);
    legend_->setLayer(QStringLiteral("legend"));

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
    } else {
        // At another scale the figure is drawn afresh through a scaled
        // painter, its lines and texts at the size shown: QCustomPlot's
        // buffers hold it at one pixel per figure pixel (at the device's
        // ratio), and a buffer cannot be painted at less than one device
        // pixel per pixel.
        QCPPainter painter(this);
        if (!painter.isActive())
            return;
        painter.scale(scale_, scale_);
        toPainter(&painter, kPlotSize.width(), kPlotSize.height());
    }
    if (!cursor_ && !hasFocus())
        return;
    // The cursor and the focus frame over the figure, never in its buffers:
    // a saved figure, drawn from the buffers or afresh, never shows them.
    QPainter painter(this);
    painter.scale(scale_, scale_);
    if (hasFocus()) {
        QPen frame(qcolour(results::figure::look::focus), results::figure::look::focusFrameWidthPx);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        const int inset = results::figure::look::focusFrameWidthPx;
        painter.drawRect(QRect(QPoint(), kPlotSize).adjusted(inset, inset, -inset, -inset));
    }
    if (cursor_)
        paintCursor(painter);
}

void GrowthPlot::paintCursor(QPainter &painter) const
{
    const results::figure::CursorView &c = *cursor_;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(qcolour(results::figure::look::ink), results::figure::look::frameWidthPx));
    const int column = static_cast<int>(std::round(c.lineX1));
    painter.drawLine(QPointF(column, c.lineY1), QPointF(column, c.lineY2));
    painter.setBrush(qcolour(results::figure::look::white));
    painter.drawRect(QRectF(std::round(c.boxX), std::round(c.boxY), c.boxWidth, c.boxHeight));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(plotFont(static_cast<int>(c.fontPx)));
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        painter.drawText(QPointF(c.textX, c.firstBaseline + double(i) * c.lineHeight),
                         QString::fromStdString(c.lines[i]));
}

void GrowthPlot::setCursorView(std::optional<results::figure::CursorView> cursor)
{
    cursor_ = std::move(cursor);
    update();
}

void GrowthPlot::setReadable(bool readable)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !readable);
    setMouseTracking(readable);
    setFocusPolicy(readable ? Qt::StrongFocus : Qt::NoFocus);
}

// The pointer reads the plot; it never drags, zooms or selects anything.
void GrowthPlot::mouseMoveEvent(QMouseEvent *event)
{
    emit pointedAt(figurePoint(event->position()));
    event->accept();
}

void GrowthPlot::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    emit pointedAt(figurePoint(event->position()));
    event->accept();
}

void GrowthPlot::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void GrowthPlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void GrowthPlot::wheelEvent(QWheelEvent *event)
{
    event->ignore(); // for whatever scrolls beneath, never a zoom
}

void GrowthPlot::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit pointerLeft();
}

void GrowthPlot::keyPressEvent(QKeyEvent *event)
{
    using results::figure::CursorMove;
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    std::optional<CursorMove> move;
    switch (event->key()) {
    case Qt::Key_Left:
        move = fine ? CursorMove::FineBack : CursorMove::Back;
        break;
    case Qt::Key_Right:
        move = fine ? CursorMove::FineForward : CursorMove::Forward;
        break;
    case Qt::Key_PageUp:
        move = CursorMove::PageBack;
        break;
    case Qt::Key_PageDown:
        move = CursorMove::PageForward;
        break;
    case Qt::Key_Home:
        move = CursorMove::Start;
        break;
    case Qt::Key_End:
        move = CursorMove::End;
        break;
    case Qt::Key_Escape:
        emit cursorDismissed();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event); // Tab and the rest, as any widget
        return;
    }
    emit cursorMoveAsked(*move);
    event->accept();
}

void GrowthPlot::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    emit focusTaken();
}

void GrowthPlot::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
    emit focusLost();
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

    showView(results::figure::plotView(result, H, span));
}

void GrowthPlot::showView(const results::figure::PlotView &view)
{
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

    setEdge(lowerEdge_, view.lowerEdge);
    setEdge(upperEdge_, view.upperEdge);
    showKept(view);
    replot();
}

void GrowthPlot::showKept(const results::figure::PlotView &view)
{
    for (QCPGraph *g : std::as_const(keptEdges_))
        removeGraph(g);
    keptEdges_.clear();
    for (const results::figure::KeptLines &k : view.kept) {
        for (const results::figure::EdgeLine *e : {&k.lowerEdge, &k.upperEdge}) {
            QCPGraph *graph = addGraph(xAxis, yAxis);
            graph->setLayer(keptLayer_);
            graph->setPen(casePen(results::figure::look::keptLooks[k.look]));
            graph->setLineStyle(QCPGraph::lsLine);
            graph->setAdaptiveSampling(false);
            graph->setSelectable(QCP::stNone);
            setEdge(graph, *e);
            keptEdges_.append(graph);
        }
    }
    keptMarks_->setKept(view.kept, view.xLimits, view.yLimits);
    legend_->setLegend(view.legend);
}

void GrowthPlot::setUpAxes()
{
    axisRect()->setAutoMargins(QCP::msNone);
    axisRect()->setMargins(kPlotMargins);

    const QPen frame(qcolour(results::figure::look::ink), results::figure::look::frameWidthPx);
    // Bottom and left carry ticks and labels; top and right only close the frame.
    for (QCPAxis *axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        axis->setVisible(true);
        axis->setBasePen(frame);
        axis->setTickPen(frame);
        axis->setSubTicks(false);
        axis->grid()->setVisible(false);
        axis->setTickLength(0, results::figure::look::tickLengthPx);
        axis->setTickLabelFont(plotFont(results::figure::look::tickLabelPx));
        axis->setTickLabelColor(qcolour(results::figure::look::ink));
        axis->setTickLabelPadding(results::figure::look::tickLabelPaddingPx);
    }
    for (QCPAxis *axis : {xAxis2, yAxis2}) {
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    xTicks_ = QSharedPointer<FixedTicks>::create();
    yTicks_ = QSharedPointer<FixedTicks>::create();
    xAxis->setTicker(xTicks_);
    yAxis->setTicker(yTicks_);
    yAxis->setLabelFont(plotFont(results::figure::look::axisLabelPx));
    yAxis->setLabelColor(qcolour(results::figure::look::green));
    yAxis->setLabelPadding(results::figure::look::axisLabelPaddingPx);

    // Until the first result: the default span.
    const results::figure::AxisLimits first{0.0, results::figure::firstMetres};
    xAxis->setRange(first.lower, first.upper);
    xAxis2->setRange(first.lower, first.upper);
}

RotatedText *GrowthPlot::addText(const QString &text)
{
    auto *item = new RotatedText(this, text, plotFont(results::figure::look::plotTextPx));
    item->setLayer(textLayer_);
    texts_.append(item);
    return item;
}

QCPItemStraightLine *GrowthPlot::addRegimeLine()
{
    auto *line = new QCPItemStraightLine(this);
    QPen pen = linePen(results::figure::look::regime);
    pen.setCapStyle(Qt::FlatCap); // keeps the gaps their full length
    pen.setDashPattern(
        {results::figure::look::dashOn, results::figure::look::dashOff}); // in pen widths
    line->setPen(pen);
    line->setSelectable(false);
    return line;
}

QCPGraph *GrowthPlot::addEdge()
{
    QCPGraph *graph = addGraph(xAxis, yAxis);
    graph->setPen(linePen(results::figure::look::edge));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setAdaptiveSampling(false); // it thickens steep parts and widens NaN gaps
    graph->setSelectable(QCP::stNone);
    return graph;
}

void GrowthPlot::setEdge(QCPGraph *edge, const results::figure::EdgeLine &line)
{
    edge->setData(QVector<double>(line.x.begin(), line.x.end()),
                  QVector<double>(line.y.begin(), line.y.end()), true);
}

} // namespace display
