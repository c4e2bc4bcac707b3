// Decimal truncation shared by the step record's unit-converting setters and
// the program file writer.
#ifndef PPDRIVER_TRUNCATEDECIMALS_H
#define PPDRIVER_TRUNCATEDECIMALS_H

#include <cstdint>

#include "Export.h"

// Cuts `value` toward zero to `decimals` decimals; never rounds to nearest.
//   decimals 0:    the whole part of the value.
//   decimals 1..4: value x 10^k in double precision (exact for a float), cut
//                  toward zero to a whole number, times the double constant
//                  0.1, 0.01, 0.001 or 0.0001 (multiplied, not divided, so
//                  0.3 with 1 decimal gives 0.30000000000000004, which is 0.3f
//                  again once stored as a float).
//   any other:     the value unchanged.
// Examples: 2.349 with 2 gives 2.34, -2.349 gives -2.34; 5.6f (5.5999999) with
// 2 gives 5.59. Values whose scaled magnitude reaches 2^31, infinities and NaN
// are outside the domain of the callers; they are still cut toward zero
// (infinities and NaN come back as they went in).
PPDRIVER_API double TruncateDecimals(float value, int32_t decimals);

#endif
