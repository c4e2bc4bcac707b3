// Evaluation of polynomial and grid tables.
#include <algorithm>

#include "benddata/CPPBendCalc.h"
#include "benddata/TermCodes.h"

namespace {

// Plain repeated multiplication; an exponent of 0 gives 1, so a term in x alone is not altered by
// its y factor.
double Power(double base, int exponent) {
  double value = 1;
  for (int i = 0; i < exponent; ++i) value *= base;
  return value;
}

// The polynomial at (x, y). A code outside the table adds nothing.
double Polynomial(const CPPBendTable& table, double x, double y) {
  // The clamp bounds both table indexes whatever count is stored. Coefficient 0 is the constant
  // term, so the factor for TermCodes[i] sits at i + 1.
  const int32_t n = std::clamp(table.TermCount, 0, CPPBendTable::kMaxTerms);
  double value = table.Coefficients[0];
  for (int32_t i = 0; i < n; ++i) {
    pp::TermExponents term{};
    if (!pp::TermExponentsOf(table.TermCodes[i], &term)) continue;
    value += table.Coefficients[i + 1] * Power(x, term.x) * Power(y, term.y);
  }
  return value;
}

// Grid lookup at ratio `v` and angle `angle`; false outside the angle range.
bool Lookup(const CPPBendTable& table, double v, double angle, double* value) {
  const auto& g = table.Grid;
  const auto c = [&g](int j) { return static_cast<double>(g[0][j]); };
  const auto a = [&g](int i) { return static_cast<double>(g[i][0]); };
  // Row 0 holds the ratios and column 0 the angles. The range runs from 10 below A1, inclusive, up
  // to but not including A16.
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
  // The weight is rounded to single precision here; keeping it in double could change results.
  // Outside the two columns it falls below 0 or above 1 and extends the line.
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
  // Ratios 4 and 6 give y = -0.6 and -0.4; below 4 the line through those two points is extended.
  // For r = 2, y is -0.8 and the result is lo - (hi - lo).
  if (r < 4) {
    const double lo = Polynomial(table, x, -0.6);
    const double hi = Polynomial(table, x, -0.4);
    return static_cast<float>(lo + (hi - lo) * (y + 0.6) / 0.2);
  }
  // The same above 20, through ratios 16 and 20 (y = 0.6 and 1.0). At r = 20 this line meets the
  // direct evaluation.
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
  // Uses the same pairs of ratios as EvalPoly, 4 and 6 or 16 and 20, but reads them from the grid.
  // A lookup fails on the angle alone, and then *value stays unset.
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
