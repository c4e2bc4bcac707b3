// The quick stage of the correctly rounded functions: double-double
// evaluation (DoubleDouble.h) and the rounding test of CorrectRounding.h.
//
// Error budget of the sine, cosine and tangent (u = 2^-53): the reduced
// angle r = f * pi/2 carries f cut to 106 bits (2^-105), pi/2's double-double
// (2^-107) and one product (7u^2): below 2^-102 relative, which the
// functions' condition on |r| <= pi/4 (below 1 for sine and cosine) passes on
// unchanged. The series stop where the next term is below 2^-112 of the sum;
// each of their Horner steps costs two products, one of them by the divisor's
// reciprocal (itself within u^2), and a sum (18u^2 together), and the outer
// steps weigh the inner ones by at most r^2/6 < 0.11, so each series stays
// below 2^-98; the tangent's quotient
// adds 15u^2. The power of ten: t = x log2(10) has an absolute error below
// 2^-94 (|t| < 1024), the exponential's series on |s| <= 0.35 below 2^-98.
// The bound used, kQuickBound = 2^-85, leaves a margin of 2^8.
#include <cstdint>

#include "benddata/CorrectRounding.h"
#include "benddata/DoubleDouble.h"
#include "benddata/MathConstants.h"
#include "benddata/MathStages.h"
#include "benddata/QuarterTurnReduction.h"
#include "benddata/SpecialArguments.h"

