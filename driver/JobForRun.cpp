/*
 * Turns the job database into what one run needs. The setup found by its index feeds both the
 * dialog's job and the program's inputs, and its user machine name picks the machine. Both results
 * keep pointers to the setup and the tools inside the database, so those arrays must stay
 * unchanged while the results are in use.
 */
#include "driver/JobForRun.h"

namespace pp {

namespace {

// The first machine whose user machine name is `name`, or null.
const CPPMachine* MachineNamed(const CArray<CPPMachine>& machines, const CString& name) {
  for (int32_t i = 0; i < machines.GetSize(); ++i)
    if (machines[i].GetUserMachineName() == name) return &machines[i];
  return nullptr;
}

}  // namespace

const CPPSetup* SetupOf(const CPPDB& db, int32_t setupIndex) {
  // Compares the index stored in each setup, not its position in the array. The generation loop
  // passes the step's index already lowered by one: a step given as 3 looks for the setup numbered
  // 2.
  for (int32_t i = 0; i < db.SetupInfo.GetSize(); ++i)
    if (db.SetupInfo[i].GetSetupIndex() == setupIndex) return &db.SetupInfo[i];
  return nullptr;
}

dialog::DialogJob DialogJobOf(const CPPDB& db, const CPPSetup& setup) {
  dialog::DialogJob job;
  job.unit = db.Unit;
  job.setup = &setup;
  job.setupCount = db.SetupInfo.GetSize();
  job.tools = &db.ToolInfo;
  job.partFilePath = db.PartFilePath;
  job.toolNameFile = db.ToolNameFile;
  job.materialThickness = db.MaterialThickness;
  job.materialTensile = db.MaterialTensile;
  job.materialCode = db.MaterialCode;
  return job;
}

assembly::ProgramInputs ProgramInputsOf(const CPPDB& db, const CPPSetup& setup, const CPPStepInfo* steps,
                                        int32_t stepCount, const assembly::ConfirmedHeader& confirmed) {
  assembly::ProgramInputs inputs;
  inputs.inch = db.Unit == 1;
  inputs.header = assembly::HeaderValuesOf(confirmed, inputs.inch);
  inputs.steps = steps;
  inputs.stepCount = stepCount;
  inputs.setup = &setup;
  inputs.machine = MachineNamed(db.MachineInfo, setup.GetUserMachineName());
  inputs.tools = &db.ToolInfo;
  inputs.tableFolder = db.TableFolder;
  return inputs;
}

}  // namespace pp
