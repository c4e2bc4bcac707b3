// What the generation driver hands on of the job for one run: to the program
// creation dialog the setup and the values it proposes from, and to the
// program assembly the run's steps, the setup's machine and the job's tools
// with the header data the operator confirmed.
#ifndef PPDRIVER_DRIVER_JOBFORRUN_H
#define PPDRIVER_DRIVER_JOBFORRUN_H

#include <cstdint>

#include "assembly/ProgramInputs.h"
#include "dialog/DialogJob.h"
#include "driver/CPPDB.h"

namespace pp {

// The first setup of `db` whose setup index is `setupIndex`; null when none.
const CPPSetup* SetupOf(const CPPDB& db, int32_t setupIndex);

// The job as the dialog of a run of setup `setup` (one of db's) sees it.
dialog::DialogJob DialogJobOf(const CPPDB& db, const CPPSetup& setup);

// The inputs of the program of the run of `stepCount` steps at `steps` of
// setup `setup`, confirmed as `confirmed`: the header values formed once
// from what the dialog showed, and the first machine whose user machine name
// is the setup's (none when the job has no such machine).
assembly::ProgramInputs ProgramInputsOf(const CPPDB& db, const CPPSetup& setup, const CPPStepInfo* steps,
                                        int32_t stepCount, const assembly::ConfirmedHeader& confirmed);

}  // namespace pp

#endif
