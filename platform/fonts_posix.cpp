#include "fonts.h"

void useFiguresFonts(std::string_view) {}
