// Dialog units to pixels. A template measures its controls in dialog units
// of its own font: horizontally a quarter of the font's average character
// width, vertically an eighth of its height, so the same template keeps its
// proportions whatever font and screen it is shown with.
#ifndef PPDRIVER_OPERATOR_GUI_DIALOGUNITS_H
#define PPDRIVER_OPERATOR_GUI_DIALOGUNITS_H

#include "resources/DialogTemplate.h"

namespace pp::gui {

// The font's base units in pixels: cx its average character width, cy its
// height.
struct BaseUnits {
  int cx;
  int cy;
};

struct PixelRect {
  int x;
  int y;
  int width;
  int height;
};

// The base units of a font in which the 52 letters "A".."Z" "a".."z" set in
// one line are `lettersWidth` pixels wide and a line is `lineHeight` pixels
// high: the average letter width rounded to the nearest pixel.
BaseUnits BaseUnitsOf(int lettersWidth, int lineHeight);

// `units` dialog units across (x) and down (y) in pixels, rounded to the
// nearest pixel.
int PixelsAcross(int units, BaseUnits base);
int PixelsDown(int units, BaseUnits base);

PixelRect ToPixels(const resources::DialogRect& rect, BaseUnits base);

}  // namespace pp::gui

#endif
