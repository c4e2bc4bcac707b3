// CPPBGauge: the back gauge of a press brake.
#ifndef PPDRIVER_CPPBGAUGE_H
#define PPDRIVER_CPPBGAUGE_H

#include <cstdint>

#include "CString.h"
#include "Export.h"

// A back gauge as the host describes it: control system, axes, fingers and outlines. The library stores it
// and never reads it. Field order and widths are part of the exported interface. Array accessors copy the
// whole field between the object and a caller's buffer of the field's full size, passed as a pointer to its
// first element (a full-size array argument converts to it): double profile[64][3] is passed as `profile`.
class PPDRIVER_API CPPBGauge {
 public:
  // Every field 0 or empty.
  CPPBGauge();
  CPPBGauge(const CPPBGauge& other);
  // Copies every field like the copy constructor; returns at once when
  // `other` is this object.
  const CPPBGauge& operator=(const CPPBGauge& other);
  virtual ~CPPBGauge();

  // Identity and control.
  int32_t GetNum() const;
  void SetNum(int32_t value);
  CString GetControlSystem() const;
  void SetControlSystem(CString value);
  CString GetFingerType() const;
  void SetFingerType(CString value);
  int32_t GetNumberOfAxis() const;
  void SetNumberOfAxis(int32_t value);
  int32_t GetAdjustmentMethod() const;
  void SetAdjustmentMethod(int32_t value);
  int32_t GetLengthUnit() const;
  void SetLengthUnit(int32_t value);

  // Finger dimensions. The left and right finger heights are stored as doubles but set from whole numbers.
  double GetFingerWidth() const;
  void SetFingerWidth(double value);
  double GetFingerThickness() const;
  void SetFingerThickness(double value);
  double GetFingerVLower() const;
  void SetFingerVLower(double value);
  double GetFingerVUpper() const;
  void SetFingerVUpper(double value);
  int32_t GetFingerAdjustLocation() const;
  void SetFingerAdjustLocation(int32_t value);
  int32_t GetFingerAdjustHeight() const;
  void SetFingerAdjustHeight(int32_t value);
  double GetFingerHLeft() const;
  void SetFingerHLeft(int32_t value);
  double GetFingerHRight() const;
  void SetFingerHRight(int32_t value);
  double GetFingerContactMin() const;
  void SetFingerContactMin(double value);

  // Axis ranges.
  double GetYRangeMin() const;
  void SetYRangeMin(double value);
  double GetYRangeMax() const;
  void SetYRangeMax(double value);
  double GetZRangeMin() const;
  void SetZRangeMin(double value);
  double GetZRangeMax() const;
  void SetZRangeMax(double value);

  // Outlines of body, finger and motor: 64 points (x, y, z) each, copied whole whatever the counts say, and
  // direction vectors (x, y, z).
  void GetBodyProfile(double (*profile)[3]) const;
  void SetBodyProfile(const double (*profile)[3]);
  int32_t GetNumBodyPoint() const;
  void SetNumBodyPoint(int32_t value);
  void GetBodyDir(double* dir) const;
  void SetBodyDir(const double* dir);
  void GetFingerProfile(double (*profile)[3]) const;
  void SetFingerProfile(const double (*profile)[3]);
  int32_t GetNumFingerPoint() const;
  void SetNumFingerPoint(int32_t value);
  void GetFingerDir(double* dir) const;
  void SetFingerDir(const double* dir);
  void GetMotorProfile(double (*profile)[3]) const;
  void SetMotorProfile(const double (*profile)[3]);
  int32_t GetNumMotorPoint() const;
  void SetNumMotorPoint(int32_t value);
  void GetMotorDir(double* dir) const;
  void SetMotorDir(const double* dir);

 private:
  // The fields, in the exported order and widths.
  int32_t m_Num;
  CString m_ControlSystem;
  CString m_FingerType;
  int32_t m_NumberOfAxis;
  int32_t m_AdjustmentMethod;
  int32_t m_LengthUnit;
  double m_FingerWidth;
  double m_FingerThickness;
  double m_FingerVLower;
  double m_FingerVUpper;
  int32_t m_FingerAdjustLocation;
  int32_t m_FingerAdjustHeight;
  double m_FingerHLeft;
  double m_FingerHRight;
  double m_FingerContactMin;
  double m_YRangeMin;
  double m_YRangeMax;
  double m_ZRangeMin;
  double m_ZRangeMax;
  double m_BodyProfile[64][3];
  int32_t m_NumBodyPoint;
  double m_BodyDir[3];
  double m_FingerProfile[64][3];
  int32_t m_NumFingerPoint;
  double m_FingerDir[3];
  double m_MotorProfile[64][3];
  int32_t m_NumMotorPoint;
  double m_MotorDir[3];
};

#endif
