// The window's Reynolds numbers whose power x^0.2 lies nearest a rounding
// boundary, and the correctly rounded x^0.2 that MPFR gives for them
// (mpfr_pow at 53 bits, to nearest, with x and the double 0.2 set exactly).
// bench/pow02_exhaustive.cpp found them among the 86,150,972 powers the
// window's inputs ask for; each comment says how far the exact power lies
// from the boundary, in units of the last place, and where it first came
// from (fluid, velocity, sample k).
//
// Hex doubles, so that the bits are the ones written. A plain table with no
// MPFR: tests/model_tests.cpp holds pow02 to it on every platform the model
// suite runs on (Linux, and Windows under Wine), tests/power_tests.cpp
// against MPFR again, and web/wasm/tests/matches_native.mjs reads it as text
// for the WebAssembly build under Node.
#pragma once

struct Pow02Fixture
{
    double x;     // Rex
    double power; // x^0.2, correctly rounded
};

inline constexpr Pow02Fixture kPow02Fixtures[] = {
    // 2.118e-08 ulp: Gasoline, 0.38 m/s, k = 44467
    {0x1.7c6c04a007bc5p+27, 0x1.6da491af4f74ap+5},
    // 3.446e-08 ulp: Ethylene Glycol 50%, 0.19 m/s, k = 62549
    {0x1.c3f02a118b905p+21, 0x1.4977e93eed98ap+4},
    // 5.128e-08 ulp: Kerosene, 0.62 m/s, k = 46477
    {0x1.3f3253837c0d1p+23, 0x1.95875a3a24918p+4},
    // 5.276e-08 ulp: Freon 114, 0.92 m/s, k = 39250
    {0x1.5e660e16b6c0cp+30, 0x1.109629917abaep+6},
    // 6.422e-08 ulp: Ethylene Glycol, 0.74 m/s, k = 57854
    {0x1.4fdd9a7d09df1p+21, 0x1.367a6a1dc01d5p+4},
    // 6.966e-08 ulp: Exxon 2389(Jet Engine Fuel), 0.26 m/s, k = 61795
    {0x1.90df468207106p+19, 0x1.e78c38debbab4p+3},
    // 7.739e-08 ulp: Marlotherm S, 0.81 m/s, k = 63495
    {0x1.408fae45ab6dfp+20, 0x1.0bc70e1439fc7p+4},
    // 7.864e-08 ulp: CO₂, 0.42 m/s, k = 65752
    {0x1.9459da9978959p+21, 0x1.4237c8d4c8dedp+4},
    // 7.914e-08 ulp: Ethylene Glycol 50%, 0.73 m/s, k = 9687
    {0x1.0cea94ef40991p+21, 0x1.28f9dd96f173bp+4},
    // 8.349e-08 ulp: Freon 114, 0.11 m/s, k = 25250
    {0x1.af3ae2c2d6d81p+26, 0x1.4664671a1fee5p+5},
    // 9.755e-08 ulp: Ethylene Glycol 50%, 0.41 m/s, k = 51064
    {0x1.8e154495ee747p+22, 0x1.70f9fc49002f5p+4},
    // 1.104e-07 ulp: Air, 0.27 m/s, k = 65690
    {0x1.12ee249249249p+20, 0x1.03adc51441a11p+4},
    // 1.209e-07 ulp: CO₂, 0.42 m/s, k = 61968
    {0x1.7d14acd0ed4ccp+21, 0x1.3e6bb7035d4ebp+4},
    // 1.247e-07 ulp: Ethylene Glycol 50%, 0.62 m/s, k = 52295
    {0x1.343edfccf5a1ep+23, 0x1.92b50835c6b56p+4},
    // 1.386e-07 ulp: Exxon 2389(Jet Engine Fuel), 0.35 m/s, k = 69692
    {0x1.304c7c45979cap+20, 0x1.0900f574e7cc5p+4},
    // 1.498e-07 ulp: Exxon 2389(Jet Engine Fuel), 0.77 m/s, k = 32187
    {0x1.352fbb2092828p+20, 0x1.09d981721f531p+4},
    // 1.610e-07 ulp: Air, 0.97 m/s, k = 4925
    {0x1.28355d75d75d7p+18, 0x1.8f82fc3dd0c17p+3},
    // 1.700e-07 ulp: Ethylene Glycol 50%, 0.32 m/s, k = 36799
    {0x1.bfcea118b9059p+21, 0x1.48dd272efc30dp+4},
    // 1.955e-07 ulp: Engine Oil 5w30, 0.38 m/s, k = 58696
    {0x1.c1d980e617e5cp+17, 0x1.7a1bffd613c1p+3},
    // 1.979e-07 ulp: Diesel Fuel, 0.31 m/s, k = 58328
    {0x1.7ecd4fd3f4fd4p+22, 0x1.6e1966d5ecf49p+4},
};
