/*
 * Holds the description of one tool as a plain value record: names, outline and attachment points,
 * dimensions, angles and resistances. Setters store what they are given without converting,
 * checking or adjusting related fields, so keeping the values consistent is up to the caller.
 * Getters return copies, and the array ones fill a buffer that the caller supplies. ToolIndex
 * reads the names through GetToolName, matches them against the tool slots of a step and hands out
 * references to the tools themselves.
 */
#include "ppdriver/CPPTool.h"

#include <cstring>
#include <utility>

// Every number starts at zero, the strings empty and the reverse flag false. ToolIndex returns a
// tool in this state when no name matches a slot, so code that uses a lookup result must cope with
// zero heights, widths and angles. The outline array is zeroed in full, which lets GetProfile copy
// it before any point has been set.
CPPTool::CPPTool()
    : m_ToolName(),
      m_ToolType(),
      m_Category(),
      m_Profile{},
      m_NumProfilePoint(0),
      m_TipPoint{},
      m_PrmyAttachPoint{},
      m_SlaveAttachPoint{},
      m_ToolHeight(0.0),
      m_ToolRealHeight(0.0),
      m_ToolWidth(0.0),
      m_Edge2ForceLine(0.0),
      m_Reverse(false),
      m_SmallorLarger(0),
      m_VWidth(0.0),
      m_Angle(0.0),
      m_Radius(0.0),
      m_Flag4Die(0),
      m_XAttachOffset(0.0),
      m_StepHeight(0.0),
      m_MaxThickness(0.0),
      m_MinThickness(0.0),
      m_FollowType(0),
      m_FollowAngle(0.0),
      m_BackAngle(0.0),
      m_FrontOffset(0.0),
      m_BgEdgeMoveIn(0.0),
      m_MidPointOffset(0.0),
      m_SecondFollowAngle(0.0),
      m_TipRadius(0.0),
      m_TipOffset(0.0),
      m_VOffset(0.0),
      m_TipHeightOffset(0.0),
      m_TipAngle(0.0),
      m_VAngle(0.0),
      m_Sectional(0),
      m_PunchResistance(0.0f),
      m_DieResistance(0.0f) {}

// Memberwise copy, arrays included; it follows changes to the class by itself, which the
// assignment below does not.
CPPTool::CPPTool(const CPPTool& other) = default;

// Each field is named by hand, so a new field needs a line here as well, or an assigned tool would
// keep its former value for it. It returns a const reference, which allows chained reading but no
// further change through the result.
const CPPTool& CPPTool::operator=(const CPPTool& other) {
  // Leaves early because memcpy must not be given overlapping source and destination, as
  // self-assignment would do with the arrays.
  if (this == &other) return *this;
  // The strings go through their own assignment; one memcpy over the whole object would bypass it,
  // which is valid only for trivially copyable types.
  m_ToolName = other.m_ToolName;
  m_ToolType = other.m_ToolType;
  m_Category = other.m_Category;
  // Copies the whole array, not just the first m_NumProfilePoint rows, so the result does not
  // depend on the count being right.
  std::memcpy(m_Profile, other.m_Profile, sizeof m_Profile);
  m_NumProfilePoint = other.m_NumProfilePoint;
  std::memcpy(m_TipPoint, other.m_TipPoint, sizeof m_TipPoint);
  std::memcpy(m_PrmyAttachPoint, other.m_PrmyAttachPoint, sizeof m_PrmyAttachPoint);
  std::memcpy(m_SlaveAttachPoint, other.m_SlaveAttachPoint, sizeof m_SlaveAttachPoint);
  m_ToolHeight = other.m_ToolHeight;
  m_ToolRealHeight = other.m_ToolRealHeight;
  m_ToolWidth = other.m_ToolWidth;
  m_Edge2ForceLine = other.m_Edge2ForceLine;
  m_Reverse = other.m_Reverse;
  m_SmallorLarger = other.m_SmallorLarger;
  m_VWidth = other.m_VWidth;
  m_Angle = other.m_Angle;
  m_Radius = other.m_Radius;
  m_Flag4Die = other.m_Flag4Die;
  m_XAttachOffset = other.m_XAttachOffset;
  m_StepHeight = other.m_StepHeight;
  m_MaxThickness = other.m_MaxThickness;
  m_MinThickness = other.m_MinThickness;
  m_FollowType = other.m_FollowType;
  m_FollowAngle = other.m_FollowAngle;
  m_BackAngle = other.m_BackAngle;
  m_FrontOffset = other.m_FrontOffset;
  m_BgEdgeMoveIn = other.m_BgEdgeMoveIn;
  m_MidPointOffset = other.m_MidPointOffset;
  m_SecondFollowAngle = other.m_SecondFollowAngle;
  m_TipRadius = other.m_TipRadius;
  m_TipOffset = other.m_TipOffset;
  m_VOffset = other.m_VOffset;
  m_TipHeightOffset = other.m_TipHeightOffset;
  m_TipAngle = other.m_TipAngle;
  m_VAngle = other.m_VAngle;
  m_Sectional = other.m_Sectional;
  m_PunchResistance = other.m_PunchResistance;
  m_DieResistance = other.m_DieResistance;
  return *this;
}

