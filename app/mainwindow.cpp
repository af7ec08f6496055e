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
#include "results/formats/savename.h"
#include "results/text/texts.h"
#include "results/text/velocitytext.h"
#include "results/window/look.h"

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

QLabel *makeLabel(QWidget *parent, const windowlayout::Place &place, std::string_view text,
                  const results::window::look::TextLook &look)
{
    auto *label = new QLabel(display::qtext(text), parent);
    windowlayout::nameAs(label, place);
    display::placeLabel(label, look, windowlayout::corner(place));
    return label;
}

// place: the value reading's top-left corner, and the trough's length.
ScaleSlider *makeSlider(QWidget *parent, const windowlayout::Place &place,
                        const model::slider::Range &range, ScaleSlider::Formatter format,
                        const QString &name, const QString &description)
{
    auto *slider =
        new ScaleSlider(range.min, range.max, place.box.width, std::move(format), parent);
    slider->setSingleStep(range.step);
    slider->setValue(range.start);
    slider->adjustSize();
    windowlayout::put(slider, place);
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
    return QString::fromStdString(results::text::velocityText(hundredths));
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
    // Centred across the top as the window's width changes: no place of its own.
    static constexpr windowlayout::Place headingPlace{"heading", {}};
    heading_ = makeLabel(this, headingPlace, results::text::of("title"),
                         results::window::look::of("heading"));
    centreHeading();

    makeInputs();

    banner_ = new BannerCanvas(this);
    windowlayout::put(banner_, windowlayout::place("banner"));
    banner_->setAccessibleName(display::qtext(results::text::of("accessible.bannerName")));

    description_ = new DescriptionLabel(this);
    constexpr const windowlayout::Place &descriptionPlace = windowlayout::place("description");
    windowlayout::nameAs(description_, descriptionPlace);
    display::placeLabel(description_, results::window::look::of("description"),
                        windowlayout::corner(descriptionPlace));

    solveButton_ = new QPushButton(display::qtext(results::text::of("solve")), this);
    solveButton_->adjustSize();
    windowlayout::put(solveButton_, windowlayout::place("solveButton"));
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
    const results::window::look::TextLook &caption = results::window::look::of("caption");
    gapCaption_ = makeLabel(this, windowlayout::place("gapCaption"),
                            results::text::of("gapCaption"), caption);
    gapSlider_ = makeSlider(this, windowlayout::place("gapSlider"), model::slider::of("gap"),
                            gapText, display::qtext(results::text::of("accessible.gapName")),
                            display::qtext(results::text::of("accessible.gapDescription")));

    velocityCaption_ = makeLabel(this, windowlayout::place("velocityCaption"),
                                 results::text::of("velocityCaption"), caption);
    velocitySlider_ =
        makeSlider(this, windowlayout::place("velocitySlider"), model::slider::of("velocity"),
                   velocityReading, display::qtext(results::text::of("accessible.velocityName")),
                   display::qtext(results::text::of("accessible.velocityDescription")));

    fluidCaption_ = makeLabel(this, windowlayout::place("fluidCaption"),
                              results::text::of("fluidCaption"), caption);
    fluidMenu_ = new QComboBox(this);
    for (const model::Fluid &fluid : model::FluidTable::fluids)
        fluidMenu_->addItem(display::qtext(fluid.name));
    fluidMenu_->setMaxVisibleItems(fluidMenu_->count());
    fluidMenu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fluidMenu_->setCurrentText(chosenFluid_);
    fluidMenu_->adjustSize();
    windowlayout::put(fluidMenu_, windowlayout::place("fluidMenu"));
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
        makeLabel(this, windowlayout::place("spanCaption"), results::text::of("spanCaption"),
                  results::window::look::of("caption"));
    spanMenu_ = new QComboBox(this);
    for (const results::figure::SpanChoice &c : results::figure::spanChoices)
        spanMenu_->addItem(QString::fromStdString(results::figure::spanLabel(c.span)),
                           display::qtext(c.key));
    spanMenu_->setCurrentIndex(
        spanMenu_->findData(display::qtext(results::figure::spanKey(preferences_.span()))));
    spanMenu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    spanMenu_->adjustSize();
    windowlayout::put(spanMenu_, windowlayout::place("spanMenu"));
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
        makeLabel(this, windowlayout::place("keepCaption"), results::text::of("keepCaption"),
                  results::window::look::of("caption"));
    const auto button = [this](const windowlayout::Place &place, std::string_view text,
                               std::string_view description) {
        auto *b = new QPushButton(display::qtext(text), this);
        b->adjustSize();
        windowlayout::put(b, place);
        b->setAccessibleDescription(display::qtext(description));
        return b;
    };
    keepButton_ = button(windowlayout::place("keepButton"), results::text::of("keep"),
                         results::text::of("accessible.keepDescription"));
    clearKeptButton_ =
        button(windowlayout::place("clearKeptButton"), results::text::of("clearKept"),
               results::text::of("accessible.clearKeptDescription"));
    keptStatus_ = new QLabel(this);
    windowlayout::put(keptStatus_, windowlayout::place("keptStatus"));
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
    liveOption_->setChecked(preferences_.live());
    liveOption_->adjustSize();
    windowlayout::put(liveOption_, windowlayout::place("liveOption"));
    liveOption_->setAccessibleDescription(
        display::qtext(results::text::of("accessible.liveDescription")));
    connect(liveOption_, &QCheckBox::toggled, this, [this](bool on) {
        preferences_.setLive(on);
        if (on)
            inputsChanged(true);
    });

    formulasButton_ = new QPushButton(display::qtext(results::text::of("formulasButton")), this);
    formulasButton_->adjustSize();
    windowlayout::put(formulasButton_, windowlayout::place("formulasButton"));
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
                                                  results::figure::look::savedPictureScale);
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
        {*solution, preferences_.span(), kept_}, results::figure::look::savedPictureScale));
}

// In the last folder saved to, named after the inputs, e.g.
// "blgrowth-Engine-Oil-5w30-gap1cm-1.00ms".
QString MainWindow::suggestedSavePath() const
{
    return QDir(saveFolder_)
        .filePath(QString::fromStdString(results::formats::suggestedFileName(*shownInputs_)));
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
    QPainter(this).fillRect(rect(), display::qcolour(results::window::look::background));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout_.setScale(fittingScale(size(), contentSize()));
    centreHeading();
}

QSize MainWindow::contentSize() const
{
    constexpr results::figure::Box box = results::window::places::content;
    const QRect table(box.x, box.y, box.width, box.height);
    const QRect all = table | layout_.designBounds();
    return {all.right() + 1, all.bottom() + 1};
}

void MainWindow::centreHeading()
{
    heading_->move((width() - heading_->width()) / 2, 0);
}

} // namespace app
