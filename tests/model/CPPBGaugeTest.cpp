// The back-gauge record: its fields for the shared record tests, and the
// finger heights that are set from whole numbers.
#include "RecordFields.h"

namespace pp::test {

namespace {

// SetFingerHLeft and SetFingerHRight take an int and store it as a double.
SpecialField<CPPBGauge> FingerHeight(const char* name, double (CPPBGauge::*get)() const,
                                     void (CPPBGauge::*set)(int32_t), int offset) {
  // Seed 2 with offset -7 stores 1993. Each of the two heights has its own offset, so swapped
  // fields fail. The lambdas capture by value because they outlive this call: TablesOf keeps the
  // tables in a static.
  return {name, [=](CPPBGauge& g, int seed) { (g.*set)(seed * 1000 + offset); },
          [=](const CPPBGauge& g, int seed) {
            const double got = (g.*get)();
            // An exact comparison is sound, since a double holds each int32_t value without
            // rounding.
            if (got == static_cast<double>(seed * 1000 + offset)) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << got;
          },
          [=](const CPPBGauge& g) {
            if ((g.*get)() == 0.0) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << (g.*get)();
          }};
}

}  // namespace

// Called through TablesOf, once, with empty tables. A row's position goes into its test value, for
// filling and checking alike, so rows may be reordered freely.
void Describe(FieldTables<CPPBGauge>& t) {
  using R = CPPBGauge;
  t.strings = {PP_FIELD(R, ControlSystem, ""), PP_FIELD(R, FingerType, "")};
  // Row i gets seed * 1000 + i + 0.5, so YRangeMin in row 5 holds 1005.5 for seed 1. The half
  // would be lost in a setter that went through an integer.
  t.doubles = {
      PP_FIELD(R, FingerWidth, 0.0),  PP_FIELD(R, FingerThickness, 0.0),  PP_FIELD(R, FingerVLower, 0.0),
      PP_FIELD(R, FingerVUpper, 0.0), PP_FIELD(R, FingerContactMin, 0.0), PP_FIELD(R, YRangeMin, 0.0),
      PP_FIELD(R, YRangeMax, 0.0),    PP_FIELD(R, ZRangeMin, 0.0),        PP_FIELD(R, ZRangeMax, 0.0)};
  // NumBodyPoint in row 6 gets 101042 for seed 1, far above the 64 points of BodyProfile.
  t.ints = {
      PP_FIELD(R, Num, 0),          PP_FIELD(R, NumberOfAxis, 0),         PP_FIELD(R, AdjustmentMethod, 0),
      PP_FIELD(R, LengthUnit, 0),   PP_FIELD(R, FingerAdjustLocation, 0), PP_FIELD(R, FingerAdjustHeight, 0),
      PP_FIELD(R, NumBodyPoint, 0), PP_FIELD(R, NumFingerPoint, 0),       PP_FIELD(R, NumMotorPoint, 0)};
  // The finger heights cannot be rows of the doubles table, whose setter must take a double. The
  // last argument of PP_ARRAY must differ per array, as it keeps their patterns apart.
  t.specials = {FingerHeight("FingerHLeft", &R::GetFingerHLeft, &R::SetFingerHLeft, 12),
                FingerHeight("FingerHRight", &R::GetFingerHRight, &R::SetFingerHRight, -7),
                PP_ARRAY(R, double[64][3], BodyProfile, 1),
                PP_ARRAY(R, double[3], BodyDir, 2),
                PP_ARRAY(R, double[64][3], FingerProfile, 3),
                PP_ARRAY(R, double[3], FingerDir, 4),
                PP_ARRAY(R, double[64][3], MotorProfile, 5),
                PP_ARRAY(R, double[3], MotorDir, 6)};
}

}  // namespace pp::test
