#include "app/mainwindow.h"

#include "app/accessiblewindow.h"
#include "app/bannercanvas.h"
#include "app/descriptionlabel.h"
#include "app/formulasdialog.h"
#include "app/scaleslider.h"
#include "app/windowfit.h"
#include "display/growthplot.h"
#include "display/labelstyle.h"
#include "display/qcolour.h"
#include "display/qtext.h"
#include "display/solving.h"
#include "export/resultexport.h"
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "model/solution.h"
#include "platform/destinations.h"
#include "results/figure/figurelook.h"
#include "results/figure/keptresults.h"
#include "results/figure/windowlook.h"
#include "results/formats/savename.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>

namespace app {

namespace {
const QString kIconFiles[] = {QStringLiteral(":/assets/icons/blgrowth-32.png"),
                              QStringLiteral(":/assets/icons/blgrowth-64.png"),
                              QStringLiteral(":/assets/icons/blgrowth-256.png")};

// What Ctrl+S offers, in the order of the dialog's file-type filters.
struct SaveChoice
{
    exports::ExportFormat format;
    const char *filter;
};
constexpr SaveChoice kSaveChoices[] = {
    {exports::ExportFormat::Png, "PNG image (*.png)"},
    {exports::ExportFormat::Svg, "SVG drawing (*.svg)"},
    {exports::ExportFormat::Pdf, "PDF document (*.pdf)"},
    {exports::ExportFormat::Csv, "CSV data, every sample (*.csv)"},
};

QString saveFilters()
{
    QStringList filters;
    for (const SaveChoice &c : kSaveChoices)
        filters << QString::fromLatin1(c.filter);
    return filters.join(QStringLiteral(";;"));
}

// The format the user asked for: the file name's extension, if it has a
// known one; else the chosen filter's, added to the name.
std::pair<QString, exports::ExportFormat> withFormat(const QString &chosen, const QString &filter)
{
    if (const auto format = exports::exportFormatFor(QFile::encodeName(chosen).toStdString()))
        return {chosen, *format};
    exports::ExportFormat format = kSaveChoices[0].format;
    for (const SaveChoice &c : kSaveChoices)
        if (filter == QLatin1String(c.filter))
            format = c.format;
    return {chosen + QLatin1Char('.') + display::qtext(exports::extensionOf(format)), format};
}

QString askForSavePath(QWidget *parent, const QString &suggested, const QString &filters,
                       QString *filter)
{
    return QFileDialog::getSaveFileName(parent, display::qtext(results::text::of("saveTitle")),
                                        suggested, filters, filter);
}

QLabel *makeLabel(QWidget *parent, const char *name, std::string_view text,
                  const results::windowlook::TextLook &look, QPoint pos)
{
    auto *label = new QLabel(display::qtext(text), parent);
    label->setObjectName(QLatin1String(name));
    display::placeLabel(label, look, pos);
    return label;
}

// place: the value reading's top-left corner, and the trough's length.
ScaleSlider *makeSlider(QWidget *parent, const char *objectName, const model::slider::Range &range,
                        ScaleSlider::Formatter format, QRect place, const QString &name,
                        const QString &description)
{
    auto *slider = new ScaleSlider(range.min, range.max, place.width(), std::move(format), parent);
    slider->setObjectName(QLatin1String(objectName));
    slider->setSingleStep(range.step);
    slider->setValue(range.start);
    slider->adjustSize();
    slider->move(place.topLeft());
    slider->setAccessibleName(name);
    slider->setAccessibleDescription(description);
    return slider;
}

QString gapText(int cm)
{
    return QString::number(cm);
}

// The velocity slider reads hundredths of a metre per second; its value
// display shows the velocity itself, so that the caption's unit holds.
QString velocityReading(int hundredths)
{
    return QString::fromStdString(results::velocityText(hundredths));
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent), chosenFluid_(display::qtext(model::FluidTable::defaultFluid)),
      layout_(this, smallestScale), results_(this, windowlayout::resultPlaces, &layout_),
      chooseSavePath_(askForSavePath),
      saveFolder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    AccessibleMainWindow::install();
    setWindowTitle(display::qtext(results::text::of("title")));
    QIcon icon;
    for (const QString &file : kIconFiles)
        icon.addFile(file);
    setWindowIcon(icon);
    resize(windowlayout::initialSize);

