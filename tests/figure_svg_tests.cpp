// The figure as SVG text, written by the results library: well-formed,
// described for assistive technology, the same bytes for the same result in
// any locale; and the glyph advances it places texts by, against the fonts
// the window draws with.
#include "results/figure/figurelayout.h"
#include "results/figure/figurelook.h"
#include "results/figure/figuresvg.h"
#include "results/figure/glyphmetrics.h"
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
#include <set>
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

// A text of the figure with its anchor: "start", "middle" or "end".
using AnchoredText = std::pair<std::string, std::string>;

struct FigureCase
{
    const char *label;
    model::Inputs inputs;
    // What the figure says of itself, for assistive technology.
    const char *description;
    // Every text of the figure, in document order: the tick labels under the
    // horizontal axis and left of the vertical one, the axis label, the
    // turned regime texts, the readout and the plate bars' captions.
    std::vector<AnchoredText> texts;
};

// The texts of a figure of the first 5 m whose layers meet within the
// samples: the vertical axis's tick labels and the readout's value are what
// tells one result's figure from another's.
std::vector<AnchoredText> figureTexts(const std::vector<std::string> &yTicks,
                                      const std::string &value)
{
    std::vector<AnchoredText> texts;
    for (const char *x : {"0", "1", "2", "3", "4", "5"})
        texts.emplace_back(x, "middle");
    for (const std::string &y : yTicks)
        texts.emplace_back(y, "end");
    texts.insert(texts.end(), {{"Distance between plates(m)", "middle"},
                               {"Laminar", "start"},
                               {"Transition", "start"},
                               {"Turbulent", "start"},
                               {"Fully Developed Flow", "start"},
                               {"Entry Length = ", "start"},
                               {value, "start"},
                               {"m", "start"},
                               {"Top Plate", "middle"},
                               {"Bottom Plate", "middle"},
                               {"length down plate (m)", "middle"}});
    return texts;
}

// The vertical ticks: about seven over the edges' span widened by 5 % on
// each side, at a step of 1, 2, 2.5 or 5 times a power of ten. For a 50 cm
// gap the span is 0 .. 0.5 m, widened 0.55 m, 0.079 m a tick: 0.1 m. For a
// 1 cm gap of engine oil the edges start 1.53 mm from the plates (the first
// sample after the inlet, 1 mm down them), 6.94 mm widened to 7.64 mm, 1.09 mm
// a tick: 1 mm. A zero gap's edges are all 0 m, taken as -0.05 .. 0.05 m and
// widened to 0.11 m, 0.016 m a tick: 0.02 m.
const FigureCase kFigureCases[] = {
    {"AirWidest", // entry length 21.502 m: the unit moves
     {"Air", 50, 100},
     "Air, gap 50 cm, inlet velocity 1.00 m/s. A boundary layer grows from each plate towards "
     "the mid-plane, 25 cm from either plate. The flow is laminar from the inlet; transition "
     "begins at 3.15 m; the flow is fully turbulent from 47.25 m, beyond the plotted 5 m. The "
     "layers meet and the flow is fully developed at 21.502 m, beyond the plotted 5 m.",
     figureTexts({"0", "0.1", "0.2", "0.3", "0.4", "0.5"}, "21.502")},
    {"EngineOilNarrow",
     {"Engine Oil 5w30", 1, 100},
     "Engine Oil 5w30, gap 1 cm, inlet velocity 1.00 m/s. A boundary layer grows from each plate "
     "towards the mid-plane, 0.5 cm from either plate. The flow is laminar from the inlet; "
     "transition begins at 19.368 m, beyond the plotted 5 m; the flow is fully turbulent from "
     "290.52 m, beyond the plotted 5 m. The layers meet and the flow is fully developed at "
     "0.011 m.",
     figureTexts({"0.002", "0.003", "0.004", "0.005", "0.006", "0.007", "0.008"}, "0.011")},
    {"WaterGapZero", // the layers meet at the inlet
     {"Water", 0, 35},
     "Water, gap 0 cm, inlet velocity 0.35 m/s. The flow is laminar from the inlet; transition "
     "begins at 0.5 m; the flow is fully turbulent from 7.494 m, beyond the plotted 5 m. The "
     "layers meet and the flow is fully developed at 0.001 m.",
     figureTexts({"-0.04", "-0.02", "0", "0.02", "0.04"}, "0.001")},
    {"FreonSlowest", // turbulent beyond the plot
     {"Freon 114", 50, 1},
     "Freon 114, gap 50 cm, inlet velocity 0.01 m/s. A boundary layer grows from each plate "
     "towards the mid-plane, 25 cm from either plate. The flow is laminar from the inlet; "
     "transition begins at 0.491 m; the flow is fully turbulent from 7.371 m, beyond the "
     "plotted 5 m. The layers meet and the flow is fully developed at 15.473 m, beyond the "
     "plotted 5 m.",
     figureTexts({"0", "0.1", "0.2", "0.3", "0.4", "0.5"}, "15.473")},
};

class FigureSvg : public testing::TestWithParam<FigureCase>
{
};

TEST_P(FigureSvg, IsAnImageNamedAndDescribed)
{
    const model::Solution s = solved(GetParam().inputs);
    const Parsed doc = parse(results::figure::figureSvg(s));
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
    EXPECT_EQ(titles[0]->text, "Boundary-layer growth plot");
    EXPECT_EQ(descs[0]->text, GetParam().description);
    EXPECT_EQ(attribute(root, "aria-labelledby"), attribute(*titles[0], "id"));
    EXPECT_EQ(attribute(root, "aria-describedby"), attribute(*descs[0], "id"));
}

