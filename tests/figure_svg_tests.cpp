// The figure as SVG text, written by the results library: well-formed,
// described for assistive technology, the same bytes for the same result in
// any locale; and the glyph advances it places texts by, against the fonts
// the window draws with.
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/figuresvg.h"
#include "results/figure/glyphmetrics.h"
#include "results/figure/plotview.h"
#include "results/text/lengthtext.h"
#include "results/text/resultdescription.h"
#include "results/text/texts.h"

#include "tests/named_cases.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

model::Solution solved(const model::Inputs &in)
{
    auto s = model::solveInputs(in);
    EXPECT_TRUE(s.has_value()) << in.fluid;
    return std::move(s).value_or(model::Solution{});
}

// One element of the document, with its attributes, the attributes it
// inherits from its ancestors, and its text.
struct Element
{
    std::string name;
    std::string namespaceUri;
    std::map<std::string, std::string> attributes; // own and inherited
    std::string text;
};

// Every element of an SVG document in document order, or the parser's
// complaint.
struct Parsed
{
    std::vector<Element> elements;
    std::string error;

    std::vector<const Element *> all(const std::string &name) const
    {
        std::vector<const Element *> found;
        for (const Element &e : elements)
            if (e.name == name)
                found.push_back(&e);
        return found;
    }
};

Parsed parse(const std::string &svg)
{
    Parsed parsed;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::vector<std::size_t> open; // indices into parsed.elements
    std::vector<std::map<std::string, std::string>> inherited{{}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Element e{xml.name().toString().toStdString(),
                      xml.namespaceUri().toString().toStdString(),
                      inherited.back(),
                      {}};
            for (const QXmlStreamAttribute &a : xml.attributes())
                e.attributes[a.qualifiedName().toString().toStdString()] =
                    a.value().toString().toStdString();
            inherited.push_back(e.attributes);
            open.push_back(parsed.elements.size());
            parsed.elements.push_back(std::move(e));
        } else if (xml.isEndElement()) {
            open.pop_back();
            inherited.pop_back();
        } else if (xml.isCharacters() && !open.empty()) {
            parsed.elements[open.back()].text += xml.text().toString().toStdString();
        }
    }
    if (xml.hasError())
        parsed.error = xml.errorString().toStdString();
    return parsed;
}

std::string attribute(const Element &e, const std::string &name)
{
    const auto it = e.attributes.find(name);
    return it == e.attributes.end() ? std::string() : it->second;
}

// ------------------------------------------------------------ the document

struct FigureCase
{
    const char *label;
    model::Inputs inputs;
};

const FigureCase kFigureCases[] = {
    {"AirWidest", {"Air", 50, 100}},                  // entry length 21.502 m: the unit moves
    {"EngineOilNarrow", {"Engine Oil 5w30", 1, 100}}, // 0.001 m
    {"WaterGapZero", {"Water", 0, 35}},               // the layers meet at the inlet
    {"FreonSlowest", {"Freon 114", 50, 1}},           // turbulent far beyond the plot
};

class FigureSvg : public testing::TestWithParam<FigureCase>
{
};

TEST_P(FigureSvg, IsAnImageNamedAndDescribed)
{
    const model::Solution s = solved(GetParam().inputs);
    const Parsed doc = parse(results::figureSvg(s));
    ASSERT_EQ(doc.error, "");
    ASSERT_FALSE(doc.elements.empty());
    const Element &root = doc.elements.front();
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.namespaceUri, "http://www.w3.org/2000/svg");
    EXPECT_EQ(attribute(root, "viewBox"), "0 0 1000 510");
    EXPECT_EQ(attribute(root, "role"), "img");

    const auto titles = doc.all("title");
    const auto descs = doc.all("desc");
    ASSERT_EQ(titles.size(), 1u);
    ASSERT_EQ(descs.size(), 1u);
    EXPECT_EQ(titles[0]->text, results::text::of("accessible.plotName"));
    EXPECT_EQ(descs[0]->text, results::plotDescription(s));
    EXPECT_EQ(attribute(root, "aria-labelledby"), attribute(*titles[0], "id"));
    EXPECT_EQ(attribute(root, "aria-describedby"), attribute(*descs[0], "id"));
}

