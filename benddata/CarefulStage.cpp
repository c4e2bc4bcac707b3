// The careful stage of the correctly rounded functions: fixed-point
// evaluation on exact whole numbers (WideNatural.h) with 256 fraction bits,
// each result carried with a bound on its error in units of 2^-256, and the
// rounding of the whole interval (CorrectRounding.h). Every step cuts toward
// zero, so each product or quotient adds less than one unit; the bounds below
// are at least twice what the steps add up to.
#include <cstdint>

#include "benddata/CorrectRounding.h"
#include "benddata/MathConstants.h"
#include "benddata/MathStages.h"
#include "benddata/QuarterTurnReduction.h"
#include "benddata/SpecialArguments.h"
#include "benddata/WideNatural.h"

namespace pp::maths {

namespace {

constexpr int kBits = 256;  // fraction bits of every fixed-point value here

WideNatural One() { return WideNatural::PowerOfTwo(kBits); }
WideNatural FixedProduct(const WideNatural& a, const WideNatural& b) { return (a * b) >> kBits; }

// sin r and cos r for 0 <= r <= pi/4, r within 8 units of the true angle:
// each within 256 units. Each term of a series is at most r^2/2 < 0.31 of the
// one before, so the error of a term stays below that of r plus 4 units, and
// about 30 terms are added.
void SineAndCosine(const WideNatural& r, WideNatural* sine, WideNatural* cosine) {
  const WideNatural r2 = FixedProduct(r, r);
  WideNatural plus = r;
  WideNatural minus;
  WideNatural term = r;
  for (uint32_t n = 1;; ++n) {
    term = FixedProduct(term, r2).OverSmall((2 * n) * (2 * n + 1));
    if (term.IsZero()) break;
    if (n % 2 == 1) {
      minus = minus + term;
    } else {
      plus = plus + term;
    }
  }
  *sine = plus - minus;
  plus = One();
  minus = WideNatural();
  term = One();
  for (uint32_t n = 1;; ++n) {
    term = FixedProduct(term, r2).OverSmall((2 * n - 1) * (2 * n));
    if (term.IsZero()) break;
    if (n % 2 == 1) {
      minus = minus + term;
    } else {
      plus = plus + term;
    }
  }
  *cosine = plus - minus;
}

constexpr uint64_t kSeriesError = 256;

// numerator / denominator as q * 2^-shift with about 320 significant bits,
// and the error of q from the operands' errors (`error` units each):
// q (error/numerator + error/denominator), and one unit for the cut.
WideNatural Quotient(const WideNatural& numerator, const WideNatural& denominator, uint64_t error, int* shift,
                     WideNatural* quotientError) {
  const int n = numerator.BitLength();
  const int d = denominator.BitLength();
  *shift = 320 + d - n;
  const WideNatural q = WideNatural::Quotient(numerator << *shift, denominator);
  const WideNatural qe = q.TimesSmall(static_cast<uint32_t>(error));
  *quotientError = (qe >> (n - 1)) + (qe >> (d - 1)) + WideNatural(3);
  return q;
}

double Angle(MathFunction function, double x, bool* decided) {
  const double a = x < 0 ? -x : x;
  int quadrant = 0;
  bool negative = false;
  WideNatural r;
  if (a > 0.78) {
    const QuarterTurns turns = ReduceByQuarterTurns(a);
    // r = f pi/2: f within 2 units, pi/2 within 1: r within 5 units.
    r = FixedProduct(turns.fraction, WideNatural::FromWords(kHalfPi, kHalfPiWords));
    quadrant = turns.quadrant;
    negative = turns.negative;
  } else {
    // a itself, exactly: a >= 2^-27 has no bits below 2^-80.
    const DoubleParts parts = PartsOf(a);
    r = WideNatural(parts.mantissa) << (kBits + parts.exponent);
  }
  // a = (4k + quadrant) pi/2 +- r.
  WideNatural sine, cosine;
  SineAndCosine(r, &sine, &cosine);
  const bool odd = (quadrant & 1) != 0;
  WideNatural value;
  WideNatural error(kSeriesError);
  int shift = kBits;
  bool resultNegative = false;
  switch (function) {
    case MathFunction::kSin:
    case MathFunction::kSinOfSingle:
      value = odd ? cosine : sine;
      resultNegative = (quadrant >= 2) != (!odd && negative);
      resultNegative = resultNegative != (x < 0);
      break;
    case MathFunction::kCosOfSingle:
      value = odd ? sine : cosine;
      resultNegative = (quadrant == 1 || quadrant == 2) != (odd && negative);
      break;
    default:
      if (odd) {
        value = Quotient(cosine, sine, kSeriesError, &shift, &error);  // -cot(+-r)
        resultNegative = !negative;
      } else {
        value = Quotient(sine, cosine, kSeriesError, &shift, &error);
        resultNegative = negative;
      }
      resultNegative = resultNegative != (x < 0);
      break;
  }
  double rounded;
  *decided = RoundWithin(value, error, -shift, RoundsToSingle(function) ? kSingleFormat : kDoubleFormat, &rounded);
  return resultNegative ? -rounded : rounded;
}

// 10^x = 2^(x log2(10)) = 2^k * e^(f ln 2), 0 <= f < 1: every term of the
// exponential's series is positive, each within 8 units; about 60 terms.
double PowerOfTen(double x, bool* decided) {
  const DoubleParts parts = PartsOf(x);
  // t = |x| log2(10) with 256 fraction bits, within 2 units (the exponent of
  // |x| >= 2^-60 is at least -112, of |x| <= 400 at most -44).
  const WideNatural log2Of10 = WideNatural::FromWords(kLog2Of10, kLog2Of10Words);
  const WideNatural t = (WideNatural(parts.mantissa) * log2Of10) >> (kLog2Of10FractionBits - kBits - parts.exponent);
  int k = static_cast<int>((t >> kBits).Low64());
  WideNatural f = t.LowBits(kBits);
  if (parts.negative) {
    k = -k;
    if (!f.IsZero()) {
      k -= 1;
      f = One() - f;
    }
  }
  // s = f ln 2 < 0.7, within 4 units.
  const WideNatural s = FixedProduct(f, WideNatural::FromWords(kLn2, kLn2Words));
  WideNatural sum = One();
  WideNatural term = One();
  for (uint32_t n = 1;; ++n) {
    term = FixedProduct(term, s).OverSmall(n);
    if (term.IsZero()) break;
    sum = sum + term;
  }
  double rounded;
  *decided = RoundWithin(sum, WideNatural(1024), k - kBits, kDoubleFormat, &rounded);
  return rounded;
}

// x^3 and x^4 exactly: the mantissa's powers are whole numbers.
double WholePower(double x, int power) {
  const DoubleParts parts = PartsOf(x);
  const WideNatural m(parts.mantissa);
  const WideNatural square = m * m;
  const WideNatural value = power == 3 ? square * m : square * square;
  const double rounded = RoundToFormat(value, power * parts.exponent, kDoubleFormat);
  return power == 3 && parts.negative ? -rounded : rounded;
}

}  // namespace

double CarefulStage(MathFunction function, double x, bool* decided) {
  *decided = true;
  double result;
  if (SpecialArgument(function, x, &result)) return result;
  if (IsAngleFunction(function)) return Angle(function, x, decided);
  if (function == MathFunction::kTenToThe) return PowerOfTen(x, decided);
  return WholePower(x, function == MathFunction::kCube ? 3 : 4);
}

}  // namespace pp::maths
