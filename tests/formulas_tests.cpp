// How blgrowth computes, written three ways: the numbers filled in for named
// cases, the MathML page parsed as XML and held to MathML's shapes, the rich
// text held to Qt's subset, and the plain text held to words a screen reader
// reads, saying what the page says.
#include "model/solution.h"
#include "results/text/formulas.h"

#include "tests/named_cases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kFirstFiveMetres = "the first 5 metres of the plates";

model::Solution solved(const model::Inputs &inputs)
{
    const std::optional<model::Solution> s = model::solveInputs(inputs);
    EXPECT_TRUE(s.has_value()) << inputs.fluid;
    return s.value_or(model::Solution{});
}

// ------------------------------------------------------------- a little XML

// An element of a parsed document: its name, attributes and children, and
// the text directly within it (entities decoded) in order with the children:
// text[i] comes before children[i].
struct Node
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::string> text{""};

    const std::string *attribute(std::string_view key) const
    {
        for (const auto &[k, v] : attributes)
            if (k == key)
                return &v;
        return nullptr;
    }
};

void appendUtf8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A strict reader of the XML these renderings write: elements, attributes
// in double quotes, the five named entities and character references, and
// nothing else (no comments, declarations or processing instructions). It
// throws a message at the first fault: a stray '<' or '&', an unknown
// entity, a tag closed by another's name, text or a second element after the
// root.
class XmlReader
{
  public:
    explicit XmlReader(std::string_view text) : s_(text) {}

    std::unique_ptr<Node> document()
    {
        auto root = element();
        if (pos_ != s_.size() && s_.substr(pos_) != "\n")
            fail("more after the root element");
        return root;
    }

  private:
    [[noreturn]] void fail(const std::string &what) const
    {
        throw std::string(what + " at byte " + std::to_string(pos_) + ": " +
                          std::string(s_.substr(pos_, 40)));
    }

