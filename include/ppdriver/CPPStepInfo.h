// CPPStepInfo: one bend step of the job's bend sequence.
#ifndef PPDRIVER_CPPSTEPINFO_H
#define PPDRIVER_CPPSTEPINFO_H

#include <cstdint>

#include "CString.h"
#include "Export.h"

// A bend step as the host describes it. The library copies the host's steps, groups them by setup, computes
// their bend data and writes one program record per step. Lengths are stored in millimetres; the setters
// that take a unit code convert inch input (unit 1; any other code means millimetres) with 25.4 in single
// precision, forming products in double precision; whole parts are cut toward zero and a short keeps the low
// 16 bits of its whole number. Field order and widths are part of the exported interface. Array accessors
// copy the whole field between the object and a caller's buffer of the field's full size, passed as a
// pointer to its first element (a full-size array argument converts to it): char ids[6][32] is passed as
// `ids`.
class PPDRIVER_API CPPStepInfo {
 public:
  // ControlType 7, ODC 251, BendingSpeed 8, DwellEndBend 0.2, AuxFunc "000000"; every other field
  // 0, false or empty, BendLength and RayID included.
  CPPStepInfo();
  CPPStepInfo(const CPPStepInfo& other);
  // Copies every field like the copy constructor; returns at once when
  // `other` is this object.
  const CPPStepInfo& operator=(const CPPStepInfo& other);
  virtual ~CPPStepInfo();

  // Number of the step as the operator knows it (named in the limit warnings); name of its setup, carried
  // only.
  int32_t GetNumberInSquence() const;
  void SetNumberInSquence(int32_t value);
  CString GetSetUpName() const;
  void SetSetUpName(CString value);

  // Setup of the step, counted from 1 (the generation lowers it by one to match CPPSetup::GetSetupIndex).
  int32_t GetSetupIndex() const;
  void SetSetupIndex(int32_t value);

  // Kind of bend. Setting 2, 4 or 6 sets CoiningFlag and Mode to 1; 0, 1, 3 or 5 sets both to 0; any other
  // value leaves them alone.
  int32_t GetBendType() const;
  void SetBendType(int32_t value);

  // Control type of the step's setup (0 "EX", 2 "Velantour", 7 "BandR"; default 7); set it before the
  // bending speed.
  int32_t GetControlType() const;
  void SetControlType(int32_t value);

  // Step value in millimetres. Unit 1 (inch): the value cut to 3 decimals x 25.4; any other unit: its whole
  // part (cut toward zero).
  float GetStepValue() const;
  void SetStepValue(float value, int32_t unit);

  // Hits of the bend, coining flag, and Mode (0: the bend data are computed before the step is written).
  int16_t GetCycleNo() const;
  void SetCycleNo(int16_t value);
  int16_t GetCoiningFlag() const;
  void SetCoiningFlag(int16_t value);
  int16_t GetMode() const;
  void SetMode(int16_t value);

  // Bend line length in whole millimetres, rounded half up: unit 1: value cut to 1 decimal x 25.4 + 0.5, cut
  // toward zero; any other unit: value + 0.5, cut toward zero.
  int16_t GetBendLength() const;
  void SetBendLength(float value, int32_t unit);

  // Bend angle in degrees; ram positions of axes Y1 and Y2 (the bend data store the depth here, negated).
  float GetBendAngle() const;
  void SetBendAngle(float value);
  float GetY1() const;
  void SetY1(float value);
  float GetY2() const;
  void SetY2(float value);
  // Ignores `value` and sets Y1 and Y2 to 0 (the bend data store the depth themselves).
  void SetBendingDepth(float value);

  // Back-gauge X, Y and Z values, 4 doubles each (elements 0 and 1 are written).
  void GetXX(double* xx) const;
  void SetXX(const double* xx);
  void GetYY(double* yy) const;
  void SetYY(const double* yy);
  void GetZZ(double* zz) const;
  void SetZZ(const double* zz);

  // Bend deduction (carried only) and bending force (stored by the bend data).
  float GetBendDeduction() const;
  void SetBendDeduction(float value);
  float GetTonnageValue() const;
  void SetTonnageValue(float value);

  // ODC in whole millimetres (default 251): x = value x 25.4 for unit 1, else value; whole part of x, plus 1
  // when the fraction is 0.5 or more (negative values are cut toward zero).
  int16_t GetODC() const;
  void SetODC(float value, int32_t unit);

  // Retract stroke and offset in millimetres. Unit 1: value cut to 2 decimals x 25.4; any other unit: value
  // cut to 1 decimal.
  float GetRetractStroke() const;
  void SetRetractStroke(float value, int32_t unit);
  float GetOffset() const;
  void SetOffset(float value, int32_t unit);

