// The bend data of one step: ram depth and bending force from a fresh engine,
// the off-centre correction, and the operator's note about limits.
#include <memory>

#include "benddata/BendResult.h"
#include "benddata/BendWarning.h"
#include "benddata/CPPBendCalc.h"
#include "benddata/OffCentreLoad.h"
#include "dialog/CPPProgramDlg.h"
#include "dialog/ControlTypes.h"
#include "dialog/ToolSlots.h"
#include "driver/CPPDB.h"
#include "ppdriver/CPPMachine.h"
#include "ppdriver/CPPTool.h"
#include "platform/MessageBox.h"

void CPPProgramDlg::GetMachineInput(const CPPStepInfo& step, const CPPSetup& setup, MachineInput& input) {
  // A machine record is large (its beam outlines); keep the copy off the stack.
  auto machine = std::make_unique<CPPMachine>();
  CPPTool punch;
  CPPTool die;
  Database->FindMachine(*machine, setup.GetUserMachineName());
  Database->FindTool(punch, pp::dialog::SlotName(step, pp::dialog::kPunchSlot));
  Database->FindTool(die, pp::dialog::SlotName(step, pp::dialog::kDieSlot));
  input.FrameFlag = pp::dialog::IsVelantourFamily(ControlType) ? 0.0f : 1.0f;
  input.FrameTightness = static_cast<float>(machine->GetFrameTightness());
  input.MaxTonnage = static_cast<float>(machine->GetTonnage() * 10.0);
  input.MinTonnage = static_cast<float>(machine->GetMinTonnage() * 10.0);
  input.MaxBendingLength = static_cast<float>(machine->GetMaxBendingLength());
  input.BendingCoefficient = setup.GetBendingCoefficient();
  input.PunchResistance = punch.GetPunchResistance() * 10.0f;
  input.DieResistance = die.GetDieResistance() * 10.0f;
}

void CPPProgramDlg::GetBendInput(const CPPStepInfo& step, BendInput& input) {
  CPPTool die;
  Database->FindTool(die, pp::dialog::SlotName(step, pp::dialog::kDieSlot));
  input.MaterialIndex = static_cast<float>(MaterialNumber);
  input.Thickness = Thickness;
  input.DieVWidth = static_cast<float>(die.GetVWidth());
  input.DieAngle = static_cast<float>(die.GetAngle());
  input.DieRadius = static_cast<float>(die.GetRadius());
  input.BendLengthM = static_cast<float>(step.GetBendLength() * 0.001);
  input.Tensile = Hardness;
  input.BendAngle = step.GetBendAngle();
}

void CPPProgramDlg::CalcStepBendData(CPPStepInfo& step, CPPSetup& setup) {
  if (Database == nullptr) return;
  CPPBendCalc engine(Database->TableFolder);
  MachineInput machineInput;
  GetMachineInput(step, setup, machineInput);
  BendInput bendInput;
  GetBendInput(step, bendInput);
  BendResult result;
  int32_t status = 0;
  engine.CalcBendData(bendInput, machineInput, &result, &status);

  step.SetY1(-result.Depth);
  step.SetY2(-result.Depth);
  float force = result.Force;
  auto machine = std::make_unique<CPPMachine>();
  Database->FindMachine(*machine, setup.GetUserMachineName());
  pp::ApplyOffCentre(step.GetOffset(), machine->GetMaxBendingLength(), machineInput.MinTonnage, &force, &status);
  step.SetTonnageValue(force);

  int32_t statuses[pp::kBendWarningSlots] = {status};
  ShowBendWarnings(step.GetNumberInSquence(), statuses);
}

void CPPProgramDlg::ShowBendWarnings(int32_t stepNumber, const int32_t statuses[16]) {
  const CString text = pp::BendWarningText(stepNumber, statuses);
  if (!text.IsEmpty()) AfxMessageBox(text, MB_OK, 0);
}
