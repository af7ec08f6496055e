// x^y, the same double on every platform the program is built for.
//
// The C libraries' pow functions are not correctly rounded, and they differ:
// glibc on a processor with fused multiply-add takes a path that uses it,
// musl (the C library of the WebAssembly build) has none, MinGW's is another
// function again. They disagree in the last bit on a few of every ten
// thousand of the model's Rex^0.2, and so would the desktop and the browser
// editions on the layer thickness. This one is compiled from source into
// every build, with IEEE double +, -, *, / and bit operations only, no fused
// multiply-add and no excess precision, so that it gives the same bits
// everywhere.
//
// The algorithm is musl's pow (from Arm's optimized-routines): log(x) to
// about 68 bits from a 128-entry table and a polynomial, y * log(x) in two
// parts, then exp of that from a second 128-entry table. Error below about
// 0.54 units in the last place, so the result is the correctly rounded x^y
// or its neighbour. Special cases (zeros, infinities, NaN, negative x) give
// what C's pow gives; floating-point exception flags are not raised.
#pragma once

namespace model {

double portablePow(double x, double y);

} // namespace model
