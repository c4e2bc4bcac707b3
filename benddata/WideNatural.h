// A natural number of up to 1,024 bits, held exactly in 32-bit limbs: the
// whole-number and fixed-point arithmetic of the correctly rounded functions
// (PortableMath.h). Only integer operations, so every compiler and processor
// gives the same bits.
//
// The functions keep their numbers far below the capacity (the largest is a
// quotient's numerator of about 600 bits); going beyond it is a programming
// error, caught by an assertion in debug builds.
#ifndef PPDRIVER_BENDDATA_WIDENATURAL_H
#define PPDRIVER_BENDDATA_WIDENATURAL_H

#include <cstdint>

namespace pp::maths {

class WideNatural {
 public:
  static constexpr int kLimbs = 32;

  WideNatural() = default;
  explicit WideNatural(uint64_t value);
  // The number whose 32-bit limbs, most significant first, are `words[0..count)`.
  static WideNatural FromWords(const uint32_t* words, int count);
  // 2^exponent.
  static WideNatural PowerOfTwo(int exponent);

  bool IsZero() const { return m_size == 0; }
  // The number of bits up to the highest set one; 0 for zero.
  int BitLength() const;
  bool Bit(int index) const;
  // Whether any bit below `index` is set.
  bool AnyBitBelow(int index) const;
  // The low 64 bits.
  uint64_t Low64() const;
  // The number modulo 2^bits.
  WideNatural LowBits(int bits) const;

  WideNatural operator<<(int bits) const;
  WideNatural operator>>(int bits) const;  // toward zero
  friend WideNatural operator+(const WideNatural& a, const WideNatural& b);
  // a - b; a must not be less than b.
  friend WideNatural operator-(const WideNatural& a, const WideNatural& b);
  friend WideNatural operator*(const WideNatural& a, const WideNatural& b);
  WideNatural TimesSmall(uint32_t factor) const;
  // The quotient toward zero by `divisor` (not 0).
  WideNatural OverSmall(uint32_t divisor) const;
  // floor(a / b); b must not be zero.
  static WideNatural Quotient(const WideNatural& a, const WideNatural& b);

  friend int Compare(const WideNatural& a, const WideNatural& b);
  friend bool operator<(const WideNatural& a, const WideNatural& b) { return Compare(a, b) < 0; }
  friend bool operator==(const WideNatural& a, const WideNatural& b) { return Compare(a, b) == 0; }

 private:
  uint32_t Limb(int index) const { return index < m_size ? m_limbs[index] : 0; }
  void Trim();

  uint32_t m_limbs[kLimbs] = {};  // least significant first
  int m_size = 0;                 // limbs up to the highest non-zero one
};

}  // namespace pp::maths

#endif
