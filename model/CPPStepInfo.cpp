/*
 * Holds the data of one bend step as a plain value record: defaults at construction, whole-object
 * copying, and a getter and setter pair for nearly every field. Setters that take a `unit` treat 1
 * as inches and anything else as millimetres, and convert before storing, so the getters need no
 * unit; the cut or rounding differs from field to field. Two setters reach beyond their own field:
 * SetBendType also rewrites the coining flag and the mode, and SetBendingDepth clears Y1 and Y2.
 * SetBendingSpeed depends on the control type stored earlier, so SetControlType has to be called
 * before it.
 */
#include "ppdriver/CPPStepInfo.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "model/ControlTypes.h"
#include "model/InchFactors.h"
#include "ppdriver/TruncateDecimals.h"
#include "platform/WholeNumber.h"

namespace {

// The inch factor of the length setters: 25.4 rounded to single precision,
// widened to double for the product.
constexpr double kInchToMm = pp::kMillimetresPerInchSingle;

// The whole part of `x` as a short, plus 1 when what is cut off is 0.5 or more:
// non-negative values go to the nearest whole number with halves upward,
// negative values are cut toward zero.
int16_t WholeShortHalfUp(double x) {
  int16_t n = pp::WholeLow16(x);
  // For 10.5, `n` is 10 and the remainder 0.5, giving 11; for -2.7, `n` is -2 and the remainder
  // -0.7, so it stays -2. The remainder is a true fraction only while the whole part fits a short,
  // so callers must keep to that range.
  if (x - n >= 0.5) n = static_cast<int16_t>(n + 1);
  return n;
}

// Retract stroke and offset: inch input cut to 2 decimals, then converted;
// millimetre input cut to 1 decimal.
float TruncatedLength(float value, int32_t unit) {
  // The cut comes before the conversion, on the inch figure: 1.239 becomes 1.23 and is stored as
  // about 31.242 mm. Converting first would keep digits of the input that are meant to be dropped.
  if (unit == 1) return static_cast<float>(TruncateDecimals(value, 2) * kInchToMm);
  // 12.37 becomes 12.3 and -12.37 becomes -12.3, since the cut goes toward zero and not downward.
  return static_cast<float>(TruncateDecimals(value, 1));
}

}  // namespace

// Most fields start at zero. The exceptions are control type 7 ("BandR" in the control type
// table), ODC 251, bending speed 8, end dwell 0.2 and six "0" characters as auxiliary functions.
// Because of type 7, a fresh step converts and rounds its bending speed until another type is set.
// The `{}` initialisers zero whole arrays, so the block copies below never read indeterminate
// bytes.
CPPStepInfo::CPPStepInfo()
    : m_NumberInSquence(0),
      m_SetUpName(),
      m_SetupIndex(0),
      m_BendType(0),
      m_ControlType(7),
      m_StepValue(0.0f),
      m_CycleNo(0),
      m_CoiningFlag(0),
      m_Mode(0),
      m_BendLength(0),
      m_BendAngle(0.0f),
      m_Y1(0.0f),
      m_Y2(0.0f),
      m_XX{},
      m_YY{},
      m_ZZ{},
      m_BendInnerRadius(0.0f),
      m_BendDeduction(0.0f),
      m_TonnageValue(0.0f),
      m_ODC(251),
      m_RetractStroke(0.0f),
      m_Offset(0.0f),
      m_MaterialVPos(0.0),
      m_ToolReverse{},
      m_ToolID{},
      m_RayID{},
      m_PinchPointValue(0.0f),
      m_FlagAutoCompen(0),
      m_BGRetractFlag(0),
      m_BendingSpeed(8),
      m_ReturnSpeed(0),
      m_DwellBG(0.0f),
      m_DwellEndBend(0.2f),
      m_Y1Compen(0.0f),
      m_Y2Compen(0.0f),
      m_X1Compen(0.0f),
      m_X2Compen(0.0f),
      m_R1Compen(0.0f),
      m_R2Compen(0.0f),
      m_Z1Compen(0.0f),
      m_Z2Compen(0.0f),
      m_AngleCompen(0.0f),
      m_BendNoBGPos(0),
      m_AuxFunc("000000"),
      m_FlagSheetMove(0),
      m_SequenceOrder(0),
      m_FlangeLength(0.0f) {}

