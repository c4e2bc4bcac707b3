/*
 * Holds one set of values as a host or a job file hands them over: single numbers, two texts and
 * fixed-size tables with their point counts. The setters neither check nor convert units, so
 * limits must be applied before the call, as the field helpers of RecordField.h can do. Tables are
 * copied in and out whole and no pointer to the inside is given away, so changing one row means
 * getting the table, editing the copy and setting it again. The counts are independent of the
 * tables they accompany.
 */
#include "ppdriver/CPPBGauge.h"

#include <cstring>
#include <utility>

// Starts every number and table at zero and both texts empty. ReadRecord calls no setter for a
// member the input leaves out, so these values are what a reader of the record then sees. The
// empty braces clear a whole table, not just its first row.
CPPBGauge::CPPBGauge()
    : m_Num(0),
      m_ControlSystem(),
      m_FingerType(),
      m_NumberOfAxis(0),
      m_AdjustmentMethod(0),
      m_LengthUnit(0),
      m_FingerWidth(0.0),
      m_FingerThickness(0.0),
      m_FingerVLower(0.0),
      m_FingerVUpper(0.0),
      m_FingerAdjustLocation(0),
      m_FingerAdjustHeight(0),
      m_FingerHLeft(0.0),
      m_FingerHRight(0.0),
      m_FingerContactMin(0.0),
      m_YRangeMin(0.0),
      m_YRangeMax(0.0),
      m_ZRangeMin(0.0),
      m_ZRangeMax(0.0),
      m_BodyProfile{},
      m_NumBodyPoint(0),
      m_BodyDir{},
      m_FingerProfile{},
      m_NumFingerPoint(0),
      m_FingerDir{},
      m_MotorProfile{},
      m_NumMotorPoint(0),
      m_MotorDir{} {}

// Memberwise, tables included, so a field added to the class is copied here without further work,
// unlike in the assignment below.
CPPBGauge::CPPBGauge(const CPPBGauge& other) = default;

// Written out field by field: a new field has to be added here by hand, or an assigned record
// silently keeps its old value while a copy-constructed one is right. The result is a const
// reference, so a = b = c works but the result cannot be modified through it.
const CPPBGauge& CPPBGauge::operator=(const CPPBGauge& other) {
  // Besides saving work, this keeps memcpy from being given the same memory as source and target,
  // which it does not allow.
  if (this == &other) return *this;
  m_Num = other.m_Num;
  m_ControlSystem = other.m_ControlSystem;
  m_FingerType = other.m_FingerType;
  m_NumberOfAxis = other.m_NumberOfAxis;
  m_AdjustmentMethod = other.m_AdjustmentMethod;
  m_LengthUnit = other.m_LengthUnit;
  m_FingerWidth = other.m_FingerWidth;
  m_FingerThickness = other.m_FingerThickness;
  m_FingerVLower = other.m_FingerVLower;
  m_FingerVUpper = other.m_FingerVUpper;
  m_FingerAdjustLocation = other.m_FingerAdjustLocation;
  m_FingerAdjustHeight = other.m_FingerAdjustHeight;
  m_FingerHLeft = other.m_FingerHLeft;
  m_FingerHRight = other.m_FingerHRight;
  m_FingerContactMin = other.m_FingerContactMin;
  m_YRangeMin = other.m_YRangeMin;
  m_YRangeMax = other.m_YRangeMax;
  m_ZRangeMin = other.m_ZRangeMin;
  m_ZRangeMax = other.m_ZRangeMax;
  // Built-in arrays cannot be assigned with =, hence memcpy. The size comes from the member, so it
  // follows when the array's dimensions change. All rows are copied, also those beyond the point
  // count.
  std::memcpy(m_BodyProfile, other.m_BodyProfile, sizeof m_BodyProfile);
  m_NumBodyPoint = other.m_NumBodyPoint;
  std::memcpy(m_BodyDir, other.m_BodyDir, sizeof m_BodyDir);
  std::memcpy(m_FingerProfile, other.m_FingerProfile, sizeof m_FingerProfile);
  m_NumFingerPoint = other.m_NumFingerPoint;
  std::memcpy(m_FingerDir, other.m_FingerDir, sizeof m_FingerDir);
  std::memcpy(m_MotorProfile, other.m_MotorProfile, sizeof m_MotorProfile);
  m_NumMotorPoint = other.m_NumMotorPoint;
  std::memcpy(m_MotorDir, other.m_MotorDir, sizeof m_MotorDir);
  return *this;
}

CPPBGauge::~CPPBGauge() = default;

