/*
 * Checks how bend status codes become the text shown to the operator, and how an off-centre bend
 * changes the calculated force and its status. The warning tests go from a single code to its
 * message id and loaded string, then to the text built from a whole array of statuses for one
 * step. The off-centre test runs a table of cases through one call that rewrites force and status
 * in place and returns a separate remark.
 */
#include "benddata/BendWarning.h"

#include <gtest/gtest.h>

#include "benddata/BendStatus.h"
#include "benddata/OffCentreLoad.h"

namespace {

TEST(BendWarning, EveryStatusHasItsText) {
  struct Case {
    int32_t status;
    const char* text;
  };
  const Case cases[] = {
      {3, "The material is not supported."},
      {10, "The material is not supported."},
      {22, "The elongation is greater than 50%"},
      {23, "The Die V width / Thickness is less than 4"},
      {24, "The Die V Width / Thickness is greater than 20"},
      {25, "The die V width is 0, so no bend data can be calculated"},
      {26, "The bend length is 0, so no bend data can be calculated"},
      {27, "The machine maximum tonnage is 0, so no bend data can be calculated"},
      {28, "The machine maximum bending length is 0, so the force is not corrected for the off-centre bend"},
      {29, "The bend data could not be calculated as valid numbers; check the tools, the machine and the material "
           "tables"},
      {51, "The calculated force is less than machine minimum tonnage"},
      {52, "The calculated force is greater than machine maximum tonnage"},
      {53, "The calculated force is greater than punch allowable tonnage"},
      {54, "The calculated force is greater than die allowable tonnage"},
  };
  for (const Case& c : cases) {
    CString text;
    EXPECT_TRUE(text.LoadString(pp::BendStatusMessageId(c.status))) << c.status;
    EXPECT_EQ(text, c.text) << c.status;
  }
  // Id 0 means there is no message. The codes 21, 50 and 55 lie just outside the runs 22 to 29 and
  // 51 to 54, so a range check that is off by one shows up here.
  for (int32_t silent : {0, 1, 21, 50, 55, -3}) EXPECT_EQ(0u, pp::BendStatusMessageId(silent)) << silent;
}

TEST(BendWarning, TextNamesTheStepAndEachKnownStatus) {
  // The initializer sets slot 0 and zeroes the rest, and zero slots add no line.
  int32_t statuses[pp::kBendWarningSlots] = {pp::kBendElongationTooLarge};
  EXPECT_EQ(pp::BendWarningText(7, statuses), "Please note: [for step number: 7]\nThe elongation is greater than 50%\n");

  statuses[0] = 99;  // unknown codes add nothing
  statuses[3] = pp::kBendForceAboveDie;
  // The gaps between slots 0, 3 and 15 show that neither an unknown code nor a zero ends the scan,
  // and that lines follow slot order.
  statuses[15] = pp::kBendTableFileUnreadable;
  EXPECT_EQ(pp::BendWarningText(12, statuses),
            "Please note: [for step number: 12]\n"
            "The calculated force is greater than die allowable tonnage\n"
            "The material is not supported.\n");
}

TEST(BendWarning, NothingToShowWithoutAKnownStatus) {
  int32_t statuses[pp::kBendWarningSlots] = {};
  EXPECT_TRUE(pp::BendWarningText(3, statuses).IsEmpty());
  // An unknown code alone must not leave a heading with nothing under it.
  statuses[0] = 99;
  EXPECT_TRUE(pp::BendWarningText(3, statuses).IsEmpty());
}

TEST(OffCentreLoad, ScalesByTwiceTheWholeOffset) {
  struct Case {
    const char* what;
    float offset;
    double maxLength;
    float force;
    int32_t status;
    double forceAfter;
    int32_t statusAfter;
    int32_t remark;  // the correction's own
  };
  // The minimum tonnage is 150 in every case. With offset -30 the sign is dropped and e = 60, so
  // 150 becomes 150 * 3060 / 3000 = 153. The below-minimum remark is also cleared at exactly 150,
  // even when no correction was made.
  const Case cases[] = {
      {"0.4: e = 0.8 cut to 0", 0.4f, 3000, 200, pp::kBendOk, 200, pp::kBendOk, pp::kBendOk},
      {"-30 on 3000: (3000 + 60) / 3000", -30, 3000, 200, pp::kBendOk, 204, pp::kBendOk, pp::kBendOk},
      {"e = 2.6 cut to 2", 1.3f, 1000, 100, pp::kBendOk, 100.2, pp::kBendOk, pp::kBendOk},
      {"raised to the minimum: its remark is cleared", -30, 3000, 150, pp::kBendForceBelowMinTonnage, 153,
       pp::kBendOk, pp::kBendOk},
      {"other remarks stay", -30, 3000, 150, pp::kBendForceAboveDie, 153, pp::kBendForceAboveDie, pp::kBendOk},
      {"no maximum bending length: not corrected, and said so", -30, 0, 150, pp::kBendForceBelowMinTonnage, 150,
       pp::kBendOk, pp::kBendNoMaxBendingLength},
      {"no maximum bending length, centred bend: nothing to correct", 0.4f, 0, 200, pp::kBendOk, 200, pp::kBendOk,
       pp::kBendOk},
      {"no maximum bending length keeps an earlier remark", 2, 0, 200, pp::kBendForceAboveMaxTonnage, 200,
       pp::kBendForceAboveMaxTonnage, pp::kBendNoMaxBendingLength},
      {"still below the minimum", 0, 3000, 120, pp::kBendForceBelowMinTonnage, 120, pp::kBendForceBelowMinTonnage,
       pp::kBendOk},
  };
  for (const Case& c : cases) {
    // The call overwrites both values, so each case works on its own copies.
    float force = c.force;
    int32_t status = c.status;
    const int32_t remark = pp::ApplyOffCentre(c.offset, c.maxLength, 150, &force, &status);
    EXPECT_NEAR(c.forceAfter, force, 1e-3) << c.what;
    EXPECT_EQ(c.statusAfter, status) << c.what;
    EXPECT_EQ(c.remark, remark) << c.what;
  }
}

}  // namespace
