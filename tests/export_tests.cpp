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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

using namespace tests::support;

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
std::optional<platform::destinations::WriteFailure>
saveResult(const model::Solution &s, exports::ExportFormat format, int scale, const QString &file)
{
    const std::string path = QFile::encodeName(file).toStdString();
    const std::string bytes = exports::resultFile(s, format, scale);
    if (bytes.empty())
        return platform::destinations::WriteFailure{path, "nothing made", 0};
    const platform::destinations::Output output{path, bytes};
    return platform::destinations::putInPlace({&output, 1});
}

// What a failure must say: which file, and why in the system's words (the
// C library's text for errno).
struct ExpectedFailure
{
    QString file;
    const char *reason;
    int error;
};

void expectFailure(const std::optional<platform::destinations::WriteFailure> &failure,
                   const ExpectedFailure &expected)
{
    ASSERT_TRUE(failure.has_value()) << "no failure";
    EXPECT_EQ(failure->path, QFile::encodeName(expected.file).toStdString());
    EXPECT_EQ(failure->reason, expected.reason);
    EXPECT_EQ(failure->error, expected.error);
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
    const QByteArray data = QByteArray::fromStdString(results::formats::seriesCsv(s));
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

// What an SVG file holds that a reader sees: its texts in document order,
// and its stroked lines with their colour and points.
struct SvgContent
{
    struct Stroke
    {
        std::string colour;
        std::vector<QPointF> points; // figure pixels
    };
    std::vector<std::string> texts;
    std::vector<Stroke> paths; // path elements with a stroke of their own
    std::vector<Stroke> lines; // line elements: their two ends
    std::vector<std::string> elementNames;
    QString error;
};

// The points of path data made of absolute moves and straight lines
// ("M x y L x y ..."); anything else makes the list empty.
std::vector<QPointF> pathPoints(const QString &d)
{
    static const QRegularExpression step(QStringLiteral(R"(([ML])(-?[\d.]+) (-?[\d.]+))"));
    std::vector<QPointF> points;
    qsizetype covered = 0;
    for (const QRegularExpressionMatch &m : step.globalMatch(d)) {
        if (m.capturedStart() != covered)
            return {};
        points.emplace_back(m.captured(2).toDouble(), m.captured(3).toDouble());
        covered = m.capturedEnd();
    }
    return covered == d.size() ? points : std::vector<QPointF>{};
}

SvgContent svgContent(const QByteArray &svg)
{
    SvgContent content;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes a = xml.attributes();
        content.elementNames.push_back(name.toStdString());
        if (name == QLatin1String("text"))
            content.texts.push_back(xml.readElementText().toStdString());
        else if (name == QLatin1String("path") && a.hasAttribute(QLatin1String("stroke")))
            content.paths.push_back({a.value(QLatin1String("stroke")).toString().toStdString(),
                                     pathPoints(a.value(QLatin1String("d")).toString())});
        else if (name == QLatin1String("line"))
            content.lines.push_back({a.value(QLatin1String("stroke")).toString().toStdString(),
                                     {{a.value(QLatin1String("x1")).toDouble(),
                                       a.value(QLatin1String("y1")).toDouble()},
                                      {a.value(QLatin1String("x2")).toDouble(),
                                       a.value(QLatin1String("y2")).toDouble()}}});
    }
    if (xml.hasError())
        content.error = xml.errorString();
    return content;
}

// Air (nu = 1.575e-5 m2/s) through a 50 cm gap at 1 m/s, in the figure's
// pixels: the plot area spans columns 125 to 900 and rows 60 to 445 of the
// plot, which stands 10 rows down the figure, and the window's smoothed lines
// stand half a pixel right of and below their coordinates. The first 5 m
// cover the area's width, 155 columns a metre. The vertical axis spans the
// edges' values widened by 5 % each side: the layers are thinnest at the
// first sample after the inlet, 1 mm down the plates, so it runs from
// d1 - 0.05 (0.5 - 2 d1) to 0.5 m less that, symmetric about the mid-plane,
// 0.25 m, which is row 445 - 385 / 2 + 10.5 = 263.
namespace air50 {
constexpr double nu = 1.575e-5; // m2/s
constexpr double u = 1.0;       // m/s
constexpr double H = 0.5;       // m
constexpr double midRow = 263.0;
constexpr double transitionColumn = 125.5 + 3.15 * 155; // Rex = 2e5

// Blasius: delta = 5 x / sqrt(Rex) = 5 sqrt(x nu / u).
double laminarThickness(double x)
{
    return 5.0 * std::sqrt(x * nu / u);
}

double row(double y)
{
    const double d1 = laminarThickness(0.001);
    const double lower = d1 - 0.05 * (H - 2 * d1);
    const double upper = H - lower;
    return 10.5 + 445 - (y - lower) / (upper - lower) * 385;
}
} // namespace air50

