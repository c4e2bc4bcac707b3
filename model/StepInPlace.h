// The fields of a step that the generation reads for every step, read where
// the step holds them: the getters copy them (the tool slots are 192 bytes,
// the auxiliary functions a string), which costs more than the use.
#ifndef PPDRIVER_MODEL_STEPINPLACE_H
#define PPDRIVER_MODEL_STEPINPLACE_H

#include "ppdriver/CPPStepInfo.h"
#include "ppdriver/CString.h"

namespace pp {

struct StepInPlace {
  // The same bytes as GetToolID, GetToolReverse and GetAuxFunc give, valid
  // while `step` lives and is not changed.
  static const char (&ToolIDs(const CPPStepInfo& step))[6][32] { return step.m_ToolID; }
  static const bool (&ToolReverse(const CPPStepInfo& step))[6] { return step.m_ToolReverse; }
  static const CString& AuxFunc(const CPPStepInfo& step) { return step.m_AuxFunc; }
  // Where the step keeps its setup index (to ask for it ahead of a pass that
  // reads only that field).
  static const int32_t* SetupIndexField(const CPPStepInfo& step) { return &step.m_SetupIndex; }
};

}  // namespace pp

#endif
