#include "resultdisplay.h"

void ResultDisplay::show(const GrowthResult &, double)
{
    ++solvesShown_;
}
