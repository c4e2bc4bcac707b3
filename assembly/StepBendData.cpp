/*
 * Gathers what the bend engine needs from the header, setup, machine, tools and step, runs it and
 * then corrects the force for an off-centre bend. The engine, tool index and frame rule are set up
 * once and reused for each step. Results leave in two parts: depth and force in the result,
 * remarks and the reason for a missing value in the notes.
 */
#include "assembly/StepBendData.h"

#include "benddata/BendConstants.h"
#include "benddata/BendInput.h"
#include "benddata/BendStatus.h"
#include "benddata/MachineInput.h"
#include "benddata/OffCentreLoad.h"
#include "model/ControlTypes.h"
#include "model/ToolSlots.h"
#include "ppdriver/CPPTool.h"

namespace pp::assembly {

namespace {

constexpr double kMetresPerMillimetre = 0.001;

// Machine tonnages and tool resistances are multiplied by the same factor, so their proportions to
// each other stay as entered.
MachineInput MachineInputOf(bool correctsFrame, const CPPSetup& setup, const CPPMachine& machine,
                            const CPPTool& punch, const CPPTool& die) {
  MachineInput input;
  input.FrameFlag = correctsFrame ? 1.0f : 0.0f;
  input.FrameTightness = static_cast<float>(machine.GetFrameTightness());
  input.MaxTonnage = static_cast<float>(machine.GetTonnage() * kTonnageScale);
  input.MinTonnage = static_cast<float>(machine.GetMinTonnage() * kTonnageScale);
  input.MaxBendingLength = static_cast<float>(machine.GetMaxBendingLength());
  input.BendingCoefficient = setup.GetBendingCoefficient();
  input.PunchResistance = punch.GetPunchResistance() * static_cast<float>(kTonnageScale);
  input.DieResistance = die.GetDieResistance() * static_cast<float>(kTonnageScale);
  return input;
}

// Thickness and tensile come from the header values, so the engine works with the same cut
// thickness the file states: 2.019 mm confirmed is calculated as 2.01. The bend length goes in as
// metres, 1000 mm as 1.
BendInput BendInputOf(const HeaderValues& header, const CPPStepInfo& step, const CPPTool& die) {
  BendInput input;
  input.MaterialIndex = static_cast<float>(header.materialNumber);
  input.Thickness = header.thickness;
  input.DieVWidth = static_cast<float>(die.GetVWidth());
  input.DieAngle = static_cast<float>(die.GetAngle());
  input.DieRadius = static_cast<float>(die.GetRadius());
  input.BendLengthM = static_cast<float>(step.GetBendLength() * kMetresPerMillimetre);
  input.Tensile = header.tensile;
  input.BendAngle = step.GetBendAngle();
  return input;
}

}  // namespace

// The initializers depend on member order: m_noMachine is declared before m_machine, which may
// refer to it. `inputs.tools` is dereferenced here and must not be null.
StepBendData::StepBendData(const ProgramInputs& inputs)
    : m_inputs(inputs),
      m_engine(inputs.tableFolder),
      m_noMachine(inputs.machine != nullptr ? nullptr : std::make_unique<CPPMachine>()),
      m_machine(inputs.machine != nullptr ? *inputs.machine : *m_noMachine),
      m_tools(*inputs.tools),
      m_correctsFrame(RulesOf(inputs.setup->GetControlType()).correctsFrame) {}

void StepBendData::Calculate(const CPPStepInfo& step, BendResult* result, StepNotes* notes) {
  char ids[6][32];
  step.GetToolID(ids);
  const CPPTool& punch = m_tools.Find(ids, kPunchSlot);
  const CPPTool& die = m_tools.Find(ids, kDieSlot);
  const MachineInput machineInput = MachineInputOf(m_correctsFrame, *m_inputs.setup, m_machine, punch, die);
  const BendInput bendInput = BendInputOf(m_inputs.header, step, die);
  int32_t status = kBendOk;
  m_engine.CalcBendData(bendInput, machineInput, result, &status);
  notes->calculated = true;
  // This must follow the engine call, because it works on the force and status the engine left.
  // The status is copied to the notes only afterwards, so it includes what the correction made of
  // it.
  notes->offCentre = ApplyOffCentre(step.GetOffset(), m_machine.GetMaxBendingLength(), machineInput.MinTonnage,
                                    &result->Force, &status);
  notes->status = status;
  notes->missing = result->Missing;
  // An angle out of range is the one reason for a missing value that still leaves a force. With
  // nothing missing this is false too, so read it together with `missing`.
  notes->forceCalculated = result->Missing == kBendAngleOutOfRange;
}

}  // namespace pp::assembly
