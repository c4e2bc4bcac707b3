#include "benddata/ElongationCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ElongationCheck, VerdictAndReplacedInnerRadius) {
  struct Case {
    float angle, p, q;
    bool tooLarge;
    double pAfter;
  };
  const Case cases[] = {
      {60, 0.1f, 0.1f, true, 0.123656},   // 62.5 %; p too small for q: q sqrt(mu)
      {60, 0.5f, 0.1f, true, 0.5},        // 54.9 %
      {60, 1.0f, 0.1f, false, 1.0},       // 45.2 %
      {90, 0.1f, 0.0f, false, 0.1},       // 46.2 %
      {30, 0.05f, 0.0f, true, 0.05},      // 80.4 %
      {60, 0.0f, 0.1f, true, 0.123656},   // no ratio: q sqrt(mu)
      {60, 0.0f, 0.0f, false, 0.0},       // nothing to check
      {175, 0.05f, 0.1f, false, 3.96806}, // still checked: 2.5 %
      {175.5f, 0.05f, 0.1f, false, 0.05}, // above 175: not checked
      {180, 0.05f, 0.1f, false, 0.05},
  };
  for (const Case& c : cases) {
    float p = c.p;
    EXPECT_EQ(c.tooLarge, pp::ElongationTooLarge(c.angle, c.q, &p)) << c.angle << " " << c.p << " " << c.q;
    EXPECT_NEAR(c.pAfter, p, 1e-4) << c.angle << " " << c.p << " " << c.q;
  }
}

TEST(ElongationCheck, DegenerateGeometryGivesNoVerdict) {
  float p = 0.5f;
  EXPECT_FALSE(pp::ElongationTooLarge(60, 1.0f, &p));  // q = 1: the neutral axis on the outer fibre
  EXPECT_NEAR(1.23656, p, 1e-4) << "the ratio is still replaced: q sqrt(mu)";
}

}  // namespace
