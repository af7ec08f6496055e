/*
 * Words the entry length for speech, or the length searched when there is none.
 */
#include "results/text/readoutphrase.h"

#include "results/text/decimaltext.h"
#include "results/text/lengthtext.h"

namespace results::text {

std::string readoutPhrase(const model::GrowthResult &result)
{
    // Tests for absence, not zero: a length of 0 reads "0.0 metres".
    if (!result.entryLength)
        return "Entry length: the layers do not meet within " +
               shortestFixedDecimal(model::sampledLength) + " metres";
    return "Entry length " + lengthText(*result.entryLength) + " metres";
}

} // namespace results::text
