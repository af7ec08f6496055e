#include "fonts.h"

void useFiguresFonts() {}
