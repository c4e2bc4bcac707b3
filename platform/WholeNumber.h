// Whole parts of doubles as the fixed-width fields keep them. Defined for
// every input: infinities and NaN give 0.
#ifndef PPDRIVER_PLATFORM_WHOLENUMBER_H
#define PPDRIVER_PLATFORM_WHOLENUMBER_H

#include <cmath>
#include <cstdint>

namespace pp {

// The whole part of `value`, cut toward zero, as a 16-bit field keeps it:
// its low 16 bits.
inline int16_t WholeLow16(double value) {
  if (!std::isfinite(value)) return 0;
  const double low = std::fmod(std::trunc(value), 65536.0);  // exact, |low| < 2^16
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(low < 0 ? low + 65536.0 : low)));
}

// The whole part of `value`, cut toward zero, held to the 32-bit range.
inline int32_t Whole32(double value) {
  if (!std::isfinite(value)) return 0;
  const double whole = std::trunc(value);
  if (whole >= 2147483647.0) return INT32_MAX;
  if (whole <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(whole);
}

}  // namespace pp

#endif
