// The banner under the description: a white canvas holding the logo image.
#pragma once

#include <QPixmap>
#include <QWidget>

class BannerCanvas : public QWidget
{
  public:
    static constexpr QSize canvasSize{550, 120};
    static constexpr QPoint imagePosition{1, 0}; // of gif1, on the canvas

    explicit BannerCanvas(QWidget *parent = nullptr);

    // The decoded banner image; null if the embedded data could not be decoded.
    const QPixmap &image() const { return gif1; }

    QSize sizeHint() const override { return canvasSize; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QPixmap gif1;
};
