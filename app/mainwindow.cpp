#include "mainwindow.h"

#include "bannercanvas.h"
#include "descriptionlabel.h"
#include "fluids.h"
#include "growth.h"
#include "labelstyle.h"
#include "scaleslider.h"
#include "sliderreading.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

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
const QString kFluidAccessibleDescription =
    QStringLiteral("The fluid flowing between the plates; it sets the kinematic viscosity.");
const QString kSolveAccessibleDescription = QStringLiteral(
    "Computes the boundary-layer growth for the chosen fluid, gap and velocity and plots it.");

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
      results_(this, windowlayout::results)
{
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
    const auto nu = FluidTable::viscosity(chosenFluid_.toStdString());
    if (!nu)
        return;
    const double H = fromHundredths(gapSlider_->value());
    const double u = fromHundredths(velocitySlider_->value());
    const auto result = computeGrowth(H, u, *nu);
    if (!result)
        return; // velocity 0: nothing new to show, keep what is shown
    results_.show(*result, H);
    // The series go with `result` here; the next SOLVE starts afresh.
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
