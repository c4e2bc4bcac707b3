// CPPMachine: one press brake of the job.
#ifndef PPDRIVER_CPPMACHINE_H
#define PPDRIVER_CPPMACHINE_H

#include <cstdint>

#include "CString.h"
#include "Export.h"

// A press brake as the host describes it: names, force and length limits, beam outlines, clamp and PHL
// geometry. The library reads UserMachineName, Tonnage, MinTonnage, FrameTightness and MaxBendingLength and
// carries the rest. The two beam profiles make the record about 100 KB; every copy moves it whole. Field
// order and widths are part of the exported interface. Array accessors copy the whole field between the
// object and a caller's buffer of the field's full size, passed as a pointer to its first element (a
// full-size array argument converts to it): double profile[32][64][3] is passed as `profile`.
class PPDRIVER_API CPPMachine {
 public:
  // LengthUnit and clampAtCerter true; every other field 0 or empty.
  CPPMachine();
  CPPMachine(const CPPMachine& other);
  // Copies every field like the copy constructor; returns at once when
  // `other` is this object.
  const CPPMachine& operator=(const CPPMachine& other);
  virtual ~CPPMachine();

  // Names; UserMachineName is the key a setup refers to.
  CString GetUserMachineName() const;
  void SetUserMachineName(CString value);
  CString GetMachineName() const;
  void SetMachineName(CString value);
  CString GetCtrlSystem() const;
  void SetCtrlSystem(CString value);
  CString GetFingerType() const;
  void SetFingerType(CString value);
  CString GetProtocolBoard() const;
  void SetProtocolBoard(CString value);

  // Cylinders and the length unit flag (default true).
  int32_t GetCylinderNumber() const;
  void SetCylinderNumber(int32_t value);
  bool GetLengthUnit() const;
  void SetLengthUnit(bool value);

  // Force limits (x 10 against the computed force), frame tightness and pressures.
  double GetTonnage() const;
  void SetTonnage(double value);
  double GetMinTonnage() const;
  void SetMinTonnage(double value);
  double GetFrameTightness() const;
  void SetFrameTightness(double value);
  double GetOriginPressure() const;
  void SetOriginPressure(double value);
  double GetMaxPressure() const;
  void SetMaxPressure(double value);

  // Frame dimensions; MaxBendingLength is the base of the off-centre force correction.
  double GetMaxBendingLength() const;
  void SetMaxBendingLength(double value);
  double GetMaxStrokeHeight() const;
  void SetMaxStrokeHeight(double value);
  double GetOpenHeight() const;
  void SetOpenHeight(double value);
  double GetSignificantHeight() const;
  void SetSignificantHeight(double value);
  double GetLowerBeamHeight() const;
  void SetLowerBeamHeight(double value);
  double GetMainBeamSpan() const;
  void SetMainBeamSpan(double value);
  double GetSignifcantSpan() const;
  void SetSignifcantSpan(double value);
  double GetMainBodyDepth() const;
  void SetMainBodyDepth(double value);

  // Beams built from up to 32 blocks: blocks in use, the extrusion vector (x, y, z) of each block, each
  // block's outline of up to 64 points (x, y, z) with its count of points in use, and the attach points (x,
  // y). All arrays are copied whole whatever the counts say.
  int32_t GetBlockInUpBeam() const;
  void SetBlockInUpBeam(int32_t value);
  int32_t GetBlockInLowBeam() const;
  void SetBlockInLowBeam(int32_t value);
  void GetExtrusionVectorBlockOfUpBeam(float (*vectors)[3]) const;
  void SetExtrusionVectorBlockOfUpBeam(const float (*vectors)[3]);
  void GetExtrusionVectorBlockOfLowerBeam(float (*vectors)[3]) const;
  void SetExtrusionVectorBlockOfLowerBeam(const float (*vectors)[3]);
  void GetUpBeamProfile(double (*profile)[64][3]) const;
  void SetUpBeamProfile(const double (*profile)[64][3]);
  void GetNumUpBeamPoint(int32_t* counts) const;
  void SetNumUpBeamPoint(const int32_t* counts);
  void GetLowBeamProfile(double (*profile)[64][3]) const;
  void SetLowBeamProfile(const double (*profile)[64][3]);
  void GetNumLowerBeamPoint(int32_t* counts) const;
  void SetNumLowerBeamPoint(const int32_t* counts);
  void GetUpBeamAttach(double* point) const;
  void SetUpBeamAttach(const double* point);
  void GetLowBeamAttach(double* point) const;
  void SetLowBeamAttach(const double* point);

