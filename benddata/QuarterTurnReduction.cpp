#include "benddata/QuarterTurnReduction.h"

#include "benddata/CorrectRounding.h"
#include "benddata/MathConstants.h"

namespace pp::maths {

namespace {

int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

QuarterTurns ReduceByQuarterTurns(double a) {
  // a * 2/pi = sum over the bits b_j of 2/pi (weight 2^-j) of m * b_j * 2^(e - j).
  // A bit with j <= e - 2 adds a multiple of 4, which changes neither n mod 4
  // nor f: the words before `first` are left out. The bits after `last` add
  // less than 2^(53 + e - 32 * (last + 1)) <= 2^-267 together.
  const DoubleParts parts = PartsOf(a);
  const int e = parts.exponent;
  int first = FloorDivide(e - 34, 32) + 1;
  if (first < 0) first = 0;
  const int last = FloorDivide(e + 320 + 31, 32) - 1;
  const WideNatural window = WideNatural::FromWords(kTwoOverPi + first, last - first + 1);
  const WideNatural product = WideNatural(parts.mantissa) * window;
  // product * 2^(e - 32 * (last + 1)) is a * 2/pi less a multiple of 4.
  const int fractionBits = 32 * (last + 1) - e;
  const int n = static_cast<int>((product >> fractionBits).Low64() & 3);
  const WideNatural f = (product >> (fractionBits - kQuarterTurnFractionBits)).LowBits(kQuarterTurnFractionBits);

  QuarterTurns turns;
  if (f.Bit(kQuarterTurnFractionBits - 1)) {
    // At least one half: to the next quarter turn, f negative.
    turns.quadrant = (n + 1) & 3;
    turns.negative = true;
    turns.fraction = WideNatural::PowerOfTwo(kQuarterTurnFractionBits) - f;
  } else {
    turns.quadrant = n;
    turns.fraction = f;
  }
  return turns;
}

}  // namespace pp::maths
