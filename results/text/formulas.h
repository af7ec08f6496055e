// How blgrowth computes: the model explained step by step, with the numbers
// of one solution filled in. Four steps: the local Reynolds number, with the
// fluid's viscosity and the inlet velocity; the layer's thickness in each
// regime, with where the regimes change; where the layers stop and meet,
// with the gap and the entry length; what the figure shows, and why every
// platform draws the same.
//
// One table of steps, written three ways: for the web page (HTML whose
// formulas are MathML), for the window (Qt's rich text, which has no MathML)
// and as plain text that a screen reader reads aloud. The numbers are the
// solution's own values, written as the readout and the summaries write them;
// the formulas' numbers are the model's constants (model/growth.h).
//
// None of the three has a title: the window's dialog and the page's section
// that hold it take theirs from the text table, of("formulasTitle").
#pragma once

#include "model/solution.h"

#include <string>
#include <string_view>

namespace results::text {

// `figureShows` ends the sentence "The figure shows ...": what part of the
// plates the figure spans, e.g. "the first 5 metres of the plates". Plain
// words, no markup (the markup renderings escape it), written to read well
// aloud as they stand, units in words, since the plain text keeps them as
// they are.

// For the web page: an HTML fragment that is also well-formed XML, one
// <div class="formulas"> holding, for each step, an <h3> heading and <p>
// paragraphs. Formulas are presentation MathML: each on its own as
// <math display="block">, symbols and numbers within sentences as inline
// <math>; every <math> carries its words as alttext, for readers without
// MathML.
std::string formulasMathml(const model::Solution &solution, std::string_view figureShows);

// For a window's label or text browser, in Qt's rich-text subset: <h3>, <p>,
// <i>, <sub>, <sup> and an overlined <span> for a square root. Each formula
// stands on one line, centred, fractions written with a slash.
std::string formulasRichText(const model::Solution &solution, std::string_view figureShows);

// For a screen reader: the same steps in plain text, one paragraph or formula
// a line, a blank line between steps, and every formula in words: "the
// Reynolds number at x equals u times x divided by nu", "nu equals 1.575
// times 10 to the power minus 5 square metres per second". No markup, and no
// symbol a reader might skip: only the fluid's name and `figureShows` are
// written as given.
std::string formulasPlainText(const model::Solution &solution, std::string_view figureShows);

} // namespace results::text
