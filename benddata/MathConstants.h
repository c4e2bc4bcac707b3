// The constants of the correctly rounded functions (PortableMath.h), to far
// more bits than a double holds. Each whole-number table is the constant
// times a power of two, cut toward zero, in 32-bit words, most significant
// first; each double-double is the constant rounded to nearest, then the
// remainder rounded to nearest. tests/maths/MathsCheck.cpp checks every one
// against MPFR.
#ifndef PPDRIVER_BENDDATA_MATHCONSTANTS_H
#define PPDRIVER_BENDDATA_MATHCONSTANTS_H

#include <cstdint>

#include "benddata/DoubleDouble.h"

namespace pp::maths {

// 2/pi * 2^1536: the bits the reduction of large angles multiplies with.
constexpr int kTwoOverPiWords = 48;
extern const uint32_t kTwoOverPi[kTwoOverPiWords];

// pi/2 * 2^256, log2(10) * 2^320 and ln(2) * 2^256.
constexpr int kHalfPiFractionBits = 256;
constexpr int kHalfPiWords = 9;
extern const uint32_t kHalfPi[kHalfPiWords];
constexpr int kLog2Of10FractionBits = 320;
constexpr int kLog2Of10Words = 11;
extern const uint32_t kLog2Of10[kLog2Of10Words];
constexpr int kLn2FractionBits = 256;
constexpr int kLn2Words = 8;
extern const uint32_t kLn2[kLn2Words];

constexpr DoubleDouble kHalfPiDD{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DoubleDouble kLog2Of10DD{0x1.a934f0979a371p+1, 0x1.7f2495fb7fa6dp-53};
constexpr DoubleDouble kLn2DD{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

}  // namespace pp::maths

#endif
