// Shows everything a widget places at one scale: every child's place and
// size, every font, and what the children draw themselves. The children are
// made and placed in design pixels (the place table's); this layout takes
// each over as it finds it, keeps what it was made as, and lays it out again
// at the scale asked for. A scale of 1 gives back exactly what was made.
//
// The widgets themselves are scaled, not a picture of them: they keep their
// own places and sizes, so input and assistive technology (which reads each
// widget's extents) see what is on the screen.
#pragma once

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace display {

// A design length, point or box at scale s, in pixels. A box's edges are
// scaled, not its size, so that neighbours that touch keep touching.
int scaled(int length, double s);
QPoint scaled(QPoint p, double s);
QRect scaled(QRect r, double s);
// A font size of `designPixels` at scale s, in whole pixels: the nearest to
// s times the design size, but never below `smallestShare` of it.
int scaledFontPixels(double designPixels, double s, double smallestShare);

// A widget that draws itself at a scale (text, lines, pictures) declares
// Q_PROPERTY(double drawingScale READ drawingScale WRITE setDrawingScale):
// the layout sets it before it sizes the widget.
inline constexpr char drawingScaleProperty[] = "drawingScale";

class ScaledLayout : public QObject
{
    Q_OBJECT

  public:
    // Lays out the direct children of `host`, other windows (dialogs) aside.
    // No text is drawn at less than `smallestTextShare` of its size, at any
    // scale: a text sized to its box may be drawn a pixel smaller than the
    // scale says, to fit the box, but no smaller than that.
    ScaledLayout(QWidget *host, double smallestTextShare);

    double scale() const { return scale_; }

    // Lays every child out at scale s, taking over first those made since the
    // last layout, then tells whoever asked (whenLaidOut).
    void setScale(double s);

    // Takes over the children made since the last layout, as they stand, and
    // lays them out at the current scale. A child made later is also taken
    // over by itself once the event loop runs; call this to have it scaled
    // at once.
    void adoptNew();

    // Runs `then` after every layout: for the owner of a child that places it
    // by a rule of its own (the heading centred, a label pushed right by the
    // one before it).
    void whenLaidOut(std::function<void()> then);

    // Everything the children cover at scale 1, from the host's top-left.
    QRect designBounds() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct Made
    {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        bool ownFont; // set on the widget itself, not inherited
        int margin;   // a label's margin; -1 for any other widget
        double fontPixels;
    };

    // Takes over the children not known yet; returns the index of the first.
    std::size_t takeOverNew();
    bool knows(const QWidget *child) const;
    void layOutNew(std::size_t first);
    void layOut(const Made &made) const;
    void tellOwners() const;

    QWidget *host_;
    double smallestTextShare_;
    double scale_ = 1.0;
    std::vector<Made> made_;
    std::vector<std::function<void()>> whenLaidOut_;
    bool adoptionQueued_ = false;
};

} // namespace display
