// Text put into markup: XML's (and HTML's) special characters written as
// entities, so that a fluid's name or a caption reads as text wherever it
// stands, in element content or in a quoted attribute value.
#pragma once

#include <string>
#include <string_view>

namespace results::text {

// Appends `text` to `out` with &, <, > and " as entities.
void appendMarkupEscaped(std::string &out, std::string_view text);

std::string markupEscaped(std::string_view text);

} // namespace results::text
