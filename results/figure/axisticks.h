// Where an axis carries its ticks, and what each says.
#pragma once

#include <string>
#include <vector>

namespace results::figure {

struct AxisTick
{
    double value;      // in axis units
    std::string label; // e.g. "0.025", always with a '.' as its decimal mark
};

// About `count` ticks (count > 0) over lower..upper (lower < upper, both
// finite), at a readable step: the span divided by the count, with its
// mantissa moved to the closest of 1, 2, 2.5, 5 and 10. The ticks are the
// whole multiples of the step that lie within the range, each written with
// six significant digits at most, trailing zeros dropped ("%g" in the C
// locale). This is the tick placement of the plotting library the desktop
// draws with, so that every view of a result shows the same ticks.
std::vector<AxisTick> axisTicks(double lower, double upper, int count);

// The step axisTicks() uses for that span and count.
double tickStep(double span, int count);

} // namespace results::figure
