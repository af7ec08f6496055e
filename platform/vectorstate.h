// The processor's vector-register state, as it bears on the model's speed.
//
// On x86-64 processors with AVX, code that leaves the upper halves of the
// 256-bit registers in use (Qt's drawing does, after every paint) makes later
// legacy-SSE code, such as the model's arithmetic and libm's pow, pay a state
// transition or a false dependency on many Intel processors: the model then
// runs several times slower. Clearing the upper halves (vzeroupper) first
// removes the penalty and changes no value. AMD processors do not pay it,
// and other architectures have no such state.
#pragma once

#include <optional>

namespace platform {

// Clears the upper halves of the vector registers where the processor has
// AVX (checked once, at run time); does nothing elsewhere.
void clearUpperVectorState();

// Whether the upper halves are in use now (bit 2 of the XINUSE mask), where
// the processor can tell (xgetbv with ecx = 1); nullopt elsewhere.
std::optional<bool> upperVectorStateInUse();

} // namespace platform
