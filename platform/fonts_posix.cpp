/*
 * Ignores the family and loads nothing, leaving font lookup as it was.
 */
#include "platform/fonts.h"

namespace platform {

void useFiguresFonts(std::string_view) {}

} // namespace platform
