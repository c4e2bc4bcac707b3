// The job database: everything the host hands over before generation.
// One instance per loaded library, reached through GetPPDBInstance.
#ifndef PPDRIVER_DRIVER_CPPDB_H
#define PPDRIVER_DRIVER_CPPDB_H

#include <cstdint>

#include "ppdriver/CPPBGauge.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/CPPSetup.h"
#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CPPTool.h"
#include "ppdriver/CArray.h"
#include "ppdriver/CString.h"

class CPPDB {
 public:
  CPPDB();
  virtual ~CPPDB();
  CPPDB(const CPPDB&) = delete;
  CPPDB& operator=(const CPPDB&) = delete;

  int32_t Unit;  // 1 = inch, anything else = millimetre
  CArray<CPPStepInfo> PPSequence;
  CArray<CPPTool> ToolInfo;
  CArray<CPPSetup> SetupInfo;
  CArray<CPPMachine> MachineInfo;
  CArray<CPPBGauge> BkGaugeInfo;  // stored and emptied only
  CString PartFilePath;
  CString TableFolder;
  CString ToolNameFile;
  float MaterialThickness;  // millimetres
  float MaterialTensile;
  int32_t MaterialCode;
};

// The single database, created on first use; null only when it cannot be allocated.
CPPDB* GetPPDBInstance();

namespace pp::testing {
// Whether the database exists yet, without creating it.
bool HasPPDBInstance();
// Deletes the database so that the next use starts as after a fresh load.
void ResetPPDBInstance();
}  // namespace pp::testing

#endif
