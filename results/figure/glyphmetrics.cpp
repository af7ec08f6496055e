#include "results/figure/glyphmetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace results {

namespace {

// DejaVu Sans Book 2.37 (Debian: fonts-dejavu-core, DejaVuSans.ttf): 2048
// units per em; the line's ascent and descent are the 'hhea' table's
// ascender and descender, the advances its 'hmtx' entries.
constexpr std::array<GlyphAdvance, 14> kDejaVuSans{{{'+', 1716},
                                                    {'-', 739},
                                                    {'.', 651},
                                                    {'0', 1303},
                                                    {'1', 1303},
                                                    {'2', 1303},
                                                    {'3', 1303},
                                                    {'4', 1303},
                                                    {'5', 1303},
                                                    {'6', 1303},
                                                    {'7', 1303},
                                                    {'8', 1303},
                                                    {'9', 1303},
                                                    {'e', 1260}}};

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

} // namespace results