  // Carried only.
  double GetMaterialVPos() const;
  void SetMaterialVPos(double value);

  // Six tool slots (0 punch, 1 die, 2 die holder, 4 spacer; 3 and 5 carried): a reversed flag per slot (6
  // bools; note the setter's spelling SetTollReverse) and a NUL-terminated name of at most 31 characters per
  // 32-byte slot (all 192 bytes are copied, also those behind each terminator).
  void GetToolReverse(bool* reverse) const;
  void SetTollReverse(const bool* reverse);
  void GetToolID(char (*ids)[32]) const;
  void SetToolID(const char (*ids)[32]);

  // Six identifiers of the host (6 x 32 bits), carried only.
  void GetRayID(int32_t* ids) const;
  void SetRayID(const int32_t* ids);

  // Values written to the step record unchanged.
  float GetPinchPointValue() const;
  void SetPinchPointValue(float value);
  int16_t GetFlagAutoCompen() const;
  void SetFlagAutoCompen(int16_t value);
  int16_t GetBGRetractFlag() const;
  void SetBGRetractFlag(int16_t value);

  // Bending speed in whole units (default 8). ControlType 0: the whole part of the value, unconverted. Any
  // other control type: x = value x 25.4 (double precision) for unit 1, else value; x + 0.00001, then its
  // whole part, plus 1 when the fraction is 0.5 or more.
  int16_t GetBendingSpeed() const;
  void SetBendingSpeed(double value, int32_t unit);

  // Return speed and dwells (DwellEndBend default 0.2).
  int16_t GetReturnSpeed() const;
  void SetReturnSpeed(int16_t value);
  float GetDwellBG() const;
  void SetDwellBG(float value);
  float GetDwellEndBend() const;
  void SetDwellEndBend(float value);

  // Axis and angle corrections.
  float GetY1Compen() const;
  void SetY1Compen(float value);
  float GetY2Compen() const;
  void SetY2Compen(float value);
  float GetX1Compen() const;
  void SetX1Compen(float value);
  float GetX2Compen() const;
  void SetX2Compen(float value);
  float GetR1Compen() const;
  void SetR1Compen(float value);
  float GetR2Compen() const;
  void SetR2Compen(float value);
  float GetZ1Compen() const;
  void SetZ1Compen(float value);
  float GetZ2Compen() const;
  void SetZ2Compen(float value);
  float GetAngleCompen() const;
  void SetAngleCompen(float value);

  // Back-gauge position value; auxiliary function codes (default "000000", the first six characters are
  // written).
  int16_t GetBendNoBGPos() const;
  void SetBendNoBGPos(int16_t value);
  CString GetAuxFunc() const;
  void SetAuxFunc(CString value);

  // Sheet-move flag, order of the step in the sequence, flange length (written as a whole number).
  int16_t GetFlagSheetMove() const;
  void SetFlagSheetMove(int16_t value);
  int16_t GetSequenceOrder() const;
  void SetSequenceOrder(int16_t value);
  float GetFlangeLength() const;
  void SetFlangeLength(float value);

 protected:
  // Inner radius of the bend: no setter, so it keeps 0 unless copied from another step.
  float GetBendInnerRadius() const;

 private:
  // The fields, in the exported order and widths.
  int32_t m_NumberInSquence;
  CString m_SetUpName;
  int32_t m_SetupIndex;
  int32_t m_BendType;
  int32_t m_ControlType;
  float m_StepValue;
  int16_t m_CycleNo;
  int16_t m_CoiningFlag;
  int16_t m_Mode;
  int16_t m_BendLength;
  float m_BendAngle;
  float m_Y1;
  float m_Y2;
  double m_XX[4];
  double m_YY[4];
  double m_ZZ[4];
  float m_BendInnerRadius;
  float m_BendDeduction;
  float m_TonnageValue;
  int16_t m_ODC;
  float m_RetractStroke;
  float m_Offset;
  double m_MaterialVPos;
  bool m_ToolReverse[6];
  char m_ToolID[6][32];
  int32_t m_RayID[6];
  float m_PinchPointValue;
  int16_t m_FlagAutoCompen;
  int16_t m_BGRetractFlag;
  int16_t m_BendingSpeed;
  int16_t m_ReturnSpeed;
  float m_DwellBG;
  float m_DwellEndBend;
  float m_Y1Compen;
  float m_Y2Compen;
  float m_X1Compen;
  float m_X2Compen;
  float m_R1Compen;
  float m_R2Compen;
  float m_Z1Compen;
  float m_Z2Compen;
  float m_AngleCompen;
  int16_t m_BendNoBGPos;
  CString m_AuxFunc;
  int16_t m_FlagSheetMove;
  int16_t m_SequenceOrder;
  float m_FlangeLength;
};

#endif