namespace pp::maths {

namespace {

// Below this the angle is its own reduced angle (pi/4 = 0.785398...).
constexpr double kUnreduced = 0.78;

// 1/m for the whole number m as a double-double, relative error below u^2:
// the quotient's double and what it leaves, 1 - hi*m (exact), divided by m.
DoubleDouble Reciprocal(double m) {
  const double hi = 1.0 / m;
  const DoubleDouble p = TwoProduct(hi, m);
  return FastTwoSum(hi, ((1.0 - p.hi) - p.lo) / m);
}

// The series' divisors as reciprocals, so that each Horner step multiplies
// instead of dividing: entry n is 1/((2n)(2n+1)) for the sine, 1/((2n-1)(2n))
// for the cosine.
struct SeriesReciprocals {
  DoubleDouble sine[14];
  DoubleDouble cosine[15];
  SeriesReciprocals() {
    for (int n = 1; n <= 13; ++n) sine[n] = Reciprocal((2.0 * n) * (2.0 * n + 1));
    for (int n = 1; n <= 14; ++n) cosine[n] = Reciprocal((2.0 * n - 1) * (2.0 * n));
  }
};

const SeriesReciprocals& Reciprocals() {
  static const SeriesReciprocals reciprocals;
  return reciprocals;
}

// sin r for |r| <= pi/4: r (1 - r^2/(2*3) (1 - r^2/(4*5) (1 - ...))), to r^27.
DoubleDouble SineOfReduced(DoubleDouble r) {
  const DoubleDouble* divisors = Reciprocals().sine;
  const DoubleDouble r2 = Multiply(r, r);
  DoubleDouble p{1, 0};
  for (int n = 13; n >= 1; --n) p = Add(Negated(Multiply(Multiply(r2, p), divisors[n])), 1.0);
  return Multiply(r, p);
}

// cos r for |r| <= pi/4: 1 - r^2/(1*2) (1 - r^2/(3*4) (1 - ...)), to r^28.
DoubleDouble CosineOfReduced(DoubleDouble r) {
  const DoubleDouble* divisors = Reciprocals().cosine;
  const DoubleDouble r2 = Multiply(r, r);
  DoubleDouble p{1, 0};
  for (int n = 14; n >= 1; --n) p = Add(Negated(Multiply(Multiply(r2, p), divisors[n])), 1.0);
  return p;
}

DoubleDouble Angle(MathFunction function, double x) {
  const double a = x < 0 ? -x : x;
  int quadrant = 0;
  DoubleDouble r{a, 0};
  if (a > kUnreduced) {
    const QuarterTurns turns = ReduceByQuarterTurns(a);
    r = Multiply(TruncatedToDoubleDouble(turns.fraction, -kQuarterTurnFractionBits), kHalfPiDD);
    if (turns.negative) r = Negated(r);
    quadrant = turns.quadrant;
  }
  // a = (4k + quadrant) pi/2 + r.
  const bool odd = (quadrant & 1) != 0;
  DoubleDouble v;
  switch (function) {
    case MathFunction::kSin:
    case MathFunction::kSinOfSingle:
      v = odd ? CosineOfReduced(r) : SineOfReduced(r);
      if (quadrant >= 2) v = Negated(v);
      break;
    case MathFunction::kCosOfSingle:
      v = odd ? SineOfReduced(r) : CosineOfReduced(r);
      if (quadrant == 1 || quadrant == 2) v = Negated(v);
      return v;  // even: cos(-a) = cos a
    default:
      v = odd ? Negated(Divide(CosineOfReduced(r), SineOfReduced(r))) : Divide(SineOfReduced(r), CosineOfReduced(r));
      break;
  }
  return x < 0 ? Negated(v) : v;
}

// The whole number nearest to t, |t| < 2^51.
double NearestWhole(double t) {
  constexpr double kShifter = 0x1.8p52;
  return (t + kShifter) - kShifter;
}

// 10^x = 2^k * e^s, s = (x log2(10) - k) ln 2, for 10^x well inside the
// normal doubles (|x| <= 307); *exponent receives k.
DoubleDouble PowerOfTen(double x, int* exponent) {
  const DoubleDouble p = TwoProduct(x, kLog2Of10DD.hi);
  const DoubleDouble t = FastTwoSum(p.hi, p.lo + x * kLog2Of10DD.lo);
  const double k = NearestWhole(t.hi);
  const DoubleDouble s = Multiply(FastTwoSum(t.hi - k, t.lo), kLn2DD);
  // e^s = 1 + s (1 + s/2 (1 + s/3 (...))), to s^23: |s| <= 0.35.
  DoubleDouble e{1, 0};
  for (int n = 23; n >= 1; --n) e = Add(Divide(Multiply(s, e), static_cast<double>(n)), 1.0);
  *exponent = static_cast<int>(k);
  return e;
}

// x^3 = (x^2 exactly) * x: below 3u^2, for 2^-250 <= |x| <= 2^300.
DoubleDouble Cube(double x) {
  const DoubleDouble square = TwoProduct(x, x);
  const DoubleDouble c = TwoProduct(square.hi, x);
  return FastTwoSum(c.hi, c.lo + square.lo * x);
}

// x^4 = (s + l)^2 with x^2 = s + l exactly: s^2 + 2sl, below 6u^2 (l^2 is
// below u^2), for 2^-200 <= |x| <= 2^200.
DoubleDouble FourthPower(double x) {
  const DoubleDouble square = TwoProduct(x, x);
  const DoubleDouble c = TwoProduct(square.hi, square.hi);
  return FastTwoSum(c.hi, c.lo + 2 * (square.hi * square.lo));
}

}  // namespace

bool RoundsToSingle(MathFunction function) {
  return function == MathFunction::kSinOfSingle || function == MathFunction::kCosOfSingle;
}

bool IsAngleFunction(MathFunction function) {
  return RoundsToSingle(function) || function == MathFunction::kSin || function == MathFunction::kTan;
}

bool QuickStage(MathFunction function, double x, double* result, QuickApproximation* approximation) {
  if (approximation != nullptr) *approximation = QuickApproximation();
  if (SpecialArgument(function, x, result)) return true;
  const double a = x < 0 ? -x : x;
  DoubleDouble v;
  double bound = kQuickBound;
  int exponent = 0;
  if (IsAngleFunction(function)) {
    v = Angle(function, x);
  } else if (function == MathFunction::kTenToThe) {
    if (!(x >= -307 && x <= 307)) return false;
    v = PowerOfTen(x, &exponent);
  } else if (function == MathFunction::kCube) {
    if (!(a >= 0x1p-250 && a <= 0x1p300)) return false;
    v = Cube(x);
    bound = kQuickPowerBound;
  } else {
    if (!(a >= 0x1p-200 && a <= 0x1p200)) return false;
    v = FourthPower(x);
    bound = kQuickPowerBound;
  }
  if (approximation != nullptr) *approximation = {v, exponent};
  double rounded;
  if (!RoundsSurely(v, bound, RoundsToSingle(function) ? kSingleFormat : kDoubleFormat, &rounded)) return false;
  *result = TimesPowerOfTwo(rounded, exponent);
  return true;
}

}  // namespace pp::maths
