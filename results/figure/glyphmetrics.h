// The few font measures a figure drawn without a font engine needs: how far
// a text's line reaches above and below its baseline, and how wide the texts
// are whose width moves something else (the widest vertical tick label
// pushes the axis label left; a long readout value pushes the unit right).
// The numbers are read from the very fonts the window draws with, so that
// an SVG figure stands where the window's figure stands.
#pragma once

#include <span>
#include <string_view>

namespace results::figure {

struct GlyphAdvance
{
    char character;
    int units; // font units, of Face::unitsPerEm
};

struct Face
{
    std::string_view name;
    int unitsPerEm;
    // The line's extent above and below the baseline, font units.
    int ascent;
    int descent;
    // Whether the font engine rounds the line's extent up to whole pixels at
    // every size, as FreeType does for these PostScript-outline faces; a
    // TrueType face's stays fractional.
    bool wholePixelLines;
    // The characters whose widths are known, sorted by character.
    std::span<const GlyphAdvance> advances;
};

namespace faces {
// DejaVu Sans Book, the plot's face: tick labels ("0.025", "1e-05", "-0.5").
extern const Face dejaVuSans;
// Nimbus Roman Bold ("Times", bold): the readout and the plate names.
extern const Face nimbusRomanBold;
// Nimbus Roman Regular: "length down plate (m)". Its line only.
extern const Face nimbusRoman;
} // namespace faces

// How far a line of `face` at `pixelSize` reaches above and below its
// baseline, px.
double lineAscent(const Face &face, double pixelSize);
double lineDescent(const Face &face, double pixelSize);

// The advance of `text` in `face` at `pixelSize`, px: the sum of its
// characters' advances (no kerning: none of these faces kerns these
// characters). A character outside the face's table counts as the widest one
// in it, so that nothing placed after the text can overlap it.
double textWidth(const Face &face, std::string_view text, double pixelSize);

} // namespace results::figure
