#include "results/figure/glyphmetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace results::figure {

namespace {

// DejaVu Sans Book 2.37 (Debian: fonts-dejavu-core, DejaVuSans.ttf): 2048
// units per em; the line's ascent and descent are the 'hhea' table's
// ascender and descender, the advances its 'hmtx' entries, for every
// printable ASCII character (the plot cursor's and the legend's words as
// well as the tick labels).
constexpr std::array<GlyphAdvance, 95> kDejaVuSans{
    {{' ', 651},  {'!', 821},  {'"', 942},  {'#', 1716}, {'$', 1303}, {'%', 1946}, {'&', 1597},
     {'\'', 563}, {'(', 799},  {')', 799},  {'*', 1024}, {'+', 1716}, {',', 651},  {'-', 739},
     {'.', 651},  {'/', 690},  {'0', 1303}, {'1', 1303}, {'2', 1303}, {'3', 1303}, {'4', 1303},
     {'5', 1303}, {'6', 1303}, {'7', 1303}, {'8', 1303}, {'9', 1303}, {':', 690},  {';', 690},
     {'<', 1716}, {'=', 1716}, {'>', 1716}, {'?', 1087}, {'@', 2048}, {'A', 1401}, {'B', 1405},
     {'C', 1430}, {'D', 1577}, {'E', 1294}, {'F', 1178}, {'G', 1587}, {'H', 1540}, {'I', 604},
     {'J', 604},  {'K', 1343}, {'L', 1141}, {'M', 1767}, {'N', 1532}, {'O', 1612}, {'P', 1235},
     {'Q', 1612}, {'R', 1423}, {'S', 1300}, {'T', 1251}, {'U', 1499}, {'V', 1401}, {'W', 2025},
     {'X', 1403}, {'Y', 1251}, {'Z', 1403}, {'[', 799},  {'\\', 690}, {']', 799},  {'^', 1716},
     {'_', 1024}, {'`', 1024}, {'a', 1255}, {'b', 1300}, {'c', 1126}, {'d', 1300}, {'e', 1260},
     {'f', 721},  {'g', 1300}, {'h', 1298}, {'i', 569},  {'j', 569},  {'k', 1186}, {'l', 569},
     {'m', 1995}, {'n', 1298}, {'o', 1253}, {'p', 1300}, {'q', 1300}, {'r', 842},  {'s', 1067},
     {'t', 803},  {'u', 1298}, {'v', 1212}, {'w', 1675}, {'x', 1212}, {'y', 1212}, {'z', 1075},
     {'{', 1303}, {'|', 690},  {'}', 1303}, {'~', 1716}}};

// Nimbus Roman Bold (Debian: fonts-urw-base35, NimbusRoman-Bold.afm): 1000
// units per em; the advances are the metrics file's WX values. FreeType
// takes the line's ascent and descent from the font's bounding box (FontBBox
// -168 -341 1079 1044).
constexpr std::array<GlyphAdvance, 23> kNimbusRomanBold{
    {{' ', 250}, {'.', 250}, {'0', 500}, {'1', 500}, {'2', 500}, {'3', 500}, {'4', 500}, {'5', 500},
     {'6', 500}, {'7', 500}, {'8', 500}, {'9', 500}, {'=', 570}, {'E', 667}, {'L', 667}, {'e', 444},
     {'g', 500}, {'h', 556}, {'m', 833}, {'n', 556}, {'r', 444}, {'t', 333}, {'y', 500}}};

} // namespace

namespace faces {
const Face dejaVuSans{"DejaVu Sans", 2048, 1901, 483, false, kDejaVuSans};
const Face nimbusRomanBold{"Nimbus Roman Bold", 1000, 1044, 341, true, kNimbusRomanBold};
// NimbusRoman-Regular.afm: FontBBox -168 -281 1000 1053.
const Face nimbusRoman{"Nimbus Roman", 1000, 1053, 281, true, {}};
} // namespace faces

namespace {
double lineExtent(const Face &face, int units, double pixelSize)
{
    const double px = units * pixelSize / face.unitsPerEm;
    return face.wholePixelLines ? std::ceil(px) : px;
}
} // namespace

double lineAscent(const Face &face, double pixelSize)
{
    return lineExtent(face, face.ascent, pixelSize);
}

double lineDescent(const Face &face, double pixelSize)
{
    return lineExtent(face, face.descent, pixelSize);
}

double textWidth(const Face &face, std::string_view text, double pixelSize)
{
    const auto byCharacter = [](const GlyphAdvance &a, const GlyphAdvance &b) {
        return a.character < b.character;
    };
    const auto byUnits = [](const GlyphAdvance &a, const GlyphAdvance &b) {
        return a.units < b.units;
    };
    const int widest =
        face.advances.empty()
            ? face.unitsPerEm
            : std::max_element(face.advances.begin(), face.advances.end(), byUnits)->units;
    long units = 0;
    for (const char c : text) {
        const auto it = std::lower_bound(face.advances.begin(), face.advances.end(),
                                         GlyphAdvance{c, 0}, byCharacter);
        units += it != face.advances.end() && it->character == c ? it->units : widest;
    }
    return units * pixelSize / face.unitsPerEm;
}

} // namespace results::figure
