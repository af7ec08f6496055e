// A coloured bar standing for one of the plates, with centred captions.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

class PlateBar : public QWidget
{
  public:
    struct Caption
    {
        QString text;
        QPointF centre; // on the bar
        QFont font;
        QColor colour;
    };

    static constexpr QSize barSize{770, 30};

    PlateBar(const QList<Caption> &captions, QWidget *parent = nullptr);

    const QList<Caption> &captions() const { return captions_; }
    QSize sizeHint() const override { return barSize; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QList<Caption> captions_;
};