// Copies member by member, arrays included, and so picks up a new field without a change here,
// unlike the assignment below.
CPPStepInfo::CPPStepInfo(const CPPStepInfo& other) = default;

// Lists the fields by hand: a field added to the class must be added here too, or assigned steps
// would keep their old value while copy-constructed ones get the new one. Values go across
// directly and not through the setters, which would cut lengths a second time and let the bend
// type overwrite the flag and mode. The result is a const reference, so it cannot be assigned to
// in the same expression.
const CPPStepInfo& CPPStepInfo::operator=(const CPPStepInfo& other) {
  // Without this check, self-assignment would call memcpy with the same source and destination,
  // which is undefined for overlapping memory.
  if (this == &other) return *this;
  m_NumberInSquence = other.m_NumberInSquence;
  m_SetUpName = other.m_SetUpName;
  m_SetupIndex = other.m_SetupIndex;
  m_BendType = other.m_BendType;
  m_ControlType = other.m_ControlType;
  m_StepValue = other.m_StepValue;
  m_CycleNo = other.m_CycleNo;
  m_CoiningFlag = other.m_CoiningFlag;
  m_Mode = other.m_Mode;
  m_BendLength = other.m_BendLength;
  m_BendAngle = other.m_BendAngle;
  m_Y1 = other.m_Y1;
  m_Y2 = other.m_Y2;
  // Arrays cannot be assigned directly. `sizeof` names the member itself, so it yields the size of
  // the full array.
  std::memcpy(m_XX, other.m_XX, sizeof m_XX);
  std::memcpy(m_YY, other.m_YY, sizeof m_YY);
  std::memcpy(m_ZZ, other.m_ZZ, sizeof m_ZZ);
  m_BendInnerRadius = other.m_BendInnerRadius;
  m_BendDeduction = other.m_BendDeduction;
  m_TonnageValue = other.m_TonnageValue;
  m_ODC = other.m_ODC;
  m_RetractStroke = other.m_RetractStroke;
  m_Offset = other.m_Offset;
  m_MaterialVPos = other.m_MaterialVPos;
  std::memcpy(m_ToolReverse, other.m_ToolReverse, sizeof m_ToolReverse);
  // Copies the slots as raw bytes, including what follows a terminator. ToolIndex compares whole
  // 32-byte slots before it reuses its last result, so those bytes take part in that comparison.
  std::memcpy(m_ToolID, other.m_ToolID, sizeof m_ToolID);
  std::memcpy(m_RayID, other.m_RayID, sizeof m_RayID);
  m_PinchPointValue = other.m_PinchPointValue;
  m_FlagAutoCompen = other.m_FlagAutoCompen;
  m_BGRetractFlag = other.m_BGRetractFlag;
  m_BendingSpeed = other.m_BendingSpeed;
  m_ReturnSpeed = other.m_ReturnSpeed;
  m_DwellBG = other.m_DwellBG;
  m_DwellEndBend = other.m_DwellEndBend;
  m_Y1Compen = other.m_Y1Compen;
  m_Y2Compen = other.m_Y2Compen;
  m_X1Compen = other.m_X1Compen;
  m_X2Compen = other.m_X2Compen;
  m_R1Compen = other.m_R1Compen;
  m_R2Compen = other.m_R2Compen;
  m_Z1Compen = other.m_Z1Compen;
  m_Z2Compen = other.m_Z2Compen;
  m_AngleCompen = other.m_AngleCompen;
  m_BendNoBGPos = other.m_BendNoBGPos;
  m_AuxFunc = other.m_AuxFunc;
  m_FlagSheetMove = other.m_FlagSheetMove;
  m_SequenceOrder = other.m_SequenceOrder;
  m_FlangeLength = other.m_FlangeLength;
  return *this;
}

CPPStepInfo::~CPPStepInfo() = default;

