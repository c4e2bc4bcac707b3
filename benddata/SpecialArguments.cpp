#include "benddata/SpecialArguments.h"

#include <cstdint>
#include <limits>

#include "benddata/CorrectRounding.h"
#include "benddata/WideNatural.h"

namespace pp::maths {

namespace {

bool IsFinite(double x) { return x - x == 0; }
double Magnitude(double x) { return x < 0 ? -x : x; }

bool SpecialAngle(MathFunction function, double x, double* result) {
  if (!IsFinite(x)) {
    *result = x - x;  // NaN
    return true;
  }
  if (Magnitude(x) >= kTinyAngle) return false;
  // sin x = x (1 - x^2/6 ...), tan x = x (1 + x^2/3 ...), cos x = 1 - x^2/2 ...:
  // with x^2 < 2^-54 the correction is below a quarter of x's ulp, and below
  // a quarter of the ulp of the doubles just under 1 (and so of the single-
  // precision numbers too).
  *result = function == MathFunction::kCosOfSingle ? 1.0 : x;
  return true;
}

bool SpecialPowerOfTen(double x, double* result) {
  if (x != x) {
    *result = x;
    return true;
  }
  if (x > 400) {  // 10^308.26 is beyond the largest double
    *result = std::numeric_limits<double>::infinity();
    return true;
  }
  if (x < -400) {  // 10^-323.6 is below half the smallest
    *result = 0;
    return true;
  }
  // |x ln 10| < 2^-58: 10^x lies within a quarter ulp of 1.
  if (Magnitude(x) < 0x1p-60) {
    *result = 1;
    return true;
  }
  // 10^n = 5^n * 2^n exactly for the whole numbers up to 27 (5^27 < 2^63).
  // 10^23 lies exactly halfway between two doubles, which no approximation
  // can decide.
  if (x >= 1 && x <= 27 && static_cast<double>(static_cast<int>(x)) == x) {
    uint64_t five = 1;
    for (int i = 0; i < static_cast<int>(x); ++i) five *= 5;
    *result = RoundToFormat(WideNatural(five), static_cast<int>(x), kDoubleFormat);
    return true;
  }
  return false;
}

}  // namespace

bool SpecialArgument(MathFunction function, double x, double* result) {
  if (IsAngleFunction(function)) return SpecialAngle(function, x, result);
  if (function == MathFunction::kTenToThe) return SpecialPowerOfTen(x, result);
  // The integer powers of 0, the infinities and NaN: the products are exact.
  if (x == 0 || !IsFinite(x)) {
    *result = function == MathFunction::kCube ? x * x * x : (x * x) * (x * x);
    return true;
  }
  return false;
}

}  // namespace pp::maths
