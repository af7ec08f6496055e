// The plot of a SOLVE: both layer edges down the plates, the regime lines
// and the point where the flow becomes fully developed. Made once; every
// SOLVE replaces what it shows.
#pragma once

#include "model/growth.h"
#include "results/figure/plotview.h"

#include <qcustomplot.h>

namespace display {

class FixedTicks;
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

    double drawingScale() const { return scale_; }
    void setDrawingScale(double s);

    // Between the widget's pixels (pointer positions, what is on the screen)
    // and figure pixels (where QCustomPlot's axes, items and coordToPixel()
    // place things): the same at scale 1.
    QPointF figurePoint(QPointF widgetPoint) const { return widgetPoint / scale_; }
    QPointF widgetPoint(QPointF figurePoint) const { return figurePoint * scale_; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // How the edge lines are drawn: through the few points that draw the same
    // line at this plot's scale (what the window shows), or through every
    // sample, for comparing the two.
    enum class LineDetail { Thinned, AllSamples };
    GrowthPlot(QWidget *parent, LineDetail detail);

  private:
    void setUpAxes();
    RotatedText *addText(const QString &text);
    QCPItemStraightLine *addRegimeLine();
    QCPGraph *addEdge();
    void setEdge(QCPGraph *edge, const results::EdgeLine &thinned, const std::vector<double> &x,
                 const std::vector<double> &v);

    LineDetail detail_;
    double scale_ = 1.0;
    QCPLayer *textLayer_ = nullptr;
    RotatedText *laminarText_ = nullptr;
    RotatedText *transitionText_ = nullptr;
    RotatedText *turbulentText_ = nullptr;
    RotatedText *fullyDevelopedText_ = nullptr;
    QCPItemStraightLine *transitionLine_ = nullptr;
    QCPItemStraightLine *turbulentLine_ = nullptr;
    QList<RotatedText *> texts_;
    QCPGraph *lowerEdge_ = nullptr;
    QCPGraph *upperEdge_ = nullptr;
    QSharedPointer<FixedTicks> xTicks_;
    QSharedPointer<FixedTicks> yTicks_;
};

} // namespace display
