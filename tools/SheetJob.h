// What a job tells a setup sheet about one of its programs: the run that
// wrote it, that run's tools and machine.
#ifndef PPDRIVER_TOOLS_SHEETJOB_H
#define PPDRIVER_TOOLS_SHEETJOB_H

#include <string>
#include <vector>

#include "HostJob.h"
#include "SetupSheet.h"

namespace pp::tools {

// The tools, machine and unit of `run` of `job` for the sheet.
SheetJobContext SheetContextForRun(PPDriverJob* job, const JobRun& run, const std::string& jobPath);

// The run of `job` that wrote `program`: the first whose bend steps have the
// program's step count and sequence numbers. Null when no run matches.
const JobRun* FindRunOfProgram(const std::vector<JobRun>& runs, PPDriverJob* job,
                               const progfile::ProgramFile& program);

}  // namespace pp::tools

#endif
