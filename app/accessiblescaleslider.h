// What assistive technology sees of a ScaleSlider: a slider whose value is
// the number shown above its knob (0.50 m/s, not the raw reading 50).
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace app {

class ScaleSlider;

class AccessibleScaleSlider : public QAccessibleWidget, public QAccessibleValueInterface
{
  public:
    explicit AccessibleScaleSlider(ScaleSlider *slider);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Registers the interface with Qt's accessibility; safe to call often.
    static void install();

  private:
    ScaleSlider *slider() const;
    double shown(int reading) const;
};

} // namespace app
