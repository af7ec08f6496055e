// The window's two sliders: their ranges and how a reading becomes SI units.
#pragma once

namespace model {

namespace slider {
inline constexpr int gapMaxCm = 50;               // gap reading: 0 .. 50 cm
inline constexpr int velocityMaxHundredths = 100; // velocity reading: 0 .. 100 hundredths of m/s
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
