// A coloured bar standing for one of the plates, with centred captions. Its
// caller gives it its size and place.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

namespace display {

class PlateBar : public QWidget
{
    Q_OBJECT
    // Its captions' places and fonts are for a bar shown at scale 1; a window
    // shown smaller draws them at its scale.
    Q_PROPERTY(double drawingScale READ drawingScale WRITE setDrawingScale)

  public:
    struct Caption
    {
        QString text;
        QPointF centre; // on the bar
        QFont font;
        QColor colour;
    };

    explicit PlateBar(const QList<Caption> &captions, QWidget *parent = nullptr);

    double drawingScale() const { return scale_; }
    void setDrawingScale(double s);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QList<Caption> captions_;
    double scale_ = 1.0;
};

} // namespace display
