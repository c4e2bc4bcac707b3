// One step's record as the program file takes it.
#ifndef PPDRIVER_ASSEMBLY_STEPRECORDOF_H
#define PPDRIVER_ASSEMBLY_STEPRECORDOF_H

#include "benddata/BendResult.h"
#include "ppdriver/CPPStepInfo.h"
#include "progfile/StepRecord.h"

namespace pp::assembly {

// The record of `step`: its fields as it holds them, with the calculated
// depth (negated, as Y1 and Y2) and force in place of its own when
// `calculated` is set. A bump bend (bend type 3) is written with its step
// value negated (in an inch job also cut to 3 decimals and converted, with
// 25.4 in single precision) and the angle of one of CycleNo equal hits that
// share the deflection 180 - angle. The back-gauge values come from the first
// two elements of the step's X, Y and Z arrays: in an inch job cut to 4
// decimals and converted, otherwise cut to 3 decimals; the first X negated.
progfile::StepRecord StepRecordOf(const CPPStepInfo& step, bool inch, const BendResult* calculated);

}  // namespace pp::assembly

#endif
