// The bend data of a program's steps: ram depth and bending force from the
// engine, with the off-centre correction. One engine serves the whole program
// (it reads the material's table file once), with the setup's machine and the
// job's tools.
#ifndef PPDRIVER_ASSEMBLY_STEPBENDDATA_H
#define PPDRIVER_ASSEMBLY_STEPBENDDATA_H

#include <memory>

#include "assembly/ProgramInputs.h"
#include "assembly/StepNotes.h"
#include "benddata/BendResult.h"
#include "benddata/CPPBendCalc.h"
#include "model/ToolIndex.h"
#include "ppdriver/CPPMachine.h"

namespace pp::assembly {

class StepBendData {
 public:
  // For the program `inputs` describes; `inputs.setup` must not be null.
  explicit StepBendData(const ProgramInputs& inputs);
  StepBendData(const StepBendData&) = delete;
  StepBendData& operator=(const StepBendData&) = delete;

  // The depth and force of `step` into `*result`, and into `*notes` what the
  // calculation and the correction remarked and what is missing.
  void Calculate(const CPPStepInfo& step, BendResult* result, StepNotes* notes);

 private:
  const ProgramInputs& m_inputs;
  CPPBendCalc m_engine;
  // All zero, when the setup names no machine of the job. A machine record
  // is large (its beam outlines): it is not kept where none is needed.
  std::unique_ptr<CPPMachine> m_noMachine;
  const CPPMachine& m_machine;
  ToolIndex m_tools;
  bool m_correctsFrame;
};

}  // namespace pp::assembly

#endif
