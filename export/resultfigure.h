// The result figure: the plot with the entry-length readout and both plate
// bars, as the window shows them, drawn apart from any window. It is made of
// the same widgets the window uses, so that a raster picture of it at scale 1
// is pixel for pixel what the window shows.
#pragma once

#include "display/resultdisplay.h"
#include "results/figure/shown.h"

#include <QImage>
#include <QSize>
#include <QWidget>

class QCPPainter;

namespace exports {

class ResultFigure
{
  public:
    // Laid out as figurePlacement() says, at the figure's own origin.
    explicit ResultFigure(const results::figure::Shown &shown);

    QSize size() const { return host_.size(); }

    // A raster picture at `scale` device pixels per figure pixel.
    QImage toImage(int scale);

    // Draws the figure onto `painter`, whose device is figure-sized in its
    // own units, keeping lines and texts as lines and texts where the device
    // can (SVG, PDF). The plot's painter type, so that the plot can draw
    // itself onto it.
    void paint(QCPPainter &painter);

  private:
    QWidget host_; // never shown on screen
    display::ResultDisplay display_;
};

} // namespace exports