CPPTool::~CPPTool() = default;

// Returns the name by value, which costs a string per call; ToolIndex therefore calls it once per
// tool and keeps the results for its pass.
CString CPPTool::GetToolName() const { return m_ToolName; }
// The name is the lookup key, compared byte for byte, so "D1" and "d1" are different tools. A
// ToolIndex already built keeps the old name, so tools must not be renamed while one is in use.
void CPPTool::SetToolName(CString value) { m_ToolName = std::move(value); }
CString CPPTool::GetToolType() const { return m_ToolType; }
void CPPTool::SetToolType(CString value) { m_ToolType = std::move(value); }
CString CPPTool::GetCategory() const { return m_Category; }
void CPPTool::SetCategory(CString value) { m_Category = std::move(value); }
// `profile` must have room for the full array of points, even when the tool uses only a few. Rows
// beyond GetNumProfilePoint are copied too.
void CPPTool::GetProfile(double (*profile)[2]) const { std::memcpy(profile, m_Profile, sizeof m_Profile); }
// Reads as many rows as the member holds, so a shorter outline has to be passed in a full-sized
// array. The point count is left alone and needs its own call to SetNumProfilePoint.
void CPPTool::SetProfile(const double (*profile)[2]) { std::memcpy(m_Profile, profile, sizeof m_Profile); }
int32_t CPPTool::GetNumProfilePoint() const { return m_NumProfilePoint; }
// Not compared with the capacity of the outline array; a caller that loops up to this count relies
// on whoever set it.
void CPPTool::SetNumProfilePoint(int32_t value) { m_NumProfilePoint = value; }
void CPPTool::GetTipPoint(double* point) const { std::memcpy(point, m_TipPoint, sizeof m_TipPoint); }
// As with the outline, the size comes from the member, and `point` must supply that many bytes.
// The two attachment points below follow the same rule.
void CPPTool::SetTipPoint(const double* point) { std::memcpy(m_TipPoint, point, sizeof m_TipPoint); }
void CPPTool::GetPrmyAttachPoint(double* point) const {
  std::memcpy(point, m_PrmyAttachPoint, sizeof m_PrmyAttachPoint);
}
void CPPTool::SetPrmyAttachPoint(const double* point) {
  std::memcpy(m_PrmyAttachPoint, point, sizeof m_PrmyAttachPoint);
}
void CPPTool::GetSlaveAttachPoint(double* point) const {
  std::memcpy(point, m_SlaveAttachPoint, sizeof m_SlaveAttachPoint);
}
void CPPTool::SetSlaveAttachPoint(const double* point) {
  std::memcpy(m_SlaveAttachPoint, point, sizeof m_SlaveAttachPoint);
}
double CPPTool::GetToolHeight() const { return m_ToolHeight; }
void CPPTool::SetToolHeight(double value) { m_ToolHeight = value; }
double CPPTool::GetToolRealHeight() const { return m_ToolRealHeight; }
// Independent of SetToolHeight: neither height is derived from the other, so both must be set when
// both are needed.
void CPPTool::SetToolRealHeight(double value) { m_ToolRealHeight = value; }
double CPPTool::GetToolWidth() const { return m_ToolWidth; }
void CPPTool::SetToolWidth(double value) { m_ToolWidth = value; }
double CPPTool::GetEdge2ForceLine() const { return m_Edge2ForceLine; }
void CPPTool::SetEdge2ForceLine(double value) { m_Edge2ForceLine = value; }
bool CPPTool::GetReverse() const { return m_Reverse; }
// Only records the flag. The outline and the points are not mirrored; that is left to the code
// that reads them.
void CPPTool::SetReverse(bool value) { m_Reverse = value; }
int32_t CPPTool::GetSmallorLarger() const { return m_SmallorLarger; }
void CPPTool::SetSmallorLarger(int32_t value) { m_SmallorLarger = value; }
double CPPTool::GetVWidth() const { return m_VWidth; }
void CPPTool::SetVWidth(double value) { m_VWidth = value; }
double CPPTool::GetAngle() const { return m_Angle; }
void CPPTool::SetAngle(double value) { m_Angle = value; }
double CPPTool::GetRadius() const { return m_Radius; }
void CPPTool::SetRadius(double value) { m_Radius = value; }
int32_t CPPTool::GetFlag4Die() const { return m_Flag4Die; }
void CPPTool::SetFlag4Die(int32_t value) { m_Flag4Die = value; }
double CPPTool::GetXAttachOffset() const { return m_XAttachOffset; }
void CPPTool::SetXAttachOffset(double value) { m_XAttachOffset = value; }
double CPPTool::GetStepHeight() const { return m_StepHeight; }
void CPPTool::SetStepHeight(double value) { m_StepHeight = value; }
double CPPTool::GetMaxThickness() const { return m_MaxThickness; }
// Maximum and minimum are stored separately and their order is not checked, so they can be set in
// either order.
void CPPTool::SetMaxThickness(double value) { m_MaxThickness = value; }
double CPPTool::GetMinThickness() const { return m_MinThickness; }
void CPPTool::SetMinThickness(double value) { m_MinThickness = value; }
int32_t CPPTool::GetFollowType() const { return m_FollowType; }
void CPPTool::SetFollowType(int32_t value) { m_FollowType = value; }
double CPPTool::GetFollowAngle() const { return m_FollowAngle; }
void CPPTool::SetFollowAngle(double value) { m_FollowAngle = value; }
double CPPTool::GetBackAngle() const { return m_BackAngle; }
void CPPTool::SetBackAngle(double value) { m_BackAngle = value; }
double CPPTool::GetFrontOffset() const { return m_FrontOffset; }
void CPPTool::SetFrontOffset(double value) { m_FrontOffset = value; }
double CPPTool::GetBgEdgeMoveIn() const { return m_BgEdgeMoveIn; }
void CPPTool::SetBgEdgeMoveIn(double value) { m_BgEdgeMoveIn = value; }
double CPPTool::GetMidPointOffset() const { return m_MidPointOffset; }
void CPPTool::SetMidPointOffset(double value) { m_MidPointOffset = value; }
double CPPTool::GetSecondFollowAngle() const { return m_SecondFollowAngle; }
void CPPTool::SetSecondFollowAngle(double value) { m_SecondFollowAngle = value; }
double CPPTool::GetTipRadius() const { return m_TipRadius; }
void CPPTool::SetTipRadius(double value) { m_TipRadius = value; }
double CPPTool::GetTipOffset() const { return m_TipOffset; }
void CPPTool::SetTipOffset(double value) { m_TipOffset = value; }
double CPPTool::GetVOffset() const { return m_VOffset; }
void CPPTool::SetVOffset(double value) { m_VOffset = value; }
double CPPTool::GetTipHeightOffset() const { return m_TipHeightOffset; }
void CPPTool::SetTipHeightOffset(double value) { m_TipHeightOffset = value; }
double CPPTool::GetTipAngle() const { return m_TipAngle; }
void CPPTool::SetTipAngle(double value) { m_TipAngle = value; }
double CPPTool::GetVAngle() const { return m_VAngle; }
void CPPTool::SetVAngle(double value) { m_VAngle = value; }
int32_t CPPTool::GetSectional() const { return m_Sectional; }
void CPPTool::SetSectional(int32_t value) { m_Sectional = value; }
float CPPTool::GetPunchResistance() const { return m_PunchResistance; }
// The two resistances are single precision, unlike the double dimensions above, so a double passed
// in is narrowed before it is stored.
void CPPTool::SetPunchResistance(float value) { m_PunchResistance = value; }
float CPPTool::GetDieResistance() const { return m_DieResistance; }
void CPPTool::SetDieResistance(float value) { m_DieResistance = value; }
