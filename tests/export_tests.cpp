// The result out of the program: every sample as CSV data, read back bit for
// bit; the figure as PNG, SVG and PDF, against what the window shows; and
// files written whole or not at all.
#include "app/mainwindow.h"
#include "app/windowlayout.h"
#include "export/resultexport.h"
#include "platform/destinations.h"
#include "results/formats/seriescsv.h"
#include "tests/support/datafiles.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/pictures.h"
#include "tests/support/windowdriver.h"

#include "tests/named_cases.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>

namespace {

model::Solution solved(const model::Inputs &in)
{
    auto s = model::solveInputs(in);
    EXPECT_TRUE(s.has_value()) << describe(in);
    return std::move(s).value_or(model::Solution{});
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the window and the command line do to save: make the file's bytes,
// then put them in place.
std::optional<std::string> saveResult(const model::Solution &s, exports::ExportFormat format,
                                      int scale, const QString &file)
{
    const std::string bytes = exports::resultFile(s, format, scale);
    if (bytes.empty())
        return "nothing made";
    const platform::destinations::Output output{QFile::encodeName(file).toStdString(), bytes};
    if (const auto failure = platform::destinations::putInPlace({&output, 1}))
        return failure->reason;
    return std::nullopt;
}

// A file that was there before the save.
bool writeOldFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ------------------------------------------------------------------ CSV data

struct CsvCase
{
    const char *label;
    model::Inputs inputs;
};

class SeriesCsv : public testing::TestWithParam<CsvCase>
{
};

TEST_P(SeriesCsv, ReadsBackAsTheModelsValues)
{
    const model::Solution s = solved(GetParam().inputs);
    const QByteArray data = QByteArray::fromStdString(results::seriesCsv(s));
    ASSERT_TRUE(data.endsWith("\r\n"));
    const std::vector<QStringList> records = readCsv(data);
    ASSERT_EQ(records.size(), 70001u);
    EXPECT_EQ(records[0].join(','), "x_m,lower_edge_m,upper_edge_m,reynolds,regime");

    const std::vector<std::string> differing =
        samplesDiffering(records, s.result.series, s.u, s.nu);
    EXPECT_TRUE(differing.empty())
        << differing.size() << " samples differ, first " << differing.front();
    // The first sample's edges are not numbers: empty fields.
    EXPECT_EQ(records[1].join(','), "0,,,0,laminar");
}

// Each regime at the start of the plates, and one that passes through all
// three within the samples.
INSTANTIATE_TEST_SUITE_P(Cases, SeriesCsv,
                         testing::Values(CsvCase{"AirWide", {"Air", 50, 100}},
                                         CsvCase{"FreonTurbulent", {"Freon 114", 50, 100}},
                                         CsvCase{"GapZero", {"Water", 0, 37}}),
                         CaseLabel());

// ------------------------------------------------------------------- figure

class FigureTest : public testing::Test
{
  protected:
    QTemporaryDir dir;
};

class PngFigure : public FigureTest, public testing::WithParamInterface<ShownFigureCase>
{
};

TEST_P(PngFigure, AtScaleOneIsWhatTheWindowShows)
{
    const model::Inputs &in = GetParam().inputs;
    const QString file = dir.filePath(QStringLiteral("figure.png"));
    ASSERT_EQ(saveResult(solved(in), exports::ExportFormat::Png, 1, file), std::nullopt);
    const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), display::figureSize);
    EXPECT_EQ(differingPixels(saved, figureShownFor(in), saved.rect()), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PngFigure, testing::ValuesIn(kShownFigureCases), CaseLabel());

TEST_F(FigureTest, AtScaleTwoHasTwiceThePixelsDrawnSharp)
{
    const model::Solution s = solved({"Air", 50, 100});
    const QImage one = exports::figureImage(s, 1);
    const QImage two = exports::figureImage(s, 2);
    EXPECT_EQ(two.size(), display::figureSize * 2);
    EXPECT_DOUBLE_EQ(two.devicePixelRatio(), 1.0);
    // The same picture, drawn anew rather than blown up: where the scale-1
    // picture is plain white, so are the four pixels under it, and red
    // lines stand where they stand at scale 1.
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    const int redOne = countPixels(one, one.rect(), isRed);
    const int redTwo = countPixels(two, two.rect(), isRed);
    EXPECT_GT(redTwo, 2 * redOne) << "lines twice as long and twice as wide";
    // A scaled-up picture repeats every column; one drawn at scale 2 does not.
    int differingColumns = 0;
    for (int x = 1; x < two.width(); x += 2)
        for (int y = 0; y < two.height(); ++y)
            differingColumns += two.pixel(x, y) != two.pixel(x - 1, y);
    EXPECT_GT(differingColumns, 1000);
}

// The texts of an SVG file, joined.
QString svgText(const QByteArray &svg, QString *error)
{
    QXmlStreamReader xml(svg);
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text().toString() + QLatin1Char('\n');
    }
    if (xml.hasError())
        *error = xml.errorString();
    return text;
}

