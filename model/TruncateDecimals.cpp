#include "ppdriver/TruncateDecimals.h"

#include <cmath>

namespace {

// Whole part of `x`, cut toward zero. Within the 32-bit range this is the
// conversion to a 32-bit whole number; beyond it (and for infinities and NaN)
// the same cut without the undefined conversion.
double CutTowardZero(double x) {
  constexpr double kLimit = 2147483648.0;  // 2^31
  if (x > -kLimit && x < kLimit) return static_cast<double>(static_cast<int32_t>(x));
  return std::trunc(x);
}

}  // namespace

double TruncateDecimals(float value, int32_t decimals) {
  static const double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
  static const double kInverse[] = {1.0, 0.1, 0.01, 0.001, 0.0001};
  const double v = static_cast<double>(value);
  if (decimals == 0) return CutTowardZero(v);
  if (decimals < 1 || decimals > 4) return v;
  return CutTowardZero(v * kScale[decimals]) * kInverse[decimals];
}
