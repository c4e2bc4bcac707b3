// The arguments that both stages of the correctly rounded functions
// (MathStages.h) answer without evaluating: infinities, NaN, arguments so
// close to 0 that the result is known, and, for the power of ten, the
// arguments whose result is exact or lies beyond the doubles.
#ifndef PPDRIVER_BENDDATA_SPECIALARGUMENTS_H
#define PPDRIVER_BENDDATA_SPECIALARGUMENTS_H

#include "benddata/MathStages.h"

namespace pp::maths {

// True with the correctly rounded result in *result when `x` is a special
// argument of `function`.
bool SpecialArgument(MathFunction function, double x, double* result);

// Below this magnitude the sine and the tangent round to x and the cosine to
// 1: the next term of their series is less than a quarter ulp.
constexpr double kTinyAngle = 0x1p-27;

}  // namespace pp::maths

#endif
