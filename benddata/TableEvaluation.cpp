// Evaluation of polynomial and grid tables.
#include <algorithm>

#include "benddata/CPPBendCalc.h"

namespace {

// Exponents of X and Y of each term code 2..21: all products X^i * Y^j of
// total degree 1 to 5.
struct Exponents {
  int x;
  int y;
};
constexpr Exponents kTerms[] = {
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},  // 2..6: X .. X^5
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},  // 7..11: Y .. Y^5
    {1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3},  // 12..16: XY, XY^2, X^2Y, X^2Y^2, XY^3
    {3, 1}, {2, 3}, {3, 2}, {4, 1}, {1, 4},  // 17..21: X^3Y, X^2Y^3, X^3Y^2, X^4Y, XY^4
};
constexpr int kFirstCode = 2;

double Power(double base, int exponent) {
  double value = 1;
  for (int i = 0; i < exponent; ++i) value *= base;
  return value;
}

// The polynomial at (x, y). A code outside the table adds nothing.
double Polynomial(const CPPBendTable& table, double x, double y) {
  const int32_t n = std::clamp(table.TermCount, 0, CPPBendTable::kMaxTerms);
  double value = table.Coefficients[0];
  for (int32_t i = 0; i < n; ++i) {
    const int32_t index = table.TermCodes[i] - kFirstCode;
    if (index < 0 || index >= static_cast<int32_t>(sizeof kTerms / sizeof kTerms[0])) continue;
    value += table.Coefficients[i + 1] * Power(x, kTerms[index].x) * Power(y, kTerms[index].y);
  }
  return value;
}

// Grid lookup at ratio `v` and angle `angle`; false outside the angle range.
bool Lookup(const CPPBendTable& table, double v, double angle, double* value) {
  const auto& g = table.Grid;
  const auto c = [&g](int j) { return static_cast<double>(g[0][j]); };
  const auto a = [&g](int i) { return static_cast<double>(g[i][0]); };
  if (angle < a(1) - 10 || angle >= a(16)) return false;

  int j = 9;  // above c9: extended from columns 9 and 10
  if (v < c(1)) {
    j = 1;
  } else {
    for (int k = 1; k <= 8; ++k) {
      if (c(k + 1) >= v) {
        j = k;
        break;
      }
    }
  }
  int i = 1;  // below A2: extended from rows 1 and 2
  for (int k = 1; k <= 15; ++k) {
    if (a(k + 1) >= angle) {
      i = k;
      break;
    }
  }
  const float w = static_cast<float>((v - c(j)) / (c(j + 1) - c(j)));
  const double r0 = g[i][j] + w * (static_cast<double>(g[i][j + 1]) - g[i][j]);
  const double r1 = g[i + 1][j] + w * (static_cast<double>(g[i + 1][j + 1]) - g[i + 1][j]);
  *value = r0 + (r1 - r0) * (angle - a(i)) / (a(i + 1) - a(i));
  return true;
}

}  // namespace

float CPPBendCalc::EvalPoly(float angle, float vWidth, float thickness, const CPPBendTable& table) {
  const double r = static_cast<double>(vWidth) / thickness;
  const double x = (angle - 90.0) / 90.0;
  const double y = (r - 10.0) * 0.1;
  if (r < 4) {
    const double lo = Polynomial(table, x, -0.6);
    const double hi = Polynomial(table, x, -0.4);
    return static_cast<float>(lo + (hi - lo) * (y + 0.6) / 0.2);
  }
  if (r > 20) {
    const double lo = Polynomial(table, x, 0.6);
    const double hi = Polynomial(table, x, 1.0);
    return static_cast<float>(lo + (hi - lo) * (y - 0.6) / 0.4);
  }
  return static_cast<float>(Polynomial(table, x, y));
}

bool CPPBendCalc::EvalGrid(float angle, float vWidth, float thickness, const CPPBendTable& table, float* value) {
  const double r = static_cast<double>(vWidth) / thickness;
  double found;
  if (r < 4 || r > 20) {
    const double vLo = r < 4 ? 4 : 16;
    const double vHi = r < 4 ? 6 : 20;
    double lo, hi;
    if (!Lookup(table, vLo, angle, &lo) || !Lookup(table, vHi, angle, &hi)) return false;
    found = lo + (hi - lo) * (r - vLo) / (vHi - vLo);
  } else if (!Lookup(table, r, angle, &found)) {
    return false;
  }
  *value = static_cast<float>(found);
  return true;
}