// Every text of the window's figure, each where its anchor says: tick labels
// centred under their ticks and ending left of theirs, the turned texts from
// their points, the readout from its labels' left sides, the bars' captions
// centred. The readout and the bars come last, in the window's order.
TEST_P(FigureSvg, HoldsEveryTextWithItsAnchor)
{
    const model::Solution s = solved(GetParam().inputs);
    const results::PlotView view = results::plotView(s.result, s.H);
    const Parsed doc = parse(results::figureSvg(s));
    ASSERT_EQ(doc.error, "");

    std::vector<std::pair<std::string, std::string>> texts; // text, anchor
    for (const Element *e : doc.all("text")) {
        const std::string anchor = attribute(*e, "text-anchor");
        texts.emplace_back(e->text, anchor.empty() ? "start" : anchor);
    }
    std::vector<std::pair<std::string, std::string>> expected;
    for (const results::AxisTick &t : view.xTicks)
        expected.emplace_back(t.label, "middle");
    for (const results::AxisTick &t : view.yTicks)
        expected.emplace_back(t.label, "end");
    expected.emplace_back(results::text::of("axisLabel"), "middle");
    for (const results::PlotText &t : view.texts)
        expected.emplace_back(t.text, "start");
    expected.emplace_back(results::text::of("readoutCaption"), "start");
    if (s.result.entryLength)
        expected.emplace_back(results::lengthText(*s.result.entryLength), "start");
    expected.emplace_back(results::text::of("readoutUnit"), "start");
    expected.emplace_back(results::text::of("topPlate"), "middle");
    expected.emplace_back(results::text::of("bottomPlate"), "middle");
    expected.emplace_back(results::text::of("lengthCaption"), "middle");
    EXPECT_EQ(texts, expected);

    // The turned texts read upwards.
    for (const Element *e : doc.all("text")) {
        if (e->text == results::text::of("laminar") || e->text == results::text::of("axisLabel")) {
            EXPECT_NE(attribute(*e, "transform").find("rotate(-90)"), std::string::npos) << e->text;
        }
    }
}

TEST_P(FigureSvg, IsTheSameBytesForTheSameResultInEveryLocale)
{
    const std::string first = results::figureSvg(solved(GetParam().inputs));
    EXPECT_EQ(results::figureSvg(solved(GetParam().inputs)), first) << "solved anew";

    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated (Debian: locales)";
    const std::string german = results::figureSvg(solved(GetParam().inputs));
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(german, first) << "written under de_DE.UTF-8";
    // Numbers with a '.', in the attributes as in the tick labels: no
    // attribute but a list of font families has a comma.
    const Parsed doc = parse(german);
    ASSERT_EQ(doc.error, "");
    for (const Element &e : doc.elements) {
        for (const auto &[name, value] : e.attributes) {
            if (name != "font-family") {
                EXPECT_EQ(value.find(','), std::string::npos)
                    << e.name << ' ' << name << "=\"" << value << '"';
            }
        }
    }
    EXPECT_NE(german.find(">0."), std::string::npos) << "a tick label with a point";
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureSvg, testing::ValuesIn(kFigureCases), CaseLabel());

// The unit "m" keeps its place while the value ends left of it, and moves
// right, just past the value's label, when a value of 10 m or more would
// reach under it.
TEST(FigureSvgReadout, UnitMovesRightOnlyForALongValue)
{
    const auto unitX = [](const model::Inputs &in) {
        const Parsed doc = parse(results::figureSvg(solved(in)));
        for (const Element *e : doc.all("text"))
            if (e->text == results::text::of("readoutUnit"))
                return std::stod(attribute(*e, "x"));
        return -1.0;
    };
    const double padding = results::look::labelPaddingPx;
    EXPECT_EQ(unitX({"Engine Oil 5w30", 1, 100}), results::figure::readoutUnit.x + padding)
        << "0.001";
    // "21.502" in bold Times at 20 px is 55 px wide, with its padding 61: the
    // value's label ends at 570 + 61 = 631, so the unit's text starts at 634.
    EXPECT_EQ(unitX({"Air", 50, 100}), results::figure::readoutValue.x + 61 + padding) << "21.502";
}

// ------------------------------------------------------- the glyph table

// The window's faces at the sizes it draws them: what the table stands for.
// The plot's fonts are given in pixels, the labels' in points.
enum class WindowFont { Plot, Label, BoldLabel };