TEST_F(FigureTest, SvgHoldsTheTextsAsTextAndTheLinesAsLines)
{
    const QByteArray svg = QByteArray::fromStdString(
        exports::resultFile(solved({"Air", 50, 100}), exports::ExportFormat::Svg, 1));
    const SvgContent content = svgContent(svg);
    ASSERT_TRUE(content.error.isEmpty()) << content.error.toStdString();
    EXPECT_EQ(content.texts, (std::vector<std::string>{"0",
                                                       "1",
                                                       "2",
                                                       "3",
                                                       "4",
                                                       "5",
                                                       "0",
                                                       "0.1",
                                                       "0.2",
                                                       "0.3",
                                                       "0.4",
                                                       "0.5",
                                                       "Distance between plates(m)",
                                                       "Laminar",
                                                       "Transition",
                                                       "Turbulent",
                                                       "Fully Developed Flow",
                                                       "Entry Length = ",
                                                       "21.502",
                                                       "m",
                                                       "Top Plate",
                                                       "Bottom Plate",
                                                       "length down plate (m)"}));
    EXPECT_EQ(std::count(content.elementNames.begin(), content.elementNames.end(), "image"), 0)
        << "no raster picture inside";

    // The flow turns transitional at 3.15 m: a dashed line in the regime
    // colour from the area's top to its bottom.
    const auto transition =
        std::find_if(content.lines.begin(), content.lines.end(), [](const SvgContent::Stroke &l) {
            return std::abs(l.points[0].x() - air50::transitionColumn) < 0.01;
        });
    ASSERT_NE(transition, content.lines.end()) << "no line at 3.15 m";
    EXPECT_EQ(transition->colour, "#1f77b4");
    EXPECT_EQ(transition->points[1].x(), transition->points[0].x());
    EXPECT_LE(transition->points[0].y(), 70.5);
    EXPECT_GE(transition->points[1].y(), 455.5);

    // The two layer edges, red, across the first 5 m from the first sample
    // after the inlet: the lower one rising from the bottom plate along the
    // laminar thickness up to the transition (the lines' points are samples,
    // written to hundredths of a pixel), the upper one its mirror
    // image about the mid-plane, neither reaching it.
    ASSERT_EQ(content.paths.size(), 2u);
    const SvgContent::Stroke &lower = content.paths[0];
    const SvgContent::Stroke &upper = content.paths[1];
    EXPECT_EQ(lower.colour, "#ff0000");
    EXPECT_EQ(upper.colour, "#ff0000");
    ASSERT_GE(lower.points.size(), 3u);
    ASSERT_EQ(upper.points.size(), lower.points.size());
    EXPECT_NEAR(lower.points.front().x(), 125.5 + 0.001 * 155, 0.01);
    EXPECT_GE(lower.points.back().x(), 900.5);
    int laminarPoints = 0;
    for (std::size_t i = 0; i < lower.points.size(); ++i) {
        SCOPED_TRACE(i);
        const QPointF p = lower.points[i];
        EXPECT_EQ(upper.points[i].x(), p.x());
        EXPECT_NEAR(p.y() + upper.points[i].y(), 2 * air50::midRow, 0.02);
        EXPECT_GT(p.y(), air50::midRow);
        if (i > 0) {
            EXPECT_GT(p.x(), lower.points[i - 1].x());
            EXPECT_LE(p.y(), lower.points[i - 1].y()) << "the layer only grows";
        }
        if (p.x() <= air50::transitionColumn + 0.01) {
            const double x = (p.x() - 125.5) / 155;
            EXPECT_NEAR(p.y(), air50::row(air50::laminarThickness(x)), 0.02) << x << " m";
            ++laminarPoints;
        }
    }
    EXPECT_GE(laminarPoints, 3);
}

// The PDF figure's texts are text a reader can pick up and search: every
// word the figure shows, once for each time it shows it, and none of the
// texts that stand beyond the first 5 m ("Turbulent" at 47.25 m and "Fully
// Developed Flow" at 21.502 m, clipped away).
TEST_F(FigureTest, PdfHoldsTheTextsAsText)
{
    const QString file = dir.filePath(QStringLiteral("figure.pdf"));
    ASSERT_EQ(saveResult(solved({"Air", 50, 100}), exports::ExportFormat::Pdf, 1, file),
              std::nullopt);
    const QString text = pdfText(file);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) found no text";
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList expected{"0",        "1",       "2",         "3",       "4",          "5",
                         "0",        "0.1",     "0.2",       "0.3",     "0.4",        "0.5",
                         "Distance", "between", "plates(m)", "Laminar", "Transition", "Entry",
                         "Length",   "=",       "21.502",    "m",       "Top",        "Plate",
                         "Bottom",   "Plate",   "length",    "down",    "plate",      "(m)"};
    words.sort();
    expected.sort();
    EXPECT_EQ(words, expected) << text.toStdString();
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
    expectFailure(saveResult(solved({"Air", 50, 100}), exports::ExportFormat::Png, 2, file),
                  {file, "No such file or directory", ENOENT});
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
        std::optional<platform::destinations::WriteFailure> failure;
        {
            const FileSizeLimit diskFull(1024);
            failure = saveResult(s, format, 2, file);
        }
        SCOPED_TRACE(extension);
        expectFailure(failure, {file, "File too large", EFBIG});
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
    std::optional<platform::destinations::WriteFailure> failure;
    {
        const FileSizeLimit diskFull(1024);
        const platform::destinations::Output output{QFile::encodeName(file).toStdString(),
                                                    std::string(2000, 'x')};
        failure = platform::destinations::putInPlace({&output, 1});
    }
    expectFailure(failure, {file, "File too large", EFBIG});
    EXPECT_EQ(fileContents(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"small.csv"});
}

} // namespace
