// The one window: heading, inputs, description, banner and SOLVE.
#pragma once

#include "resultdisplay.h"

#include <QString>
#include <QWidget>

class BannerCanvas;
class QComboBox;
class QLabel;
class QPushButton;
class ScaleSlider;

class MainWindow : public QWidget
{
    Q_OBJECT

  public:
    static constexpr QSize initialSize{1590, 1450};

    explicit MainWindow(QWidget *parent = nullptr);

    // Reads the inputs, computes the growth and shows it. An input that gives
    // no result (velocity 0) leaves the window exactly as it was.
    void solve();

    // The widgets, for tests and tools that drive the window.
    QLabel *heading() const { return label1; }
    QLabel *gapCaption() const { return label2; }
    ScaleSlider *gapSlider() const { return scroll1; }
    QLabel *velocityCaption() const { return label3; }
    ScaleSlider *velocitySlider() const { return scroll2; }
    QLabel *fluidCaption() const { return label4; }
    QComboBox *fluidMenu() const { return popupMenu1; }
    BannerCanvas *banner() const { return C4; }
    QLabel *description() const { return label7; }
    QPushButton *solveButton() const { return button1; }
    const QString &fluid() const { return tkVar1; }
    const ResultDisplay &results() const { return display; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void centreHeading();

    QString tkVar1; // the chosen fluid's name, as in the fluid table
    QLabel *label1;
    QLabel *label2;
    ScaleSlider *scroll1;
    QLabel *label3;
    ScaleSlider *scroll2;
    QLabel *label4;
    QComboBox *popupMenu1;
    BannerCanvas *C4;
    QLabel *label7;
    QPushButton *button1;
    ResultDisplay display;
};
