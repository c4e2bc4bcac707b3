#include "benddata/CorrectRounding.h"

#include <cstring>
#include <limits>

namespace pp::maths {

DoubleParts PartsOf(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  DoubleParts parts;
  parts.negative = (bits >> 63) != 0;
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == 0) {
    parts.mantissa = fraction;  // subnormal (or zero)
    parts.exponent = -1074;
  } else {
    parts.mantissa = fraction | uint64_t{1} << 52;
    parts.exponent = field - 1075;
  }
  return parts;
}

double PowerOfTwo(int exponent) {
  const uint64_t bits = static_cast<uint64_t>(exponent + 1023) << 52;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double TimesPowerOfTwo(double value, int exponent) {
  // In steps that stay normal until the last one: every step but the last
  // is exact, and the last one is exact or overflows.
  while (exponent > 1023) {
    value *= PowerOfTwo(1023);
    exponent -= 1023;
  }
  while (exponent < -1022) {
    value *= PowerOfTwo(-1022);
    exponent += 1022;
  }
  return value * PowerOfTwo(exponent);
}

DoubleDouble TruncatedToDoubleDouble(const WideNatural& n, int exponent) {
  const int length = n.BitLength();
  if (length <= 53) return {TimesPowerOfTwo(static_cast<double>(n.Low64()), exponent), 0};
  const int highShift = length - 53;
  const int lowShift = highShift > 53 ? highShift - 53 : 0;
  const double hi = static_cast<double>((n >> highShift).Low64());
  const double lo = static_cast<double>((n >> lowShift).LowBits(highShift - lowShift).Low64());
  return FastTwoSum(TimesPowerOfTwo(hi, exponent + highShift), TimesPowerOfTwo(lo, exponent + lowShift));
}

double RoundToFormat(const WideNatural& n, int exponent, FloatFormat format) {
  if (n.IsZero()) return 0;
  const int length = n.BitLength();
  const int top = length - 1 + exponent;  // the exponent of the leading bit
  if (top > format.maxExponent) return std::numeric_limits<double>::infinity();
  // The bits the format keeps: all of its precision, fewer where it
  // underflows (the last one always weighs 2^(minExponent - precision + 1)).
  const int lowest = format.minExponent - format.precision + 1;
  const int kept = top >= format.minExponent ? format.precision : top - lowest + 1;
  if (kept < 0) return 0;
  if (kept == 0) {
    // Between half the smallest number and the smallest: the tie goes to
    // the even 0.
    return n.AnyBitBelow(length - 1) ? TimesPowerOfTwo(1, lowest) : 0.0;
  }
  const int dropped = length - kept;
  if (dropped <= 0) return TimesPowerOfTwo(static_cast<double>(n.Low64()), exponent);
  uint64_t mantissa = (n >> dropped).Low64();
  if (n.Bit(dropped - 1) && (n.AnyBitBelow(dropped - 1) || (mantissa & 1) != 0)) ++mantissa;
  const double rounded = TimesPowerOfTwo(static_cast<double>(mantissa), exponent + dropped);
  // A carry into the next power of two beyond the largest number overflows.
  if (rounded >= TimesPowerOfTwo(1, format.maxExponent + 1)) return std::numeric_limits<double>::infinity();
  return rounded;
}

bool RoundWithin(const WideNatural& n, const WideNatural& error, int exponent, FloatFormat format, double* result) {
  const WideNatural low = error < n ? n - error : WideNatural();
  const double below = RoundToFormat(low, exponent, format);
  const double above = RoundToFormat(n + error, exponent, format);
  *result = RoundToFormat(n, exponent, format);
  return below == above;
}

bool RoundsSurely(DoubleDouble v, double bound, FloatFormat format, double* result) {
  // The true value lies within v.hi + v.lo +- delta. The margin is wider than
  // delta by more than the rounding errors of lo -+ margin, so v.hi + below
  // and v.hi + above (each one correctly rounded IEEE addition) enclose it.
  const double magnitude = v.hi < 0 ? -v.hi : v.hi;
  const double delta = magnitude * bound;
  const double lo = v.lo < 0 ? -v.lo : v.lo;
  if (format.precision == kDoubleFormat.precision) {
    const double margin = 2 * delta + lo * 0x1p-52;
    const double below = v.hi + (v.lo - margin);
    const double above = v.hi + (v.lo + margin);
    *result = below;
    return below == above;
  }
  // Single precision: the ends are doubles first, whose rounding the margin
  // covers as well (2^-51 of hi, against 2^-53 at most), then rounded to
  // single precision, itself monotonic.
  const double margin = 2 * delta + magnitude * 0x1p-51;
  const float below = static_cast<float>(v.hi + (v.lo - margin));
  const float above = static_cast<float>(v.hi + (v.lo + margin));
  *result = below;
  return below == above;
}

}  // namespace pp::maths
