// The SVG figure shows what the PNG figure shows. The results library
// writes the SVG without any font engine or painter; the window's widgets
// draw the PNG. Here a real SVG renderer (librsvg's rsvg-convert, through
// cairo and Pango, the same fontconfig faces) draws the SVG at the PNG's
// size, and the two pictures are compared where they carry meaning:
//
// - lines: every pixel that is clearly red (an edge), clearly the regime
//   lines' blue or frame black has a pixel of that colour within 1 px in the
//   other picture;
// - the plate bars: their colour covers the same rectangles, to the pixel;
// - texts: the ink of every word stands at the same place, its bounding box
//   within 2 px.
//
// Pixel for pixel the pictures differ, and each case prints by how much:
// about 5,500 to 6,700 of the 510,000 pixels by more than 32 levels in one
// channel, nearly all of them on the outlines of letters. Qt hints glyphs
// (FreeType's light hinting snaps stems and heights to whole pixels) and
// does not kern; cairo through Pango draws the same faces unhinted and
// kerned, so letters come out a little softer and a pixel apart here and
// there. Lines differ only in the grey of their smoothed edges: both draw
// them at the same coordinates, the SVG with the window's half-pixel shift
// of smoothed items (see figuresvg.cpp). That is what the tolerances above
// absorb; a text, line or bar out of place is not.
#include "export/resultexport.h"
#include "results/figure/figuresvg.h"
#include "results/figure/plotview.h"

#include "tests/named_cases.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Match = std::function<bool(QRgb)>;

// Colours, with room for the blend of a line's edge with the white ground.
bool isEdgeRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isReddish(QRgb c)
{
    return qRed(c) - std::max(qGreen(c), qBlue(c)) > 50;
}
bool isRegimeBlue(QRgb c)
{
    return qAbs(qRed(c) - 31) < 40 && qAbs(qGreen(c) - 119) < 40 && qAbs(qBlue(c) - 180) < 40;
}
bool isBluish(QRgb c)
{
    return qBlue(c) - qRed(c) > 40;
}
bool isInk(QRgb c) // black, or nearly: the frame, ticks and texts
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) < 100;
}
bool isGreyish(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) < 200 &&
           std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) < 60;
}
bool isGreenInk(QRgb c)
{
    return qGreen(c) - std::max(qRed(c), qBlue(c)) > 40 && qRed(c) < 120;
}
bool isPlate(QRgb c)
{
    return c == qRgb(255, 185, 15);
}
// The kept results' first two looks: orange (230, 159, 0) and green
// (0, 158, 115).
bool isKeptOrange(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 130 && qGreen(c) < 190 && qBlue(c) < 60;
}
bool isOrangeish(QRgb c)
{
    return qRed(c) - qBlue(c) > 60 && qGreen(c) - qBlue(c) > 30;
}
bool isKeptGreen(QRgb c)
{
    return qRed(c) < 50 && qGreen(c) > 130 && qBlue(c) > 80 && qBlue(c) < 150;
}
bool isGreenish(QRgb c)
{
    return qGreen(c) - qRed(c) > 40;
}

// The pixels of `a` within `area` that match `strict`, with no pixel of `b`
// within 1 px that matches `loose`.
int unmatched(const QImage &a, const QImage &b, QRect area, const Match &strict, const Match &loose)
{
    int n = 0;
    area = area.intersected(a.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!strict(a.pixel(x, y)))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.rect().contains(x + dx, y + dy) && loose(b.pixel(x + dx, y + dy));
            n += near ? 0 : 1;
        }
    return n;
}

