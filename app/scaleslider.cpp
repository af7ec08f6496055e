/*
 * Draws a horizontal slider and turns mouse input into changes of QAbstractSlider's value. The
 * trough and knob rectangles are worked out anew from the value, the length, the scale and the
 * font whenever needed, and painting and hit-testing share them, so what is seen is what can be
 * grabbed. A press on the knob starts a drag that lasts until the left button is released; a press
 * elsewhere on the trough steps the value instead.
 */
#include "app/scaleslider.h"

#include "app/accessiblescaleslider.h"
#include "display/scaledlayout.h"
#include "results/window/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace app {

namespace {
constexpr const results::window::controls::SliderMeasures &measures =
    results::window::controls::slider;
constexpr int kFocusRing = measures.focusRing;
constexpr int kBevel = measures.bevel;
const QColor kActiveKnob = Qt::black;
} // namespace

ScaleSlider::ScaleSlider(int minimum, int maximum, int length, Formatter format, QWidget *parent)
    : QAbstractSlider(parent), format_(std::move(format)), length_(length)
{
    setOrientation(Qt::Horizontal);
    setRange(minimum, maximum);
    setSingleStep(1);
    // A tenth of the range, but at least 1: a range of 250 gives 25, while a range of 5 would give
    // 0 and a page key would do nothing.
    setPageStep(std::max(1, (maximum - minimum) / 10));
    setValue(minimum);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the knob would not light up
    // under a resting pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    AccessibleScaleSlider::install();
}

void ScaleSlider::setDrawingScale(double s)
{
    scale_ = s;
    // The size hint depends on the scale, so a layout has to ask for it again; update() alone
    // would repaint at the old size.
    updateGeometry();
    update();
}

// The focus ring and the bevels stay one pixel: lines, not lengths.
int ScaleSlider::troughLength() const
{
    return display::scaled(length_, scale_);
}

int ScaleSlider::troughThickness() const
{
    return display::scaled(measures.troughThickness, scale_);
}

int ScaleSlider::knobLength() const
{
    return display::scaled(measures.knobLength, scale_);
}

QSize ScaleSlider::sizeHint() const
{
    // The height adds up the same parts as the top of troughRect(), so a change to one needs the
    // same change in the other.
    return {troughLength() + 2 * kFocusRing, kFocusRing + fontMetrics().height() +
                                                 display::scaled(measures.textGap, scale_) +
                                                 troughThickness() + kFocusRing};
}

QRect ScaleSlider::troughRect() const
{
    return {kFocusRing,
            kFocusRing + fontMetrics().height() + display::scaled(measures.textGap, scale_),
            troughLength(), troughThickness()};
}

QRect ScaleSlider::knobRect() const
{
    const QRect trough = troughRect().adjusted(kBevel, kBevel, -kBevel, -kBevel);
    // The travel of the knob's left edge: 200 pixels inside the bevels and a knob of 30 leave 170,
    // offset 0 at the minimum and 170 at the maximum.
    const int span = trough.width() - knobLength();
    const int offset = QStyle::sliderPositionFromValue(minimum(), maximum(), value(), span);
    return {trough.left() + offset, trough.top(), knobLength(), trough.height()};
}

int ScaleSlider::valueAt(int knobCentreX) const
{
    const QRect trough = troughRect().adjusted(kBevel, kBevel, -kBevel, -kBevel);
    const int span = trough.width() - knobLength();
    // From the knob's centre back to its left edge, relative to the trough: centre 103, knob 30
    // and left 3 give 85, halfway along a span of 170. The clamp below holds the end values when
    // the pointer goes past the trough.
    const int offset = knobCentreX - knobLength() / 2 - trough.left();
    return QStyle::sliderValueFromPosition(minimum(), maximum(), std::clamp(offset, 0, span), span);
}

void ScaleSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();

    if (hasFocus()) {
        p.setPen(pal.color(QPalette::Highlight));
        // A one-pixel outline reaches one pixel beyond the rectangle's size, so it is shrunk to
        // keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    // Sunken trough.
    const QRect trough = troughRect();
    p.fillRect(trough, pal.color(QPalette::Mid));
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(trough.topLeft(), trough.topRight());
    p.drawLine(trough.topLeft(), trough.bottomLeft());
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(trough.bottomLeft(), trough.bottomRight());
    p.drawLine(trough.topRight(), trough.bottomRight());

    // Raised knob with a groove across its middle.
    const QRect knob = knobRect();
    const bool active = knobActive();
    p.fillRect(knob, active ? kActiveKnob : pal.color(QPalette::Button));
    p.setPen(active ? pal.color(QPalette::Dark) : pal.color(QPalette::Light));
    p.drawLine(knob.topLeft(), knob.topRight());
    p.drawLine(knob.topLeft(), knob.bottomLeft());
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(knob.bottomLeft(), knob.bottomRight());
    p.drawLine(knob.topRight(), knob.bottomRight());
    const int mid = knob.center().x();
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(mid, knob.top() + 2, mid, knob.bottom() - 2);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(mid + 1, knob.top() + 2, mid + 1, knob.bottom() - 2);

    // The value, centred over the knob but kept inside the widget.
    const QString text = valueText();
    const int textWidth = fontMetrics().horizontalAdvance(text);
    // With a ring of 2, a width of 204 and a text of 40, the left edge stays within 2 to 162. The
    // max() keeps the upper limit from falling below the lower one, which std::clamp forbids, when
    // the text is wider than the widget.
    const int left = std::clamp(mid - textWidth / 2, kFocusRing,
                                std::max(kFocusRing, width() - kFocusRing - textWidth));
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(QRect(left, kFocusRing, textWidth, fontMetrics().height()), Qt::AlignCenter, text);
}

void ScaleSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QRect knob = knobRect();
    if (knob.contains(pos)) {
        dragging_ = true;
        // Remembers where the knob was grabbed; otherwise it would centre itself on the pointer at
        // the first move.
        dragOffset_ = pos.x() - knob.center().x();
        setSliderDown(true);
        update();
    } else if (troughRect().contains(pos)) {
        // Like a scale widget: a click beside the knob moves it one step that
        // way, and keeps stepping while the button is held.
        const auto action = pos.x() < knob.left() ? SliderSingleStepSub : SliderSingleStepAdd;
        // Takes the first step at once, since setRepeatAction() only starts a timer that steps
        // after a delay.
        triggerAction(action);
        setRepeatAction(action);
    }
    event->accept();
}

void ScaleSlider::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (dragging_) {
        setSliderPosition(valueAt(pos.x() - dragOffset_));
        event->accept();
        return;
    }
    setHovered(knobRect().contains(pos));
    event->ignore();
}

void ScaleSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // Done for any button, before the drag is looked at: a repeat left running would go on
    // stepping the value.
    setRepeatAction(SliderNoAction);
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        setSliderDown(false);
        // Hovering is not followed during a drag, so the pointer may have left the knob by now.
        setHovered(knobRect().contains(event->position().toPoint()));
        // setHovered() repaints only when its own flag changes, but the end of the drag can alter
        // the knob's colour too.
        update();
    }
    event->accept();
}

void ScaleSlider::leaveEvent(QEvent *event)
{
    setHovered(false);
    QAbstractSlider::leaveEvent(event);
}

void ScaleSlider::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    update();
}

void ScaleSlider::setHovered(bool hovered)
{
    // Moves arrive for every pixel the pointer crosses; only entering or leaving the knob is worth
    // a repaint.
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    update();
}

} // namespace app
