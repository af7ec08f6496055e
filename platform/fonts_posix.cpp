#include "platform/fonts.h"

void useFiguresFonts(std::string_view) {}
