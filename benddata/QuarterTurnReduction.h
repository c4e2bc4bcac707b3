// The reduction of an angle by whole quarter turns, for the correctly rounded
// sine, cosine and tangent (PortableMath.h): a = (n + f) * pi/2 with n a whole
// number and |f| at most 1/2, for every finite double a, however large. The
// product of a's 53-bit mantissa with the bits of 2/pi that matter (Payne and
// Hanek's method) is formed exactly with whole numbers, so f keeps its 256
// bits even where a lies very close to a multiple of pi/2 (no double lies
// closer than about 2^-61 to one).
#ifndef PPDRIVER_BENDDATA_QUARTERTURNREDUCTION_H
#define PPDRIVER_BENDDATA_QUARTERTURNREDUCTION_H

#include "benddata/WideNatural.h"

namespace pp::maths {

constexpr int kQuarterTurnFractionBits = 256;

struct QuarterTurns {
  int quadrant = 0;       // n modulo 4
  bool negative = false;  // f < 0
  // |f| * 2^256, within 2 of the true value.
  WideNatural fraction;
};

// `a` finite and not negative.
QuarterTurns ReduceByQuarterTurns(double a);

}  // namespace pp::maths

#endif