// The bounding box of the pixels in `area` that match.
QRect boundingBox(const QImage &image, QRect area, const Match &match)
{
    QRect box;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The words in `area`: runs of columns (or rows, for texts that read upwards
// or stand one above another) holding ink, split where more than `gap` empty
// columns (rows) part them, each with the bounding box of its ink.
std::vector<QRect> words(const QImage &image, QRect area, const Match &ink, Qt::Orientation along,
                         int gap)
{
    area = area.intersected(image.rect());
    const bool horizontal = along == Qt::Horizontal;
    const int first = horizontal ? area.left() : area.top();
    const int last = horizontal ? area.right() : area.bottom();
    const auto slice = [&](int i) {
        return horizontal ? QRect(i, area.top(), 1, area.height())
                          : QRect(area.left(), i, area.width(), 1);
    };
    std::vector<QRect> found;
    int start = -1;
    int end = -1;
    for (int i = first; i <= last + gap + 1; ++i) {
        const bool inked = i <= last && !boundingBox(image, slice(i), ink).isNull();
        if (inked) {
            if (start < 0)
                start = i;
            end = i;
        } else if (start >= 0 && i - end > gap) {
            const QRect run = horizontal ? QRect(start, area.top(), end - start + 1, area.height())
                                         : QRect(area.left(), start, area.width(), end - start + 1);
            found.push_back(boundingBox(image, run, ink));
            start = -1;
        }
    }
    return found;
}

std::string describe(const QRect &r)
{
    return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + ")-(" +
           std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")";
}

std::string describe(const std::vector<QRect> &boxes)
{
    std::string s;
    for (const QRect &r : boxes)
        s += describe(r) + " ";
    return s;
}

// Whether two boxes stand within `tolerance` px of each other, side by side.
bool near(const QRect &a, const QRect &b, int tolerance)
{
    return qAbs(a.left() - b.left()) <= tolerance && qAbs(a.right() - b.right()) <= tolerance &&
           qAbs(a.top() - b.top()) <= tolerance && qAbs(a.bottom() - b.bottom()) <= tolerance;
}

// The parts of the figure, in figure pixels (figurelayout.h): where each
// kind of text stands, clear of the others.
struct TextArea
{
    const char *what;
    QRect area;
    Match ink;
    Qt::Orientation along;
};

const QRect kPlotArea(125, 70, 776, 386); // the frame, inclusive
const TextArea kTextAreas[] = {
    {"readout", QRect(400, 0, 600, 34), isInk, Qt::Horizontal},
    {"top plate bar", QRect(120, 35, 770, 30), isInk, Qt::Horizontal},
    {"bottom plate bar, black", QRect(120, 480, 770, 30), isInk, Qt::Horizontal},
    {"bottom plate bar, green", QRect(120, 480, 770, 30), isGreenInk, Qt::Horizontal},
    {"horizontal tick labels", QRect(100, 462, 850, 17), isInk, Qt::Horizontal},
    {"vertical tick labels", QRect(60, 60, 60, 410), isInk, Qt::Vertical},
    {"axis label", QRect(0, 10, 120, 470), isGreenInk, Qt::Vertical},
    // Inside the frame: the turned texts.
    {"turned texts", kPlotArea.adjusted(2, 2, -2, -2), isInk, Qt::Horizontal},
};
// Letters of a word lie up to this many empty columns apart (cairo kerns
// "11" and "m)" a pixel closer than Qt, which does not kern); words, parted
// by a space of 5 px or more besides the letters' bearings, farther.
constexpr int kWordGap = 5;       // px
constexpr int kTextTolerance = 2; // px, each side of a word's box

struct ComparisonCase
{
    const char *label;
    model::Inputs inputs;
};

class SvgMatchesPng : public testing::TestWithParam<ComparisonCase>
{
  protected:
    void SetUp() override
    {
        rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
        ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (Debian: librsvg2-bin)";
        ASSERT_TRUE(dir.isValid());
    }

    // The SVG as rsvg-convert draws it, at one pixel per figure pixel.
    QImage rendered(const std::string &svg)
    {
        const QString in = dir.filePath(QStringLiteral("figure.svg"));
        const QString out = dir.filePath(QStringLiteral("figure.png"));
        QFile file(in);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(svg));
        file.close();
        QProcess process;
        process.start(rsvg, {QStringLiteral("--output"), out, in});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    QString rsvg;
    QTemporaryDir dir;
};

TEST_P(SvgMatchesPng, SameLinesBarsAndTextsAtTheSamePlaces)
{
    const auto solution = model::solveInputs(GetParam().inputs);
    ASSERT_TRUE(solution);
    const QImage png = exports::figureImage(*solution, 1).convertToFormat(QImage::Format_RGB32);
    const QImage svg = rendered(results::figure::figureSvg(*solution));
    ASSERT_EQ(svg.size(), png.size());

    // How much differs, pixel for pixel, and why it may: see the top.
    int differing = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = png.pixel(x, y);
            const QRgb b = svg.pixel(x, y);
            differing += std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                   qAbs(qBlue(a) - qBlue(b))}) > 32;
        }
    std::printf("%s: %d of %d pixels differ by more than 32 levels (antialiasing of letters "
                "and line edges)\n",
                GetParam().label, differing, int(png.width() * png.height()));

    // Lines: the edges, the dashed regime lines (dash for dash), the frame
    // and ticks.
    const QRect lines = kPlotArea.adjusted(-6, 0, 0, 6);
    EXPECT_EQ(unmatched(png, svg, lines, isEdgeRed, isReddish), 0) << "red in the PNG";
    EXPECT_EQ(unmatched(svg, png, lines, isEdgeRed, isReddish), 0) << "red in the SVG";
    EXPECT_EQ(unmatched(png, svg, lines, isRegimeBlue, isBluish), 0) << "blue in the PNG";
    EXPECT_EQ(unmatched(svg, png, lines, isRegimeBlue, isBluish), 0) << "blue in the SVG";
    // The frame's four sides and the ticks, outside the plot area's texts.
    const QRect frameBands[] = {QRect(119, 70, 7, 392), QRect(899, 70, 2, 386),
                                QRect(125, 69, 776, 3), QRect(125, 454, 776, 7)};
    for (const QRect &band : frameBands) {
        EXPECT_EQ(unmatched(png, svg, band, isInk, isGreyish), 0)
            << "ink in the PNG " << describe(band);
        EXPECT_EQ(unmatched(svg, png, band, isInk, isGreyish), 0)
            << "ink in the SVG " << describe(band);
    }

    // The plate bars, to the pixel.
    for (const QRect &bar : {QRect(0, 30, 1000, 40), QRect(0, 470, 1000, 40)})
        EXPECT_EQ(boundingBox(svg, bar, isPlate), boundingBox(png, bar, isPlate)) << describe(bar);

    // Every word where the PNG has it.
    int farthest = 0; // px, the largest offset of a side of a word's box
    for (const TextArea &t : kTextAreas) {
        const std::vector<QRect> inPng = words(png, t.area, t.ink, t.along, kWordGap);
        const std::vector<QRect> inSvg = words(svg, t.area, t.ink, t.along, kWordGap);
        EXPECT_FALSE(inPng.empty()) << t.what;
        ASSERT_EQ(inSvg.size(), inPng.size())
            << t.what << "\n  PNG: " << describe(inPng) << "\n  SVG: " << describe(inSvg);
        for (std::size_t i = 0; i < inPng.size(); ++i) {
            EXPECT_TRUE(near(inSvg[i], inPng[i], kTextTolerance))
                << t.what << ", word " << i << ": PNG " << describe(inPng[i]) << ", SVG "
                << describe(inSvg[i]);
            farthest = std::max({farthest, qAbs(inSvg[i].left() - inPng[i].left()),
                                 qAbs(inSvg[i].right() - inPng[i].right()),
                                 qAbs(inSvg[i].top() - inPng[i].top()),
                                 qAbs(inSvg[i].bottom() - inPng[i].bottom())});
        }
    }
    std::printf("%s: words' ink boxes within %d px of the PNG's\n", GetParam().label, farthest);
}

