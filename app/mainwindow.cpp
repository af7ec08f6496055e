#include "mainwindow.h"

#include "accessiblewindow.h"
#include "bannercanvas.h"
#include "descriptionlabel.h"
#include "fluids.h"
#include "labelstyle.h"
#include "resultexport.h"
#include "scaleslider.h"
#include "sliderreading.h"
#include "solution.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>

namespace {
const QString kIconFiles[] = {QStringLiteral(":/assets/icons/blgrowth-32.png"),
                              QStringLiteral(":/assets/icons/blgrowth-64.png"),
                              QStringLiteral(":/assets/icons/blgrowth-256.png")};

const QColor kHeadingColour = Qt::red;
const QColor kBackground = Qt::white;
constexpr int kHeadingPt = 20;
constexpr int kCaptionPt = 12;
constexpr int kDescriptionPt = 15;

const QString kTitle = QStringLiteral("Boundary Layer Growth between two Parallel Plates");
const QString kGapCaption = QStringLiteral("Distance between Plates, H(cm):");
const QString kVelocityCaption = QStringLiteral("Inlet Fluid Velocity, u(m/s):");
const QString kFluidCaption = QStringLiteral("Choose a Fluid:");
const QString kSolveText = QStringLiteral("SOLVE");

// What a screen reader says of the inputs: the name with its unit, then the
// value, e.g. "Distance between plates, centimetres, 25".
const QString kGapAccessibleName = QStringLiteral("Distance between plates, centimetres");
const QString kGapAccessibleDescription =
    QStringLiteral("Gap between the two plates, from 0 to 50 cm in steps of 1 cm.");
const QString kVelocityAccessibleName = QStringLiteral("Inlet fluid velocity, metres per second");
const QString kVelocityAccessibleDescription = QStringLiteral(
    "Uniform velocity of the fluid entering the channel, from 0 to 1 m/s in steps of 0.01 m/s.");
const QString kFluidAccessibleName = QStringLiteral("Fluid");
const QString kFluidListAccessibleName = QStringLiteral("Fluids");
const QString kFluidAccessibleDescription =
    QStringLiteral("The fluid flowing between the plates; it sets the kinematic viscosity.");
const QString kBannerAccessibleName = QStringLiteral("blgrowth logo");
const QString kSolveAccessibleDescription = QStringLiteral(
    "Computes the boundary-layer growth for the chosen fluid, gap and velocity and plots it.");

// What Ctrl+S offers, in the order of the dialog's file-type filters.
struct SaveChoice
{
    ExportFormat format;
    const char *filter;
};
constexpr SaveChoice kSaveChoices[] = {
    {ExportFormat::Png, QT_TRANSLATE_NOOP("MainWindow", "PNG image (*.png)")},
    {ExportFormat::Svg, QT_TRANSLATE_NOOP("MainWindow", "SVG drawing (*.svg)")},
    {ExportFormat::Pdf, QT_TRANSLATE_NOOP("MainWindow", "PDF document (*.pdf)")},
    {ExportFormat::Csv, QT_TRANSLATE_NOOP("MainWindow", "CSV data, every sample (*.csv)")},
};
// Saved and copied pictures have twice the screen's resolution: sharp in a
// document or on a projector.
constexpr int kSavedPictureScale = 2;
const QString kSaveTitle = QStringLiteral("Save the result");
const QString kSaveFailedTitle = QStringLiteral("Not saved");

QString saveFilters()
{
    QStringList filters;
    for (const SaveChoice &c : kSaveChoices)
        filters << QString::fromLatin1(c.filter);
    return filters.join(QStringLiteral(";;"));
}

// The format the user asked for: the file name's extension, if it has a
// known one; else the chosen filter's, added to the name.
std::pair<QString, ExportFormat> withFormat(const QString &chosen, const QString &filter)
{
    if (const auto format = exportFormatFor(chosen))
        return {chosen, *format};
    ExportFormat format = kSaveChoices[0].format;
    for (const SaveChoice &c : kSaveChoices)
        if (filter == QLatin1String(c.filter))
            format = c.format;
    return {chosen + QLatin1Char('.') + extensionOf(format), format};
}

QString askForSavePath(QWidget *parent, const QString &suggested, const QString &filters,
                       QString *filter)
{
    return QFileDialog::getSaveFileName(parent, kSaveTitle, suggested, filters, filter);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, QPoint pos)
{
    auto *label = new QLabel(text, parent);
    placeLabel(label, font, pos);
    return label;
}

ScaleSlider *makeSlider(QWidget *parent, int maximum, ScaleSlider::Formatter format, QPoint pos,
                        const QString &name, const QString &description)
{
    auto *slider =
        new ScaleSlider(0, maximum, windowlayout::sliderLength, std::move(format), parent);
    slider->adjustSize();
    slider->move(pos);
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
QString velocityText(int hundredths)
{
    return QString::number(fromHundredths(hundredths), 'f', 2);
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent), chosenFluid_(fromUtf8(FluidTable::defaultFluid)),
      results_(this, windowlayout::results), chooseSavePath_(askForSavePath),
      saveFolder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    AccessibleMainWindow::install();
    setWindowTitle(kTitle);
    QIcon icon;
    for (const QString &file : kIconFiles)
        icon.addFile(file);
    setWindowIcon(icon);
    resize(initialSize);

    // Made in stacking order: where widgets overlap, a later one lies above.
    heading_ = makeLabel(this, kTitle, timesFont(kHeadingPt, true), {});
    QPalette headingPalette = heading_->palette();
    headingPalette.setColor(QPalette::WindowText, kHeadingColour);
    heading_->setPalette(headingPalette);
    centreHeading();

    makeInputs();

    banner_ = new BannerCanvas(this);
    banner_->setGeometry(windowlayout::banner);
    banner_->setAccessibleName(kBannerAccessibleName);

    description_ = new DescriptionLabel(this);
    placeLabel(description_, timesFont(kDescriptionPt, false), windowlayout::description);

    solveButton_ = new QPushButton(kSolveText, this);
    solveButton_->adjustSize();
    solveButton_->move(windowlayout::solveButton);
    solveButton_->setAccessibleDescription(kSolveAccessibleDescription);
    // Enter solves too, not only Space, when the button has the keyboard.
    solveButton_->setAutoDefault(true);
    connect(solveButton_, &QPushButton::clicked, this, &MainWindow::solve);

    // The keyboard visits the inputs in reading order, then SOLVE.
    setTabOrder(gapSlider_, velocitySlider_);
    setTabOrder(velocitySlider_, fluidMenu_);
    setTabOrder(fluidMenu_, solveButton_);

    makeShortcuts();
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
    const QFont captionFont = timesFont(kCaptionPt, true);
    gapCaption_ = makeLabel(this, kGapCaption, captionFont, windowlayout::gapCaption);
    gapSlider_ = makeSlider(this, slider::gapMaxCm, gapText, windowlayout::gapSlider,
                            kGapAccessibleName, kGapAccessibleDescription);

    velocityCaption_ =
        makeLabel(this, kVelocityCaption, captionFont, windowlayout::velocityCaption);
    velocitySlider_ =
        makeSlider(this, slider::velocityMaxHundredths, velocityText, windowlayout::velocitySlider,
                   kVelocityAccessibleName, kVelocityAccessibleDescription);

    fluidCaption_ = makeLabel(this, kFluidCaption, captionFont, windowlayout::fluidCaption);
    fluidMenu_ = new QComboBox(this);
    for (const Fluid &fluid : FluidTable::fluids)
        fluidMenu_->addItem(fromUtf8(fluid.name));
    fluidMenu_->setMaxVisibleItems(fluidMenu_->count());
    fluidMenu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fluidMenu_->setCurrentText(chosenFluid_);
    fluidMenu_->adjustSize();
    fluidMenu_->move(windowlayout::fluidMenu);
    fluidMenu_->setAccessibleName(kFluidAccessibleName);
    fluidMenu_->setAccessibleDescription(kFluidAccessibleDescription);
    fluidMenu_->view()->setAccessibleName(kFluidListAccessibleName);
    connect(fluidMenu_, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { chosenFluid_ = name; });

    // The captions label their inputs for assistive technology (on Linux a
    // combo box's own name is its current text; its caption names it).
    gapCaption_->setBuddy(gapSlider_);
    velocityCaption_->setBuddy(velocitySlider_);
    fluidCaption_->setBuddy(fluidMenu_);
}

void MainWindow::solve()
{
    const auto solution =
        solveInputs({chosenFluid_.toStdString(), gapSlider_->value(), velocitySlider_->value()});
    if (!solution)
        return; // velocity 0: nothing new to show, keep what is shown
    results_.show(*solution);
    // The series go with `solution` here; the next SOLVE starts afresh. Only
    // the inputs are kept, for saving or copying what is shown.
    shownInputs_ = solution->inputs;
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
    const auto solution = solveInputs(*shownInputs_);
    if (const auto failure =
            saveResult(*solution, windowlayout::figureLayout, format, kSavedPictureScale, path))
        showSaveFailure(path, *failure);
}

void MainWindow::copyShownFigure()
{
    if (!shownInputs_) {
        QApplication::beep();
        return;
    }
    const auto solution = solveInputs(*shownInputs_);
    QGuiApplication::clipboard()->setImage(
        figureImage(*solution, windowlayout::figureLayout, kSavedPictureScale));
}

// In the last folder saved to, named after the inputs, e.g.
// "blgrowth-Engine-Oil-5w30-gap1cm-1.00ms".
QString MainWindow::suggestedSavePath() const
{
    QString fluid = QString::fromStdString(shownInputs_->fluid);
    fluid.replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("-"));
    const QString name = QStringLiteral("blgrowth-%1-gap%2cm-%3ms")
                             .arg(fluid)
                             .arg(shownInputs_->gapCm)
                             .arg(fromHundredths(shownInputs_->velocity), 0, 'f', 2);
    return QDir(saveFolder_).filePath(name);
}

// Says what went wrong without blocking: the window stays usable.
void MainWindow::showSaveFailure(const QString &path, const QString &reason)
{
    auto *box = new QMessageBox(QMessageBox::Warning, kSaveFailedTitle,
                                tr("The result could not be saved to \u201c%1\u201d: %2.")
                                    .arg(QDir::toNativeSeparators(path), reason),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kBackground);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreHeading();
}

void MainWindow::centreHeading()
{
    heading_->move((width() - heading_->width()) / 2, 0);
}
