#include "app/windowfit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace app {

double fittingScale(QSize client, QSize content)
{
    const double s = std::min({1.0, double(client.width()) / content.width(),
                               double(client.height()) / content.height()});
    return std::max(s, smallestScale);
}

QSize smallestClientSize(QSize content)
{
    return {int(std::ceil(content.width() * smallestScale)),
            int(std::ceil(content.height() * smallestScale))};
}

QSize openingSize(QSize wanted, QSize available, QMargins frame)
{
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    return wanted.boundedTo(room);
}

namespace {

// How long after showing the window a frame may still arrive: a window
// manager frames a new window within a few hundred milliseconds.
constexpr int kFrameWaitMs = 3000;

// The window's frame kept within the free area: made smaller where it is
// larger, moved in where it sticks out.
void fitFrame(QWidget &window, const QRect &available)
{
    const QMargins frame =
        window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QSize client = openingSize(window.size(), available.size(), frame);
    if (client != window.size())
        window.resize(client);
    const QSize outer = client.grownBy(frame);
    // QWidget::move() places a window by its frame's top-left corner.
    const QPoint at = window.frameGeometry().topLeft();
    const QPoint inside(
        std::clamp(at.x(), available.left(), available.left() + available.width() - outer.width()),
        std::clamp(at.y(), available.top(), available.top() + available.height() - outer.height()));
    if (inside != at)
        window.move(inside);
}

// Fits the window again whenever it moves or changes size in the first
// seconds, the time a window manager takes to frame and place it; then goes.
class FrameWatch : public QObject
{
  public:
    FrameWatch(QWidget &window, const QRect &available)
        : QObject(&window), window_(window), available_(available)
    {
        window.installEventFilter(this);
        QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { fitFrame(window_, available_); });
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget &window_;
    QRect available_;
};

} // namespace

void showWithinScreen(QWidget &window)
{
    // The native window first, so that a system that knows the frame before
    // the window is shown (Windows) gives it now.
    window.winId();
    const QRect available = window.screen()->availableGeometry();
    const QMargins frame = window.windowHandle()->frameMargins();
    window.resize(openingSize(window.size(), available.size(), frame));
    // Watching before it is shown: where no window manager moves the window
    // after it appears (Windows), its being shown is the one event there is
    // to place it by.
    new FrameWatch(window, available);
    window.show();
}

} // namespace app
