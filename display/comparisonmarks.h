// What the plot draws of the results kept for comparison besides their
// edges: their regime lines and meeting points beneath the current result,
// and the legend naming every result over everything in the plot area. The
// core works out each of them (results/figure/plotview.h); these items draw
// them where it says, as the SVG figure does, into the plot's buffers and
// onto a PDF's painter alike.
#pragma once

#include "results/figure/figurelook.h"
#include "results/figure/plotview.h"

#include <qcustomplot.h>

#include <optional>
#include <vector>

namespace display {

class KeptMarks : public QCPAbstractItem
{
  public:
    explicit KeptMarks(QCustomPlot *plot);

    // The kept results' marks, for a plot between limits x and y.
    void setKept(const std::vector<results::figure::KeptLines> &kept,
                 const results::figure::AxisLimits &x, const results::figure::AxisLimits &y);

    double selectTest(const QPointF &, bool, QVariant *) const override { return -1.0; }

  protected:
    void draw(QCPPainter *painter) override;

  private:
    struct Line
    {
        double column; // plot pixels
        QColor colour;
    };
    struct Dot
    {
        QPointF centre; // plot pixels
        QColor colour;
    };
    std::vector<Line> regimeLines_;
    std::vector<Dot> meetingPoints_;
};

class LegendBox : public QCPAbstractItem
{
  public:
    explicit LegendBox(QCustomPlot *plot);

    void setLegend(std::optional<results::figure::Legend> legend);

    double selectTest(const QPointF &, bool, QVariant *) const override { return -1.0; }

  protected:
    void draw(QCPPainter *painter) override;

  private:
    std::optional<results::figure::Legend> legend_;
};

// A pen for a result's line in its look: colour, the plot's line width, its
// dashes with flat ends (solid for none), round joins.
QPen casePen(const results::figure::look::CaseLook &caseLook);

} // namespace display
