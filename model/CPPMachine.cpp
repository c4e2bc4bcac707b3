/*
 * Keeps the description of one machine as plain stored values: texts, numbers, two flags and a
 * group of fixed-size tables of one, two or three dimensions. Each value passes through its own
 * setter and getter unchanged, with no check and no link to other fields. Tables travel as
 * complete blocks of memory through bare pointers, so caller and class must agree on the
 * dimensions in the class declaration. The copy operations duplicate everything, which makes two
 * records fully independent of each other.
 */
#include "ppdriver/CPPMachine.h"

#include <cstring>
#include <utility>

// Everything begins at zero or empty except two flags, m_LengthUnit and m_clampAtCerter, which
// begin true. A job file that omits either one therefore leaves it true, so changing a default
// here changes how such a file is read.
CPPMachine::CPPMachine()
    : m_UserMachineName(),
      m_MachineName(),
      m_CtrlSystem(),
      m_FingerType(),
      m_ProtocolBoard(),
      m_CylinderNumber(0),
      m_LengthUnit(true),
      m_Tonnage(0.0),
      m_MinTonnage(0.0),
      m_FrameTightness(0.0),
      m_OriginPressure(0.0),
      m_MaxPressure(0.0),
      m_MaxBendingLength(0.0),
      m_MaxStrokeHeight(0.0),
      m_OpenHeight(0.0),
      m_SignificantHeight(0.0),
      m_LowerBeamHeight(0.0),
      m_MainBeamSpan(0.0),
      m_SignifcantSpan(0.0),
      m_MainBodyDepth(0.0),
      m_BlockInUpBeam(0),
      m_BlockInLowBeam(0),
      m_ExtrusionVectorBlockOfUpBeam{},
      m_ExtrusionVectorBlockOfLowerBeam{},
      m_UpBeamProfile{},
      m_NumUpBeamPoint{},
      m_LowBeamProfile{},
      m_NumLowerBeamPoint{},
      m_UpBeamAttach{},
      m_LowBeamAttach{},
      m_clampAtCerter(true),
      m_ClampLength(0.0),
      m_ClampPitch(0.0),
      m_DefaultPHLLength(0.0),
      m_DefaultPHLPitch(0.0),
      m_PHLProfile{},
      m_NumPHLPoint(0),
      m_PHLTopAttach{},
      m_PHLPunchAttach{},
      m_PHLClampAttach{},
      m_ClampProfile{},
      m_NumClampPoint(0),
      m_ClampAttach{} {}

// The compiler copies every member in turn, arrays element by element. It needs no upkeep when
// fields are added.
CPPMachine::CPPMachine(const CPPMachine& other) = default;

