#include "app/formulasdialog.h"

#include "display/qtext.h"
#include "results/figure/plotdescription.h"
#include "results/text/formulas.h"
#include "results/text/texts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace app {

namespace {
constexpr QSize kSize{640, 720};
} // namespace

FormulasDialog::FormulasDialog(QWidget *parent) : QDialog(parent), text_(new QTextEdit(this))
{
    setObjectName(QStringLiteral("formulasDialog"));
    setWindowTitle(display::qtext(results::text::of("formulasTitle")));
    text_->setObjectName(QStringLiteral("formulasText"));
    // Read-only text the keyboard can still select and scroll (a plain text
    // edit rather than a text browser: the Windows edition's Qt is built
    // without the browser, and the formulas carry no links to follow).
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setAccessibleName(display::qtext(results::text::of("formulasTitle")));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(display::qtext(results::text::of("close")),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("formulasClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(kSize);
}

void FormulasDialog::showFor(const results::figure::Shown &shown, const QString &note)
{
    const std::string reach = results::figure::plotReachWords(shown);
    QString html = QString::fromStdString(results::text::formulasRichText(shown.current, reach));
    QString plain = QString::fromStdString(results::text::formulasPlainText(shown.current, reach));
    if (!note.isEmpty()) {
        html = QStringLiteral("<p><i>%1</i></p>").arg(note.toHtmlEscaped()) + html;
        plain = note + QStringLiteral("\n\n") + plain;
    }
    text_->setHtml(html);
    // What a screen reader reads: every formula in words.
    text_->setAccessibleDescription(plain);
    show();
    raise();
    activateWindow();
}

} // namespace app
