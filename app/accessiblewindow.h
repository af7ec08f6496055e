// What assistive technology sees of the window beyond its inputs: the
// pictures as named pictures (the plot as a chart), and the entry-length
// readout as one phrase rather than three fragments.
#pragma once

#include <QAccessibleWidget>

namespace app {

class MainWindow;

// The window with its children as a screen reader should meet them. The
// readout is made of three labels ("Entry Length = ", the number, "m") for
// the eye; the first carries the whole phrase for the ear, and the other two
// are left out of the tree.
class AccessibleMainWindow : public QAccessibleWidget
{
  public:
    explicit AccessibleMainWindow(MainWindow *window);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Registers these interfaces, and the roles of the window's pictures,
    // with Qt's accessibility; safe to call often.
    static void install();

  private:
    QList<QWidget *> accessibleChildren() const;
};

} // namespace app
