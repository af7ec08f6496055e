/*
 * Presents a ScaleSlider to assistive technology in the numbers it displays. Once install() has
 * registered the factory, Qt asks it for an interface by class name. Integer readings then go out
 * through shown(), which parses the slider's own text, so the spoken and the visible numbers
 * agree.
 */
#include "app/accessiblescaleslider.h"

#include "app/scaleslider.h"

#include <cmath>

namespace app {

namespace {
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Qt names the class with its namespace, as its meta-object spells it.
    if (className == QLatin1String(ScaleSlider::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleScaleSlider(static_cast<ScaleSlider *>(object));
    return nullptr;
}
} // namespace

AccessibleScaleSlider::AccessibleScaleSlider(ScaleSlider *slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{}

void AccessibleScaleSlider::install()
{
    // A function-local static runs its initialiser on the first call alone, so later calls
    // register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

ScaleSlider *AccessibleScaleSlider::slider() const
{
    return static_cast<ScaleSlider *>(widget());
}

// The number shown for a reading; the value display is a plain decimal.
double AccessibleScaleSlider::shown(int reading) const
{
    return slider()->textFor(reading).toDouble();
}

void *AccessibleScaleSlider::interface_cast(QAccessible::InterfaceType type)
{
    // The value interface is a second base at its own address, so `this` must be cast to it before
    // it becomes a void pointer.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleScaleSlider::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return slider()->valueText();
    return QAccessibleWidget::text(t);
}

QVariant AccessibleScaleSlider::currentValue() const
{
    return shown(slider()->value());
}

void AccessibleScaleSlider::setCurrentValue(const QVariant &value)
{
    const double step = minimumStepSize().toDouble();
    const double from = minimumValue().toDouble();
    if (step <= 0.0)
        return;
    slider()->setValue(slider()->minimum() +
                       static_cast<int>(std::lround((value.toDouble() - from) / step)));
}

QVariant AccessibleScaleSlider::maximumValue() const
{
    return shown(slider()->maximum());
}

QVariant AccessibleScaleSlider::minimumValue() const
{
    return shown(slider()->minimum());
}

QVariant AccessibleScaleSlider::minimumStepSize() const
{
    // Measured between two displayed numbers: readings 0 and 1 shown as 0.00 and 0.01 give 0.01.
    const int from = slider()->minimum();
    return shown(from + slider()->singleStep()) - shown(from);
}

} // namespace app
