#include "mainwindow.h"

#include "bannercanvas.h"
#include "descriptionlabel.h"
#include "fluids.h"
#include "growth.h"
#include "labelstyle.h"
#include "scaleslider.h"
#include "units.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Window coordinates of each widget's top-left corner. Everything but the
// heading stays where it is when the window is resized.
constexpr QPoint kGapCaptionPos{10, 50};
constexpr QPoint kGapSliderPos{30, 75};
constexpr QPoint kVelocityCaptionPos{10, 115};
constexpr QPoint kVelocitySliderPos{30, 140};
constexpr QPoint kFluidCaptionPos{280, 50};
constexpr QPoint kFluidMenuPos{300, 80};
constexpr QPoint kBannerPos{10, 550};
constexpr QPoint kDescriptionPos{10, 205};
constexpr QPoint kSolveButtonPos{350, 130};

constexpr int kSliderLength = 250; // px
constexpr int kGapMaxCm = 50;
constexpr int kVelocityMaxHundredths = 100;

const QString kIconSizes[] = {QStringLiteral(":/assets/icons/blgrowth-32.png"),
                              QStringLiteral(":/assets/icons/blgrowth-64.png"),
                              QStringLiteral(":/assets/icons/blgrowth-256.png")};

const QColor kHeadingColour = Qt::red;
const QColor kBackground = Qt::white;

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

QLabel *makeLabel(QWidget *parent, const QString &text, const QFont &font, QPoint pos)
{
    auto *label = new QLabel(text, parent);
    placeLabel(label, font, pos);
    return label;
}

// The velocity slider reads hundredths of a metre per second; its value
// display shows the velocity itself, so that the caption's unit holds.
QString velocityText(int hundredths)
{
    return QString::number(fromHundredths(hundredths), 'f', 2);
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent),
      tkVar1(QString::fromUtf8(FluidTable::defaultFluid.data(), FluidTable::defaultFluid.size())),
      display(this)
{
    setWindowTitle(kTitle);
    QIcon icon;
    for (const QString &file : kIconSizes)
        icon.addFile(file);
    setWindowIcon(icon);
    resize(initialSize);

    // Made in stacking order: where widgets overlap, a later one lies above.
    label1 = makeLabel(this, kTitle, timesFont(20, true), {});
    QPalette headingPalette = label1->palette();
    headingPalette.setColor(QPalette::WindowText, kHeadingColour);
    label1->setPalette(headingPalette);
    centreHeading();

    label2 = makeLabel(this, kGapCaption, timesFont(12, true), kGapCaptionPos);
    scroll1 = new ScaleSlider(
        0, kGapMaxCm, kSliderLength, [](int cm) { return QString::number(cm); }, this);
    scroll1->adjustSize();
    scroll1->move(kGapSliderPos);
    scroll1->setAccessibleName(kGapAccessibleName);
    scroll1->setAccessibleDescription(kGapAccessibleDescription);

    label3 = makeLabel(this, kVelocityCaption, timesFont(12, true), kVelocityCaptionPos);
    scroll2 = new ScaleSlider(0, kVelocityMaxHundredths, kSliderLength, velocityText, this);
    scroll2->adjustSize();
    scroll2->move(kVelocitySliderPos);
    scroll2->setAccessibleName(kVelocityAccessibleName);
    scroll2->setAccessibleDescription(kVelocityAccessibleDescription);

    label4 = makeLabel(this, kFluidCaption, timesFont(12, true), kFluidCaptionPos);
    popupMenu1 = new QComboBox(this);
    for (const Fluid &fluid : FluidTable::fluids)
        popupMenu1->addItem(QString::fromUtf8(fluid.name.data(), qsizetype(fluid.name.size())));
    popupMenu1->setMaxVisibleItems(popupMenu1->count());
    popupMenu1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    popupMenu1->setCurrentText(tkVar1);
    popupMenu1->adjustSize();
    popupMenu1->move(kFluidMenuPos);
    popupMenu1->setAccessibleName(kFluidAccessibleName);
    popupMenu1->setAccessibleDescription(kFluidAccessibleDescription);
    // The captions label their inputs for assistive technology (on Linux a
    // combo box's own name is its current text; its caption names it).
    label2->setBuddy(scroll1);
    label3->setBuddy(scroll2);
    label4->setBuddy(popupMenu1);
    connect(popupMenu1, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { tkVar1 = name; });

    C4 = new BannerCanvas(this);
    C4->move(kBannerPos);

    label7 = new DescriptionLabel(this);
    placeLabel(label7, timesFont(15, false), kDescriptionPos);

    button1 = new QPushButton(kSolveText, this);
    button1->adjustSize();
    button1->move(kSolveButtonPos);
    button1->setAccessibleDescription(kSolveAccessibleDescription);
    // Enter solves too, not only Space, when the button has the keyboard.
    button1->setAutoDefault(true);
    connect(button1, &QPushButton::clicked, this, &MainWindow::solve);

    // The keyboard visits the inputs in reading order, then SOLVE.
    setTabOrder(scroll1, scroll2);
    setTabOrder(scroll2, popupMenu1);
    setTabOrder(popupMenu1, button1);
}

void MainWindow::solve()
{
    const auto Nu = FluidTable::viscosity(tkVar1.toStdString());
    if (!Nu)
        return;
    const double H = fromHundredths(scroll1->value());
    const double u = fromHundredths(scroll2->value());
    const auto result = computeGrowth(H, u, *Nu);
    if (!result)
        return; // velocity 0: nothing new to show, keep what is shown
    display.show(*result, H);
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
    label1->move((width() - label1->width()) / 2, 0);
}
