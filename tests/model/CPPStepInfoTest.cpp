// The bend step record: its fields for the shared record tests, the
// unit-converting setters and the setters with side effects.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "RecordFields.h"

namespace pp::test {

namespace {

// 25.4 as the length setters use it: rounded to single precision.
const double kInchF = static_cast<double>(25.4f);

// Reaches the protected getter of the inner radius.
struct StepProbe : CPPStepInfo {
  // Access rules demand that the protected member is named through StepProbe. The resulting
  // pointer still belongs to the base class that declares the getter, so it applies to a plain
  // CPPStepInfo without a cast.
  static float InnerRadius(const CPPStepInfo& step) { return (step.*&StepProbe::GetBendInnerRadius)(); }
};

::testing::AssertionResult Equal(double got, double expected) {
  // Float and int16_t results widen to double without loss, so one exact comparison serves all the
  // getters.
  if (got == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "holds " << got << ", expected " << expected;
}

// A converting setter fed millimetres (unit 0) with a value it keeps as it is:
// a whole number, or one decimal for the fields cut to one decimal.
template <class T, class Arg>
SpecialField<CPPStepInfo> Millimetres(const char* name, T (CPPStepInfo::*get)() const,
                                      void (CPPStepInfo::*set)(Arg, int32_t), double offset, T byDefault) {
  // Seed 2 gives 2005 for StepValue and 2030.5 for RetractStroke. The int16_t fields limit the
  // seed to 32, because 33 * 1000 is already above 32767.
  return {
      name, [=](CPPStepInfo& s, int seed) { (s.*set)(static_cast<Arg>(seed * 1000 + offset), 0); },
      [=](const CPPStepInfo& s, int seed) { return Equal((s.*get)(), static_cast<T>(seed * 1000 + offset)); },
      [=](const CPPStepInfo& s) { return Equal((s.*get)(), byDefault); }};
}

}  // namespace

// FillRecord sets the ints before the shorts and the specials. CoiningFlag and Mode are therefore
// written after BendType, and BendingSpeed after ControlType.
void Describe(FieldTables<CPPStepInfo>& t) {
  using R = CPPStepInfo;
  t.strings = {PP_FIELD(R, SetUpName, ""), PP_FIELD(R, AuxFunc, "000000")};
  // BendType is filled with values outside 0..6, which leave CoiningFlag and Mode alone.
  t.ints = {PP_FIELD(R, NumberInSquence, 0), PP_FIELD(R, SetupIndex, 0), PP_FIELD(R, BendType, 0),
            PP_FIELD(R, ControlType, 7)};
  // The values are whole numbers plus 0.5, which a float holds exactly for small seeds:
  // DwellEndBend in row 7 gets 1007.5 for seed 1.
  t.floats = {
      PP_FIELD(R, BendAngle, 0.0f),     PP_FIELD(R, Y1, 0.0f),           PP_FIELD(R, Y2, 0.0f),
      PP_FIELD(R, BendDeduction, 0.0f), PP_FIELD(R, TonnageValue, 0.0f), PP_FIELD(R, PinchPointValue, 0.0f),
      PP_FIELD(R, DwellBG, 0.0f),       PP_FIELD(R, DwellEndBend, 0.2f), PP_FIELD(R, Y1Compen, 0.0f),
      PP_FIELD(R, Y2Compen, 0.0f),      PP_FIELD(R, X1Compen, 0.0f),     PP_FIELD(R, X2Compen, 0.0f),
      PP_FIELD(R, R1Compen, 0.0f),      PP_FIELD(R, R2Compen, 0.0f),     PP_FIELD(R, Z1Compen, 0.0f),
      PP_FIELD(R, Z2Compen, 0.0f),      PP_FIELD(R, AngleCompen, 0.0f),  PP_FIELD(R, FlangeLength, 0.0f)};
  t.doubles = {PP_FIELD(R, MaterialVPos, 0.0)};
  // CoiningFlag and Mode get different values here, 1002 and 1003 for seed 1, whereas SetBendType
  // gives both the same one.
  t.shorts = {PP_FIELD(R, CycleNo, 0),        PP_FIELD(R, CoiningFlag, 0),   PP_FIELD(R, Mode, 0),
              PP_FIELD(R, FlagAutoCompen, 0), PP_FIELD(R, BGRetractFlag, 0), PP_FIELD(R, ReturnSpeed, 0),
              PP_FIELD(R, BendNoBGPos, 0),    PP_FIELD(R, FlagSheetMove, 0), PP_FIELD(R, SequenceOrder, 0)};
  // ToolReverse is spelled out because its setter is named SetTollReverse, which PP_ARRAY cannot
  // form from the field's name. The converting setters take a unit as second argument and so do
  // not fit PP_FIELD.
  t.specials = {
      PP_ARRAY(R, double[4], XX, 1),
      PP_ARRAY(R, double[4], YY, 2),
      PP_ARRAY(R, double[4], ZZ, 3),
      ArrayField<bool[6]>("ToolReverse", &R::GetToolReverse, &R::SetTollReverse, 4),
      PP_ARRAY(R, char[6][32], ToolID, 5),
      PP_ARRAY(R, int32_t[6], RayID, 6),
      Millimetres("StepValue", &R::GetStepValue, &R::SetStepValue, 5.0, 0.0f),
      Millimetres("BendLength", &R::GetBendLength, &R::SetBendLength, 10.0, int16_t{0}),
      Millimetres("ODC", &R::GetODC, &R::SetODC, 20.0, int16_t{251}),
      Millimetres("RetractStroke", &R::GetRetractStroke, &R::SetRetractStroke, 30.5, 0.0f),
      Millimetres("Offset", &R::GetOffset, &R::SetOffset, 40.5, 0.0f),
      Millimetres("BendingSpeed", &R::GetBendingSpeed, &R::SetBendingSpeed, 50.0, int16_t{8}),
      // No setter: it keeps 0, also through copies.
      {"BendInnerRadius", [](R&, int) {},
       [](const R& s, int) { return Equal(StepProbe::InnerRadius(s), 0.0); },
       [](const R& s) { return Equal(StepProbe::InnerRadius(s), 0.0); }},
  };
}

namespace {

TEST(StepLengthSetters, ConvertToMillimetresAndCutTowardZero) {
  struct Case {
    const char* what;
    void (CPPStepInfo::*set)(float, int32_t);
    float (CPPStepInfo::*get)() const;
    float value;
    int32_t unit;
    // Compared exactly, so the last bit counts: 0.761999965f and 0.762f are neighbouring floats,
    // and only the first comes from the single-precision factor.
    float expected;
  };
  using R = CPPStepInfo;
  const Case cases[] = {
      {"step value, whole part", &R::SetStepValue, &R::GetStepValue, 12.9f, 0, 12.0f},
      {"step value, negative", &R::SetStepValue, &R::GetStepValue, -12.9f, 0, -12.0f},
      {"step value, unit 2 is millimetres", &R::SetStepValue, &R::GetStepValue, 12.9f, 2, 12.0f},
      {"step value, inch", &R::SetStepValue, &R::GetStepValue, 1.2345f, 1,
       static_cast<float>(1234 * 0.001 * kInchF)},
      // 0.762 with 25.4 in double precision; the single-precision factor gives 0.761999965.
      {"step value, inch factor", &R::SetStepValue, &R::GetStepValue, 0.0304f, 1, 0.761999965f},
      {"retract stroke, one decimal", &R::SetRetractStroke, &R::GetRetractStroke, 5.67f, 0, 5.6f},
      {"retract stroke, negative", &R::SetRetractStroke, &R::GetRetractStroke, -5.67f, 0, -5.6f},
      {"retract stroke, inch", &R::SetRetractStroke, &R::GetRetractStroke, 5.678f, 1,
       static_cast<float>(567 * 0.01 * kInchF)},
      {"offset, just below a decimal", &R::SetOffset, &R::GetOffset, 39.37f, 0, 39.3f},
      // 3.0480001 with 25.4 in double precision.
      {"offset, inch", &R::SetOffset, &R::GetOffset, 0.129f, 1, 3.04799986f},
      {"offset, inch negative", &R::SetOffset, &R::GetOffset, -0.129f, 1, -3.04799986f},
  };
  for (const Case& c : cases) {
    // A new record per row, so that no row can pass on a value stored by an earlier one.
    CPPStepInfo step;
    (step.*c.set)(c.value, c.unit);
    EXPECT_EQ((step.*c.get)(), c.expected) << c.what;
  }
}

TEST(StepWholeMillimetreSetters, RoundHalvesUpAndKeepTheLow16Bits) {
  struct Case {
    const char* what;
    void (CPPStepInfo::*set)(float, int32_t);
    int16_t (CPPStepInfo::*get)() const;
    float value;
    int32_t unit;
    int expected;
  };
  using R = CPPStepInfo;
  const Case cases[] = {
      {"bend length, half", &R::SetBendLength, &R::GetBendLength, 100.5f, 0, 101},
      {"bend length, below half", &R::SetBendLength, &R::GetBendLength, 100.4f, 0, 100},
      {"bend length, negative", &R::SetBendLength, &R::GetBendLength, -100.4f, 0, -99},
      {"bend length, inch", &R::SetBendLength, &R::GetBendLength, 1.0f, 1, 25},
      // 2.5 x 25.4 is 63.5 in double precision, but 63.499999 with the single-precision factor.
      {"bend length, inch factor", &R::SetBendLength, &R::GetBendLength, 2.5f, 1, 63},
      {"bend length, inch cut to one decimal", &R::SetBendLength, &R::GetBendLength, 2.59f, 1, 63},
      {"bend length, low 16 bits", &R::SetBendLength, &R::GetBendLength, 70000.0f, 0, 70000 - 65536},
      {"ODC, half", &R::SetODC, &R::GetODC, 10.5f, 0, 11},
      {"ODC, below half", &R::SetODC, &R::GetODC, 10.49f, 0, 10},
      {"ODC, negative is cut", &R::SetODC, &R::GetODC, -3.7f, 0, -3},
      {"ODC, inch", &R::SetODC, &R::GetODC, 10.0f, 1, 254},
      // 5.5 with 25.4 in double precision, 5.4999999 with the single-precision factor.
      {"ODC, inch factor", &R::SetODC, &R::GetODC, 0.216535434f, 1, 5},
  };
  for (const Case& c : cases) {
    CPPStepInfo step;
    (step.*c.set)(c.value, c.unit);
    EXPECT_EQ((step.*c.get)(), c.expected) << c.what;
  }
}

// For control types other than 0 the value is converted if the unit is 1, raised by 0.00001 and
// rounded with halves going up. The control type is read during the call, so it has to be set
// before the speed.
TEST(StepBendingSpeed, DependsOnTheControlTypeAtTheTimeOfTheCall) {
  struct Case {
    int32_t controlType;
    double value;
    int32_t unit;
    int expected;
  };
  // Row one would give 277 if type 0 converted inches. In the rows around the half, 10.49999 +
  // 0.00001 reaches 10.5 and gives 11, while 10.49998 ends at 10.49999 and gives 10. The 1e-9 in
  // the last row keeps the converted sum just above 264.5 despite rounding errors.
  const Case cases[] = {
      {0, 10.9, 1, 10},      // control type 0: whole part, no conversion, no rounding
      {0, -10.9, 0, -10},    //
      {7, 10.49999, 0, 11},  // the addend 0.00001 lifts it to the half
      {7, 10.49998, 0, 10},  //
      {7, 10.4, 1, 264},     // 264.16
      {7, 10.4, 0, 10},      //
      {2, 10.5, 0, 11},      //
      {7, -3.7, 0, -3},      // negative values are cut toward zero
      // Here 25.4 is the double-precision constant: 264.5000000 and so 265;
      // the single-precision factor would give 264.4999960 and so 264.
      {7, (264.5 - 0.00001 + 1e-9) / 25.4, 1, 265},
  };
  for (const Case& c : cases) {
    CPPStepInfo step;
    step.SetControlType(c.controlType);
    step.SetBendingSpeed(c.value, c.unit);
    EXPECT_EQ(step.GetBendingSpeed(), c.expected) << "control type " << c.controlType << ", " << c.value;
  }

  CPPStepInfo step;  // still the default control type 7
  step.SetBendingSpeed(10.4, 1);
  EXPECT_EQ(step.GetBendingSpeed(), 264);
}

// Types 2, 4 and 6 set both fields to 1, types 0, 1, 3 and 5 set both to 0, and other types store
// only the type itself.
TEST(StepBendType, SetsCoiningFlagAndModeForTheKnownKinds) {
  constexpr int kUnchanged = -1;
  struct Case {
    int32_t type;
    int both;  // CoiningFlag and Mode afterwards, or kUnchanged
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1},          {3, 0},          {4, 1},
                        {5, 0}, {6, 1}, {7, kUnchanged}, {9, kUnchanged}, {-1, kUnchanged}};
  for (const Case& c : cases) {
    CPPStepInfo step;
    // The presets 5 and 6 are neither 0 nor 1, so any write by SetBendType shows, and they differ,
    // so one field copied into the other shows too.
    step.SetCoiningFlag(5);
    step.SetMode(6);
    step.SetBendType(c.type);
    EXPECT_EQ(step.GetBendType(), c.type);
    EXPECT_EQ(step.GetCoiningFlag(), c.both == kUnchanged ? 5 : c.both) << "type " << c.type;
    EXPECT_EQ(step.GetMode(), c.both == kUnchanged ? 6 : c.both) << "type " << c.type;
  }

