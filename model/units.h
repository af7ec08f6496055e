// Slider readings to SI units.
#pragma once

// Both sliders read in hundredths of the SI unit: the gap in centimetres, the
// velocity in hundredths of a metre per second. The reading is multiplied by
// 0.01 rather than divided by 100: the two differ in the last bit for some
// readings (35, 41, 47, ...), and that bit can move the meeting point by a
// sample.
constexpr double fromHundredths(int reading)
{
    return reading * 0.01;
}
