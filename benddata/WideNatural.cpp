/*
 * Exact arithmetic on natural numbers held in a fixed array of 32-bit limbs, least significant
 * first. Results are built in a fresh zeroed number, with 64-bit intermediates carrying what
 * passes from limb to limb. Two rules tie the operations together: m_size ends at the highest
 * non-zero limb, and the limbs above it are zero. Compare and BitLength rely on the first, so an
 * operation that can leave zero limbs on top ends with Trim. Division is built from the shift,
 * comparison, subtraction and small-factor product.
 */
#include "benddata/WideNatural.h"

#include <cassert>

namespace pp::maths {

namespace {

int BitLength32(uint32_t word) {
  int bits = 0;
  while (word != 0) {
    ++bits;
    word >>= 1;
  }
  return bits;
}

}  // namespace

WideNatural::WideNatural(uint64_t value) {
  m_limbs[0] = static_cast<uint32_t>(value);
  m_limbs[1] = static_cast<uint32_t>(value >> 32);
  m_size = 2;
  Trim();
}

WideNatural WideNatural::FromWords(const uint32_t* words, int count) {
  assert(count <= kLimbs);
  WideNatural n;
  // Reverses the order: the words {1, 0} become limb 0 = 0 and limb 1 = 1, which is 2^32.
  for (int i = 0; i < count; ++i) n.m_limbs[i] = words[count - 1 - i];
  n.m_size = count;
  n.Trim();
  return n;
}

WideNatural WideNatural::PowerOfTwo(int exponent) { return WideNatural(1) << exponent; }

void WideNatural::Trim() {
  while (m_size > 0 && m_limbs[m_size - 1] == 0) --m_size;
}

// Correct because the top limb is not zero. 2^32 has two limbs, the upper one 1, giving 32 + 1 =
// 33.
int WideNatural::BitLength() const { return m_size == 0 ? 0 : 32 * (m_size - 1) + BitLength32(m_limbs[m_size - 1]); }

bool WideNatural::Bit(int index) const {
  if (index < 0) return false;
  // Limb gives 0 beyond the stored size, so high indexes read as unset bits.
  return (Limb(index / 32) >> (index % 32) & 1u) != 0;
}

bool WideNatural::AnyBitBelow(int index) const {
  if (index <= 0) return false;
  const int whole = index / 32;
  for (int i = 0; i < whole && i < m_size; ++i) {
    if (m_limbs[i] != 0) return true;
  }
  const int rest = index % 32;
  // Index 40 checks limb 0 whole above and the low 8 bits of limb 1 here. A rest of 0 leaves
  // nothing more to check.
  return rest != 0 && (Limb(whole) & ((1u << rest) - 1u)) != 0;
}

uint64_t WideNatural::Low64() const { return static_cast<uint64_t>(Limb(1)) << 32 | Limb(0); }

WideNatural WideNatural::LowBits(int bits) const {
  if (bits >= 32 * m_size) return *this;
  WideNatural n;
  if (bits <= 0) return n;
  const int whole = bits / 32;
  for (int i = 0; i < whole; ++i) n.m_limbs[i] = m_limbs[i];
  const int rest = bits % 32;
  if (rest != 0) n.m_limbs[whole] = m_limbs[whole] & ((1u << rest) - 1u);
  // Counts the partly filled limb even when rest is 0; it is zero then and Trim drops it.
  n.m_size = whole + 1;
  n.Trim();
  return n;
}

WideNatural WideNatural::operator<<(int bits) const {
  if (m_size == 0 || bits == 0) return *this;
  const int whole = bits / 32;
  const int rest = bits % 32;
  assert(BitLength() + bits <= 32 * kLimbs);
  WideNatural n;
  // One extra limb for the bits that spill over the top, capped at the array's size.
  n.m_size = m_size + whole + 1 < kLimbs ? m_size + whole + 1 : kLimbs;
  for (int i = m_size - 1; i >= 0; --i) {
    const uint64_t shifted = static_cast<uint64_t>(m_limbs[i]) << rest;
    // A shifted limb covers two result limbs, and neighbouring limbs meet in the same one, hence
    // the OR. The bounds tests keep the writes inside the array.
    if (i + whole + 1 < kLimbs) n.m_limbs[i + whole + 1] |= static_cast<uint32_t>(shifted >> 32);
    if (i + whole < kLimbs) n.m_limbs[i + whole] |= static_cast<uint32_t>(shifted);
  }
  n.Trim();
  return n;
}

WideNatural WideNatural::operator>>(int bits) const {
  const int whole = bits / 32;
  const int rest = bits % 32;
  WideNatural n;
  if (whole >= m_size) return n;
  n.m_size = m_size - whole;
  for (int i = 0; i < n.m_size; ++i) {
    // Joining a limb with the one above it brings down the bits that cross the border. In 64 bits
    // a rest of 0 needs no special case, as the low half comes out unchanged.
    const uint64_t pair = static_cast<uint64_t>(Limb(i + whole + 1)) << 32 | m_limbs[i + whole];
    n.m_limbs[i] = static_cast<uint32_t>(pair >> rest);
  }
  n.Trim();
  return n;
}

WideNatural operator+(const WideNatural& a, const WideNatural& b) {
  WideNatural n;
  const int size = a.m_size > b.m_size ? a.m_size : b.m_size;
  uint64_t carry = 0;
  for (int i = 0; i < size; ++i) {
    const uint64_t sum = static_cast<uint64_t>(a.Limb(i)) + b.Limb(i) + carry;
    n.m_limbs[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
  n.m_size = size;
  if (carry != 0) {
    assert(size < WideNatural::kLimbs);
    // The carry out of two limbs and a carry is at most 1. No Trim is needed: without a carry the
    // top limb is at least the larger operand's, which is not zero.
    n.m_limbs[size] = 1;
    n.m_size = size + 1;
  }
  return n;
}

WideNatural operator-(const WideNatural& a, const WideNatural& b) {
  assert(!(a < b));
  WideNatural n;
  int64_t borrow = 0;
  // b is not larger than a and so has no more limbs; Limb supplies zeros where it is shorter.
  for (int i = 0; i < a.m_size; ++i) {
    int64_t difference = static_cast<int64_t>(a.m_limbs[i]) - b.Limb(i) - borrow;
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) difference += int64_t{1} << 32;
    n.m_limbs[i] = static_cast<uint32_t>(difference);
  }
  n.m_size = a.m_size;
  n.Trim();
  return n;
}

WideNatural operator*(const WideNatural& a, const WideNatural& b) {
  WideNatural n;
  if (a.m_size == 0 || b.m_size == 0) return n;
  assert(a.m_size + b.m_size <= WideNatural::kLimbs);
  for (int i = 0; i < a.m_size; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < b.m_size; ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
      const uint64_t t = static_cast<uint64_t>(a.m_limbs[i]) * b.m_limbs[j] + n.m_limbs[i + j] + carry;
      n.m_limbs[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // Assigned, not added, because earlier rows reached no further than the limb below.
    n.m_limbs[i + b.m_size] = static_cast<uint32_t>(carry);
  }
  n.m_size = a.m_size + b.m_size;
  n.Trim();
  return n;
}

WideNatural WideNatural::TimesSmall(uint32_t factor) const {
  WideNatural n;
  uint64_t carry = 0;
  for (int i = 0; i < m_size; ++i) {
    const uint64_t t = static_cast<uint64_t>(m_limbs[i]) * factor + carry;
    n.m_limbs[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  n.m_size = m_size;
  if (carry != 0) {
    assert(m_size < kLimbs);
    n.m_limbs[m_size] = static_cast<uint32_t>(carry);
    n.m_size = m_size + 1;
  }
  n.Trim();
  return n;
}

WideNatural WideNatural::OverSmall(uint32_t divisor) const {
  WideNatural n;
  uint64_t remainder = 0;
  for (int i = m_size - 1; i >= 0; --i) {
    const uint64_t t = remainder << 32 | m_limbs[i];
    // The remainder is less than the divisor, so the quotient digit fits 32 bits.
    n.m_limbs[i] = static_cast<uint32_t>(t / divisor);
    remainder = t % divisor;
  }
  n.m_size = m_size;
  n.Trim();
  return n;
}

// Long division in base 2^32 (Knuth's algorithm D without its shortcuts):
// with the divisor's top limb at least 2^31, the quotient digit estimated
// from the top two limbs of the remainder is at most 2 too large.
WideNatural WideNatural::Quotient(const WideNatural& a, const WideNatural& b) {
  assert(!b.IsZero());
  if (a < b) return WideNatural();
  if (b.m_size == 1) return a.OverSmall(b.m_limbs[0]);
  // Shifting both numbers equally leaves the quotient unchanged and sets the divisor's top bit,
  // which the digit estimate needs.
  const int shift = 32 - BitLength32(b.m_limbs[b.m_size - 1]);
  WideNatural remainder = a << shift;
  const WideNatural divisor = b << shift;
  const int n = divisor.m_size;
  const uint32_t top = divisor.m_limbs[n - 1];
  WideNatural quotient;
  for (int j = remainder.m_size - n; j >= 0; --j) {
    // For 3 * 2^32 over 2^32 the shift is 31. The last step has the head 2^32 + 2^31, and divided
    // by the top limb 2^31 that gives the digit 3.
    const uint64_t head = static_cast<uint64_t>(remainder.Limb(j + n)) << 32 | remainder.Limb(j + n - 1);
    uint64_t digit = head / top;
    // The remainder's leading limb can equal the divisor's top limb, which makes the estimate 2^32
    // or more; a digit must fit one limb.
    if (digit > 0xFFFFFFFFu) digit = 0xFFFFFFFFu;
    const WideNatural place = divisor << (32 * j);
    WideNatural product = place.TimesSmall(static_cast<uint32_t>(digit));
    // Takes back an estimate that is too large, at most twice, so that the subtraction below does
    // not go under zero.
    while (remainder < product) {
      --digit;
      product = product - place;
    }
    remainder = remainder - product;
    quotient.m_limbs[j] = static_cast<uint32_t>(digit);
    if (j + 1 > quotient.m_size) quotient.m_size = j + 1;
  }
  quotient.Trim();
  return quotient;
}

int Compare(const WideNatural& a, const WideNatural& b) {
  // With no zero limbs on top, more limbs means a larger number.
  if (a.m_size != b.m_size) return a.m_size < b.m_size ? -1 : 1;
  for (int i = a.m_size - 1; i >= 0; --i) {
    if (a.m_limbs[i] != b.m_limbs[i]) return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace pp::maths