  // Clamps (clampAtCerter: the clamps sit at the centre, default true) and PHL geometry: outlines of 64
  // points (x, y) with their counts, attach points (x, y).
  bool GetclampAtCerter() const;
  void SetclampAtCerter(bool value);
  double GetClampLength() const;
  void SetClampLength(double value);
  double GetClampPitch() const;
  void SetClampPitch(double value);
  double GetDefaultPHLLength() const;
  void SetDefaultPHLLength(double value);
  double GetDefaultPHLPitch() const;
  void SetDefaultPHLPitch(double value);
  void GetPHLProfile(double (*profile)[2]) const;
  void SetPHLProfile(const double (*profile)[2]);
  int32_t GetNumPHLPoint() const;
  void SetNumPHLPoint(int32_t value);
  void GetPHLTopAttach(double* point) const;
  void SetPHLTopAttach(const double* point);
  void GetPHLPunchAttach(double (*points)[2]) const;
  void SetPHLPunchAttach(const double (*points)[2]);
  void GetPHLClampAttach(double (*points)[2]) const;
  void SetPHLClampAttach(const double (*points)[2]);
  void GetClampProfile(double (*profile)[2]) const;
  void SetClampProfile(const double (*profile)[2]);
  int32_t GetNumClampPoint() const;
  void SetNumClampPoint(int32_t value);
  void GetClampAttach(double* point) const;
  void SetClampAttach(const double* point);

 private:
  // The fields, in the exported order and widths.
  CString m_UserMachineName;
  CString m_MachineName;
  CString m_CtrlSystem;
  CString m_FingerType;
  CString m_ProtocolBoard;
  int32_t m_CylinderNumber;
  bool m_LengthUnit;
  double m_Tonnage;
  double m_MinTonnage;
  double m_FrameTightness;
  double m_OriginPressure;
  double m_MaxPressure;
  double m_MaxBendingLength;
  double m_MaxStrokeHeight;
  double m_OpenHeight;
  double m_SignificantHeight;
  double m_LowerBeamHeight;
  double m_MainBeamSpan;
  double m_SignifcantSpan;
  double m_MainBodyDepth;
  int32_t m_BlockInUpBeam;
  int32_t m_BlockInLowBeam;
  float m_ExtrusionVectorBlockOfUpBeam[32][3];
  float m_ExtrusionVectorBlockOfLowerBeam[32][3];
  double m_UpBeamProfile[32][64][3];
  int32_t m_NumUpBeamPoint[32];
  double m_LowBeamProfile[32][64][3];
  int32_t m_NumLowerBeamPoint[32];
  double m_UpBeamAttach[2];
  double m_LowBeamAttach[2];
  bool m_clampAtCerter;
  double m_ClampLength;
  double m_ClampPitch;
  double m_DefaultPHLLength;
  double m_DefaultPHLPitch;
  double m_PHLProfile[64][2];
  int32_t m_NumPHLPoint;
  double m_PHLTopAttach[2];
  double m_PHLPunchAttach[2][2];
  double m_PHLClampAttach[2][2];
  double m_ClampProfile[64][2];
  int32_t m_NumClampPoint;
  double m_ClampAttach[2];
};

#endif