// With results kept for comparison: their dashed and dotted edges, regime
// lines and meeting points in their colours, and the legend's words, where
// the PNG has them.
TEST_F(SvgMatchesPng, KeptResultsAndTheLegendToo)
{
    const model::Solution air = *model::solveInputs({"Air", 50, 100});
    const std::vector<model::Solution> kept{*model::solveInputs({"Water", 50, 100}),
                                            *model::solveInputs({"Air", 25, 100})};
    const results::figure::Shown shown{air, results::figure::Span::ToMeeting, kept};
    const QImage png = exports::figureImage(shown, 1).convertToFormat(QImage::Format_RGB32);
    const QImage svg = rendered(results::figure::figureSvg(shown));
    ASSERT_EQ(svg.size(), png.size());

    const QRect lines = kPlotArea.adjusted(-6, 0, 0, 6);
    EXPECT_EQ(unmatched(png, svg, lines, isEdgeRed, isReddish), 0) << "red in the PNG";
    EXPECT_EQ(unmatched(svg, png, lines, isEdgeRed, isReddish), 0) << "red in the SVG";
    EXPECT_EQ(unmatched(png, svg, lines, isKeptOrange, isOrangeish), 0) << "orange in the PNG";
    EXPECT_EQ(unmatched(svg, png, lines, isKeptOrange, isOrangeish), 0) << "orange in the SVG";
    EXPECT_EQ(unmatched(png, svg, lines, isKeptGreen, isGreenish), 0) << "green in the PNG";
    EXPECT_EQ(unmatched(svg, png, lines, isKeptGreen, isGreenish), 0) << "green in the SVG";

    // The legend's words, line by line: each line's words from its baseline
    // up by a line's height, the figure's plot being 10 px down.
    const results::figure::Legend legend = *results::figure::plotView(shown).legend;
    std::size_t wordsSeen = 0;
    for (std::size_t line = 0; line < legend.entries.size(); ++line) {
        const int baseline = int(legend.firstBaseline + double(line) * legend.lineHeight) + 10;
        const QRect box(int(legend.textX) - 2, baseline - int(legend.lineHeight) + 3,
                        int(legend.x + legend.width - legend.textX), int(legend.lineHeight) - 1);
        const std::vector<QRect> inPng = words(png, box, isInk, Qt::Horizontal, kWordGap);
        const std::vector<QRect> inSvg = words(svg, box, isInk, Qt::Horizontal, kWordGap);
        ASSERT_EQ(inSvg.size(), inPng.size())
            << "line " << line << "\n  PNG: " << describe(inPng) << "\n  SVG: " << describe(inSvg);
        for (std::size_t i = 0; i < inPng.size(); ++i)
            EXPECT_TRUE(near(inSvg[i], inPng[i], kTextTolerance))
                << "legend line " << line << ", word " << i << ": PNG " << describe(inPng[i])
                << ", SVG " << describe(inSvg[i]);
        wordsSeen += inPng.size();
    }
    EXPECT_GE(wordsSeen, 3u * 7u) << "three lines of seven words or more";
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgMatchesPng,
                         testing::Values(
                             // Entry length 21.502 m: a value of 10 m or more, so the unit moves.
                             ComparisonCase{"AirWidest", {"Air", 50, 100}},
                             // The layers meet at once: "Fully Developed Flow" at the inlet.
                             ComparisonCase{"EngineOilNarrow", {"Engine Oil 5w30", 1, 100}},
                             // No gap: both edges on the axis, a value of 0.
                             ComparisonCase{"WaterGapZero", {"Water", 0, 35}},
                             // The slowest: transition and turbulence far beyond the plot.
                             ComparisonCase{"FreonSlowest", {"Freon 114", 50, 1}}),
                         CaseLabel());

} // namespace
