// The plot of a SOLVE: both layer edges down the plates, the regime lines
// and the point where the flow becomes fully developed. Made once; every
// SOLVE replaces what it shows.
#pragma once

#include "model/growth.h"
#include "results/figure/plotcursor.h"
#include "results/figure/plotview.h"

#include <qcustomplot.h>

#include <optional>

namespace display {

class FixedTicks;
class KeptMarks;
class LegendBox;
class RotatedText;

class GrowthPlot : public QCustomPlot
{
    Q_OBJECT
    // The window may show the figure smaller than its 1000 x 500 figure
    // pixels: the plot keeps its layout in figure pixels and draws it at this
    // scale, the widget being that many times the figure's size.
    Q_PROPERTY(double drawingScale READ drawingScale WRITE setDrawingScale)

  public:
    // An empty figure: axes, frame and label, no data until showResult().
    explicit GrowthPlot(QWidget *parent = nullptr);

    // Draws `result` for plate gap H (m) over `span` of the plates in place
    // of whatever was shown: new limits, edges, regime lines and texts,
    // replotted at once.
    void showResult(const model::GrowthResult &result, double H,
                    results::figure::Span span = results::figure::Span::FirstMetres);
    // Draws a view the core has worked out.
    void showView(const results::figure::PlotView &view);

    double drawingScale() const { return scale_; }
    void setDrawingScale(double s);

    // Between the widget's pixels (pointer positions, what is on the screen)
    // and figure pixels (where QCustomPlot's axes, items and coordToPixel()
    // place things): the same at scale 1.
    QPointF figurePoint(QPointF widgetPoint) const { return widgetPoint / scale_; }

    // The reading cursor drawn over the figure, or none. The plot only
    // draws it; what it reads comes from whoever shows the result.
    void setCursorView(std::optional<results::figure::CursorView> cursor);
    bool showsCursor() const { return cursor_.has_value(); }
    // Whether the plot may be read with the pointer and the keyboard: from
    // the first result on. It then takes the focus by Tab and by a click,
    // and shows a focus frame while it has it.
    void setReadable(bool readable);

  signals:
    // The pointer over the plot, at this point of the figure (plot pixels).
    void pointedAt(QPointF point);
    // The pointer has left the plot.
    void pointerLeft();
    // A key asks the cursor to move.
    void cursorMoveAsked(results::figure::CursorMove move); // NOLINT(readability-named-parameter)
    // The plot has taken the keyboard's focus; Escape asks to hide the cursor.
    void focusTaken();
    void focusLost();
    void cursorDismissed();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    void setUpAxes();
    void paintCursor(QPainter &painter) const;
    RotatedText *addText(const QString &text);
    QCPItemStraightLine *addRegimeLine();
    QCPGraph *addEdge();
    static void setEdge(QCPGraph *edge, const results::figure::EdgeLine &line);
    void showKept(const results::figure::PlotView &view);

    double scale_ = 1.0;
    std::optional<results::figure::CursorView> cursor_;
    QCPLayer *textLayer_ = nullptr;
    QCPItemStraightLine *transitionLine_ = nullptr;
    QCPItemStraightLine *turbulentLine_ = nullptr;
    QList<RotatedText *> texts_;
    QCPGraph *lowerEdge_ = nullptr;
    QCPGraph *upperEdge_ = nullptr;
    // The results kept for comparison: their edges (two graphs each) and
    // marks beneath the current result, the legend over it all.
    QCPLayer *keptLayer_ = nullptr;
    QList<QCPGraph *> keptEdges_;
    KeptMarks *keptMarks_ = nullptr;
    LegendBox *legend_ = nullptr;
    QSharedPointer<FixedTicks> xTicks_;
    QSharedPointer<FixedTicks> yTicks_;
};

} // namespace display
