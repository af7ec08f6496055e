// A horizontal slider in the manner of a classic scale widget: a trough with
// a raised knob, and the current value written above the knob.
#pragma once

#include <QAbstractSlider>
#include <QString>
#include <functional>

namespace app {

class ScaleSlider : public QAbstractSlider
{
    Q_OBJECT
    // A window shown smaller gives its sliders its scale: the trough's length
    // and thickness and the knob follow it (the value's font is the widget's).
    Q_PROPERTY(double drawingScale READ drawingScale WRITE setDrawingScale)

  public:
    using Formatter = std::function<QString(int)>;

    // length: the trough's length in pixels. format turns the value into the
    // text shown above the knob.
    ScaleSlider(int minimum, int maximum, int length, Formatter format, QWidget *parent = nullptr);

    QString valueText() const { return format_(value()); }
    QString textFor(int reading) const { return format_(reading); }

    double drawingScale() const { return scale_; }
    void setDrawingScale(double s);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void sliderChange(SliderChange change) override;

  private:
    // True while the knob is under the pointer or being dragged; the knob is
    // then drawn in the active colour.
    bool knobActive() const { return hovered_ || dragging_; }
    QRect knobRect() const;
    QRect troughRect() const;
    int valueAt(int knobCentreX) const;
    int troughLength() const;
    int troughThickness() const;
    int knobLength() const;
    void setHovered(bool hovered);

    Formatter format_;
    int length_;
    double scale_ = 1.0;
    bool hovered_ = false;
    bool dragging_ = false;
    int dragOffset_ = 0; // pointer x minus knob centre when a drag began
};

} // namespace app
