// The two stages behind each correctly rounded function of PortableMath.h
// (Ziv's strategy), declared apart for the checks that test each stage.
//
// The quick stage evaluates in double-double arithmetic, with a relative
// error proven below kQuickBound, and gives the result whenever that
// approximation decides the rounding: for all but about one argument in 2^30.
// The careful stage evaluates with exact whole numbers on 256 fraction bits
// and decides every argument whose true result does not lie within about
// 2^-180 (relative) of a rounding boundary; no double argument is known to
// come that close for these functions, and the checks have found none.
#ifndef PPDRIVER_BENDDATA_MATHSTAGES_H
#define PPDRIVER_BENDDATA_MATHSTAGES_H

#include "benddata/DoubleDouble.h"

namespace pp::maths {

// kSinOfSingle and kCosOfSingle take a single-precision argument and round
// to single precision; the others are of doubles.
enum class MathFunction { kSin, kTan, kTenToThe, kCube, kFourthPower, kSinOfSingle, kCosOfSingle };

// Whether a function's results are rounded to single precision.
bool RoundsToSingle(MathFunction function);
// Whether a function is a sine, a cosine or the tangent.
bool IsAngleFunction(MathFunction function);

// The bound on the relative error of the quick stage's approximation: for the
// sine, cosine, tangent and power of ten (the evaluations themselves stay
// below 2^-93), and for the integer powers (below 2^-102).
constexpr double kQuickBound = 0x1p-85;
constexpr double kQuickPowerBound = 0x1p-96;

// The quick stage's approximation: value * 2^exponent.
struct QuickApproximation {
  DoubleDouble value;
  int exponent = 0;
};

// True with the correctly rounded result in *result when the quick stage
// decides it. *approximation, when given, receives what the stage rounded
// (0 where a special argument needed no evaluation, or where the argument
// lies beyond the quick stage's range).
bool QuickStage(MathFunction function, double x, double* result, QuickApproximation* approximation = nullptr);

// The careful stage's result; *decided is false where even it could not
// decide the rounding (it then gives the rounding of its approximation).
double CarefulStage(MathFunction function, double x, bool* decided);

}  // namespace pp::maths

#endif
