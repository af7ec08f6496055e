// The window's two sliders: their ranges and how a reading becomes SI units.
#pragma once

#include "model/namedtable.h"

#include <string_view>

namespace model {

namespace slider {

// A slider's readings: whole numbers from min to max in steps of step; it
// stands at start when the window opens. The window asks for a range by name
// (of("gap")); the web page receives the table through its binding and
// gives its range inputs these numbers.
struct Range
{
    std::string_view name;
    int min;
    int max;
    int step;
    int start;
};

inline constexpr Range ranges[] = {
    {"gap", 0, 50, 1, 0},       // cm
    {"velocity", 0, 100, 1, 0}, // hundredths of m/s
};
static_assert(namesDiffer(ranges), "two sliders of one name");

consteval const Range &of(std::string_view name)
{
    return named(ranges, name);
}

inline constexpr int gapMaxCm = of("gap").max;
inline constexpr int velocityMaxHundredths = of("velocity").max;

} // namespace slider

// Both sliders read in hundredths of the SI unit: the gap in centimetres, the
// velocity in hundredths of a metre per second. The reading is multiplied by
// 0.01 rather than divided by 100: the two differ in the last bit for some
// readings (35, 41, 47, ...), and that bit can move the meeting point by a
// sample.
constexpr double fromHundredths(int reading)
{
    return reading * 0.01;
}

} // namespace model
