/*
 * Compares the bend calculation, which turns a bend and a machine into a depth, a force and one
 * status, with fixed expected numbers. Tests start from a shared example and wide machine limits
 * and change a few fields, so that a difference in the result points at one term or check. The
 * fixture encodes material tables into an in-memory file system, from which the engine reads them
 * by path. Its helper makes a new engine for each calculation, while the test of keeping and
 * changing materials runs one engine through several calls. The force factor and the table paths
 * are also tested without the fixture.
 */
#include "benddata/CPPBendCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BendTables.h"
#include "benddata/BendStatus.h"
#include "benddata/TableFileFormat.h"
#include "platform/Path.h"
#include "platform/Platform.h"
#include "support/FakeFileSystem.h"

namespace {

using pp::test::PolyTable;
using pp::test::SquaresGrid;

const char* const kFolder = "/tables";

// Built with the library's own Join, because the fake file system finds files by path: a path
// spelled differently from the engine's would look like a missing table file.
std::string TablePath(int material) {
  return pp::path::Join(kFolder, ("f_" + std::to_string(material)).c_str()).GetString();
}

// The worked example: t 2, V 16 (V/t 8), Rd 3, Ad 88, tensile 40, 1000 mm at
// 90 degrees; force factor 1.324, F = 13.24, half span 9.2734.
BendInput Example() {
  // F is factor x tensile x t x t / V x length in metres: 1.324 x 40 x 4 / 16 x 1 = 13.24.
  // Material 0 needs no table file: a new engine then calculates without springback or radius
  // terms.
  BendInput in;
  in.MaterialIndex = 0;
  in.Thickness = 2;
  in.DieVWidth = 16;
  in.DieAngle = 88;
  in.DieRadius = 3;
  in.BendLengthM = 1.0f;
  in.Tensile = 40;
  in.BendAngle = 90;
  return in;
}

// Limits that the example's force stays within.
MachineInput Generous() {
  // The frame and bed deflection fields keep their defaults, under which neither deflection
  // changes the depth. A test of one of them sets its fields itself.
  MachineInput mc;
  mc.MaxTonnage = 100000;
  mc.MinTonnage = 0;
  mc.MaxBendingLength = 3000;
  mc.PunchResistance = 100000;
  mc.DieResistance = 100000;
  return mc;
}

// The depth without springback, radius or deflection terms; later cases add to it or subtract from
// it. With 2 degrees of springback the bend-to angle is 88 and the same geometry gives 7.40514,
// the other base value used below.
constexpr double kExampleDepth = 7.2024;   // G(90)
constexpr double kExampleForce = 172.12;   // 1.3 F x 10
constexpr double kOnePointThreeF = 17.212;

// GoogleTest builds a new fixture for each test, so the files and their read counts start empty
// every time. SetUp installs the fake file system for the library, and TearDown withdraws the
// pointer before the fixture that owns it is destroyed.
class BendCalcTest : public ::testing::Test {
 protected:
  void SetUp() override { pp::SetFileSystem(&files_); }
  void TearDown() override { pp::SetFileSystem(nullptr); }

  // The tables go into the file in this order: t1 is the springback in degrees, t2 the q of the
  // elongation check, t3 the exponent of the inner-radius ratio p (p is 10 to its value), t4 the
  // radius term f. A default table stands for one the material does not have.
  void AddMaterial(int material, const CPPBendTable& t1, const CPPBendTable& t2 = CPPBendTable(),
                   const CPPBendTable& t3 = CPPBendTable(), const CPPBendTable& t4 = CPPBendTable()) {
    const CPPBendTable tables[4] = {t1, t2, t3, t4};
    files_.AddFile(TablePath(material), pp::EncodeTableFile(tables));
  }

  // Calculates `in` (with `material`) on a fresh engine.
  BendResult Calc(BendInput in, const MachineInput& mc, int material = 0) {
    // The `material` argument replaces whatever index the input carries, so setting MaterialIndex
    // before calling this helper has no effect. The input is a copy, and the caller's stays as it
    // was.
    in.MaterialIndex = static_cast<float>(material);
    CPPBendCalc engine(kFolder);
    BendResult result;
    result.Depth = 55;  // the engine starts from zero itself
    result.Force = 55;
    engine.CalcBendData(in, mc, &result, &status_);
    return result;
  }

