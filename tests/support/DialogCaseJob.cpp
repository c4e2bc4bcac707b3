/*
 * Fills the library's database with one fixed job through its exported calls: unit and sheet, file
 * paths, tools, machine, setup, gauge and bend sequence, in that order. Each list is built in a
 * local CArray and handed over by pointer. The lists share plain names, so a tool or machine
 * renamed in one has to be renamed in the others to stay the same.
 */
#include "support/DialogCaseJob.h"

#include "ppdriver/ppdriver.h"

namespace pp::test {

namespace {

CPPTool Tool(const char* name, const char* category) {
  CPPTool tool;
  tool.SetToolName(name);
  tool.SetCategory(category);
  return tool;
}

}  // namespace

void LoadDialogCaseJob(const std::string& partFile, const std::string& tableFolder, const std::string& toolNameFile) {
  CreatePPDBInstance();
  SetUnit(0);
  // The cases in DialogCases.cpp expect hardness 40 and material C.R.S. when nothing is changed in
  // the dialog, so these values and that table go together.
  SetMaterial_1(2.0f, 40.0f, 1);
  SetPathNames(CString(partFile.c_str()), CString(tableFolder.c_str()), CString(toolNameFile.c_str()));

  CArray<CPPTool> tools;
  CPPTool punch = Tool("P88", "Punch");
  punch.SetAngle(88);
  punch.SetRadius(0.8);
  punch.SetToolHeight(100);
  punch.SetPunchResistance(100.0f);
  tools.Add(punch);
  CPPTool die = Tool("D12", "1V");
  die.SetVWidth(16);
  die.SetAngle(88);
  die.SetRadius(3);
  die.SetToolHeight(60);
  die.SetDieResistance(100.0f);
  tools.Add(die);
  tools.Add(Tool("H1", "Holder"));
  InitToolInfo(&tools);

  CArray<CPPMachine> machines;
  machines.SetSize(1);
  machines[0].SetUserMachineName("PB-100 cell 2");
  machines[0].SetMachineName("PB-100");
  machines[0].SetTonnage(100);
  machines[0].SetMinTonnage(1);
  machines[0].SetMaxBendingLength(3000);
  InitMachineInfo(&machines);

  CArray<CPPSetup> setups;
  setups.SetSize(1);
  setups[0].SetSetupIndex(0);
  setups[0].SetSetupName("Setup 1");
  setups[0].SetControlType(7);
  setups[0].SetMachineModel("PB-100");
  setups[0].SetUserMachineName("PB-100 cell 2");
  InitSetupInfo(&setups);

  CArray<CPPBGauge> gauges;
  gauges.SetSize(1);
  gauges[0].SetNum(1);
  gauges[0].SetNumberOfAxis(2);
  InitBkGaugeInfo(&gauges);

  const float angles[] = {90.0f, 120.0f, 135.0f};
  const double gaugeX[] = {150.0, 80.5, 42.25};
  CArray<CPPStepInfo> sequence;
  // The three filled rows repeat the tool names given to InitToolInfo; the other three are empty
  // strings, since the initialiser zeroes the rest.
  char ids[6][32] = {"P88", "D12", "H1"};
  for (int i = 0; i < 3; ++i) {
    CPPStepInfo step;
    step.SetNumberInSquence(i + 1);
    step.SetSetupIndex(1);  // the host counts setups from 1
    step.SetMode(0);        // bend data computed from the tables
    step.SetBendAngle(angles[i]);
    step.SetBendLength(1000.0f, 0);
    step.SetToolID(ids);
    const double xx[4] = {gaugeX[i], gaugeX[i], 0, 0};
    const double yy[4] = {5.0, 5.0, 0, 0};
    const double zz[4] = {-400.0, 400.0, 0, 0};
    step.SetXX(xx);
    step.SetYY(yy);
    step.SetZZ(zz);
    sequence.Add(step);
  }
  // ExpectOutcome counts on these three bends: it wants four records, the last being the closing
  // step.
  InitPPSequence(&sequence);
}


}  // namespace pp::test
