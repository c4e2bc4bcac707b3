// A job handed to the library through its exports in the host's calling
// order, then generated: for the tests and the test hosts, whichever form of
// the library they are linked with.
#ifndef PPDRIVER_TESTS_SUPPORT_JOBHANDOVER_H
#define PPDRIVER_TESTS_SUPPORT_JOBHANDOVER_H

#include <string>

#include "jobfile/JobFile.h"
#include "ppdriver/ppdriver.h"

namespace pp::test {

// What GenerateMachineCodeFile returned for `job`; *returned receives the
// part file path it handed back. The database is emptied afterwards.
inline bool GenerateThroughExports(Job& job, std::string* returned) {
  CreatePPDBInstance();
  SetUnit(job.unit);
  if (job.material.byName)
    SetMaterial_2(job.material.thickness, job.material.tensile, CString(job.material.name.c_str()));
  else
    SetMaterial_1(job.material.thickness, job.material.tensile, job.material.code);
  SetPathNames(CString(job.partFile.c_str()), CString(job.tableFolder.c_str()), CString(job.toolNameFile.c_str()));
  InitPPSequence(&job.steps);
  InitToolInfo(&job.tools);
  InitSetupInfo(&job.setups);
  InitMachineInfo(&job.machines);
  InitBkGaugeInfo(&job.backGauges);
  char buffer[300] = "untouched";
  const bool generated = GenerateMachineCodeFile(buffer);
  DestroyPPDBInstance();
  *returned = buffer;
  return generated;
}

}  // namespace pp::test

#endif