  pp::test::FakeFileSystem files_;
  // Holds the status of the latest calculation only, so a test checks it before it calculates
  // again.
  int32_t status_ = -1;
};

TEST_F(BendCalcTest, WorkedExample) {
  const BendResult r = Calc(Example(), Generous());
  EXPECT_EQ(pp::kBendOk, status_);
  EXPECT_NEAR(kExampleDepth, r.Depth, 1e-3);
  EXPECT_NEAR(kExampleForce, r.Force, 1e-2);
}

TEST(ForceFactor, InterpolatesAndClampsOutsideTheTable) {
  const CPPForceFactor factor;
  struct Case {
    double ratio, value;
  };
  // Values between two points are interpolated linearly: 27.5 lies halfway between 25 (1.18) and
  // 30 (1.165), which gives 1.1725.
  const Case cases[] = {
      {2.5, 1.59}, {3, 1.56}, {8, 1.324}, {20, 1.19}, {27.5, 1.1725},
      {1, 1.59},   {0, 1.59},  // below the table: its first value
      {30, 1.165}, {100, 1.165},  // from its last point on: its last value
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, factor.ForRatio(c.ratio), 1e-6) << "V/t " << c.ratio;
  // One object is asked twice: the second ratio, 6 / 2 = 3, must give its own 1.56 and not the
  // 1.324 found for 16 / 2 = 8.
  CPPForceFactor remembered;
  EXPECT_NEAR(1.324, remembered.Get(2, 16), 1e-6);
  EXPECT_NEAR(1.56, remembered.Get(2, 6), 1e-6);
}

// A ratio outside 4 to 20 sets a status but leaves depth and force in place. For the narrow die
// the force is 1.3 x 41.6 x 10 = 540.8, for the wide one 1.3 x 3.776 x 10 = 49.088.
TEST_F(BendCalcTest, RatioRemarksKeepTheResults) {
  BendInput narrow = Example();
  narrow.DieVWidth = 6;  // V/t 3: factor 1.56, F = 41.6
  BendResult r = Calc(narrow, Generous());
  EXPECT_EQ(pp::kBendRatioBelow4, status_);
  EXPECT_GT(r.Depth, 0);
  EXPECT_NEAR(540.8, r.Force, 1e-2);

  BendInput wide = Example();
  wide.DieVWidth = 50;  // V/t 25: factor 1.18, F = 3.776
  r = Calc(wide, Generous());
  EXPECT_EQ(pp::kBendRatioAbove20, status_);
  EXPECT_NEAR(49.088, r.Force, 1e-2);

  // The narrow die's 540.8 exceeds this 100, so the punch check overwrites the ratio status. Only
  // one status is handed back, and it belongs to the last check that failed.
  MachineInput weakPunch = Generous();
  weakPunch.PunchResistance = 100;
  r = Calc(narrow, weakPunch);
  EXPECT_EQ(pp::kBendForceAbovePunch, status_) << "a later check replaces the ratio remark";
}

TEST_F(BendCalcTest, ForceLimitsInOrderLastFailingCheckWins) {
  // The example's force is 172.12 over 1 m.
  struct Case {
    const char* what;
    float punch, die, min, max;
    int32_t status;
    double force;
  };
  // The checks run in the order punch, die, minimum, maximum, and each one works on the force the
  // previous one left. With punch 150 and die 120, 172.12 becomes 150 and then 120, so the die is
  // reported; with the two swapped, 120 already passes the die. A force below the minimum is
  // raised to it, even above the punch allowance (100 becomes 150), and ends the checks.
  const Case cases[] = {
      {"punch smaller", 100, 1000, 0, 1000, pp::kBendForceAbovePunch, 100},
      {"die smaller", 1000, 100, 0, 1000, pp::kBendForceAboveDie, 100},
      {"both, die smallest: limited twice", 150, 120, 0, 1000, pp::kBendForceAboveDie, 120},
      {"both, punch smallest", 120, 150, 0, 1000, pp::kBendForceAbovePunch, 120},
      {"below minimum, stops before the maximum", 1000, 1000, 200, 150, pp::kBendForceBelowMinTonnage, 200},
      {"above maximum", 1000, 1000, 0, 150, pp::kBendForceAboveMaxTonnage, 150},
      {"punch, then maximum", 100, 1000, 0, 50, pp::kBendForceAboveMaxTonnage, 50},
      {"punch, then minimum", 100, 1000, 150, 1000, pp::kBendForceBelowMinTonnage, 150},
      {"within every limit", 1000, 1000, 100, 1000, pp::kBendOk, kExampleForce},
  };
  for (const Case& c : cases) {
    MachineInput mc = Generous();
    mc.PunchResistance = c.punch;
    mc.DieResistance = c.die;
    mc.MinTonnage = c.min;
    mc.MaxTonnage = c.max;
    const BendResult r = Calc(Example(), mc);
    EXPECT_EQ(c.status, status_) << c.what;
    EXPECT_NEAR(c.force, r.Force, 1e-2) << c.what;
    EXPECT_NEAR(kExampleDepth, r.Depth, 1e-3) << c.what;
  }
}

// Tool resistances are per metre of bend, so the allowance shrinks with the length. Comparing
// 86.06 with the unscaled 150 would report no limit at all.
TEST_F(BendCalcTest, LimitsScaleWithTheBendLength) {
  BendInput half = Example();
  half.BendLengthM = 0.5f;  // F halves: 86.06; punch allowance 0.5 x 150 = 75
  MachineInput mc = Generous();
  mc.PunchResistance = 150;
  const BendResult r = Calc(half, mc);
  EXPECT_EQ(pp::kBendForceAbovePunch, status_);
  EXPECT_NEAR(75, r.Force, 1e-3);
}

TEST_F(BendCalcTest, CoiningRaisesTheForce) {
  BendInput coin = Example();
  // Coining starts at a bend-to angle of Ad + 0.5 and multiplies the force by 1.3, plus 0.1 for
  // each degree below that. Here 88.5 - 86.5 = 2 gives 1.5, so 172.12 becomes 258.18. The factor
  // jumps from 1.3 to 1 just above 88.5, which the two cases below enclose.
  coin.BendAngle = 86.5f;  // Ad - 1.5: factor 1.3 + 0.1 x 2 = 1.5 on top of the 1.3
  BendResult r = Calc(coin, Generous());
  EXPECT_NEAR(kExampleForce * 1.5, r.Force, 1e-2);
  EXPECT_NEAR(7.5606, r.Depth, 1e-3);

  coin.BendAngle = 88.5f;  // bend-to angle 0.5 above Ad: factor 1.3 exactly
  r = Calc(coin, Generous());
  EXPECT_NEAR(kExampleForce * 1.3, r.Force, 1e-2);
  coin.BendAngle = 88.6f;  // beyond: no coining
  r = Calc(coin, Generous());
  EXPECT_NEAR(kExampleForce, r.Force, 1e-2);
}

TEST_F(BendCalcTest, FrameDeflectionOnlyWithTheFrameFlag) {
  MachineInput mc = Generous();
  // The tightness alone must change nothing. With the flag set, the depth grows by the tightness
  // times the force: 0.01 x 172.12 = 1.7212.
  mc.FrameTightness = 0.01f;
  BendResult r = Calc(Example(), mc);
  EXPECT_NEAR(kExampleDepth, r.Depth, 1e-3);
  mc.FrameFlag = 1.0f;  // + 0.01 x 17.212 x 10
  r = Calc(Example(), mc);
  EXPECT_NEAR(8.92356, r.Depth, 1e-3);
}

TEST_F(BendCalcTest, BedDeflectionTerm) {
  struct Case {
    const char* what;
    float coefficient, maxTonnage, maxLength;
    double depth, tolerance;
  };
  // psi is the square of bend length over bed length, with that ratio held to at most 0.6. 1000 /
  // 3000 gives 0.111, while 1000 / 1000 is cut to 0.6 and gives 0.36.
  const Case cases[] = {
      // load 0.17212 per mm, rho 0.51636, psi (1000/3000)^2
      {"a third of the bed", 100, 1000, 3000, 7.23162, 1e-3},
      {"bend longer than 0.6 of the bed: psi 0.36", 100, 1000, 1000, 7.21116, 1e-3},
      {"load per length limited to the maximum tonnage", 1, 0.1f, 3000, 9884.38, 1e-1},
  };
  for (const Case& c : cases) {
    MachineInput mc = Generous();
    mc.BendingCoefficient = c.coefficient;
    mc.MaxTonnage = c.maxTonnage;
    mc.MaxBendingLength = c.maxLength;
    const BendResult r = Calc(Example(), mc);
    EXPECT_NEAR(c.depth, r.Depth, c.tolerance) << c.what;
  }
}

TEST_F(BendCalcTest, OutsideTheAngleRangeOnlyTheBaseForce) {
  MachineInput tight = Generous();
  tight.PunchResistance = 1;  // would limit a calculated force
  // Outside 20 to 180 degrees the calculation ends after the base force: no depth, no factor 10
  // and no tool or machine limit. The status stays kBendOk, so a caller cannot tell such a bend by
  // the status.
  for (float angle : {19.9f, 180.5f}) {
    BendInput in = Example();
    in.BendAngle = angle;
    const BendResult r = Calc(in, tight);
    EXPECT_EQ(pp::kBendOk, status_) << angle;
    EXPECT_EQ(0.0f, r.Depth) << angle;
    EXPECT_NEAR(kOnePointThreeF, r.Force, 1e-3) << "1.3 F, unscaled and unlimited, at " << angle;
  }
  // The limits belong to the range: 20 still gets a depth here, and the flat bend test below
  // covers 180.
  BendInput lowest = Example();
  lowest.BendAngle = 20;
  EXPECT_NE(0.0f, Calc(lowest, Generous()).Depth);
}

TEST_F(BendCalcTest, SpringbackSetsTheBendToAngle) {
  // Springback is subtracted from the wanted angle, 90 - 2 = 88, and coining is judged on the
  // result: 1.3 + 0.1 x (88.5 - 88) = 1.35. The same bend without springback is not coined.
  AddMaterial(1, PolyTable(2.0f));  // 2 degrees springback: bends to 88
  const BendResult r = Calc(Example(), Generous(), 1);
  EXPECT_NEAR(7.40514, r.Depth, 1e-3);
  EXPECT_NEAR(kExampleForce * 1.35, r.Force, 1e-2);  // 87.5 <= 88: coining factor 1.35
}

TEST_F(BendCalcTest, RadiusTables) {
  // With p = 1 (table 3: 10^0) the inner radius is t = 2; c' is 1/sin(bend-to / 2) - 1.
  const CPPBendTable p1 = PolyTable(0.0f);
  struct Case {
    const char* what;
    CPPBendTable t1, t3, t4;
    double depth;
  };
  // The radius term subtracts f x p x t x c' from the depth. In the first case f is 3 but counts
  // as 1, so 1 x 1 x 2 x 0.4142 goes off. A grid value is not limited this way: 58 x 2 = 116
  // leaves a depth far below zero, which no other reading of the tables would give by chance.
  const Case cases[] = {
      {"polynomial radius term limited to 1", CPPBendTable(), p1, PolyTable(3.0f), kExampleDepth - 2 * 0.4142145},
      {"polynomial radius term at the bend angle, not the bend-to angle", PolyTable(2.0f), p1,
       PolyTable(0.5f, {{2, 0.5f}}), 7.40514 - 0.5 * 2 * 0.439559},
      // grid p = g / c1 with c1 = c'(90): the term is g x t, g = 49 + 9 at 90 degrees, V/t 8
      {"grid inner-radius ratio", CPPBendTable(), SquaresGrid(), PolyTable(1.0f), kExampleDepth - 58 * 2},
      // grid radius term at the bend-to angle 88: g = 46.4 + 9
      {"grid radius term at the bend-to angle", PolyTable(2.0f), CPPBendTable(), SquaresGrid(), 7.40514 - 55.4 * 2},
      {"grid springback table counts as none", SquaresGrid(), CPPBendTable(), CPPBendTable(), kExampleDepth},
  };
  int material = 1;
  for (const Case& c : cases) {
    // Only materials 1 to 4 have tables, so the number wraps round and the fifth case uses f_1
    // again. Its old file is removed first, so that the case reads its own tables.
    files_.RemoveFile(TablePath(material));
    AddMaterial(material, c.t1, CPPBendTable(), c.t3, c.t4);
    const BendResult r = Calc(Example(), Generous(), material);
    EXPECT_EQ(pp::kBendOk, status_) << c.what;
    EXPECT_NEAR(c.depth, r.Depth, 1e-3) << c.what;
    material = material % 4 + 1;
  }
}

// A p too small for q is reported and replaced, and the calculation goes on with the new ratio. At
// 60 degrees c' is 1, so the radius term is 0.123656 x 2 = 0.2473 instead of 0.1 x 2 = 0.2, which
// accounts for the two depths below. In the second half, 45 % is within the limit of 50 %.
TEST_F(BendCalcTest, ElongationVerdictAndReplacedRatio) {
  BendInput in = Example();
  in.BendAngle = 60;
  // q = 0.1; p = 10^-1 is too small for q and becomes 0.123656; f = 1.
  AddMaterial(1, CPPBendTable(), PolyTable(0.1f), PolyTable(-1.0f), PolyTable(1.0f));
  BendResult r = Calc(in, Generous(), 1);
  EXPECT_EQ(pp::kBendElongationTooLarge, status_);
  EXPECT_NEAR(10.81474, r.Depth, 1e-3);  // with p = 0.1 it would be 10.86205
  EXPECT_NEAR(714.298, r.Force, 1e-1);   // coining 1.3 + 0.1 x 28.5

  AddMaterial(2, CPPBendTable(), PolyTable(0.1f), PolyTable(0.0f), PolyTable(1.0f));  // p = 1: 45 %
  Calc(in, Generous(), 2);
  EXPECT_EQ(pp::kBendOk, status_);
}

// At 180 degrees p is set to 50 and the elongation check is skipped, so tables that fail the check
// at other angles give kBendOk here. The bend-to angle of 178 is far above Ad, so the force has no
// coining factor.
TEST_F(BendCalcTest, FlatBendTakesInnerRatio50AndIsNotChecked) {
  BendInput flat = Example();
  flat.BendAngle = 180;
  // springback 2 (bends to 178), q = 0.1 and p = 0.1 (checked, these would be replaced), f = 0.5
  AddMaterial(1, PolyTable(2.0f), PolyTable(0.1f), PolyTable(-1.0f), PolyTable(0.5f));
  const BendResult r = Calc(flat, Generous(), 1);
  EXPECT_EQ(pp::kBendOk, status_);
  EXPECT_NEAR(0.153501, r.Depth, 1e-4);  // G(178) - 0.5 x 50 x 2 x c'(178); p = 0.1 would give 0.1610
  EXPECT_NEAR(kExampleForce, r.Force, 1e-2);

  const BendResult none = Calc(flat, Generous());  // no tables: bends to 180, depth G(180) = 0
  EXPECT_EQ(0.0f, none.Depth);
  EXPECT_NEAR(kExampleForce, none.Force, 1e-2);
}

TEST_F(BendCalcTest, MaterialLoading) {
  AddMaterial(1, PolyTable(2.0f));
  AddMaterial(2, PolyTable(-2.0f));
  // One engine serves the whole test, because each step depends on the tables the step before left
  // in it. Reordering the steps changes what they prove.
  CPPBendCalc engine(kFolder);
  BendResult r;
  int32_t status = -1;
  BendInput in = Example();

  in.MaterialIndex = 1.9f;  // truncated: material 1
  engine.CalcBendData(in, Generous(), &r, &status);
  EXPECT_NEAR(7.40514, r.Depth, 1e-3);
  engine.CalcBendData(in, Generous(), &r, &status);
  EXPECT_EQ(1, files_.ReadCount(TablePath(1))) << "a material held is not read again";

  // A failed load must not disturb the tables held: the call gives zeros and a status, and
  // material 1 with its springback of 2 stays in place.
  in.MaterialIndex = 3;  // no file f_3: the tables of material 1 stay
  engine.CalcBendData(in, Generous(), &r, &status);
  EXPECT_EQ(pp::kBendTableFileUnreadable, status);
  EXPECT_EQ(0.0f, r.Depth);
  EXPECT_EQ(0.0f, r.Force);
  EXPECT_EQ(1, engine.Tables().material);
  EXPECT_EQ(2.0f, engine.Tables().Springback.Coefficients[0]);

  in.MaterialIndex = 2;
  engine.CalcBendData(in, Generous(), &r, &status);
  EXPECT_EQ(pp::kBendOk, status);
  EXPECT_EQ(2, engine.Tables().material);
  EXPECT_EQ(1, files_.ReadCount(TablePath(2)));

  // Index 0 depends on the engine's state. A new engine calculates the bend without tables, as the
  // worked example does, but one that holds a material gives zeros, and both report kBendOk.
  in.MaterialIndex = 0;  // an engine holding a material calculates nothing for none
  engine.CalcBendData(in, Generous(), &r, &status);
  EXPECT_EQ(pp::kBendOk, status);
  EXPECT_EQ(0.0f, r.Depth);
  EXPECT_EQ(0.0f, r.Force);
}

TEST_F(BendCalcTest, MaterialFaultsStopWithTheirStatus) {
  std::vector<uint8_t> badCount = {0, 0, 1, 0, 0, 0, 11, 0};
  files_.AddFile(TablePath(4), badCount);
  files_.AddFile(TablePath(2), {0, 0, 2, 0, 0, 0});  // ends inside a grid table
  struct Case {
    float index;
    int32_t status;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An index outside the materials is refused as unsupported; one inside whose file is missing or
  // cannot be decoded is reported as unreadable. NaN has no integer value and converting it is
  // undefined in C++, so the index has to be judged while it is still a float.
  const Case cases[] = {{5, pp::kBendMaterialNotSupported},   {-1, pp::kBendMaterialNotSupported},
                        {1e10f, pp::kBendMaterialNotSupported}, {nan, pp::kBendMaterialNotSupported},
                        {1, pp::kBendTableFileUnreadable},     {2, pp::kBendTableFileUnreadable},
                        {4, pp::kBendTableFileUnreadable}};
  for (const Case& c : cases) {
    BendInput in = Example();
    in.MaterialIndex = c.index;
    CPPBendCalc engine(kFolder);
    BendResult r;
    engine.CalcBendData(in, Generous(), &r, &status_);
    EXPECT_EQ(c.status, status_) << c.index;
    EXPECT_EQ(0.0f, r.Depth) << c.index;
    EXPECT_EQ(0.0f, r.Force) << c.index;
  }
  EXPECT_EQ(1, files_.ReadCount(TablePath(1))) << "only the missing f_1 was asked for";
}

// A zero input stops the calculation only where a formula divides by it, and
// only once the calculation gets there; anything else still gives its depth
// and force.
TEST_F(BendCalcTest, ZeroInputsStopOnlyWhereTheyAreDividedBy) {
  struct Case {
    const char* what;
    float thickness, vWidth, length, angle, maxTonnage, maxLength, bendingCoefficient;
    int32_t status;
    double depth, force;
  };
  // Thickness is looked at first, so with both thickness and V width 0 there is no complaint about
  // the die. The V width comes next and stops even a bend at 19 degrees. Length and maximum
  // tonnage matter only inside the angle range, where the bed deflection needs them; at 19 degrees
  // length 0 simply makes F zero. A maximum bending length of 0 drops the bed term instead of
  // stopping.
  const Case cases[] = {
      {"thickness 0: no remark", 0, 16, 1, 90, 1000, 3000, 0, pp::kBendOk, 0, 0},
      {"thickness and V width 0", 0, 0, 1, 90, 1000, 3000, 0, pp::kBendOk, 0, 0},
      {"die V width 0: the force divides by it", 2, 0, 1, 90, 1000, 3000, 0, pp::kBendNoDieVWidth, 0, 0},
      {"die V width 0 outside the angle range: the force comes first", 2, 0, 1, 19, 1000, 3000, 0,
       pp::kBendNoDieVWidth, 0, 0},
      {"bend length 0: the bed deflection divides by it", 2, 16, 0, 90, 1000, 3000, 0, pp::kBendNoBendLength, 0, 0},
      {"bend length 0 outside the angle range: never reached", 2, 16, 0, 19, 1000, 3000, 0, pp::kBendOk, 0, 0},
      {"maximum tonnage 0: the bed deflection divides by it", 2, 16, 1, 90, 0, 3000, 0, pp::kBendNoMaxTonnage, 0, 0},
      {"maximum tonnage 0 outside the angle range: 1.3 F", 2, 16, 1, 19, 0, 3000, 0, pp::kBendOk, 0,
       kOnePointThreeF},
      {"maximum bending length 0: the worked example", 2, 16, 1, 90, 100000, 0, 0, pp::kBendOk, kExampleDepth,
       kExampleForce},
      {"maximum bending length 0 with a bending coefficient: no bed load share", 2, 16, 1, 90, 100000, 0, 5,
       pp::kBendOk, kExampleDepth, kExampleForce},
      {"machine unknown: both 0", 2, 16, 1, 90, 0, 0, 0, pp::kBendNoMaxTonnage, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BendInput in = Example();
    in.Thickness = c.thickness;
    in.DieVWidth = c.vWidth;
    in.BendLengthM = c.length;
    in.BendAngle = c.angle;
    MachineInput mc = Generous();
    mc.MaxTonnage = c.maxTonnage;
    mc.MaxBendingLength = c.maxLength;
    mc.BendingCoefficient = c.bendingCoefficient;
    const BendResult r = Calc(in, mc);
    EXPECT_EQ(c.status, status_);
    EXPECT_NEAR(c.depth, r.Depth, 1e-3);
    EXPECT_NEAR(c.force, r.Force, 1e-2);
  }
  // Two faults at once: the material is settled before any formula runs, so its status wins over
  // the missing V width.
  BendInput in = Example();
  in.DieVWidth = 0;
  in.MaterialIndex = 5;
  CPPBendCalc engine(kFolder);
  BendResult r;
  engine.CalcBendData(in, Generous(), &r, &status_);
  EXPECT_EQ(pp::kBendMaterialNotSupported, status_) << "the material comes first";
}

TEST_F(BendCalcTest, NoNonFiniteResult) {
  // 10^50 overflows the inner-radius ratio; a bend angle that is not a number.
  AddMaterial(1, CPPBendTable(), CPPBendTable(), PolyTable(50.0f), PolyTable(0.5f));
  BendInput in = Example();
  BendResult r = Calc(in, Generous(), 1);
  EXPECT_EQ(pp::kBendNotANumber, status_);
  EXPECT_EQ(0.0f, r.Depth);
  EXPECT_EQ(0.0f, r.Force);

  // NaN compares false with both 20 and 180, so a plain range test would not catch it. It must end
  // as kBendNotANumber with zeros, and not as a bend outside the range, which keeps kBendOk and a
  // force.
  in.BendAngle = std::numeric_limits<float>::quiet_NaN();
  r = Calc(in, Generous());
  EXPECT_EQ(pp::kBendNotANumber, status_);
  EXPECT_EQ(0.0f, r.Depth);
  EXPECT_EQ(0.0f, r.Force);
}

// The folder is kept as given, slashes included, and only the joint uses the platform's separator.
// A new object points at "c:" until SetFolder replaces that, and a long folder must come back
// whole. Numbers outside 1 to 4 give an empty path, not a name such as f_0.
TEST(TablePaths, FolderJoinedWithTheFileName) {
  const std::string sep(1, pp::path::kSeparator);
  const CPPTablePaths fresh;
  EXPECT_EQ(fresh.GetPath(1), ("c:" + sep + "f_1").c_str());

  const CPPBendCalc engine("D:/Bend");
  EXPECT_EQ(engine.TablePaths().GetPath(3), ("D:/Bend" + sep + "f_3").c_str());

  CPPTablePaths paths;
  const std::string longFolder = "/srv/press-brake/material-tables/customer-archive/2024/current";
  paths.SetFolder(longFolder.c_str());
  EXPECT_EQ(paths.GetPath(4), (longFolder + sep + "f_4").c_str());
  EXPECT_TRUE(paths.GetPath(0).IsEmpty());
  EXPECT_TRUE(paths.GetPath(5).IsEmpty());
}

}  // namespace
