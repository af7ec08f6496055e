#include "display/scaledlayout.h"

#include <QChildEvent>
#include <QFontInfo>
#include <QLabel>
#include <QMetaProperty>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace display {

int scaled(int length, double s)
{
    return qRound(length * s);
}

QPoint scaled(QPoint p, double s)
{
    return {scaled(p.x(), s), scaled(p.y(), s)};
}

QRect scaled(QRect r, double s)
{
    const int left = scaled(r.x(), s);
    const int top = scaled(r.y(), s);
    return {left, top, scaled(r.x() + r.width(), s) - left, scaled(r.y() + r.height(), s) - top};
}

int scaledFontPixels(double designPixels, double s, double smallestShare)
{
    // A hair below the product, so that an exact one (16 px at 0.75) stays.
    constexpr double kSlack = 1e-6;
    const int smallest = int(std::ceil(designPixels * smallestShare - kSlack));
    return std::max({1, qRound(designPixels * s), smallest});
}

namespace {
// The size a font is drawn at, in pixels: a point size turns into pixels at
// the widget's logical dpi, and the face may round it up to whole pixels.
double fontPixels(const QFont &font, const QWidget *w)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return std::max(font.pointSizeF() * w->logicalDpiY() / 72.0,
                    double(QFontInfo(font).pixelSize()));
}

void setPixelSize(QWidget *w, QFont font, int pixels)
{
    font.setPixelSize(pixels);
    w->setFont(font);
}

void setDrawingScale(QWidget *w, double s)
{
    const QMetaObject *meta = w->metaObject();
    const int index = meta->indexOfProperty(drawingScaleProperty);
    if (index >= 0)
        meta->property(index).write(w, s);
}
} // namespace

ScaledLayout::ScaledLayout(QWidget *host, double smallestTextShare)
    : host_(host), smallestTextShare_(smallestTextShare)
{
    host_->installEventFilter(this);
}

void ScaledLayout::setScale(double s)
{
    const std::size_t known = takeOverNew();
    if (s == scale_) {
        layOutNew(known);
        return;
    }
    scale_ = s;
    for (const Made &m : made_)
        layOut(m);
    tellOwners();
}

void ScaledLayout::adoptNew()
{
    layOutNew(takeOverNew());
}

void ScaledLayout::layOutNew(std::size_t first)
{
    // At scale 1 a new child already stands as it was made.
    if (first == made_.size() || scale_ == 1.0)
        return;
    for (std::size_t i = first; i < made_.size(); ++i)
        layOut(made_[i]);
    tellOwners();
}

void ScaledLayout::whenLaidOut(std::function<void()> then)
{
    whenLaidOut_.push_back(std::move(then));
}

bool ScaledLayout::knows(const QWidget *child) const
{
    return std::any_of(made_.begin(), made_.end(),
                       [child](const Made &m) { return m.widget == child; });
}

QRect ScaledLayout::designBounds() const
{
    QRect bounds;
    for (const Made &m : made_)
        bounds |= m.geometry;
    return bounds;
}

bool ScaledLayout::eventFilter(QObject *watched, QEvent *event)
{
    // A child is polished once it is about to be shown, after its maker has
    // placed it; it is taken over when the event loop next runs, so that a
    // maker who goes on to place it is done first.
    if (watched == host_ && event->type() == QEvent::ChildPolished && !adoptionQueued_) {
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child && !child->isWindow() && !knows(child)) {
            adoptionQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    adoptionQueued_ = false;
                    adoptNew();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

std::size_t ScaledLayout::takeOverNew()
{
    std::erase_if(made_, [](const Made &m) { return m.widget.isNull(); });
    const std::size_t known = made_.size();
    for (QObject *o : host_->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || knows(w))
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        made_.push_back({w, w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont),
                         label ? label->margin() : -1, fontPixels(w->font(), w)});
    }
    return known;
}

void ScaledLayout::layOut(const Made &m) const
{
    QWidget *w = m.widget;
    if (!w)
        return;
    const double s = scale_;
    setDrawingScale(w, s);
    auto *label = qobject_cast<QLabel *>(w);
    if (s == 1.0) {
        // Exactly as made: an inherited font is inherited again.
        w->setFont(m.ownFont ? m.font : QFont());
        if (label)
            label->setMargin(m.margin);
        w->setGeometry(m.geometry);
        return;
    }
    if (label)
        label->setMargin(scaled(m.margin, s));
    // The scaled box; a widget sized to its text keeps its text within it
    // (font sizes are whole pixels: rounded up, a text can come out a little
    // wider than the box), else the box grows to what the widget needs.
    QRect box = scaled(m.geometry, s);
    const int pixels = scaledFontPixels(m.fontPixels, s, smallestTextShare_);
    const int smallest = scaledFontPixels(m.fontPixels, smallestTextShare_, smallestTextShare_);
    setPixelSize(w, m.font, pixels);
    if (w->sizeHint().width() > box.width() + 1 && pixels - 1 >= smallest) {
        setPixelSize(w, m.font, pixels - 1);
        if (w->sizeHint().width() > box.width() + 1)
            setPixelSize(w, m.font, pixels);
    }
    const QSize needs = w->sizeHint();
    if (needs.isValid())
        box.setSize(box.size().expandedTo(needs));
    w->setGeometry(box);
}

void ScaledLayout::tellOwners() const
{
    for (const auto &then : whenLaidOut_)
        then();
}

} // namespace display
