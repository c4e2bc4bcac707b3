// Dialog units to pixels by the rule the templates were drawn for.
#include <gtest/gtest.h>

#include "operator/gui/DialogUnits.h"

namespace {

using pp::gui::BaseUnits;
using pp::gui::BaseUnitsOf;
using pp::gui::PixelsAcross;
using pp::gui::PixelsDown;
using pp::gui::ToPixels;

TEST(DialogUnits, BaseUnitsAreTheRoundedAverageLetterWidthAndTheLineHeight) {
  struct Case {
    int lettersWidth;
    int lineHeight;
    int cx;
  } const cases[] = {
      {312, 13, 6},  // 6.0
      {337, 13, 6},  // 6.48: down
      {338, 13, 7},  // 6.5: up
      {363, 16, 7},  // 6.98
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lettersWidth);
    const BaseUnits base = BaseUnitsOf(c.lettersWidth, c.lineHeight);
    EXPECT_EQ(base.cx, c.cx);
    EXPECT_EQ(base.cy, c.lineHeight);
  }
}

TEST(DialogUnits, AQuarterOfTheWidthAcrossAndAnEighthOfTheHeightDownRoundedToThePixel) {
  const BaseUnits sansSerif8{6, 13};  // an 8-point sans serif on a 96 dpi screen
  EXPECT_EQ(PixelsAcross(322, sansSerif8), 483);
  EXPECT_EQ(PixelsDown(202, sansSerif8), 328);  // 328.25
  EXPECT_EQ(PixelsAcross(1, sansSerif8), 2);    // 1.5 rounds up
  EXPECT_EQ(PixelsDown(3, sansSerif8), 5);      // 4.875
  EXPECT_EQ(PixelsDown(1, sansSerif8), 2);      // 1.625
  EXPECT_EQ(PixelsAcross(0, sansSerif8), 0);
  EXPECT_EQ(PixelsAcross(-2, sansSerif8), -3);  // halves away from zero

  const pp::gui::PixelRect r = ToPixels({60, 36, 233, 12}, BaseUnits{7, 13});
  EXPECT_EQ(r.x, 105);
  EXPECT_EQ(r.y, 59);       // 58.5
  EXPECT_EQ(r.width, 408);  // 407.75
  EXPECT_EQ(r.height, 20);  // 19.5
}

}  // namespace
