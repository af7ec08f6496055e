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

  public:
    struct Caption
    {
        QString text;
        QPointF centre; // on the bar
        QFont font;
        QColor colour;
    };

    explicit PlateBar(const QList<Caption> &captions, QWidget *parent = nullptr);

    const QList<Caption> &captions() const { return captions_; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QList<Caption> captions_;
};

} // namespace display