    // Made in stacking order: where widgets overlap, a later one lies above.
    heading_ = makeLabel(this, "heading", results::text::of("title"),
                         results::windowlook::of("heading"), {});
    centreHeading();

    makeInputs();

    banner_ = new BannerCanvas(this);
    banner_->setObjectName(QStringLiteral("banner"));
    banner_->setGeometry(windowlayout::rect("banner"));
    banner_->setAccessibleName(display::qtext(results::text::of("accessible.bannerName")));

    description_ = new DescriptionLabel(this);
    description_->setObjectName(QStringLiteral("description"));
    display::placeLabel(description_, results::windowlook::of("description"),
                        windowlayout::point("description"));

    solveButton_ = new QPushButton(display::qtext(results::text::of("solve")), this);
    solveButton_->setObjectName(QStringLiteral("solveButton"));
    solveButton_->adjustSize();
    solveButton_->move(windowlayout::point("solveButton"));
    solveButton_->setAccessibleDescription(
        display::qtext(results::text::of("accessible.solveDescription")));
    // Enter solves too, not only Space, when the button has the keyboard.
    solveButton_->setAutoDefault(true);
    connect(solveButton_, &QPushButton::clicked, this, &MainWindow::solve);

    makeViewControls();
    makeCompareControls();
    makeLiveAndFormulas();

    // The keyboard visits the inputs in reading order, then SOLVE, then the
    // controls of what the plot shows.
    setTabOrder(gapSlider_, velocitySlider_);
    setTabOrder(velocitySlider_, fluidMenu_);
    setTabOrder(fluidMenu_, solveButton_);
    setTabOrder(solveButton_, spanMenu_);
    setTabOrder(spanMenu_, keepButton_);
    setTabOrder(keepButton_, clearKeptButton_);
    setTabOrder(clearKeptButton_, liveOption_);
    setTabOrder(liveOption_, formulasButton_);

    makeShortcuts();

    // Everything stands where the place table puts it; from now on the
    // window shows it at the scale its size allows, and is never made
    // smaller than the least of them allows.
    layout_.adoptNew();
    setMinimumSize(smallestClientSize(contentSize()));
}

void MainWindow::makeShortcuts()
{
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &MainWindow::saveShownResult);
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &MainWindow::copyShownFigure);
}

