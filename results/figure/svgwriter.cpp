/*
 * Builds SVG text by appending to one string. Element and attribute names are written as given,
 * while attribute values and text content are escaped. Nesting is not tracked: the caller must
 * match each open with a close.
 */
#include "results/figure/svgwriter.h"

#include "results/text/decimaltext.h"
#include "results/text/markup.h"

namespace results::figure::svg {

// 2.50 becomes 2.5 and 3.00 becomes 3; zeros are trimmed only after a decimal point, so 100 stays
// whole. A tiny negative value can round to -0.00, which trims to -0 and is written as 0.
std::string number(double value)
{
    std::string s = text::roundedFixedDecimal(value, 2);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

void Writer::open(std::string_view name, Attributes attributes)
{
    start(name, attributes);
    out_ += ">\n";
}

void Writer::close(std::string_view name)
{
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void Writer::empty(std::string_view name, Attributes attributes)
{
    start(name, attributes);
    out_ += "/>\n";
}

void Writer::text(std::string_view name, Attributes attributes, std::string_view content)
{
    start(name, attributes);
    out_ += '>';
    text::appendMarkupEscaped(out_, content);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void Writer::start(std::string_view name, Attributes attributes)
{
    out_ += '<';
    out_ += name;
    for (const auto &[key, value] : attributes) {
        out_ += ' ';
        out_ += key;
        out_ += "=\"";
        text::appendMarkupEscaped(out_, value);
        out_ += '"';
    }
}

std::string translated(double x, double y)
{
    return "translate(" + number(x) + ' ' + number(y) + ')';
}

// Dashes 3 and 2 at a width of 1.5 give "4.5 3"; no dashes give an empty string.
std::string dashArray(std::span<const double> dashes, double width)
{
    std::string out;
    for (const double d : dashes) {
        if (!out.empty())
            out += ' ';
        out += number(d * width);
    }
    return out;
}

} // namespace results::figure::svg