int32_t CPPStepInfo::GetNumberInSquence() const { return m_NumberInSquence; }
void CPPStepInfo::SetNumberInSquence(int32_t value) { m_NumberInSquence = value; }
CString CPPStepInfo::GetSetUpName() const { return m_SetUpName; }
void CPPStepInfo::SetSetUpName(CString value) { m_SetUpName = std::move(value); }
int32_t CPPStepInfo::GetSetupIndex() const { return m_SetupIndex; }
void CPPStepInfo::SetSetupIndex(int32_t value) { m_SetupIndex = value; }
int32_t CPPStepInfo::GetBendType() const { return m_BendType; }
// Call SetCoiningFlag or SetMode after this method, not before, when they are to differ from what
// the bend type implies.
void CPPStepInfo::SetBendType(int32_t value) {
  m_BendType = value;
  switch (value) {
    // Types 2, 4 and 6 switch both fields on; 0, 1, 3 and 5 switch both off. Setting 4 and then 9
    // therefore leaves both at 1.
    case 2:
    case 4:
    case 6:
      m_CoiningFlag = 1;
      m_Mode = 1;
      break;
    case 0:
    case 1:
    case 3:
    case 5:
      m_CoiningFlag = 0;
      m_Mode = 0;
      break;
    default:  // other kinds leave both as they are
      break;
  }
}
int32_t CPPStepInfo::GetControlType() const { return m_ControlType; }
void CPPStepInfo::SetControlType(int32_t value) { m_ControlType = value; }
float CPPStepInfo::GetStepValue() const { return m_StepValue; }
void CPPStepInfo::SetStepValue(float value, int32_t unit) {
  if (unit == 1) {
    // Inches keep three decimals before conversion: 0.1239 is cut to 0.123 and stored as about
    // 3.1242 mm.
    m_StepValue = static_cast<float>(TruncateDecimals(value, 3) * kInchToMm);
  } else {
    // Millimetres keep no decimals at all, so 7.9 is stored as 7.
    m_StepValue = static_cast<float>(TruncateDecimals(value, 0));
  }
}
int16_t CPPStepInfo::GetCycleNo() const { return m_CycleNo; }
void CPPStepInfo::SetCycleNo(int16_t value) { m_CycleNo = value; }
int16_t CPPStepInfo::GetCoiningFlag() const { return m_CoiningFlag; }
void CPPStepInfo::SetCoiningFlag(int16_t value) { m_CoiningFlag = value; }
int16_t CPPStepInfo::GetMode() const { return m_Mode; }
void CPPStepInfo::SetMode(int16_t value) { m_Mode = value; }
int16_t CPPStepInfo::GetBendLength() const { return m_BendLength; }
void CPPStepInfo::SetBendLength(float value, int32_t unit) {
  // Only inch input is cut, to one decimal; millimetres keep their fraction for the rounding
  // below.
  const double mm = unit == 1 ? TruncateDecimals(value, 1) * kInchToMm : static_cast<double>(value);
  // Adding a half before taking the whole part rounds positive lengths to the nearest: 10.26
  // inches becomes 10.2, then 259.08 mm, then 259.58, and 259 is stored.
  m_BendLength = pp::WholeLow16(mm + 0.5);
}
float CPPStepInfo::GetBendAngle() const { return m_BendAngle; }
void CPPStepInfo::SetBendAngle(float value) { m_BendAngle = value; }
float CPPStepInfo::GetY1() const { return m_Y1; }
void CPPStepInfo::SetY1(float value) { m_Y1 = value; }
float CPPStepInfo::GetY2() const { return m_Y2; }
void CPPStepInfo::SetY2(float value) { m_Y2 = value; }
// The argument has no effect on the result. Both values are zeroed on each call, so SetY1 and
// SetY2 must follow it if their values are to last.
void CPPStepInfo::SetBendingDepth(float /*value*/) {
  m_Y1 = 0.0f;
  m_Y2 = 0.0f;
}
// The caller's buffer must be at least as large as the member array, because the pointer carries
// no length to check. The same holds for the other array getters and setters.
void CPPStepInfo::GetXX(double* xx) const { std::memcpy(xx, m_XX, sizeof m_XX); }
void CPPStepInfo::SetXX(const double* xx) { std::memcpy(m_XX, xx, sizeof m_XX); }
void CPPStepInfo::GetYY(double* yy) const { std::memcpy(yy, m_YY, sizeof m_YY); }
void CPPStepInfo::SetYY(const double* yy) { std::memcpy(m_YY, yy, sizeof m_YY); }
void CPPStepInfo::GetZZ(double* zz) const { std::memcpy(zz, m_ZZ, sizeof m_ZZ); }
void CPPStepInfo::SetZZ(const double* zz) { std::memcpy(m_ZZ, zz, sizeof m_ZZ); }
float CPPStepInfo::GetBendInnerRadius() const { return m_BendInnerRadius; }
float CPPStepInfo::GetBendDeduction() const { return m_BendDeduction; }
void CPPStepInfo::SetBendDeduction(float value) { m_BendDeduction = value; }
float CPPStepInfo::GetTonnageValue() const { return m_TonnageValue; }
void CPPStepInfo::SetTonnageValue(float value) { m_TonnageValue = value; }
int16_t CPPStepInfo::GetODC() const { return m_ODC; }
void CPPStepInfo::SetODC(float value, int32_t unit) {
  // Nothing is cut before the conversion, and the single-precision factor matters at halves: 2.5
  // inches gives 63.499999 and is stored as 63, where 25.4 in double precision would give 63.5 and
  // 64.
  const double mm = unit == 1 ? static_cast<double>(value) * kInchToMm : static_cast<double>(value);
  m_ODC = WholeShortHalfUp(mm);
}
float CPPStepInfo::GetRetractStroke() const { return m_RetractStroke; }
void CPPStepInfo::SetRetractStroke(float value, int32_t unit) {
  m_RetractStroke = TruncatedLength(value, unit);
}
float CPPStepInfo::GetOffset() const { return m_Offset; }
void CPPStepInfo::SetOffset(float value, int32_t unit) { m_Offset = TruncatedLength(value, unit); }
double CPPStepInfo::GetMaterialVPos() const { return m_MaterialVPos; }
void CPPStepInfo::SetMaterialVPos(double value) { m_MaterialVPos = value; }
void CPPStepInfo::GetToolReverse(bool* reverse) const {
  std::memcpy(reverse, m_ToolReverse, sizeof m_ToolReverse);
}
// Counterpart of GetToolReverse, despite the spelling of its name. It reads six flags.
void CPPStepInfo::SetTollReverse(const bool* reverse) {
  std::memcpy(m_ToolReverse, reverse, sizeof m_ToolReverse);
}
void CPPStepInfo::GetToolID(char (*ids)[32]) const { std::memcpy(ids, m_ToolID, sizeof m_ToolID); }
// Reads all six rows of 32 bytes, however short the names are, and adds no terminator. Readers of
// a slot must therefore bound the length by 32, as SlotName does.
void CPPStepInfo::SetToolID(const char (*ids)[32]) { std::memcpy(m_ToolID, ids, sizeof m_ToolID); }
void CPPStepInfo::GetRayID(int32_t* ids) const { std::memcpy(ids, m_RayID, sizeof m_RayID); }
void CPPStepInfo::SetRayID(const int32_t* ids) { std::memcpy(m_RayID, ids, sizeof m_RayID); }
float CPPStepInfo::GetPinchPointValue() const { return m_PinchPointValue; }
void CPPStepInfo::SetPinchPointValue(float value) { m_PinchPointValue = value; }
int16_t CPPStepInfo::GetFlagAutoCompen() const { return m_FlagAutoCompen; }
void CPPStepInfo::SetFlagAutoCompen(int16_t value) { m_FlagAutoCompen = value; }
int16_t CPPStepInfo::GetBGRetractFlag() const { return m_BGRetractFlag; }
void CPPStepInfo::SetBGRetractFlag(int16_t value) { m_BGRetractFlag = value; }
int16_t CPPStepInfo::GetBendingSpeed() const { return m_BendingSpeed; }
// The control type is consulted at the time of the call; changing it later does not recompute a
// speed already stored. Codes missing from the control type table take the converting path.
void CPPStepInfo::SetBendingSpeed(double value, int32_t unit) {
  // Control type 0 takes the speed as it comes, without conversion or rounding.
  if (pp::RulesOf(m_ControlType).takesSpeedAsGiven) {
    // `unit` plays no part here, and the fraction is dropped: 12.7 is stored as 12.
    m_BendingSpeed = pp::WholeLow16(value);
    return;
  }
  // Here the inch factor is 25.4 in double precision; the small addend keeps
  // values that should be exact halves from falling just below them.
  double x = unit == 1 ? value * pp::kMillimetresPerInch : value;
  x += 0.00001;
  // 2.5 with unit 1 gives 63.5, then 63.50001, and is stored as 64. The addend also lifts values
  // just under a half, so 8.499995 becomes 9.
  m_BendingSpeed = WholeShortHalfUp(x);
}
int16_t CPPStepInfo::GetReturnSpeed() const { return m_ReturnSpeed; }
// Takes a finished whole number: unlike the bending speed, it has no unit and ignores the control
// type.
void CPPStepInfo::SetReturnSpeed(int16_t value) { m_ReturnSpeed = value; }
float CPPStepInfo::GetDwellBG() const { return m_DwellBG; }
void CPPStepInfo::SetDwellBG(float value) { m_DwellBG = value; }
float CPPStepInfo::GetDwellEndBend() const { return m_DwellEndBend; }
void CPPStepInfo::SetDwellEndBend(float value) { m_DwellEndBend = value; }
float CPPStepInfo::GetY1Compen() const { return m_Y1Compen; }
// This and the compensation setters that follow store the number unchanged, without a unit or
// rounding, and do not look at m_FlagAutoCompen.
void CPPStepInfo::SetY1Compen(float value) { m_Y1Compen = value; }
float CPPStepInfo::GetY2Compen() const { return m_Y2Compen; }
void CPPStepInfo::SetY2Compen(float value) { m_Y2Compen = value; }
float CPPStepInfo::GetX1Compen() const { return m_X1Compen; }
void CPPStepInfo::SetX1Compen(float value) { m_X1Compen = value; }
float CPPStepInfo::GetX2Compen() const { return m_X2Compen; }
void CPPStepInfo::SetX2Compen(float value) { m_X2Compen = value; }
float CPPStepInfo::GetR1Compen() const { return m_R1Compen; }
void CPPStepInfo::SetR1Compen(float value) { m_R1Compen = value; }
float CPPStepInfo::GetR2Compen() const { return m_R2Compen; }
void CPPStepInfo::SetR2Compen(float value) { m_R2Compen = value; }
float CPPStepInfo::GetZ1Compen() const { return m_Z1Compen; }
void CPPStepInfo::SetZ1Compen(float value) { m_Z1Compen = value; }
float CPPStepInfo::GetZ2Compen() const { return m_Z2Compen; }
void CPPStepInfo::SetZ2Compen(float value) { m_Z2Compen = value; }
float CPPStepInfo::GetAngleCompen() const { return m_AngleCompen; }
void CPPStepInfo::SetAngleCompen(float value) { m_AngleCompen = value; }
int16_t CPPStepInfo::GetBendNoBGPos() const { return m_BendNoBGPos; }
void CPPStepInfo::SetBendNoBGPos(int16_t value) { m_BendNoBGPos = value; }
CString CPPStepInfo::GetAuxFunc() const { return m_AuxFunc; }
// StepInPlace::AuxFunc hands out a reference to this string, so a call here changes what holders
// of that reference see.
void CPPStepInfo::SetAuxFunc(CString value) { m_AuxFunc = std::move(value); }
int16_t CPPStepInfo::GetFlagSheetMove() const { return m_FlagSheetMove; }
void CPPStepInfo::SetFlagSheetMove(int16_t value) { m_FlagSheetMove = value; }
int16_t CPPStepInfo::GetSequenceOrder() const { return m_SequenceOrder; }
void CPPStepInfo::SetSequenceOrder(int16_t value) { m_SequenceOrder = value; }
float CPPStepInfo::GetFlangeLength() const { return m_FlangeLength; }
void CPPStepInfo::SetFlangeLength(float value) { m_FlangeLength = value; }
