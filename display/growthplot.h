// The plot of a SOLVE: both layer edges down the plates, the regime lines
// and the point where the flow becomes fully developed. Made once; every
// SOLVE replaces what it shows.
#pragma once

#include "model/growth.h"
#include "results/figure/figurelayout.h"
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
    // The figure is 10 x 5 in at 100 px/in. The plot area's edges, in figure
    // pixels: x = 0 m and 5 m fall on columns 125 and 900 (155 px per metre),
    // the vertical limits on rows 445 and 60.
    static constexpr QSize figureSize{results::figure::plot.width, results::figure::plot.height};
    static constexpr int areaLeft = results::figure::areaLeft;
    static constexpr int areaRight = results::figure::areaRight;
    static constexpr int areaTop = results::figure::areaTop;
    static constexpr int areaBottom = results::figure::areaBottom;
    static constexpr double xMin = results::plotview::xLower;
    static constexpr double xMax = results::plotview::xUpper; // m

    // An empty figure: axes, frame and label, no data until showResult().
    explicit GrowthPlot(QWidget *parent = nullptr);

    // Draws `result` for plate gap H (m) in place of whatever was shown:
    // new edges, regime lines, texts and vertical limits, replotted at once.
    void showResult(const model::GrowthResult &result, double H);

    double drawingScale() const { return scale_; }
    void setDrawingScale(double s);

    // Between the widget's pixels (pointer positions, what is on the screen)
    // and figure pixels (where QCustomPlot's axes, items and coordToPixel()
    // place things): the same at scale 1.
    QPointF figurePoint(QPointF widgetPoint) const { return widgetPoint / scale_; }
    QPointF widgetPoint(QPointF figurePoint) const { return figurePoint * scale_; }

    // The rotated texts, in the order they are placed: "Laminar",
    // "Transition", "Turbulent", "Fully Developed Flow" (hidden when the
    // layers do not meet).
    const QList<RotatedText *> &texts() const { return texts_; }
    QCPGraph *lowerEdge() const { return lowerEdge_; }
    QCPGraph *upperEdge() const { return upperEdge_; }
    const QList<QCPItemStraightLine *> &regimeLines() const { return regimeLines_; }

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
    QList<QCPItemStraightLine *> regimeLines_;
    QCPGraph *lowerEdge_ = nullptr;
    QCPGraph *upperEdge_ = nullptr;
    QSharedPointer<FixedTicks> xTicks_;
    QSharedPointer<FixedTicks> yTicks_;
};

} // namespace display