// The two sliders and the fluid menu, each under its caption.
void MainWindow::makeInputs()
{
    const results::windowlook::TextLook &caption = results::windowlook::of("caption");
    gapCaption_ = makeLabel(this, "gapCaption", results::text::of("gapCaption"), caption,
                            windowlayout::point("gapCaption"));
    gapSlider_ = makeSlider(this, "gapSlider", model::slider::of("gap"), gapText,
                            windowlayout::rect("gapSlider"),
                            display::qtext(results::text::of("accessible.gapName")),
                            display::qtext(results::text::of("accessible.gapDescription")));

    velocityCaption_ = makeLabel(this, "velocityCaption", results::text::of("velocityCaption"),
                                 caption, windowlayout::point("velocityCaption"));
    velocitySlider_ =
        makeSlider(this, "velocitySlider", model::slider::of("velocity"), velocityReading,
                   windowlayout::rect("velocitySlider"),
                   display::qtext(results::text::of("accessible.velocityName")),
                   display::qtext(results::text::of("accessible.velocityDescription")));

    fluidCaption_ = makeLabel(this, "fluidCaption", results::text::of("fluidCaption"), caption,
                              windowlayout::point("fluidCaption"));
    fluidMenu_ = new QComboBox(this);
    fluidMenu_->setObjectName(QStringLiteral("fluidMenu"));
    for (const model::Fluid &fluid : model::FluidTable::fluids)
        fluidMenu_->addItem(display::qtext(fluid.name));
    fluidMenu_->setMaxVisibleItems(fluidMenu_->count());
    fluidMenu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fluidMenu_->setCurrentText(chosenFluid_);
    fluidMenu_->adjustSize();
    fluidMenu_->move(windowlayout::point("fluidMenu"));
    fluidMenu_->setAccessibleName(display::qtext(results::text::of("accessible.fluidName")));
    fluidMenu_->setAccessibleDescription(
        display::qtext(results::text::of("accessible.fluidDescription")));
    fluidMenu_->view()->setAccessibleName(
        display::qtext(results::text::of("accessible.fluidListName")));
    connect(fluidMenu_, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { chosenFluid_ = name; });

    // The captions label their inputs for assistive technology (on Linux a
    // combo box's own name is its current text; its caption names it).
    gapCaption_->setBuddy(gapSlider_);
    velocityCaption_->setBuddy(velocitySlider_);
    fluidCaption_->setBuddy(fluidMenu_);
}

// Right of the inputs: how much of the plates the plot shows, remembered
// from the last run and applied at once to the result shown.
void MainWindow::makeViewControls()
{
    spanCaption_ =
        makeLabel(this, "spanCaption", results::text::of("spanCaption"),
                  results::windowlook::of("caption"), windowlayout::point("spanCaption"));
    spanMenu_ = new QComboBox(this);
    spanMenu_->setObjectName(QStringLiteral("spanMenu"));
    for (const results::figure::SpanChoice &c : results::figure::spanChoices)
        spanMenu_->addItem(QString::fromStdString(results::figure::spanLabel(c.span)),
                           display::qtext(c.key));
    spanMenu_->setCurrentIndex(
        spanMenu_->findData(display::qtext(results::figure::spanKey(preferences_.span()))));
    spanMenu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    spanMenu_->adjustSize();
    spanMenu_->move(windowlayout::point("spanMenu"));
    spanMenu_->setAccessibleName(display::qtext(results::text::of("accessible.spanName")));
    spanMenu_->view()->setAccessibleName(
        display::qtext(results::text::of("accessible.spanListName")));
    spanCaption_->setBuddy(spanMenu_);
    connect(spanMenu_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto span =
            results::figure::spanNamed(spanMenu_->itemData(index).toString().toStdString());
        preferences_.setSpan(span.value_or(results::figure::spanChoices[0].span));
        if (shownInputs_)
            showResult(*shownInputs_);
    });
}

// Beside them: keep the result shown to compare it with the next ones, or
// clear them, with a line saying what is kept.
void MainWindow::makeCompareControls()
{
    keepCaption_ =
        makeLabel(this, "keepCaption", results::text::of("keepCaption"),
                  results::windowlook::of("caption"), windowlayout::point("keepCaption"));
    const auto button = [this](const char *name, QPoint at, std::string_view text,
                               std::string_view description) {
        auto *b = new QPushButton(display::qtext(text), this);
        b->setObjectName(QLatin1String(name));
        b->adjustSize();
        b->move(at);
        b->setAccessibleDescription(display::qtext(description));
        return b;
    };
    keepButton_ = button("keepButton", windowlayout::point("keepButton"), results::text::of("keep"),
                         results::text::of("accessible.keepDescription"));
    clearKeptButton_ = button("clearKeptButton", windowlayout::point("clearKeptButton"),
                              results::text::of("clearKept"),
                              results::text::of("accessible.clearKeptDescription"));
    keptStatus_ = new QLabel(this);
    keptStatus_->setObjectName(QStringLiteral("keptStatus"));
    keptStatus_->move(windowlayout::point("keptStatus"));
    keptStatus_->setAccessibleName(display::qtext(results::text::of("accessible.keptStatusName")));
    keptStatus_->hide();
    connect(keepButton_, &QPushButton::clicked, this, &MainWindow::keepShown);
    connect(clearKeptButton_, &QPushButton::clicked, this, &MainWindow::clearKept);
}

