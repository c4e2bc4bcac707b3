// CPPTool: one press-brake tool of the job (punch, die, holder, spacer ...).
#ifndef PPDRIVER_CPPTOOL_H
#define PPDRIVER_CPPTOOL_H

#include <cstdint>

#include "CString.h"
#include "Export.h"

// A tool as the host describes it. Steps name their tools by ToolName; the library reads the name, Category,
// SmallorLarger, Sectional, the die opening (VWidth, Angle, Radius) and the two allowable forces, and
// carries the rest. Lengths are millimetres. Field order and widths are part of the exported interface.
// Array accessors copy the whole field between the object and a caller's buffer of the field's full size,
// passed as a pointer to its first element (a full-size array argument converts to it): double
// profile[64][2] is passed as `profile`.
class PPDRIVER_API CPPTool {
 public:
  // Every field 0, false or empty.
  CPPTool();
  CPPTool(const CPPTool& other);
  // Copies every field like the copy constructor; returns at once when
  // `other` is this object.
  const CPPTool& operator=(const CPPTool& other);
  virtual ~CPPTool();

  // Names: ToolName is the key a step's ToolID slots refer to; a die whose Category begins with "2V" is
  // named differently.
  CString GetToolName() const;
  void SetToolName(CString value);
  CString GetToolType() const;
  void SetToolType(CString value);
  CString GetCategory() const;
  void SetCategory(CString value);

  // Outline: 64 points (x, y), all copied whatever NumProfilePoint says; tip and attach points (x, y).
  void GetProfile(double (*profile)[2]) const;
  void SetProfile(const double (*profile)[2]);
  int32_t GetNumProfilePoint() const;
  void SetNumProfilePoint(int32_t value);
  void GetTipPoint(double* point) const;
  void SetTipPoint(const double* point);
  void GetPrmyAttachPoint(double* point) const;
  void SetPrmyAttachPoint(const double* point);
  void GetSlaveAttachPoint(double* point) const;
  void SetSlaveAttachPoint(const double* point);

  // Size and orientation.
  double GetToolHeight() const;
  void SetToolHeight(double value);
  double GetToolRealHeight() const;
  void SetToolRealHeight(double value);
  double GetToolWidth() const;
  void SetToolWidth(double value);
  double GetEdge2ForceLine() const;
  void SetEdge2ForceLine(double value);
  bool GetReverse() const;
  void SetReverse(bool value);

  // Die data: SmallorLarger 1 or 2 is appended to the converted die name; VWidth, Angle and Radius feed the
  // bend data.
  int32_t GetSmallorLarger() const;
  void SetSmallorLarger(int32_t value);
  double GetVWidth() const;
  void SetVWidth(double value);
  double GetAngle() const;
  void SetAngle(double value);
  double GetRadius() const;
  void SetRadius(double value);
  int32_t GetFlag4Die() const;
  void SetFlag4Die(int32_t value);

  // Further geometry, carried for the host.
  double GetXAttachOffset() const;
  void SetXAttachOffset(double value);
  double GetStepHeight() const;
  void SetStepHeight(double value);
  double GetMaxThickness() const;
  void SetMaxThickness(double value);
  double GetMinThickness() const;
  void SetMinThickness(double value);
  int32_t GetFollowType() const;
  void SetFollowType(int32_t value);
  double GetFollowAngle() const;
  void SetFollowAngle(double value);
  double GetBackAngle() const;
  void SetBackAngle(double value);
  double GetFrontOffset() const;
  void SetFrontOffset(double value);
  double GetBgEdgeMoveIn() const;
  void SetBgEdgeMoveIn(double value);
  double GetMidPointOffset() const;
  void SetMidPointOffset(double value);
  double GetSecondFollowAngle() const;
  void SetSecondFollowAngle(double value);
  double GetTipRadius() const;
  void SetTipRadius(double value);
  double GetTipOffset() const;
  void SetTipOffset(double value);
  double GetVOffset() const;
  void SetVOffset(double value);
  double GetTipHeightOffset() const;
  void SetTipHeightOffset(double value);
  double GetTipAngle() const;
  void SetTipAngle(double value);
  double GetVAngle() const;
  void SetVAngle(double value);

  // Sectional: non-zero for a sectional tool. Allowable forces of a punch and a die (x 10 against the
  // computed force).
  int32_t GetSectional() const;
  void SetSectional(int32_t value);
  float GetPunchResistance() const;
  void SetPunchResistance(float value);
  float GetDieResistance() const;
  void SetDieResistance(float value);

 private:
  // The fields, in the exported order and widths.
  CString m_ToolName;
  CString m_ToolType;
  CString m_Category;
  double m_Profile[64][2];
  int32_t m_NumProfilePoint;
  double m_TipPoint[2];
  double m_PrmyAttachPoint[2];
  double m_SlaveAttachPoint[2];
  double m_ToolHeight;
  double m_ToolRealHeight;
  double m_ToolWidth;
  double m_Edge2ForceLine;
  bool m_Reverse;
  int32_t m_SmallorLarger;
  double m_VWidth;
  double m_Angle;
  double m_Radius;
  int32_t m_Flag4Die;
  double m_XAttachOffset;
  double m_StepHeight;
  double m_MaxThickness;
  double m_MinThickness;
  int32_t m_FollowType;
  double m_FollowAngle;
  double m_BackAngle;
  double m_FrontOffset;
  double m_BgEdgeMoveIn;
  double m_MidPointOffset;
  double m_SecondFollowAngle;
  double m_TipRadius;
  double m_TipOffset;
  double m_VOffset;
  double m_TipHeightOffset;
  double m_TipAngle;
  double m_VAngle;
  int32_t m_Sectional;
  float m_PunchResistance;
  float m_DieResistance;
};

#endif
