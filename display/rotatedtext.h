// A text that reads upwards, placed at a point of the plot.
#pragma once

#include <qcustomplot.h>

namespace display {

// The rotated text's box stands with its left side on the point's x, so the
// text sits just right of the point; the text starts one font descent below
// the point's height and runs upwards. It is clipped to the whole figure, not
// to the plot area.
class RotatedText : public QCPAbstractItem
{
  public:
    // Placed at `position`, in plot coordinates, once the plot sets it.
    RotatedText(QCustomPlot *plot, QString text, const QFont &font);

    QString text() const { return text_; }
    QCPItemPosition *const position;

    // The box the text takes up, in widget pixels.
    QRectF boundingBox() const;

    double selectTest(const QPointF &, bool, QVariant *) const override { return -1.0; }

  protected:
    void draw(QCPPainter *painter) override;

  private:
    QString text_;
    QFont font_;
};

} // namespace display
