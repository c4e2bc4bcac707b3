#include <gtest/gtest.h>

#include "BendTables.h"
#include "benddata/CPPBendCalc.h"

namespace {

using pp::test::PolyTable;
using pp::test::SquaresGrid;

TEST(EvalPoly, EachTermCodeIsItsProduct) {
  // At angle 135 and V/t = 12: X = 0.5, Y = 0.2, so every product differs.
  struct Case {
    int code;
    double term;
  };
  const Case cases[] = {
      {2, 0.5},     {3, 0.25},   {4, 0.125},  {5, 0.0625}, {6, 0.03125}, {7, 0.2},    {8, 0.04},
      {9, 0.008},   {10, 0.0016}, {11, 0.00032}, {12, 0.1},   {13, 0.02},   {14, 0.05},  {15, 0.01},
      {16, 0.004},  {17, 0.025}, {18, 0.002},  {19, 0.005}, {20, 0.0125}, {21, 0.0008},
  };
  for (const Case& c : cases) {
    const CPPBendTable table = PolyTable(1.0f, {{c.code, 2.0f}});
    EXPECT_NEAR(1.0 + 2.0 * c.term, CPPBendCalc::EvalPoly(135.0f, 24.0f, 2.0f, table), 1e-6) << "code " << c.code;
  }
}

TEST(EvalPoly, RatioBandsExtendLinearlyFromTheBandEdges) {
  // P = 1 + 4X + 2Y + 3Y^2 at angle 135 (X = 0.5), thickness 2.
  const CPPBendTable table = PolyTable(1.0f, {{2, 4.0f}, {7, 2.0f}, {8, 3.0f}});
  struct Case {
    float vWidth;
    double value;
  };
  const Case cases[] = {
      {20.0f, 3.0},   // V/t 10: Y = 0
      {30.0f, 4.75},  // V/t 15: Y = 0.5
      {8.0f, 2.88},   // V/t 4, the band's lower edge: P(-0.6)
      {40.0f, 8.0},   // V/t 20, the upper edge: P(1.0)
      {6.0f, 2.98},   // V/t 3: P(-0.6) + (P(-0.4) - P(-0.6)) * (-0.7 + 0.6) / 0.2; P(-0.7) would be 3.07
      {44.0f, 9.36},  // V/t 22: P(0.6) + (P(1.0) - P(0.6)) * (1.2 - 0.6) / 0.4; P(1.2) would be 9.72
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.value, CPPBendCalc::EvalPoly(135.0f, c.vWidth, 2.0f, table), 1e-5) << "V " << c.vWidth;
  }
}

TEST(EvalPoly, NoTermsIsTheConstant) {
  CPPBendTable table = PolyTable(2.5f);
  table.TermCodes[0] = 2;  // beyond the term count: not used
  table.Coefficients[1] = 100.0f;
  for (float angle : {20.0f, 90.0f, 180.0f}) {
    for (float vWidth : {3.0f, 16.0f, 60.0f}) EXPECT_EQ(2.5f, CPPBendCalc::EvalPoly(angle, vWidth, 2.0f, table));
  }
}

TEST(EvalGrid, PicksTheRowAndColumnPairs) {
  // SquaresGrid: c_j = j + 5, A_i = 10 i + 20, cells i^2 + j^2. Expected =
  // row part (i^2 over the row pair) + column part (j^2 over the column pair).
  const CPPBendTable grid = SquaresGrid();
  struct Case {
    const char* what;
    float angle, vWidth, thickness;
    double value;
  };
  const Case cases[] = {
      {"inside", 35.0f, 21.0f, 2.0f, 2.5 + 30.5},              // rows 1,2; V/t 10.5 in columns 5,6
      {"inside, other rows", 45.0f, 21.0f, 2.0f, 6.5 + 30.5},  // rows 2,3
      {"ratio exactly c1", 30.0f, 6.0f, 1.0f, 1.0 + 1.0},      // columns 1,2 at w = 0
      {"ratio below c1", 30.0f, 5.0f, 1.0f, 1.0 - 2.0},        // columns 1,2 extended: 1 - 1 * 3
      {"ratio between c9 and c10", 30.0f, 14.5f, 1.0f, 1.0 + 90.5},
      {"ratio above c10", 30.0f, 20.0f, 1.0f, 1.0 + 195.0},    // columns 9,10 extended: 81 + 6 * 19
      {"angle A1 - 10", 20.0f, 6.0f, 1.0f, -2.0 + 1.0},        // rows 1,2 extended: 1 - 1 * 3
      {"angle just below A16", 179.5f, 6.0f, 1.0f, 254.45 + 1.0},
      {"V/t below 4", 30.0f, 3.0f, 1.0f, -7.0},    // L(4) = -4, L(6) = 2: -4 + 6 * (3 - 4) / 2
      {"V/t above 20", 30.0f, 48.0f, 2.0f, 272.0},  // L(16) = 120, L(20) = 196: 120 + 76 * (24 - 16) / 4
  };
  for (const Case& c : cases) {
    float value = 0;
    ASSERT_TRUE(CPPBendCalc::EvalGrid(c.angle, c.vWidth, c.thickness, grid, &value)) << c.what;
    EXPECT_NEAR(c.value, value, 1e-4) << c.what;
  }
}

TEST(EvalGrid, NoValueOutsideTheAngleRange) {
  const CPPBendTable grid = SquaresGrid();
  for (float angle : {180.0f, 185.0f, 19.5f}) {
    for (float vWidth : {3.0f, 10.0f, 48.0f}) {
      float value = 123.0f;
      EXPECT_FALSE(CPPBendCalc::EvalGrid(angle, vWidth, 2.0f, grid, &value)) << angle << " " << vWidth;
      EXPECT_EQ(123.0f, value);
    }
  }
}

}  // namespace
