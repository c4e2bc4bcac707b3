/*
 * Stores a handful of texts and numbers exactly as set, with no checks and no effect of one field
 * on another. Having no tables, it is copied by plain assignment throughout.
 */
#include "ppdriver/CPPSetup.h"

#include <cstring>
#include <utility>

// m_ControlType is the one field with a default other than zero or empty: a record on which
// SetControlType is never called reports 7.
CPPSetup::CPPSetup()
    : m_SetupName(),
      m_ControlType(7),
      m_MachineModel(),
      m_SetupIndex(0),
      m_UserMachineName(),
      m_BendingCoefficient(0.0f) {}

CPPSetup::CPPSetup(const CPPSetup& other) = default;

// Lists each field by hand, so a new one must be added here too.
const CPPSetup& CPPSetup::operator=(const CPPSetup& other) {
  if (this == &other) return *this;
  m_SetupName = other.m_SetupName;
  m_ControlType = other.m_ControlType;
  m_MachineModel = other.m_MachineModel;
  m_SetupIndex = other.m_SetupIndex;
  m_UserMachineName = other.m_UserMachineName;
  m_BendingCoefficient = other.m_BendingCoefficient;
  return *this;
}

CPPSetup::~CPPSetup() = default;

CString CPPSetup::GetSetupName() const { return m_SetupName; }
void CPPSetup::SetSetupName(CString value) { m_SetupName = std::move(value); }
int32_t CPPSetup::GetControlType() const { return m_ControlType; }
void CPPSetup::SetControlType(int32_t value) { m_ControlType = value; }
CString CPPSetup::GetMachineModel() const { return m_MachineModel; }
void CPPSetup::SetMachineModel(CString value) { m_MachineModel = std::move(value); }
int32_t CPPSetup::GetSetupIndex() const { return m_SetupIndex; }
void CPPSetup::SetSetupIndex(int32_t value) { m_SetupIndex = value; }
CString CPPSetup::GetUserMachineName() const { return m_UserMachineName; }
void CPPSetup::SetUserMachineName(CString value) { m_UserMachineName = std::move(value); }
float CPPSetup::GetBendingCoefficient() const { return m_BendingCoefficient; }
// Kept in single precision: 0.1 is stored as the nearest float, which does not compare equal to
// the double 0.1.
void CPPSetup::SetBendingCoefficient(float value) { m_BendingCoefficient = value; }
