// The bend data of one step: ram depth and bending force from the engine,
// the off-centre correction, and the operator's note about limits.
#include <memory>

#include "benddata/BendResult.h"
#include "benddata/BendStatus.h"
#include "benddata/BendWarning.h"
#include "benddata/CPPBendCalc.h"
#include "benddata/OffCentreLoad.h"
#include "dialog/CPPProgramDlg.h"
#include "dialog/ControlTypes.h"
#include "dialog/ToolIndex.h"
#include "dialog/ToolSlots.h"
#include "driver/CPPDB.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/CPPTool.h"
#include "platform/MessageBox.h"

// Fills the machine half of the engine's input from the setup, the machine and the two tools.
// Tonnages and tool resistances are multiplied by 10, so a machine tonnage of 100 goes in as 1000,
// while the bending length is passed unscaled.
void CPPProgramDlg::GetMachineInput(const CPPSetup& setup, const CPPMachine& machine, const CPPTool& punch,
                                    const CPPTool& die, MachineInput& input) {
  input.FrameFlag = pp::dialog::IsVelantourFamily(ControlType) ? 0.0f : 1.0f;
  input.FrameTightness = static_cast<float>(machine.GetFrameTightness());
  input.MaxTonnage = static_cast<float>(machine.GetTonnage() * 10.0);
  input.MinTonnage = static_cast<float>(machine.GetMinTonnage() * 10.0);
  input.MaxBendingLength = static_cast<float>(machine.GetMaxBendingLength());
  input.BendingCoefficient = setup.GetBendingCoefficient();
  input.PunchResistance = punch.GetPunchResistance() * 10.0f;
  input.DieResistance = die.GetDieResistance() * 10.0f;
}

// Material, thickness and hardness come from the dialog, the rest from the step and its die.
// WriteProgramFile truncates and converts Thickness and Hardness before its step loop, so its
// calculations use the converted values.
void CPPProgramDlg::GetBendInput(const CPPStepInfo& step, const CPPTool& die, BendInput& input) {
  input.MaterialIndex = static_cast<float>(MaterialNumber);
  input.Thickness = Thickness;
  input.DieVWidth = static_cast<float>(die.GetVWidth());
  input.DieAngle = static_cast<float>(die.GetAngle());
  input.DieRadius = static_cast<float>(die.GetRadius());
  // The step's length is divided by 1000: 2500 becomes 2.5.
  input.BendLengthM = static_cast<float>(step.GetBendLength() * 0.001);
  input.Tensile = Hardness;
  input.BendAngle = step.GetBendAngle();
}

// Leaves the step unchanged and hands depth and force back through `result`; the caller decides
// where they go. Engine, machine and tools are passed in so that a loop over many steps can share
// them.
void CPPProgramDlg::CalcStepBendData(const CPPStepInfo& step, const CPPSetup& setup, const CPPMachine& machine,
                                     const pp::dialog::ToolIndex& tools, CPPBendCalc& engine, BendResult* result) {
  char ids[6][32];
  step.GetToolID(ids);
  const CPPTool& punch = tools.Find(ids, pp::dialog::kPunchSlot);
  const CPPTool& die = tools.Find(ids, pp::dialog::kDieSlot);
  MachineInput machineInput;
  GetMachineInput(setup, machine, punch, die, machineInput);
  BendInput bendInput;
  GetBendInput(step, die, bendInput);
  int32_t status = 0;
  engine.CalcBendData(bendInput, machineInput, result, &status);
  // Runs after the engine because it works on the engine's force and status, both passed by
  // address. MinTonnage is the value already multiplied by 10.
  const int32_t offCentre = pp::ApplyOffCentre(step.GetOffset(), machine.GetMaxBendingLength(),
                                               machineInput.MinTonnage, &result->Force, &status);

  // A step within every limit has nothing to note. The calculation's remark
  // comes first, the off-centre correction's on the line after it.
  if (status == pp::kBendOk && offCentre == pp::kBendOk) return;
  int32_t statuses[pp::kBendWarningSlots] = {status, offCentre};
  ShowBendWarnings(step.GetNumberInSquence(), statuses);
}

// For a single step: builds its own engine, machine copy and tool index, then stores the result in
// the step. Without a database the step keeps its old values.
void CPPProgramDlg::CalcStepBendData(CPPStepInfo& step, CPPSetup& setup) {
  if (Database == nullptr) return;
  CPPBendCalc engine(Database->TableFolder);
  // A machine record is large (its beam outlines); keep the copy off the stack.
  auto machine = std::make_unique<CPPMachine>();
  Database->FindMachine(*machine, setup.GetUserMachineName());
  const pp::dialog::ToolIndex tools(Database->ToolInfo);
  BendResult result;
  CalcStepBendData(step, setup, *machine, tools, engine, &result);
  // Both sides get the same depth with its sign turned: 12.5 is stored as -12.5, as in
  // WriteProgramFile.
  step.SetY1(-result.Depth);
  step.SetY2(-result.Depth);
  step.SetTonnageValue(result.Force);
}

// The message box holds up the caller until it is dismissed, so a program being written pauses at
// each step with a remark.
void CPPProgramDlg::ShowBendWarnings(int32_t stepNumber, const int32_t statuses[16]) {
  const CString text = pp::BendWarningText(stepNumber, statuses);
  if (!text.IsEmpty()) AfxMessageBox(text, MB_OK, 0);
}
