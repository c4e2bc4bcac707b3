// CPPSetup: one setup of the job, for which one program file is written.
#ifndef PPDRIVER_CPPSETUP_H
#define PPDRIVER_CPPSETUP_H

#include <cstdint>

#include "CString.h"
#include "Export.h"

// A setup as the host describes it: a group of bend steps made on one machine. Field order and widths are
// part of the exported interface.
class PPDRIVER_API CPPSetup {
 public:
  // ControlType 7; every other field 0 or empty.
  CPPSetup();
  CPPSetup(const CPPSetup& other);
  // Copies every field like the copy constructor; returns at once when
  // `other` is this object.
  const CPPSetup& operator=(const CPPSetup& other);
  virtual ~CPPSetup();

  // Name shown by the program creation dialog.
  CString GetSetupName() const;
  void SetSetupName(CString value);

  // Control type of the press brake: 0 "EX", 2 "Velantour", 7 "BandR" (default 7). Only 7 produces program
  // files.
  int32_t GetControlType() const;
  void SetControlType(int32_t value);

  // Machine model, shown by the dialog.
  CString GetMachineModel() const;
  void SetMachineModel(CString value);

  // Number of the setup: the steps whose SetupIndex is this value + 1 belong to it.
  int32_t GetSetupIndex() const;
  void SetSetupIndex(int32_t value);

  // Key of the setup's machine (CPPMachine::GetUserMachineName) and the bending coefficient of the bend
  // data.
  CString GetUserMachineName() const;
  void SetUserMachineName(CString value);
  float GetBendingCoefficient() const;
  void SetBendingCoefficient(float value);

 private:
  // The fields, in the exported order and widths.
  CString m_SetupName;
  int32_t m_ControlType;
  CString m_MachineModel;
  int32_t m_SetupIndex;
  CString m_UserMachineName;
  float m_BendingCoefficient;
};

#endif
