/*
 * Gives the main window, its plot and its pictures their accessible interfaces. install()
 * registers a factory that Qt asks by class name. The window's childCount(), child() and
 * indexOfChild() each build the same filtered list anew through accessibleChildren(), so an index
 * holds only until the window's children change.
 */
#include "app/accessiblewindow.h"

#include "app/bannercanvas.h"
#include "app/mainwindow.h"
#include "display/growthplot.h"
#include "display/platebar.h"

#include <QLabel>

namespace app {

namespace {

// Qt names a class with its namespace ("app::MainWindow"), as its meta-object
// spells it.
bool isClass(const QString &className, const QMetaObject &type)
{
    return className == QLatin1String(type.className());
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (isClass(className, MainWindow::staticMetaObject))
        return new AccessibleMainWindow(static_cast<MainWindow *>(widget));
    // The plot is a chart; the bars and the banner are pictures with names.
    if (isClass(className, display::GrowthPlot::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (isClass(className, display::PlateBar::staticMetaObject) ||
        isClass(className, BannerCanvas::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // Null passes the object on: Qt tries its other factories, then asks again with the base
    // class's name.
    return nullptr;
}

} // namespace

AccessibleMainWindow::AccessibleMainWindow(MainWindow *window)
    : QAccessibleWidget(window, QAccessible::Window)
{}

void AccessibleMainWindow::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QWidget *> AccessibleMainWindow::accessibleChildren() const
{
    const auto *window = static_cast<const MainWindow *>(widget());
    const display::ResultDisplay &results = window->results();
    QList<QWidget *> children;
    // Children come in stacking order, which is the order of their making until one is raised or
    // lowered.
    for (QObject *o : window->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Shortcuts and timers are children too, and the cast turns them into null; dialogs are
        // widgets parented here but windows of their own.
        if (!w || w->isWindow())
            continue;
        if (w == results.readoutValue() || w == results.readoutUnit())
            continue; // said by the readout's caption, in one phrase
        children << w;
    }
    return children;
}

int AccessibleMainWindow::childCount() const
{
    return int(accessibleChildren().size());
}

QAccessibleInterface *AccessibleMainWindow::child(int index) const
{
    const QList<QWidget *> children = accessibleChildren();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleMainWindow::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A label left out of the list gives -1, in step with child() never returning it. An object
    // that is no widget casts to null, which the list never holds, and gives -1 too.
    return int(accessibleChildren().indexOf(qobject_cast<QWidget *>(child->object())));
}

} // namespace app
