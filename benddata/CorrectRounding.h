// The last step of the correctly rounded functions (PortableMath.h): from an
// approximation and a bound on its error to the double nearest to the true
// value, or the verdict that the approximation cannot tell. Rounding to
// nearest is monotonic, so when both ends of the interval that holds the true
// value round to the same double, that double is the correctly rounded one.
#ifndef PPDRIVER_BENDDATA_CORRECTROUNDING_H
#define PPDRIVER_BENDDATA_CORRECTROUNDING_H

#include <cstdint>

#include "benddata/DoubleDouble.h"
#include "benddata/WideNatural.h"

namespace pp::maths {

// A finite double as sign, whole-number mantissa and exponent:
// |x| = mantissa * 2^exponent, mantissa below 2^53.
struct DoubleParts {
  bool negative = false;
  uint64_t mantissa = 0;
  int exponent = 0;
};
DoubleParts PartsOf(double x);

// 2^exponent, for exponent in [-1022, 1023].
double PowerOfTwo(int exponent);

// value * 2^exponent, for a product that is a double or beyond the largest
// (which gives infinity): exact, whatever the compiler's ldexp does.
double TimesPowerOfTwo(double value, int exponent);

// n * 2^exponent cut to its leading 106 bits, as a normalized double-double
// (for a result between 2^-900 and 2^990).
DoubleDouble TruncatedToDoubleDouble(const WideNatural& n, int exponent);

// A binary floating-point format: its precision and its exponents. The
// results are doubles either way (a single-precision value is one exactly).
struct FloatFormat {
  int precision;    // bits of the significand, the leading one included
  int minExponent;  // of the smallest normal number
  int maxExponent;  // of the largest finite number
};
constexpr FloatFormat kDoubleFormat{53, -1022, 1023};
constexpr FloatFormat kSingleFormat{24, -126, 127};

// The number of `format` nearest to n * 2^exponent, ties to even, with
// gradual underflow and infinity beyond the largest number.
double RoundToFormat(const WideNatural& n, int exponent, FloatFormat format);

// The number of `format` nearest to a value known to lie within
// (n +- error) * 2^exponent: true with it in *result when the whole interval
// rounds to one number; false, with the rounding of n itself, when it does not.
bool RoundWithin(const WideNatural& n, const WideNatural& error, int exponent, FloatFormat format, double* result);

// The number of `format` nearest to a value whose relative distance from
// v.hi + v.lo is below `bound` (a power of two, bound * |v.hi| at least
// 2^-1000; for single precision, v.hi a normal single-precision magnitude):
// true with it in *result when v decides it. v must be normalized (|lo| at
// most half an ulp of hi).
bool RoundsSurely(DoubleDouble v, double bound, FloatFormat format, double* result);

}  // namespace pp::maths

#endif
