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

  public:
    // An empty figure: axes, frame and label, no data until showResult().
    explicit GrowthPlot(QWidget *parent = nullptr);

    // Draws `result` for plate gap H (m) in place of whatever was shown:
    // new edges, regime lines, texts and vertical limits, replotted at once.
    void showResult(const model::GrowthResult &result, double H);

  protected:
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
