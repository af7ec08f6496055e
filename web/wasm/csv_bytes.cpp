// The samples' CSV as bytes, for the page's download. The same text as the
// binding's seriesCsv (the bytes `blgrowth --csv` writes), handed over as a
// Uint8Array of its own instead of a JavaScript string: a browser then keeps
// the bytes as they are, where from a string it first encodes 5 MB of text
// into UTF-8 again (in Chromium that took longer than making the CSV).
#include "seriescsv.h"
#include "solution.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

using emscripten::val;

// Null when there is no result (a fluid outside the table, a velocity of 0).
val csvBytes(const std::string &fluid, int gapCm, int velocityHundredths)
{
    const auto solution = solveInputs({fluid, gapCm, velocityHundredths});
    if (!solution)
        return val::null();
    const std::string csv = seriesCsv(*solution);
    // A view of the module's memory, copied into an array of its own before
    // `csv` goes away.
    const auto view = emscripten::typed_memory_view(
        csv.size(), reinterpret_cast<const unsigned char *>(csv.data()));
    return val::global("Uint8Array").new_(view);
}

} // namespace

EMSCRIPTEN_BINDINGS(blgrowth_csv_bytes)
{
    emscripten::function("seriesCsvBytes", &csvBytes);
}
