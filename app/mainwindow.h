// The one window: heading, inputs, description, banner and SOLVE.
#pragma once

#include "app/preferences.h"
#include "app/windowlayout.h"
#include "display/resultdisplay.h"
#include "display/scaledlayout.h"
#include "model/solution.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace app {

class BannerCanvas;
class FormulasDialog;
class ScaleSlider;

class MainWindow : public QWidget
{
    Q_OBJECT

  public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Reads the inputs, computes the growth and shows it. An input that gives
    // no result (velocity 0) leaves the window exactly as it was.
    void solve();

    // Ctrl+S: asks where to save the result shown, as a figure (PNG at twice
    // the screen's resolution, SVG or PDF) or as every sample (CSV), and
    // saves it. Ctrl+C: puts the figure on the clipboard. Both only beep
    // while no result is shown.
    void saveShownResult();
    void copyShownFigure();

    // How saveShownResult() asks for a file: the path chosen (empty when the
    // user cancels) and, through `filter`, the file-type filter chosen.
    using SavePathChooser = std::function<QString(QWidget *parent, const QString &suggested,
                                                  const QString &filters, QString *filter)>;
    // A save dialog by default; tests give their own.
    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }

    // What the window shows, in pixels at scale 1 from its top-left corner:
    // the place table's content box and whatever the widgets cover beyond
    // it. A smaller window shows it at the scale that fits (windowfit.h).
    QSize contentSize() const;
    // What a SOLVE shows (no parts until the first result); assistive
    // technology hears its readout as one phrase (accessiblewindow.cpp).
    const display::ResultDisplay &results() const { return results_; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void makeInputs();
    void makeViewControls();
    void makeCompareControls();
    void keepShown();
    void clearKept();
    void sayKept(const QString &status);
    void makeLiveAndFormulas();
    // A slider moved or a fluid was chosen: solved at once when asked to,
    // the words told once the slider rests.
    void inputsChanged(bool resting);
    void showFormulas();
    model::Inputs inputsSet() const;
    // Shows the result of `inputs` as the view controls ask; false, and
    // nothing changed, when the inputs have no result.
    bool showResult(const model::Inputs &inputs, bool announce = true);
    void makeShortcuts();
    void centreHeading();
    QString suggestedSavePath() const;
    void showSaveFailure(const QString &path, const QString &reason);

    QString chosenFluid_;
    QLabel *heading_;
    QLabel *gapCaption_;
    ScaleSlider *gapSlider_;
    QLabel *velocityCaption_;
    ScaleSlider *velocitySlider_;
    QLabel *fluidCaption_;
    QComboBox *fluidMenu_;
    BannerCanvas *banner_;
    QLabel *description_;
    QPushButton *solveButton_;
    QLabel *spanCaption_;
    QComboBox *spanMenu_;
    QLabel *keepCaption_;
    QPushButton *keepButton_;
    QPushButton *clearKeptButton_;
    QLabel *keptStatus_;
    QCheckBox *liveOption_;
    QPushButton *formulasButton_;
    FormulasDialog *formulas_ = nullptr; // made when first opened
    // Tells assistive technology of the result once a slider rests.
    QTimer *announceTimer_;
    // Shows every child at the scale that fits the window (windowfit.h).
    display::ScaledLayout layout_;
    display::ResultDisplay results_;
    std::optional<model::Inputs> shownInputs_;
    // Results kept to draw beneath the current one, oldest first; for this
    // run only.
    std::vector<model::Solution> kept_;
    Preferences preferences_;
    SavePathChooser chooseSavePath_;
    QString saveFolder_; // where the last save went, while the program runs
};

} // namespace app