QFont windowFont(WindowFont which, int size)
{
    const std::string_view family =
        which == WindowFont::Plot ? results::look::plotFamily : results::look::labelFamily;
    QFont font(QString::fromUtf8(family.data(), qsizetype(family.size())));
    if (which == WindowFont::Plot) {
        font.setPixelSize(size);
    } else {
        font.setStyleHint(QFont::Serif);
        font.setPointSize(size);
        font.setBold(which == WindowFont::BoldLabel);
    }
    return font;
}

struct FaceCase
{
    const char *label;
    const results::Face *face;
    WindowFont font;
    int size;           // px for the plot's font, pt for a label's
    double pixelSize;   // what the table is asked at
    std::string family; // what fontconfig must resolve the font to ("Nimbus Roman [urw]")
    // Texts whose widths place something: tick labels and readout values.
    std::vector<std::string> texts;
};

class GlyphTable : public testing::TestWithParam<FaceCase>
{
};

// The table's advances are the font's design advances; Qt's are those
// rounded to 1/64 px at the size drawn, so they may differ by that much a
// glyph. Where a width is rounded up to whole pixels (a label's box), both
// must give the same box.
TEST_P(GlyphTable, MatchesTheWindowsFont)
{
    const FaceCase &c = GetParam();
    const QFont font = windowFont(c.font, c.size);
    ASSERT_TRUE(QFontInfo(font).family().startsWith(QString::fromStdString(c.family)))
        << "a different face: " << QFontInfo(font).family().toStdString();
    const QFontMetricsF qt(font);
    EXPECT_NEAR(results::lineAscent(*c.face, c.pixelSize), qt.ascent(), 1.0 / 64);
    EXPECT_NEAR(results::lineDescent(*c.face, c.pixelSize), qt.descent(), 1.0 / 64);
    for (const results::GlyphAdvance &g : c.face->advances) {
        const QString glyph(QChar::fromLatin1(g.character));
        EXPECT_NEAR(results::textWidth(*c.face, std::string(1, g.character), c.pixelSize),
                    qt.horizontalAdvance(glyph), 1.0 / 64)
            << "'" << g.character << "'";
    }
    for (const std::string &t : c.texts) {
        const double ours = results::textWidth(*c.face, t, c.pixelSize);
        const double theirs = qt.horizontalAdvance(QString::fromStdString(t));
        EXPECT_NEAR(ours, theirs, t.size() / 64.0) << t;
        EXPECT_EQ(std::ceil(ours), std::ceil(theirs)) << t << ": its box";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphTable,
                         testing::Values(FaceCase{"TickLabels",
                                                  &results::faces::dejaVuSans,
                                                  WindowFont::Plot,
                                                  results::look::tickLabelPx,
                                                  results::look::tickLabelPx,
                                                  "DejaVu Sans",
                                                  {"0", "0.05", "0.025", "-0.5", "1e-05", "2.5e-05",
                                                   "0.0001", "1e+06", "-0.0125", "0.000125",
                                                   "10.5"}},
                                         FaceCase{"AxisLabel",
                                                  &results::faces::dejaVuSans,
                                                  WindowFont::Plot,
                                                  results::look::axisLabelPx,
                                                  results::look::axisLabelPx,
                                                  "DejaVu Sans",
                                                  {}},
                                         FaceCase{"TurnedTexts",
                                                  &results::faces::dejaVuSans,
                                                  WindowFont::Plot,
                                                  results::look::plotTextPx,
                                                  results::look::plotTextPx,
                                                  "DejaVu Sans",
                                                  {}},
                                         FaceCase{"Readout",
                                                  &results::faces::nimbusRomanBold,
                                                  WindowFont::BoldLabel,
                                                  results::look::readoutPt,
                                                  results::look::readoutPx,
                                                  "Nimbus Roman",
                                                  {"0.001", "2.15", "9.999", "10.0", "21.502",
                                                   "47.25", "69.999", "Entry Length = ", "m"}},
                                         FaceCase{"LengthCaption",
                                                  &results::faces::nimbusRoman,
                                                  WindowFont::Label,
                                                  results::look::plateTextPt,
                                                  results::look::plateTextPx,
                                                  "Nimbus Roman",
                                                  {}}),
                         CaseLabel());

} // namespace
