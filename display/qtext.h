// The results library's texts (UTF-8) as Qt strings.
#pragma once

#include <QString>

#include <string_view>

namespace display {

inline QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace display
