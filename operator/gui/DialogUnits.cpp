#include "operator/gui/DialogUnits.h"

namespace pp::gui {

namespace {

// a * b / c rounded to the nearest whole number, halves away from zero.
int Scale(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

}  // namespace

BaseUnits BaseUnitsOf(int lettersWidth, int lineHeight) {
  // Half of twice the average, so that a half pixel rounds up.
  return BaseUnits{(lettersWidth / 26 + 1) / 2, lineHeight};
}

int PixelsAcross(int units, BaseUnits base) { return Scale(units, base.cx, 4); }

int PixelsDown(int units, BaseUnits base) { return Scale(units, base.cy, 8); }

PixelRect ToPixels(const resources::DialogRect& rect, BaseUnits base) {
  return PixelRect{PixelsAcross(rect.x, base), PixelsDown(rect.y, base), PixelsAcross(rect.cx, base),
                   PixelsDown(rect.cy, base)};
}

}  // namespace pp::gui