// Must name every field of the class. When adding one, extend both this list and the constructor;
// nothing warns about a field forgotten here, which would keep the target's previous value.
const CPPMachine& CPPMachine::operator=(const CPPMachine& other) {
  // Assigning a record to itself ends here, before any memcpy would see source and target overlap.
  if (this == &other) return *this;
  m_UserMachineName = other.m_UserMachineName;
  m_MachineName = other.m_MachineName;
  m_CtrlSystem = other.m_CtrlSystem;
  m_FingerType = other.m_FingerType;
  m_ProtocolBoard = other.m_ProtocolBoard;
  m_CylinderNumber = other.m_CylinderNumber;
  m_LengthUnit = other.m_LengthUnit;
  m_Tonnage = other.m_Tonnage;
  m_MinTonnage = other.m_MinTonnage;
  m_FrameTightness = other.m_FrameTightness;
  m_OriginPressure = other.m_OriginPressure;
  m_MaxPressure = other.m_MaxPressure;
  m_MaxBendingLength = other.m_MaxBendingLength;
  m_MaxStrokeHeight = other.m_MaxStrokeHeight;
  m_OpenHeight = other.m_OpenHeight;
  m_SignificantHeight = other.m_SignificantHeight;
  m_LowerBeamHeight = other.m_LowerBeamHeight;
  m_MainBeamSpan = other.m_MainBeamSpan;
  m_SignifcantSpan = other.m_SignifcantSpan;
  m_MainBodyDepth = other.m_MainBodyDepth;
  m_BlockInUpBeam = other.m_BlockInUpBeam;
  m_BlockInLowBeam = other.m_BlockInLowBeam;
  // From here on tables and single values alternate. Tables go through memcpy with the size of the
  // member itself; this is right only while the member is a true array, since for a pointer sizeof
  // would give the size of the pointer and the two records would share or lose data.
  std::memcpy(m_ExtrusionVectorBlockOfUpBeam, other.m_ExtrusionVectorBlockOfUpBeam,
              sizeof m_ExtrusionVectorBlockOfUpBeam);
  std::memcpy(m_ExtrusionVectorBlockOfLowerBeam, other.m_ExtrusionVectorBlockOfLowerBeam,
              sizeof m_ExtrusionVectorBlockOfLowerBeam);
  std::memcpy(m_UpBeamProfile, other.m_UpBeamProfile, sizeof m_UpBeamProfile);
  // The counts of this profile are themselves an array, unlike m_NumPHLPoint and m_NumClampPoint,
  // which are single numbers assigned with =.
  std::memcpy(m_NumUpBeamPoint, other.m_NumUpBeamPoint, sizeof m_NumUpBeamPoint);
  std::memcpy(m_LowBeamProfile, other.m_LowBeamProfile, sizeof m_LowBeamProfile);
  std::memcpy(m_NumLowerBeamPoint, other.m_NumLowerBeamPoint, sizeof m_NumLowerBeamPoint);
  std::memcpy(m_UpBeamAttach, other.m_UpBeamAttach, sizeof m_UpBeamAttach);
  std::memcpy(m_LowBeamAttach, other.m_LowBeamAttach, sizeof m_LowBeamAttach);
  m_clampAtCerter = other.m_clampAtCerter;
  m_ClampLength = other.m_ClampLength;
  m_ClampPitch = other.m_ClampPitch;
  m_DefaultPHLLength = other.m_DefaultPHLLength;
  m_DefaultPHLPitch = other.m_DefaultPHLPitch;
  std::memcpy(m_PHLProfile, other.m_PHLProfile, sizeof m_PHLProfile);
  m_NumPHLPoint = other.m_NumPHLPoint;
  std::memcpy(m_PHLTopAttach, other.m_PHLTopAttach, sizeof m_PHLTopAttach);
  std::memcpy(m_PHLPunchAttach, other.m_PHLPunchAttach, sizeof m_PHLPunchAttach);
  std::memcpy(m_PHLClampAttach, other.m_PHLClampAttach, sizeof m_PHLClampAttach);
  std::memcpy(m_ClampProfile, other.m_ClampProfile, sizeof m_ClampProfile);
  m_NumClampPoint = other.m_NumClampPoint;
  std::memcpy(m_ClampAttach, other.m_ClampAttach, sizeof m_ClampAttach);
  return *this;
}

// Nothing is released by hand: the tables are part of the object itself and the texts clean up
// after themselves.
CPPMachine::~CPPMachine() = default;