int32_t CPPBGauge::GetNum() const { return m_Num; }
void CPPBGauge::SetNum(int32_t value) { m_Num = value; }
CString CPPBGauge::GetControlSystem() const { return m_ControlSystem; }
// Taken by value and then moved, so a temporary passed in need not be copied a second time.
void CPPBGauge::SetControlSystem(CString value) { m_ControlSystem = std::move(value); }
CString CPPBGauge::GetFingerType() const { return m_FingerType; }
void CPPBGauge::SetFingerType(CString value) { m_FingerType = std::move(value); }
int32_t CPPBGauge::GetNumberOfAxis() const { return m_NumberOfAxis; }
void CPPBGauge::SetNumberOfAxis(int32_t value) { m_NumberOfAxis = value; }
int32_t CPPBGauge::GetAdjustmentMethod() const { return m_AdjustmentMethod; }
void CPPBGauge::SetAdjustmentMethod(int32_t value) { m_AdjustmentMethod = value; }
int32_t CPPBGauge::GetLengthUnit() const { return m_LengthUnit; }
void CPPBGauge::SetLengthUnit(int32_t value) { m_LengthUnit = value; }
double CPPBGauge::GetFingerWidth() const { return m_FingerWidth; }
void CPPBGauge::SetFingerWidth(double value) { m_FingerWidth = value; }
double CPPBGauge::GetFingerThickness() const { return m_FingerThickness; }
void CPPBGauge::SetFingerThickness(double value) { m_FingerThickness = value; }
double CPPBGauge::GetFingerVLower() const { return m_FingerVLower; }
void CPPBGauge::SetFingerVLower(double value) { m_FingerVLower = value; }
double CPPBGauge::GetFingerVUpper() const { return m_FingerVUpper; }
void CPPBGauge::SetFingerVUpper(double value) { m_FingerVUpper = value; }
int32_t CPPBGauge::GetFingerAdjustLocation() const { return m_FingerAdjustLocation; }
void CPPBGauge::SetFingerAdjustLocation(int32_t value) { m_FingerAdjustLocation = value; }
int32_t CPPBGauge::GetFingerAdjustHeight() const { return m_FingerAdjustHeight; }
void CPPBGauge::SetFingerAdjustHeight(int32_t value) { m_FingerAdjustHeight = value; }
double CPPBGauge::GetFingerHLeft() const { return m_FingerHLeft; }
// Takes a whole number although the field and its getter are double: 12 is stored as 12.0, and
// every int32_t fits a double exactly.
void CPPBGauge::SetFingerHLeft(int32_t value) { m_FingerHLeft = static_cast<double>(value); }
double CPPBGauge::GetFingerHRight() const { return m_FingerHRight; }
void CPPBGauge::SetFingerHRight(int32_t value) { m_FingerHRight = static_cast<double>(value); }
double CPPBGauge::GetFingerContactMin() const { return m_FingerContactMin; }
void CPPBGauge::SetFingerContactMin(double value) { m_FingerContactMin = value; }
double CPPBGauge::GetYRangeMin() const { return m_YRangeMin; }
void CPPBGauge::SetYRangeMin(double value) { m_YRangeMin = value; }
double CPPBGauge::GetYRangeMax() const { return m_YRangeMax; }
void CPPBGauge::SetYRangeMax(double value) { m_YRangeMax = value; }
double CPPBGauge::GetZRangeMin() const { return m_ZRangeMin; }
void CPPBGauge::SetZRangeMin(double value) { m_ZRangeMin = value; }
double CPPBGauge::GetZRangeMax() const { return m_ZRangeMax; }
void CPPBGauge::SetZRangeMax(double value) { m_ZRangeMax = value; }
// Fills the caller's buffer with the complete table, whatever GetNumBodyPoint says. The parameter
// type fixes three numbers per row but not the number of rows, so the compiler does not notice a
// buffer that is too short.
void CPPBGauge::GetBodyProfile(double (*profile)[3]) const {
  std::memcpy(profile, m_BodyProfile, sizeof m_BodyProfile);
}
// Reads as many rows as the member has, so a shorter profile must be padded by the caller first;
// ArrayField does this with a zeroed buffer. The point count stays as it was and is set
// separately.
void CPPBGauge::SetBodyProfile(const double (*profile)[3]) {
  std::memcpy(m_BodyProfile, profile, sizeof m_BodyProfile);
}
int32_t CPPBGauge::GetNumBodyPoint() const { return m_NumBodyPoint; }
// Stored as given, without comparison to the number of rows in the table; code that loops up to
// this count relies on the caller for its range.
void CPPBGauge::SetNumBodyPoint(int32_t value) { m_NumBodyPoint = value; }
void CPPBGauge::GetBodyDir(double* dir) const { std::memcpy(dir, m_BodyDir, sizeof m_BodyDir); }
void CPPBGauge::SetBodyDir(const double* dir) { std::memcpy(m_BodyDir, dir, sizeof m_BodyDir); }
void CPPBGauge::GetFingerProfile(double (*profile)[3]) const {
  std::memcpy(profile, m_FingerProfile, sizeof m_FingerProfile);
}
void CPPBGauge::SetFingerProfile(const double (*profile)[3]) {
  std::memcpy(m_FingerProfile, profile, sizeof m_FingerProfile);
}
int32_t CPPBGauge::GetNumFingerPoint() const { return m_NumFingerPoint; }
void CPPBGauge::SetNumFingerPoint(int32_t value) { m_NumFingerPoint = value; }
void CPPBGauge::GetFingerDir(double* dir) const { std::memcpy(dir, m_FingerDir, sizeof m_FingerDir); }
// The pointer says nothing about length: the caller must supply as many doubles as m_FingerDir
// holds.
void CPPBGauge::SetFingerDir(const double* dir) { std::memcpy(m_FingerDir, dir, sizeof m_FingerDir); }
void CPPBGauge::GetMotorProfile(double (*profile)[3]) const {
  std::memcpy(profile, m_MotorProfile, sizeof m_MotorProfile);
}
void CPPBGauge::SetMotorProfile(const double (*profile)[3]) {
  std::memcpy(m_MotorProfile, profile, sizeof m_MotorProfile);
}
int32_t CPPBGauge::GetNumMotorPoint() const { return m_NumMotorPoint; }
void CPPBGauge::SetNumMotorPoint(int32_t value) { m_NumMotorPoint = value; }
void CPPBGauge::GetMotorDir(double* dir) const { std::memcpy(dir, m_MotorDir, sizeof m_MotorDir); }
void CPPBGauge::SetMotorDir(const double* dir) { std::memcpy(m_MotorDir, dir, sizeof m_MotorDir); }