    bool nameChar(char c) const
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '.';
    }

    std::string name()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && nameChar(s_[pos_]))
            ++pos_;
        if (pos_ == start)
            fail("a name expected");
        return std::string(s_.substr(start, pos_ - start));
    }

    void skipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n'))
            ++pos_;
    }

    void expect(char c)
    {
        if (pos_ >= s_.size() || s_[pos_] != c)
            fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    // Text up to the next '<' (or the closing quote of an attribute).
    std::string characters(char end)
    {
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != end && s_[pos_] != '<') {
            if (s_[pos_] == '>' && end == '"')
                fail("'>' within an attribute");
            if (s_[pos_] != '&') {
                out += s_[pos_++];
                continue;
            }
            const std::size_t semicolon = s_.find(';', pos_);
            if (semicolon == std::string_view::npos)
                fail("an entity without ';'");
            const std::string_view entity = s_.substr(pos_ + 1, semicolon - pos_ - 1);
            if (entity == "amp")
                out += '&';
            else if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else if (entity.size() > 2 && entity.substr(0, 2) == "#x")
                appendUtf8(out, std::stoul(std::string(entity.substr(2)), nullptr, 16));
            else if (entity.size() > 1 && entity[0] == '#')
                appendUtf8(out, std::stoul(std::string(entity.substr(1))));
            else
                fail("an unknown entity");
            pos_ = semicolon + 1;
        }
        return out;
    }

    std::unique_ptr<Node> element()
    {
        expect('<');
        auto node = std::make_unique<Node>();
        node->name = name();
        for (;;) {
            skipSpace();
            if (pos_ >= s_.size())
                fail("the document ends within a tag");
            if (s_.substr(pos_, 2) == "/>") {
                pos_ += 2;
                return node;
            }
            if (s_[pos_] == '>')
                break;
            std::string key = name();
            if (node->attribute(key))
                fail("an attribute given twice");
            expect('=');
            expect('"');
            std::string value = characters('"');
            expect('"');
            node->attributes.emplace_back(std::move(key), std::move(value));
        }
        ++pos_;
        for (;;) {
            node->text.back() += characters('<');
            if (pos_ >= s_.size())
                fail("<" + node->name + "> is never closed");
            if (s_.substr(pos_, 2) == "</") {
                pos_ += 2;
                if (name() != node->name)
                    fail("closes <" + node->name + "> with another name");
                skipSpace();
                expect('>');
                return node;
            }
            node->children.push_back(element());
            node->text.emplace_back();
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// The document, or the reader's fault as a test failure.
std::unique_ptr<Node> parsed(std::string_view text)
{
    try {
        return XmlReader(text).document();
    } catch (const std::string &fault) {
        ADD_FAILURE() << fault;
        return nullptr;
    }
}

template <typename Visit> void forEachNode(const Node &node, const Visit &visit)
{
    visit(node);
    for (const auto &child : node.children)
        forEachNode(*child, visit);
}

// All the text within a node, tags dropped.
std::string textOf(const Node &node)
{
    std::string out = node.text[0];
    for (std::size_t i = 0; i < node.children.size(); ++i)
        out += textOf(*node.children[i]) + node.text[i + 1];
    return out;
}

// What the page says aloud: headings and paragraphs as they are, every
// formula by its alttext, one a line; a display formula ends its sentence.
std::vector<std::string> pageReadAloud(const Node &root)
{
    std::vector<std::string> lines;
    for (const auto &block : root.children) {
        if (block->name == "math") {
            lines.push_back(*block->attribute("alttext") + ".");
            continue;
        }
        std::string line = block->text[0];
        for (std::size_t i = 0; i < block->children.size(); ++i)
            line += *block->children[i]->attribute("alttext") + block->text[i + 1];
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// --------------------------------------------------------- the named cases

// Every number written out by hand: the fluid table's viscosity, the regime
// positions and the entry length as the readout and the summary write them
// (Water's as in the command line's summary test).
struct FormulaCase
{
    const char *label;
    model::Inputs inputs;
    std::vector<std::string> mathml;
    std::vector<std::string> rich;
    std::vector<std::string> plain;
};

class FormulaNumbers : public testing::TestWithParam<FormulaCase>
{
};

TEST_P(FormulaNumbers, AreFilledInEveryRendering)
{
    const FormulaCase &c = GetParam();
    const model::Solution s = solved(c.inputs);
    const std::string renderings[] = {results::text::formulasMathml(s, kFirstFiveMetres),
                                      results::text::formulasRichText(s, kFirstFiveMetres),
                                      results::text::formulasPlainText(s, kFirstFiveMetres)};
    const std::vector<std::string> *expected[] = {&c.mathml, &c.rich, &c.plain};
    const char *names[] = {"MathML", "rich text", "plain text"};
    for (int i = 0; i < 3; ++i)
        for (const std::string &part : *expected[i])
            EXPECT_NE(renderings[i].find(part), std::string::npos) << names[i] << " lacks\n"
                                                                   << part << "\nin\n"
                                                                   << renderings[i];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaNumbers,
    testing::Values(
        FormulaCase{
            "AirAtTheWidestGapAndFullSpeed",
            {"Air", 50, 100},
            {"<mi>\u03bd</mi><mo>=</mo><mrow><mrow><mn>1.575</mn><mo>\u00d7</mo><msup><mn>10</mn>"
             "<mrow><mo>\u2212</mo><mn>5</mn></mrow></msup></mrow>",
             "<mi>u</mi><mo>=</mo><mrow><mn>1.00</mn>",
             "<mo>=</mo><mrow><mn>3.15</mn><mspace width=\"0.2em\"/>"
             "<mi mathvariant=\"normal\">m</mi></mrow>",
             "<mn>47.25</mn>", "<mi>H</mi><mo>=</mo><mrow><mn>0.50</mn>",
             "<mn>2</mn></mfrac><mo>=</mo><mrow><mn>0.25</mn>",
             "<p>Here the entry length is <math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
             "alttext=\"21.502 metres\"><mrow><mn>21.502</mn>",
             "the kinematic viscosity of Air.</p>"},
            {"<i>u</i> = 1.00\u00a0m/s, the inlet velocity, and <i>\u03bd</i> = 1.575 \u00d7 "
             "10<sup>\u22125</sup>\u00a0m<sup>2</sup>/s, the kinematic viscosity of Air.",
             "<p align=\"center\"><i>x</i><sub>tran</sub> = 2 \u00d7 10<sup>5</sup>\u00b7<i>\u03bd"
             "</i>/<i>u</i> = 3.15\u00a0m</p>",
             "<p align=\"center\"><i>x</i><sub>turb</sub> = 3 \u00d7 10<sup>6</sup>\u00b7<i>\u03bd"
             "</i>/<i>u</i> = 47.25\u00a0m</p>",
             "<i>H</i> = 0.50\u00a0m", "<p align=\"center\"><i>H</i>/2 = 0.25\u00a0m</p>",
             "<p>Here the entry length is 21.502\u00a0m.</p>"},
            {"Here u equals 1.00 metres per second, the inlet velocity, and nu equals 1.575 times "
             "10 to the power minus 5 square metres per second, the kinematic viscosity of Air.\n",
             "\nx transition equals 2 times 10 to the power 5 times nu divided by u equals 3.15 "
             "metres.\n",
             "\nx turbulent equals 3 times 10 to the power 6 times nu divided by u equals 47.25 "
             "metres.\n",
             "With the gap H equals 0.50 metres here, each layer stops at:\nH divided by 2 equals "
             "0.25 metres.\n",
             "\nHere the entry length is 21.502 metres.\n",
             "Dashed lines mark where the transition begins, at x transition equals 3.15 metres, "
             "and where the flow becomes turbulent, at x turbulent equals 47.25 metres,"}},
        // Meets in the transition zone; a viscosity of another power of ten.
        FormulaCase{
            "WaterNarrowAndSlow",
            {"Water", 20, 35},
            {"<mn>8.743</mn><mo>\u00d7</mo><msup><mn>10</mn><mrow><mo>\u2212</mo><mn>7</mn>"
             "</mrow></msup>",
             "<mn>0.35</mn>", "<mn>0.5</mn>", "<mn>7.494</mn>", "<mn>0.20</mn>", "<mn>0.1</mn>",
             "alttext=\"6.127 metres\"><mrow><mn>6.127</mn>"},
            {"<i>u</i> = 0.35\u00a0m/s", "<i>\u03bd</i> = 8.743 \u00d7 10<sup>\u22127</sup>",
             "= 0.5\u00a0m</p>", "= 7.494\u00a0m</p>", "<i>H</i> = 0.20\u00a0m",
             "<i>H</i>/2 = 0.1\u00a0m", "Here the entry length is 6.127\u00a0m."},
            {"Here u equals 0.35 metres per second, the inlet velocity, and nu equals 8.743 times "
             "10 to the power minus 7 square metres per second, the kinematic viscosity of "
             "Water.\n",
             "divided by u equals 0.5 metres.\n", "divided by u equals 7.494 metres.\n",
             "H equals 0.20 metres", "H divided by 2 equals 0.1 metres.\n",
             "Here the entry length is 6.127 metres.\n"}},
        // A gap of 2 m, which the window's slider cannot give and the model
        // takes: the thinnest layer of all, Freon's at full speed, stays
        // below the mid-plane over the 70 m sampled.
        FormulaCase{"FreonLayersDoNotMeet",
                    {"Freon 114", 200, 100},
                    {"<mn>2.457</mn>", "<mn>0.005</mn>", "<mn>0.074</mn>", "<mn>2.00</mn>",
                     "<mn>1.0</mn>", "within the <math", "<mn>70</mn>"},
                    {"<i>\u03bd</i> = 2.457 \u00d7 10<sup>\u22128</sup>", "= 0.005\u00a0m</p>",
                     "= 0.074\u00a0m</p>", "<i>H</i>/2 = 1.0\u00a0m",
                     "<p>Here the bottom layer does not reach <i>H</i>/2 within the 70\u00a0m "
                     "sampled: the layers do not meet, and there is no entry length.</p>"},
                    {"nu equals 2.457 times 10 to the power minus 8 square metres per second",
                     "equals 0.005 metres.\n", "equals 0.074 metres.\n",
                     "H divided by 2 equals 1.0 metres.\n",
                     "\nHere the bottom layer does not reach H divided by 2 within the 70 metres "
                     "sampled: the layers do not meet, and there is no entry length.\n"}}),
    CaseLabel());

TEST(FormulaNumbers, ComeFromTheSolutionNotRecomputed)
{
    // Regime positions and an entry length no model would give these inputs:
    // the texts must show the solution's values as they are.
    model::Solution s = solved({"Air", 50, 100});
    s.result.xtran = 1.2345;
    s.result.xturb = 12.3456;
    s.result.entryLength = 9.876;
    const std::string plain = results::text::formulasPlainText(s, kFirstFiveMetres);
    for (const char *part :
         {"nu divided by u equals 1.234 metres.\n", "nu divided by u equals 12.346 metres.\n",
          "Here the entry length is 9.876 metres.\n", "at x transition equals 1.234 metres,"})
        EXPECT_NE(plain.find(part), std::string::npos) << part << "\nin\n" << plain;
    const std::string rich = results::text::formulasRichText(s, kFirstFiveMetres);
    EXPECT_NE(rich.find("Here the entry length is 9.876\u00a0m."), std::string::npos) << rich;
}

// ---------------------------------------------------------------- the forms

const model::Inputs kShapeCases[] = {{"Air", 50, 100}, {"Water", 20, 35}, {"Freon 114", 200, 100}};

const std::vector<std::string> kHeadings = {"1. The local Reynolds number",
                                            "2. The thickness of each layer",
                                            "3. Where the layers meet", "4. What the figure shows"};

TEST(FormulasMathml, IsAWellFormedPageOfHeadingsParagraphsAndMathml)
{
    // Inside <math>, the presentation elements these formulas need, each
    // with the number of children MathML gives it; outside, the page's.
    const std::set<std::string> page = {"h3", "p", "math"};
    const std::set<std::string> mathml = {"mrow", "mi",    "mn",    "mo",    "msub",
                                          "msup", "mfrac", "msqrt", "mspace"};
    for (const model::Inputs &inputs : kShapeCases) {
        const std::string text = results::text::formulasMathml(solved(inputs), kFirstFiveMetres);
        const auto root = parsed(text);
        ASSERT_TRUE(root) << text;
        EXPECT_EQ(root->name, "div");
        ASSERT_NE(root->attribute("class"), nullptr);
        EXPECT_EQ(*root->attribute("class"), "formulas");

        std::vector<std::string> headings;
        int displayed = 0;
        for (const auto &block : root->children) {
            EXPECT_TRUE(page.count(block->name)) << block->name;
            if (block->name == "h3")
                headings.push_back(textOf(*block));
            if (block->name == "math") {
                ASSERT_NE(block->attribute("display"), nullptr);
                EXPECT_EQ(*block->attribute("display"), "block");
                ++displayed;
            }
            // Paragraphs hold words and inline formulas only.
            if (block->name == "p") {
                for (const auto &child : block->children) {
                    EXPECT_EQ(child->name, "math");
                    EXPECT_EQ(child->attribute("display"), nullptr);
                }
            }
        }
        EXPECT_EQ(headings, kHeadings);
        // The Reynolds number; the three thicknesses, the weight and the two
        // positions; the mid-plane.
        EXPECT_EQ(displayed, 1 + 6 + 1) << inputs.fluid;

        forEachNode(*root, [&](const Node &node) {
            if (node.name == "math") {
                ASSERT_NE(node.attribute("xmlns"), nullptr);
                EXPECT_EQ(*node.attribute("xmlns"), "http://www.w3.org/1998/Math/MathML");
                ASSERT_NE(node.attribute("alttext"), nullptr);
                EXPECT_FALSE(node.attribute("alttext")->empty());
                EXPECT_EQ(node.children.size(), 1u) << textOf(node);
                for (const auto &child : node.children)
                    forEachNode(*child, [&](const Node &inner) {
                        EXPECT_TRUE(mathml.count(inner.name)) << inner.name;
                    });
            }
            if (node.name == "mfrac" || node.name == "msub" || node.name == "msup") {
                EXPECT_EQ(node.children.size(), 2u) << node.name << ": " << textOf(node);
            }
            if (node.name == "mi" || node.name == "mn" || node.name == "mo") {
                EXPECT_TRUE(node.children.empty()) << node.name;
                EXPECT_FALSE(textOf(node).empty()) << node.name;
            }
        });
    }
}

TEST(FormulasMathml, SaysWhatThePlainTextSays)
{
    // Headings, paragraphs with every inline formula by its alttext, display
    // formulas by theirs: line for line the plain text, blank lines aside.
    for (const model::Inputs &inputs : kShapeCases) {
        const model::Solution s = solved(inputs);
        const auto root = parsed(results::text::formulasMathml(s, kFirstFiveMetres));
        ASSERT_TRUE(root);
        std::vector<std::string> plain;
        for (const std::string &line :
             linesOf(results::text::formulasPlainText(s, kFirstFiveMetres)))
            if (!line.empty())
                plain.push_back(line);
        EXPECT_EQ(pageReadAloud(*root), plain) << inputs.fluid;
    }
}

TEST(FormulasRichText, UsesOnlyWhatQtsRichTextSupports)
{
    // Qt's supported HTML subset, as far as text like this could use it.
    const std::set<std::string> tags = {
        "a",    "b",     "big",   "blockquote", "br", "center", "code", "div",    "em",
        "font", "h1",    "h2",    "h3",         "h4", "h5",     "h6",   "hr",     "i",
        "li",   "ol",    "p",     "pre",        "s",  "small",  "span", "strong", "sub",
        "sup",  "table", "tbody", "td",         "th", "thead",  "tr",   "u",      "ul"};
    const std::set<std::string> attributes = {"align", "style"};
    for (const model::Inputs &inputs : kShapeCases) {
        const std::string text = results::text::formulasRichText(solved(inputs), kFirstFiveMetres);
        // Several top-level elements: read within a root of the test's own.
        const auto root = parsed("<root>" + text + "</root>");
        ASSERT_TRUE(root) << text;
        std::vector<std::string> headings;
        for (const auto &block : root->children)
            if (block->name == "h3")
                headings.push_back(textOf(*block));
        EXPECT_EQ(headings, kHeadings);
        forEachNode(*root, [&](const Node &node) {
            if (&node == root.get())
                return;
            EXPECT_TRUE(tags.count(node.name)) << node.name;
            for (const auto &[key, value] : node.attributes)
                EXPECT_TRUE(attributes.count(key)) << node.name << ' ' << key;
        });
    }
}

TEST(FormulasPlainText, IsWordsAScreenReaderReads)
{
    // No markup, no entity, and for fluids with plain names not one symbol
    // (ν, δ, ×, ², ⁻, √, ·) that a reader might skip or spell out: ASCII.
    for (const model::Inputs &inputs : kShapeCases) {
        const std::string text = results::text::formulasPlainText(solved(inputs), kFirstFiveMetres);
        for (const char c : text) {
            ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << int(c) << " in\n" << text;
            ASSERT_TRUE(c != '<' && c != '>' && c != '&') << text;
        }
        std::vector<std::string> headings;
        for (const std::string &line : linesOf(text))
            if (line.size() > 1 && line[0] >= '1' && line[0] <= '9' && line[1] == '.')
                headings.push_back(line);
        EXPECT_EQ(headings, kHeadings);
        EXPECT_EQ(linesOf(text).front(), kHeadings.front());
    }
}

TEST(FormulasText, FigureSpanAndFluidAreEscapedInMarkupAndKeptInWords)
{
    // A span with every character markup gives meaning to, and a fluid
    // whose name is not ASCII.
    const std::string_view span = "the plates from x < 5 & \"beyond\" > 0";
    const model::Solution s = solved({"CO\u2082", 10, 50});
    const std::string page = results::text::formulasMathml(s, span);
    ASSERT_TRUE(parsed(page)) << page;
    EXPECT_NE(page.find("<p>The figure shows the plates from x &lt; 5 &amp; &quot;beyond&quot; "
                        "&gt; 0. Dashed"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("the kinematic viscosity of CO\u2082.</p>"), std::string::npos);
    const std::string rich = results::text::formulasRichText(s, span);
    ASSERT_TRUE(parsed("<root>" + rich + "</root>")) << rich;
    EXPECT_NE(rich.find("<p>The figure shows the plates from x &lt; 5 &amp; &quot;beyond&quot; "
                        "&gt; 0. Dashed"),
              std::string::npos)
        << rich;
    const std::string plain = results::text::formulasPlainText(s, span);
    EXPECT_NE(plain.find("\nThe figure shows the plates from x < 5 & \"beyond\" > 0. Dashed"),
              std::string::npos)
        << plain;
    EXPECT_NE(plain.find("the kinematic viscosity of CO\u2082.\n"), std::string::npos);
}

} // namespace
