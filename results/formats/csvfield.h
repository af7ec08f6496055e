// A text as one CSV field (RFC 4180): as it is, or in double quotes, with its
// own quotes doubled, when it holds a comma, a quote or a line break.
#pragma once

#include <string>
#include <string_view>

namespace results::formats {

std::string csvField(std::string_view text);

} // namespace results::formats
