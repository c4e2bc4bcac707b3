// The terms of a polynomial table: each term code 2..21 stands for one
// product X^i * Y^j of total degree 1 to 5, X being the angle variable and Y
// the ratio variable.
#ifndef PPDRIVER_BENDDATA_TERMCODES_H
#define PPDRIVER_BENDDATA_TERMCODES_H

#include <cstdint>

namespace pp {

struct TermExponents {
  int x;  // power of X
  int y;  // power of Y
};

constexpr int32_t kFirstTermCode = 2;
// Indexed by code - kFirstTermCode.
constexpr TermExponents kTermExponents[] = {
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},  // 2..6: X .. X^5
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},  // 7..11: Y .. Y^5
    {1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3},  // 12..16: XY, XY^2, X^2Y, X^2Y^2, XY^3
    {3, 1}, {2, 3}, {3, 2}, {4, 1}, {1, 4},  // 17..21: X^3Y, X^2Y^3, X^3Y^2, X^4Y, XY^4
};
constexpr int32_t kLastTermCode =
    kFirstTermCode + static_cast<int32_t>(sizeof kTermExponents / sizeof kTermExponents[0]) - 1;

// The exponents of `code`; false for a code outside 2..21.
constexpr bool TermExponentsOf(int32_t code, TermExponents* exponents) {
  if (code < kFirstTermCode || code > kLastTermCode) return false;
  *exponents = kTermExponents[code - kFirstTermCode];
  return true;
}

// The code of X^x * Y^y; 0 when no code stands for that product.
constexpr int32_t TermCodeOf(int x, int y) {
  for (int32_t code = kFirstTermCode; code <= kLastTermCode; ++code) {
    if (kTermExponents[code - kFirstTermCode].x == x && kTermExponents[code - kFirstTermCode].y == y) return code;
  }
  return 0;
}

}  // namespace pp

#endif