// Returns a separate text, so what the caller does to it leaves the record alone.
CString CPPMachine::GetUserMachineName() const { return m_UserMachineName; }
void CPPMachine::SetUserMachineName(CString value) { m_UserMachineName = std::move(value); }
CString CPPMachine::GetMachineName() const { return m_MachineName; }
void CPPMachine::SetMachineName(CString value) { m_MachineName = std::move(value); }
CString CPPMachine::GetCtrlSystem() const { return m_CtrlSystem; }
void CPPMachine::SetCtrlSystem(CString value) { m_CtrlSystem = std::move(value); }
CString CPPMachine::GetFingerType() const { return m_FingerType; }
void CPPMachine::SetFingerType(CString value) { m_FingerType = std::move(value); }
CString CPPMachine::GetProtocolBoard() const { return m_ProtocolBoard; }
void CPPMachine::SetProtocolBoard(CString value) { m_ProtocolBoard = std::move(value); }
int32_t CPPMachine::GetCylinderNumber() const { return m_CylinderNumber; }
void CPPMachine::SetCylinderNumber(int32_t value) { m_CylinderNumber = value; }
bool CPPMachine::GetLengthUnit() const { return m_LengthUnit; }
// A yes-or-no value here, whereas CPPBGauge keeps its length unit as a number. A numeric code
// passed in would be reduced to true for anything but 0, so 1 and 2 would become the same. Lengths
// already stored are not converted when this changes.
void CPPMachine::SetLengthUnit(bool value) { m_LengthUnit = value; }
double CPPMachine::GetTonnage() const { return m_Tonnage; }
void CPPMachine::SetTonnage(double value) { m_Tonnage = value; }
double CPPMachine::GetMinTonnage() const { return m_MinTonnage; }
void CPPMachine::SetMinTonnage(double value) { m_MinTonnage = value; }
double CPPMachine::GetFrameTightness() const { return m_FrameTightness; }
void CPPMachine::SetFrameTightness(double value) { m_FrameTightness = value; }
double CPPMachine::GetOriginPressure() const { return m_OriginPressure; }
void CPPMachine::SetOriginPressure(double value) { m_OriginPressure = value; }
double CPPMachine::GetMaxPressure() const { return m_MaxPressure; }
void CPPMachine::SetMaxPressure(double value) { m_MaxPressure = value; }
double CPPMachine::GetMaxBendingLength() const { return m_MaxBendingLength; }
void CPPMachine::SetMaxBendingLength(double value) { m_MaxBendingLength = value; }
double CPPMachine::GetMaxStrokeHeight() const { return m_MaxStrokeHeight; }
void CPPMachine::SetMaxStrokeHeight(double value) { m_MaxStrokeHeight = value; }
double CPPMachine::GetOpenHeight() const { return m_OpenHeight; }
void CPPMachine::SetOpenHeight(double value) { m_OpenHeight = value; }
double CPPMachine::GetSignificantHeight() const { return m_SignificantHeight; }
void CPPMachine::SetSignificantHeight(double value) { m_SignificantHeight = value; }
double CPPMachine::GetLowerBeamHeight() const { return m_LowerBeamHeight; }
void CPPMachine::SetLowerBeamHeight(double value) { m_LowerBeamHeight = value; }
double CPPMachine::GetMainBeamSpan() const { return m_MainBeamSpan; }
void CPPMachine::SetMainBeamSpan(double value) { m_MainBeamSpan = value; }
double CPPMachine::GetSignifcantSpan() const { return m_SignifcantSpan; }
void CPPMachine::SetSignifcantSpan(double value) { m_SignifcantSpan = value; }
double CPPMachine::GetMainBodyDepth() const { return m_MainBodyDepth; }
void CPPMachine::SetMainBodyDepth(double value) { m_MainBodyDepth = value; }
int32_t CPPMachine::GetBlockInUpBeam() const { return m_BlockInUpBeam; }
void CPPMachine::SetBlockInUpBeam(int32_t value) { m_BlockInUpBeam = value; }
int32_t CPPMachine::GetBlockInLowBeam() const { return m_BlockInLowBeam; }
void CPPMachine::SetBlockInLowBeam(int32_t value) { m_BlockInLowBeam = value; }
// These vectors are float, not double as in the profiles, so a row of three takes 12 bytes. The
// buffer must have the same element type and at least as many rows as the member; every row is
// written.
void CPPMachine::GetExtrusionVectorBlockOfUpBeam(float (*vectors)[3]) const {
  std::memcpy(vectors, m_ExtrusionVectorBlockOfUpBeam, sizeof m_ExtrusionVectorBlockOfUpBeam);
}
// Copies raw memory, so the source must be laid out as consecutive rows of three floats. Values
// that start as double have to be narrowed by the caller beforehand.
void CPPMachine::SetExtrusionVectorBlockOfUpBeam(const float (*vectors)[3]) {
  std::memcpy(m_ExtrusionVectorBlockOfUpBeam, vectors, sizeof m_ExtrusionVectorBlockOfUpBeam);
}
void CPPMachine::GetExtrusionVectorBlockOfLowerBeam(float (*vectors)[3]) const {
  std::memcpy(vectors, m_ExtrusionVectorBlockOfLowerBeam, sizeof m_ExtrusionVectorBlockOfLowerBeam);
}
void CPPMachine::SetExtrusionVectorBlockOfLowerBeam(const float (*vectors)[3]) {
  std::memcpy(m_ExtrusionVectorBlockOfLowerBeam, vectors, sizeof m_ExtrusionVectorBlockOfLowerBeam);
}
// Hands out all blocks of the profile at once, each with room for 64 points of three doubles, that
// is 64 * 3 * 8 = 1536 bytes where a double has 8 bytes. Rows that were never set read as 0.
void CPPMachine::GetUpBeamProfile(double (*profile)[64][3]) const {
  std::memcpy(profile, m_UpBeamProfile, sizeof m_UpBeamProfile);
}
// Expects the full three-dimensional table in one piece. Blocks follow each other without gaps:
// point 2 of block 1 begins at double 1 * 64 * 3 + 2 * 3 = 198. A caller with fewer points must
// still leave each block 64 rows long, or later blocks would land in the wrong place.
void CPPMachine::SetUpBeamProfile(const double (*profile)[64][3]) {
  std::memcpy(m_UpBeamProfile, profile, sizeof m_UpBeamProfile);
}
void CPPMachine::GetNumUpBeamPoint(int32_t* counts) const {
  std::memcpy(counts, m_NumUpBeamPoint, sizeof m_NumUpBeamPoint);
}
// Replaces the whole array of counts, so a single count cannot be changed alone: get them, alter
// one and set them all. No count is held against the 64 rows of a block.
void CPPMachine::SetNumUpBeamPoint(const int32_t* counts) {
  std::memcpy(m_NumUpBeamPoint, counts, sizeof m_NumUpBeamPoint);
}
void CPPMachine::GetLowBeamProfile(double (*profile)[64][3]) const {
  std::memcpy(profile, m_LowBeamProfile, sizeof m_LowBeamProfile);
}
// Overwrites the former profile completely, including rows the new one does not use, so nothing of
// an earlier, longer profile remains. The counts set through SetNumLowerBeamPoint are untouched.
void CPPMachine::SetLowBeamProfile(const double (*profile)[64][3]) {
  std::memcpy(m_LowBeamProfile, profile, sizeof m_LowBeamProfile);
}
void CPPMachine::GetNumLowerBeamPoint(int32_t* counts) const {
  std::memcpy(counts, m_NumLowerBeamPoint, sizeof m_NumLowerBeamPoint);
}
void CPPMachine::SetNumLowerBeamPoint(const int32_t* counts) {
  std::memcpy(m_NumLowerBeamPoint, counts, sizeof m_NumLowerBeamPoint);
}
void CPPMachine::GetUpBeamAttach(double* point) const {
  std::memcpy(point, m_UpBeamAttach, sizeof m_UpBeamAttach);
}
// The caller's array must be as long as m_UpBeamAttach and not null; the copy has a fixed size and
// there is no empty case.
void CPPMachine::SetUpBeamAttach(const double* point) {
  std::memcpy(m_UpBeamAttach, point, sizeof m_UpBeamAttach);
}
void CPPMachine::GetLowBeamAttach(double* point) const {
  std::memcpy(point, m_LowBeamAttach, sizeof m_LowBeamAttach);
}
void CPPMachine::SetLowBeamAttach(const double* point) {
  std::memcpy(m_LowBeamAttach, point, sizeof m_LowBeamAttach);
}
bool CPPMachine::GetclampAtCerter() const { return m_clampAtCerter; }
void CPPMachine::SetclampAtCerter(bool value) { m_clampAtCerter = value; }
double CPPMachine::GetClampLength() const { return m_ClampLength; }
void CPPMachine::SetClampLength(double value) { m_ClampLength = value; }
double CPPMachine::GetClampPitch() const { return m_ClampPitch; }
void CPPMachine::SetClampPitch(double value) { m_ClampPitch = value; }
double CPPMachine::GetDefaultPHLLength() const { return m_DefaultPHLLength; }
void CPPMachine::SetDefaultPHLLength(double value) { m_DefaultPHLLength = value; }
double CPPMachine::GetDefaultPHLPitch() const { return m_DefaultPHLPitch; }
void CPPMachine::SetDefaultPHLPitch(double value) { m_DefaultPHLPitch = value; }
// Rows have two numbers here, not three as in the beam profiles, so row 3 starts at double 6. A
// buffer with three columns does not match the parameter type and is refused by the compiler.
void CPPMachine::GetPHLProfile(double (*profile)[2]) const {
  std::memcpy(profile, m_PHLProfile, sizeof m_PHLProfile);
}
void CPPMachine::SetPHLProfile(const double (*profile)[2]) {
  std::memcpy(m_PHLProfile, profile, sizeof m_PHLProfile);
}
int32_t CPPMachine::GetNumPHLPoint() const { return m_NumPHLPoint; }
// Independent of SetPHLProfile; the two may be called in either order, but a reader sees a
// matching pair only after both.
void CPPMachine::SetNumPHLPoint(int32_t value) { m_NumPHLPoint = value; }
void CPPMachine::GetPHLTopAttach(double* point) const {
  std::memcpy(point, m_PHLTopAttach, sizeof m_PHLTopAttach);
}
void CPPMachine::SetPHLTopAttach(const double* point) {
  std::memcpy(m_PHLTopAttach, point, sizeof m_PHLTopAttach);
}
// The inner dimension of 2 is part of the type, the number of rows is not; the caller provides
// room for the complete member.
void CPPMachine::GetPHLPunchAttach(double (*points)[2]) const {
  std::memcpy(points, m_PHLPunchAttach, sizeof m_PHLPunchAttach);
}
void CPPMachine::SetPHLPunchAttach(const double (*points)[2]) {
  std::memcpy(m_PHLPunchAttach, points, sizeof m_PHLPunchAttach);
}
void CPPMachine::GetPHLClampAttach(double (*points)[2]) const {
  std::memcpy(points, m_PHLClampAttach, sizeof m_PHLClampAttach);
}
void CPPMachine::SetPHLClampAttach(const double (*points)[2]) {
  std::memcpy(m_PHLClampAttach, points, sizeof m_PHLClampAttach);
}
void CPPMachine::GetClampProfile(double (*profile)[2]) const {
  std::memcpy(profile, m_ClampProfile, sizeof m_ClampProfile);
}
// Same layout as the PHL profile, two doubles per row, but the number of rows comes from
// m_ClampProfile's own declaration, so a buffer sized for one table need not suit the other.
void CPPMachine::SetClampProfile(const double (*profile)[2]) {
  std::memcpy(m_ClampProfile, profile, sizeof m_ClampProfile);
}
int32_t CPPMachine::GetNumClampPoint() const { return m_NumClampPoint; }
void CPPMachine::SetNumClampPoint(int32_t value) { m_NumClampPoint = value; }
void CPPMachine::GetClampAttach(double* point) const {
  std::memcpy(point, m_ClampAttach, sizeof m_ClampAttach);
}
// The values are copied during the call, so the caller may reuse or free its array as soon as this
// returns.
void CPPMachine::SetClampAttach(const double* point) {
  std::memcpy(m_ClampAttach, point, sizeof m_ClampAttach);
}