TEST_F(FigureTest, SvgIsXmlWithTheTextsAsText)
{
    const QByteArray svg = QByteArray::fromStdString(
        exports::resultFile(solved({"Air", 50, 100}), exports::ExportFormat::Svg, 1));
    QString error;
    const QString text = svgText(svg, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char *expected :
         {"Entry Length = ", "21.502", "Top Plate", "Bottom Plate", "Laminar", "Transition"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(svg.contains("<polyline") || svg.contains("<path")) << "lines stay lines";
    EXPECT_FALSE(svg.contains("<image")) << "no raster picture inside";
}

TEST_F(FigureTest, PdfHoldsTheTextsAsText)
{
    const QString file = dir.filePath(QStringLiteral("figure.pdf"));
    ASSERT_EQ(saveResult(solved({"Air", 50, 100}), exports::ExportFormat::Pdf, 1, file),
              std::nullopt);
    const QString text = pdfText(file);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) found no text";
    for (const char *expected : {"Entry Length =", "21.502", "Top Plate", "Bottom Plate", "Laminar",
                                 "Transition", "length down plate (m)"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
}

// ------------------------------------------------------------- failures

TEST(ExportFormat, ComesFromTheExtensionInAnyCase)
{
    EXPECT_EQ(exports::exportFormatFor("a/b.png"), exports::ExportFormat::Png);
    EXPECT_EQ(exports::exportFormatFor("b.SVG"), exports::ExportFormat::Svg);
    EXPECT_EQ(exports::exportFormatFor("b.pdf"), exports::ExportFormat::Pdf);
    EXPECT_EQ(exports::exportFormatFor("b.Csv"), exports::ExportFormat::Csv);
    EXPECT_EQ(exports::exportFormatFor("x\xff.png"), exports::ExportFormat::Png)
        << "any bytes before it";
    EXPECT_EQ(exports::exportFormatFor("b.jpg"), std::nullopt);
    EXPECT_EQ(exports::exportFormatFor("png"), std::nullopt);
    EXPECT_EQ(exports::exportFormatFor("a.png/b"), std::nullopt)
        << "a folder's extension is not the file's";
    EXPECT_EQ(exports::exportFormatFor("a/.png"), std::nullopt)
        << "a hidden file with no extension";
}

TEST_F(FigureTest, MissingFolderSaysWhyAndLeavesNothing)
{
    const QString file = dir.filePath(QStringLiteral("no such folder/figure.png"));
    const auto failure = saveResult(solved({"Air", 50, 100}), exports::ExportFormat::Png, 2, file);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FigureTest, FailedWriteLeavesTheOldFileAsItWasAndNoTemporaryFile)
{
    const model::Solution s = solved({"Air", 50, 100});
    for (exports::ExportFormat format : {exports::ExportFormat::Png, exports::ExportFormat::Svg,
                                         exports::ExportFormat::Pdf, exports::ExportFormat::Csv}) {
        const std::string extension(exports::extensionOf(format));
        const QString file =
            dir.filePath(QStringLiteral("result.") + QString::fromStdString(extension));
        const QByteArray old("what was there before\n");
        ASSERT_TRUE(writeOldFile(file, old));
        std::optional<std::string> failure;
        {
            const FileSizeLimit diskFull(1024);
            failure = saveResult(s, format, 2, file);
        }
        ASSERT_TRUE(failure.has_value()) << extension;
        EXPECT_EQ(fileContents(file), old) << extension;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(file).fileName()})
            << "no temporary file left";
        QFile::remove(file);
    }
}

TEST_F(FigureTest, SmallFileThatDoesNotFitIsNotPutInPlaceCutOff)
{
    // Smaller than a file's write buffer, so that the failure would only come
    // when the buffer is written out.
    const QString file = dir.filePath(QStringLiteral("small.csv"));
    const QByteArray old("old\n");
    ASSERT_TRUE(writeOldFile(file, old));
    std::optional<std::string> failure;
    {
        const FileSizeLimit diskFull(1024);
        const platform::destinations::Output output{QFile::encodeName(file).toStdString(),
                                                    std::string(2000, 'x')};
        if (const auto put = platform::destinations::putInPlace({&output, 1}))
            failure = put->reason;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(fileContents(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"small.csv"});
}

} // namespace
