// An engine calculating many steps remembers what depends on the angle and
// the die alone; every result must be what a fresh engine gives for that step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "benddata/CPPBendCalc.h"
#include "support/TestPaths.h"

namespace {

BendInput Step(float material, float angle) {
  BendInput in;
  in.MaterialIndex = material;
  in.Thickness = 2;
  in.DieVWidth = 16;
  in.DieAngle = 88;
  in.DieRadius = 3;
  in.BendLengthM = 1.0f;
  in.Tensile = 40;
  in.BendAngle = angle;
  return in;
}

MachineInput Machine() {
  MachineInput mc;
  mc.MaxTonnage = 1000;
  mc.MinTonnage = 1;
  mc.MaxBendingLength = 3000;
  mc.PunchResistance = 1000;
  mc.DieResistance = 1000;
  return mc;
}

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(RememberedAngleTerms, OneEngineGivesWhatAFreshEngineGivesPerStep) {
  const CString tables((pp::test::SourceDir() + "/examples/tables").c_str());
  // Each input of the remembered terms changes once while the others repeat,
  // then the step before it comes again; materials change in between, so
  // terms worked out with one material's tables must not serve another's.
  std::vector<BendInput> steps;
  for (float material : {1.0f, 2.0f, 1.0f, 3.0f}) {
    for (float angle : {90.0f, 135.0f, 90.0f, 45.0f, 135.0f, 170.0f}) {
      const BendInput base = Step(material, angle);
      steps.push_back(base);
      BendInput other = base;
      other.Thickness = 1.5f;
      steps.push_back(other);
      other = base;
      other.DieVWidth = 12;
      steps.push_back(other);
      other = base;
      other.DieRadius = 1.5f;
      steps.push_back(other);
      other = base;
      other.DieAngle = 30;  // coining at every angle: the bend-to angle decides the force
      steps.push_back(other);
      other = base;
      other.BendAngle = angle + 0.25f;
      steps.push_back(other);
      other = base;
      other.BendLengthM = 2.5f;  // not part of the remembered terms
      steps.push_back(other);
      steps.push_back(base);
    }
  }
  CPPBendCalc shared(tables);
  size_t index = 0;
  for (const BendInput& in : steps) {
    BendResult expected;
    int32_t expectedStatus = -1;
    CPPBendCalc(tables).CalcBendData(in, Machine(), &expected, &expectedStatus);
    BendResult result;
    int32_t status = -1;
    shared.CalcBendData(in, Machine(), &result, &status);
    EXPECT_EQ(expectedStatus, status) << "step " << index;
    EXPECT_EQ(Bits(expected.Depth), Bits(result.Depth)) << "step " << index << ": " << expected.Depth << " "
                                                        << result.Depth;
    EXPECT_EQ(Bits(expected.Force), Bits(result.Force)) << "step " << index;
    ++index;
  }
}

TEST(RememberedAngleTerms, MoreDifferentAnglesThanRememberedStillCalculateAlike) {
  const CString tables((pp::test::SourceDir() + "/examples/tables").c_str());
  CPPBendCalc shared(tables);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) {
      const BendInput in = Step(1, 20.0f + static_cast<float>(i) * 0.05f);
      BendResult expected;
      int32_t expectedStatus = -1;
      CPPBendCalc(tables).CalcBendData(in, Machine(), &expected, &expectedStatus);
      BendResult result;
      int32_t status = -1;
      shared.CalcBendData(in, Machine(), &result, &status);
      ASSERT_EQ(expectedStatus, status) << "angle " << in.BendAngle;
      ASSERT_EQ(Bits(expected.Depth), Bits(result.Depth)) << "angle " << in.BendAngle;
      ASSERT_EQ(Bits(expected.Force), Bits(result.Force)) << "angle " << in.BendAngle;
    }
  }
}

}  // namespace