void MainWindow::keepShown()
{
    if (!shownInputs_) {
        QApplication::beep();
        return;
    }
    const auto solution = display::solveAfterDrawing(*shownInputs_);
    const results::figure::KeepOutcome outcome = results::figure::keepResult(kept_, *solution);
    sayKept(QString::fromStdString(results::figure::keptStatus(kept_, outcome)));
    showResult(*shownInputs_);
}

void MainWindow::clearKept()
{
    kept_.clear();
    sayKept(QString::fromStdString(results::figure::clearedStatus()));
    if (shownInputs_)
        showResult(*shownInputs_);
}

// Shown beside the buttons, and heard: the label's new name is its text.
void MainWindow::sayKept(const QString &status)
{
    keptStatus_->setText(status);
    keptStatus_->adjustSize();
    keptStatus_->show();
    keptStatus_->setAccessibleDescription(status);
}

// Below them: solving as the sliders move (remembered), and how blgrowth
// computes, also on F1.
void MainWindow::makeLiveAndFormulas()
{
    liveOption_ = new QCheckBox(display::qtext(results::text::of("liveOption")), this);
    liveOption_->setObjectName(QStringLiteral("liveOption"));
    liveOption_->setChecked(preferences_.live());
    liveOption_->adjustSize();
    liveOption_->move(windowlayout::point("liveOption"));
    liveOption_->setAccessibleDescription(
        display::qtext(results::text::of("accessible.liveDescription")));
    connect(liveOption_, &QCheckBox::toggled, this, [this](bool on) {
        preferences_.setLive(on);
        if (on)
            inputsChanged(true);
    });

    formulasButton_ = new QPushButton(display::qtext(results::text::of("formulasButton")), this);
    formulasButton_->setObjectName(QStringLiteral("formulasButton"));
    formulasButton_->adjustSize();
    formulasButton_->move(windowlayout::point("formulasButton"));
    formulasButton_->setAccessibleDescription(
        display::qtext(results::text::of("accessible.formulasDescription")));
    connect(formulasButton_, &QPushButton::clicked, this, &MainWindow::showFormulas);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &MainWindow::showFormulas);

    // A slider's steps come in a stream while it is dragged; its result is
    // told once the stream has paused this long.
    constexpr int kRestingMs = 500;
    announceTimer_ = new QTimer(this);
    announceTimer_->setSingleShot(true);
    announceTimer_->setInterval(kRestingMs);
    connect(announceTimer_, &QTimer::timeout, this, [this] { results_.announce(); });
    for (ScaleSlider *slider : {gapSlider_, velocitySlider_})
        connect(slider, &ScaleSlider::valueChanged, this, [this] { inputsChanged(false); });
    connect(fluidMenu_, &QComboBox::currentTextChanged, this, [this] { inputsChanged(true); });
}

model::Inputs MainWindow::inputsSet() const
{
    return {chosenFluid_.toStdString(), gapSlider_->value(), velocitySlider_->value()};
}

void MainWindow::inputsChanged(bool resting)
{
    if (!liveOption_->isChecked())
        return;
    // At velocity 0 there is nothing to draw: what is shown stays.
    if (!showResult(inputsSet(), resting))
        return;
    if (!resting)
        announceTimer_->start();
}

