// The banner under the description: a white canvas holding the logo image.
// The window gives it its size and place.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace app {

class BannerCanvas : public QWidget
{
    Q_OBJECT
    // A window shown smaller draws the image at its scale.
    Q_PROPERTY(double drawingScale READ drawingScale WRITE setDrawingScale)

  public:
    explicit BannerCanvas(QWidget *parent = nullptr);

    double drawingScale() const { return scale_; }
    void setDrawingScale(double s);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QPixmap image_;
    double scale_ = 1.0;
};

} // namespace app
