// What a generation comes to, as data for the host: the events of the
// outcome kinds (ppdriver/OperatorApi.h), each formed here from what the
// generation driver and the program assembly know.
#ifndef PPDRIVER_DRIVER_OUTCOMES_H
#define PPDRIVER_DRIVER_OUTCOMES_H

#include <cstdint>

#include "assembly/ProgramInputs.h"
#include "assembly/StepNotes.h"
#include "ppdriver/CString.h"
#include "platform/Status.h"

namespace pp {

// Which run: its number in the generation and its place in the job.
struct RunPlace {
  int32_t run = 0;
  int32_t setupIndex = 0;
  int32_t firstStep = 0;  // positions in the host's sequence, from 0
  int32_t lastStep = 0;
};

// The run's result (PPDRIVER_RUN_...), and for a refused run why and the
// control concerned; the operator interface in force is named with it.
void NotifyRun(const RunPlace& place, int32_t result, int32_t controlId, const CString& reason);

// What the step numbered `stepNumber` came to: one step warning per line of
// the message box its notes make, then, when its ram depth is missing, why.
void NotifyStep(const assembly::StepNotes& notes, int32_t stepNumber);

// The program of `inputs` is written to `path` and closed.
void NotifyProgramWritten(const assembly::ProgramInputs& inputs, const CString& path);

// The generation stopped on `failure`.
void NotifyFailure(const Status& failure);

}  // namespace pp

#endif