  // Type 4 first raises both fields to 1. On a new record they are already 0, and type 3 would
  // pass without writing anything.
  CPPStepInfo step;
  step.SetBendType(4);
  step.SetBendType(3);
  EXPECT_EQ(step.GetCoiningFlag(), 0);
  EXPECT_EQ(step.GetMode(), 0);
  step.SetCycleNo(3);  // the three fields are otherwise independent
  step.SetBendType(2);
  EXPECT_EQ(step.GetCycleNo(), 3);
}

// Both axes start nonzero, since their default of 0 would hide a setter that does nothing. The
// depths cover a positive, a zero and a negative value.
TEST(StepBendingDepth, IgnoresItsValueAndZeroesBothAxes) {
  for (float depth : {12.5f, 0.0f, -3.0f}) {
    CPPStepInfo step;
    step.SetY1(-4.25f);
    step.SetY2(7.0f);
    step.SetBendingDepth(depth);
    EXPECT_EQ(step.GetY1(), 0.0f) << depth;
    EXPECT_EQ(step.GetY2(), 0.0f) << depth;
  }
}

// Sends six 32-byte slots through the setter and the getter and compares them as raw memory. A
// copy that stopped at each NUL would lose the bytes behind it and fail.
TEST(StepToolID, KeepsAll192BytesAlsoBehindEachTerminator) {
  char ids[6][32];
  for (int slot = 0; slot < 6; ++slot) {
    // The values run from 0xC0 to 0xC0 + 5 + 31 = 0xE4, so none is an accidental NUL, and the slot
    // number shifts them so that exchanged slots differ.
    for (int k = 0; k < 32; ++k) ids[slot][k] = static_cast<char>(0xC0 + slot + k);
    std::snprintf(ids[slot], 8, "T%d", slot);  // a short name, then the old bytes behind its NUL
  }
  // 31 characters and the NUL fill the slot completely, the longest name that is still terminated.
  std::snprintf(ids[5], 32, "%s", "A-NAME-OF-THIRTY-ONE-CHARACTERS");
  CPPStepInfo step;
  step.SetToolID(ids);
  char back[6][32];
  // Zeros differ from the pattern bytes, so a byte the getter leaves out makes the comparison
  // fail.
  std::memset(back, 0, sizeof back);
  step.GetToolID(back);
  EXPECT_EQ(std::memcmp(back, ids, sizeof ids), 0);
  EXPECT_STREQ(back[1], "T1");
  // Index 3 is the first byte behind "T1" and its NUL. The cast is needed because a signed char
  // would read 0xC4 as negative.
  EXPECT_EQ(static_cast<unsigned char>(back[1][3]), 0xC0 + 1 + 3);
}

}  // namespace
}  // namespace pp::test