void MainWindow::showFormulas()
{
    if (!formulas_)
        formulas_ = new FormulasDialog(this);
    if (shownInputs_) {
        const auto solution = display::solveAfterDrawing(*shownInputs_);
        formulas_->showFor({*solution, preferences_.span(), kept_}, {});
        return;
    }
    // Nothing shown yet: the numbers of an example, and it says so.
    const auto example =
        display::solveAfterDrawing({std::string(model::FluidTable::defaultFluid),
                                    model::slider::gapMaxCm, model::slider::velocityMaxHundredths});
    formulas_->showFor({*example, preferences_.span()},
                       display::qtext(results::text::of("formulasExample")));
}

void MainWindow::solve()
{
    // Velocity 0 gives nothing new to show: what is shown stays.
    showResult(inputsSet());
}

bool MainWindow::showResult(const model::Inputs &inputs, bool announce)
{
    const auto solution = display::solveAfterDrawing(inputs);
    if (!solution)
        return false;
    const bool first = !results_.plot();
    results_.show({*solution, preferences_.span(), kept_}, announce);
    if (first) // the plot, read by the keys, comes after SOLVE
        setTabOrder(solveButton_, results_.plot());
    // The series go with `solution` here; the next SOLVE starts afresh. Only
    // the inputs are kept, for showing them anew and for saving or copying
    // what is shown.
    shownInputs_ = solution->inputs;
    return true;
}

void MainWindow::saveShownResult()
{
    if (!shownInputs_) {
        QApplication::beep();
        return;
    }
    QString filter;
    const QString chosen = chooseSavePath_(this, suggestedSavePath(), saveFilters(), &filter);
    if (chosen.isEmpty())
        return; // cancelled
    const auto [path, format] = withFormat(chosen, filter);
    saveFolder_ = QFileInfo(path).absolutePath();

    // The result shown, computed anew from its inputs: the same bits.
    const auto solution = display::solveAfterDrawing(*shownInputs_);
    const std::string bytes = exports::resultFile({*solution, preferences_.span(), kept_}, format,
                                                  results::look::savedPictureScale);
    if (bytes.empty()) {
        showSaveFailure(path, display::qtext(results::text::of("fileNotMade"))
                                  .arg(display::qtext(exports::extensionOf(format)).toUpper()));
        return;
    }
    const platform::destinations::Output file{QFile::encodeName(path).toStdString(), bytes};
    if (const auto failure = platform::destinations::putInPlace({&file, 1}))
        showSaveFailure(path, QString::fromStdString(failure->reason));
}

void MainWindow::copyShownFigure()
{
    if (!shownInputs_) {
        QApplication::beep();
        return;
    }
    const auto solution = display::solveAfterDrawing(*shownInputs_);
    QGuiApplication::clipboard()->setImage(exports::figureImage(
        {*solution, preferences_.span(), kept_}, results::look::savedPictureScale));
}

// In the last folder saved to, named after the inputs, e.g.
// "blgrowth-Engine-Oil-5w30-gap1cm-1.00ms".
QString MainWindow::suggestedSavePath() const
{
    return QDir(saveFolder_)
        .filePath(QString::fromStdString(results::suggestedFileName(*shownInputs_)));
}

// Says what went wrong without blocking: the window stays usable.
void MainWindow::showSaveFailure(const QString &path, const QString &reason)
{
    auto *box =
        new QMessageBox(QMessageBox::Warning, display::qtext(results::text::of("saveFailedTitle")),
                        QStringLiteral("The result could not be saved to \u201c%1\u201d: %2.")
                            .arg(QDir::toNativeSeparators(path), reason),
                        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("saveFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), display::qcolour(results::windowlook::background));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout_.setScale(fittingScale(size(), contentSize()));
    centreHeading();
}

QSize MainWindow::contentSize() const
{
    constexpr results::figure::Box box = results::windowplaces::content;
    const QRect table(box.x, box.y, box.width, box.height);
    const QRect all = table | layout_.designBounds();
    return {all.right() + 1, all.bottom() + 1};
}

void MainWindow::centreHeading()
{
    heading_->move((width() - heading_->width()) / 2, 0);
}

} // namespace app
