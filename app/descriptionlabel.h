// The fixed paragraph under the inputs that says what the tool computes.
#pragma once

#include <QLabel>

namespace app {

// A multi-line label whose lines are centred on one another with every space
// counted, the trailing ones included (a plain QLabel lets trailing spaces
// hang outside the centred width).
class DescriptionLabel : public QLabel
{
  public:
    explicit DescriptionLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace app
