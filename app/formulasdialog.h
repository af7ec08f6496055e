// How blgrowth computes: the model's formulas with the numbers of the result
// shown, in a dialog that F1 and its button open beside the window. Written
// as rich text for the eye; a screen reader reads the same steps in words.
#pragma once

#include "results/figure/shown.h"

#include <QDialog>

class QTextEdit;

namespace app {

class FormulasDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit FormulasDialog(QWidget *parent);

    // Fills in `shown`'s numbers; `note` (may be empty) says, above them,
    // whose numbers they are when no result is shown.
    void showFor(const results::figure::Shown &shown, const QString &note);

  private:
    QTextEdit *text_;
};

} // namespace app
