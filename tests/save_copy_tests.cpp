// Ctrl+S and Ctrl+C in the window: the result shown, saved in each format or
// copied as a picture; nothing but a beep before there is a result; a failed
// save said in a message box, the old file left as it was.
#include "app/mainwindow.h"
#include "app/windowlayout.h"
#include "export/resultexport.h"
#include "tests/support/datafiles.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/pictures.h"
#include "tests/support/windowdriver.h"

#include "tests/named_cases.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tests::support;

namespace {

// Answers the save dialog as a user would: a file name, and the filter
// chosen; remembers what the window suggested.
struct DialogAnswer
{
    QString path;
    QString filter;
    int asked = 0;
    QString suggested;
};

class SaveCopyTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(showAndExpose(window));
        window.setSavePathChooser(
            [this](QWidget *, const QString &suggested, const QString &, QString *filter) {
                ++answer.asked;
                answer.suggested = suggested;
                *filter = answer.filter;
                return answer.path;
            });
    }
    void TearDown() override
    {
        for (QMessageBox *box : window.findChildren<QMessageBox *>())
            box->close();
    }

    void pressCtrl(Qt::Key key)
    {
        QTest::keyClick(&window, key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    app::MainWindow window;
    DialogAnswer answer;
};

struct SaveCase
{
    const char *label;
    const char *typed;  // the file name the user types
    const char *filter; // the filter chosen in the dialog
    const char *saved;  // the file that must appear
    const char *magic;  // how that file begins
};

class SaveAs : public SaveCopyTest, public testing::WithParamInterface<SaveCase>
{
};

TEST_P(SaveAs, WritesTheFormatTheNameOrFilterAsksFor)
{
    const SaveCase &c = GetParam();
    solveAsUser(window, {"Air", 50, 100});
    answer.path = file(c.typed);
    answer.filter = QString::fromLatin1(c.filter);
    pressCtrl(Qt::Key_S);
    ASSERT_EQ(answer.asked, 1);
    EXPECT_TRUE(window.findChildren<QMessageBox *>().isEmpty()) << "no failure reported";

    QFile saved(file(c.saved));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.saved;
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith(c.magic)) << bytes.left(16).toStdString();
    // What the window shows, to the byte: the same file the exporter makes.
    const QByteArray expected = QByteArray::fromStdString(exports::resultFile(
        *model::solveInputs({"Air", 50, 100}),
        *exports::exportFormatFor(QFile::encodeName(file(c.saved)).toStdString()), 2));
    if (!QByteArray(c.magic).startsWith("%PDF")) { // a PDF carries its date
        EXPECT_EQ(bytes, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAs,
    testing::Values(SaveCase{"PngByName", "result.png", "SVG drawing (*.svg)", "result.png",
                             "\x89PNG"},
                    SaveCase{"SvgByName", "result.SVG", "PNG image (*.png)", "result.SVG", "<?xml"},
                    SaveCase{"PdfByFilter", "result", "PDF document (*.pdf)", "result.pdf", "%PDF"},
                    SaveCase{"CsvByFilter", "data", "CSV data, every sample (*.csv)", "data.csv",
                             "x_m,lower_edge_m"}),
    CaseLabel());

TEST_F(SaveCopyTest, SavedPictureHasTwiceTheScreensResolution)
{
    solveAsUser(window, {"Engine Oil 5w30", 1, 100});
    answer.path = file("oil.png");
    pressCtrl(Qt::Key_S);
    EXPECT_EQ(QImage(file("oil.png")).size(), display::figureSize * 2);
}

TEST_F(SaveCopyTest, RemembersTheFolderOfTheLastSave)
{
    solveAsUser(window, {"Air", 50, 100});
    QDir(dir.path()).mkdir(QStringLiteral("figures"));
    answer.path = file("figures/first.png");
    pressCtrl(Qt::Key_S);
    answer.path.clear(); // the user cancels the second time
    pressCtrl(Qt::Key_S);
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(QFileInfo(answer.suggested).absolutePath(), file("figures"));
    EXPECT_EQ(QFileInfo(answer.suggested).fileName(),
              QStringLiteral("blgrowth-Air-gap50cm-1.00ms"));
}

// The pixels of `shown` inside a flat area (all eight neighbours of its
// colour) whose 2 x 2 block in `doubled`, a picture of the same thing at
// twice the resolution, is not all that colour. Lines, edges and text,
// drawn anew at the finer resolution, are not compared.
long flatPixelsNotDoubled(const QImage &shown, const QImage &doubled)
{
    long differing = 0;
    for (int y = 1; y + 1 < shown.height(); ++y) {
        for (int x = 1; x + 1 < shown.width(); ++x) {
            const QRgb colour = shown.pixel(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    flat = flat && shown.pixel(x + dx, y + dy) == colour;
            if (!flat)
                continue;
            bool same = true;
            for (int dy = 0; dy <= 1; ++dy)
                for (int dx = 0; dx <= 1; ++dx)
                    same = same && doubled.pixel(2 * x + dx, 2 * y + dy) == colour;
            differing += same ? 0 : 1;
        }
    }
    return differing;
}

TEST_F(SaveCopyTest, CopyPutsTheFigureOnTheClipboard)
{
    solveAsUser(window, {"Air", 50, 100});
    QGuiApplication::clipboard()->clear();
    pressCtrl(Qt::Key_C);
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), display::figureSize * 2);
    // What the window shows, at twice its resolution: the same colours
    // wherever the window's figure is flat. (HighDpi compares every pixel
    // with the window itself at ratio 2.)
    EXPECT_EQ(flatPixelsNotDoubled(shownFigure(window), copied), 0);
    // And the very picture Ctrl+S saves as PNG.
    answer.path = file("saved.png");
    pressCtrl(Qt::Key_S);
    const QImage saved = QImage(file("saved.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), copied.size());
    EXPECT_EQ(differingPixels(copied, saved, copied.rect()), 0);
}

TEST_F(SaveCopyTest, BeforeAResultNeitherDoesAnything)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("left alone"));
    answer.path = file("nothing.png");
    pressCtrl(Qt::Key_S);
    pressCtrl(Qt::Key_C);
    // A velocity-0 SOLVE gives no result either.
    window.solve();
    pressCtrl(Qt::Key_S);
    EXPECT_EQ(answer.asked, 0) << "no dialog";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("left alone"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SaveCopyTest, FailedSaveSaysWhyAndLeavesTheOldFile)
{
    solveAsUser(window, {"Air", 50, 100});
    const QByteArray old("the figure of last week\n");
    {
        QFile before(file("figure.png"));
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(old);
    }
    answer.path = file("figure.png");
    {
        const FileSizeLimit diskFull(4096);
        pressCtrl(Qt::Key_S);
    }
    const QList<QMessageBox *> boxes = window.findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("figure.png")))
        << boxes[0]->text().toStdString();
    EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("File too large")))
        << boxes[0]->text().toStdString();
    QFile after(file("figure.png"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("figure.png")});

    // A folder that does not exist: said the same way.
    boxes[0]->close();
    QApplication::processEvents();
    window.activateWindow(); // as the desktop gives it back once the box is gone
    QApplication::processEvents();
    answer.path = file("gone/figure.png");
    pressCtrl(Qt::Key_S);
    const QList<QMessageBox *> second = window.findChildren<QMessageBox *>();
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second[0]->text().contains(QStringLiteral("gone/figure.png")));
}

} // namespace