// Every text of the window's figure, each where its anchor says: tick labels
// centred under their ticks and ending left of theirs, the turned texts from
// their points, the readout from its labels' left sides, the bars' captions
// centred. The readout and the bars come last, in the window's order.
TEST_P(FigureSvg, HoldsEveryTextWithItsAnchor)
{
    const Parsed doc = parse(results::figure::figureSvg(solved(GetParam().inputs)));
    ASSERT_EQ(doc.error, "");

    std::vector<AnchoredText> texts;
    for (const Element *e : doc.all("text")) {
        const std::string anchor = attribute(*e, "text-anchor");
        texts.emplace_back(e->text, anchor.empty() ? "start" : anchor);
    }
    EXPECT_EQ(texts, GetParam().texts);

    // The turned texts read upwards.
    const std::set<std::string> turned{"Distance between plates(m)", "Laminar", "Transition",
                                       "Turbulent", "Fully Developed Flow"};
    for (const Element *e : doc.all("text")) {
        if (turned.contains(e->text)) {
            EXPECT_NE(attribute(*e, "transform").find("rotate(-90)"), std::string::npos) << e->text;
        }
    }
}

TEST_P(FigureSvg, IsTheSameBytesForTheSameResultInEveryLocale)
{
    const std::string first = results::figure::figureSvg(solved(GetParam().inputs));
    EXPECT_EQ(results::figure::figureSvg(solved(GetParam().inputs)), first) << "solved anew";

    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated (Debian: locales)";
    const std::string german = results::figure::figureSvg(solved(GetParam().inputs));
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
        const Parsed doc = parse(results::figure::figureSvg(solved(in)));
        for (const Element *e : doc.all("text"))
            if (e->text == results::text::of("readoutUnit"))
                return std::stod(attribute(*e, "x"));
        return -1.0;
    };
    const double padding = results::figure::look::labelPaddingPx;
    EXPECT_EQ(unitX({"Engine Oil 5w30", 1, 100}), results::figure::readoutUnit.x + padding)
        << "0.011";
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
    const std::string_view family = which == WindowFont::Plot ? results::figure::look::plotFamily
                                                              : results::figure::look::labelFamily;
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
    const results::figure::Face *face;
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
    EXPECT_NEAR(results::figure::lineAscent(*c.face, c.pixelSize), qt.ascent(), 1.0 / 64);
    EXPECT_NEAR(results::figure::lineDescent(*c.face, c.pixelSize), qt.descent(), 1.0 / 64);
    for (const results::figure::GlyphAdvance &g : c.face->advances) {
        const QString glyph(QChar::fromLatin1(g.character));
        EXPECT_NEAR(results::figure::textWidth(*c.face, std::string(1, g.character), c.pixelSize),
                    qt.horizontalAdvance(glyph), 1.0 / 64)
            << "'" << g.character << "'";
    }
    for (const std::string &t : c.texts) {
        const double ours = results::figure::textWidth(*c.face, t, c.pixelSize);
        const double theirs = qt.horizontalAdvance(QString::fromStdString(t));
        EXPECT_NEAR(ours, theirs, t.size() / 64.0) << t;
        EXPECT_EQ(std::ceil(ours), std::ceil(theirs)) << t << ": its box";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphTable,
                         testing::Values(FaceCase{"TickLabels",
                                                  &results::figure::faces::dejaVuSans,
                                                  WindowFont::Plot,
                                                  results::figure::look::tickLabelPx,
                                                  results::figure::look::tickLabelPx,
                                                  "DejaVu Sans",
                                                  {"0", "0.05", "0.025", "-0.5", "1e-05", "2.5e-05",
                                                   "0.0001", "1e+06", "-0.0125", "0.000125",
                                                   "10.5"}},
                                         FaceCase{"AxisLabel",
                                                  &results::figure::faces::dejaVuSans,
                                                  WindowFont::Plot,
                                                  results::figure::look::axisLabelPx,
                                                  results::figure::look::axisLabelPx,
                                                  "DejaVu Sans",
                                                  {}},
                                         FaceCase{"TurnedTexts",
                                                  &results::figure::faces::dejaVuSans,
                                                  WindowFont::Plot,
                                                  results::figure::look::plotTextPx,
                                                  results::figure::look::plotTextPx,
                                                  "DejaVu Sans",
                                                  {}},
                                         FaceCase{"Readout",
                                                  &results::figure::faces::nimbusRomanBold,
                                                  WindowFont::BoldLabel,
                                                  results::figure::look::readoutPt,
                                                  results::figure::look::readoutPx,
                                                  "Nimbus Roman",
                                                  {"0.001", "2.15", "9.999", "10.0", "21.502",
                                                   "47.25", "69.999", "Entry Length = ", "m"}},
                                         FaceCase{"LengthCaption",
                                                  &results::figure::faces::nimbusRoman,
                                                  WindowFont::Label,
                                                  results::figure::look::plateTextPt,
                                                  results::figure::look::plateTextPx,
                                                  "Nimbus Roman",
                                                  {}}),
                         CaseLabel());

} // namespace
