// Setup sheets written by `run --sheet`, next to each program it writes.
#ifndef PPDRIVER_TOOLS_SHEETCOMMAND_H
#define PPDRIVER_TOOLS_SHEETCOMMAND_H

#include <string>
#include <vector>

#include "HostJob.h"

namespace pp::tools {

// Writes the setup sheet of the program at `programPath`, which `run` of
// `job` (read from `jobPath`) wrote, beside it (same name, extension
// .html), with the generation's `warnings` per bend step. False with `error`
// when the program cannot be read or the sheet cannot be written.
bool WriteSetupSheetFile(const std::string& programPath, PPDriverJob* job, const JobRun& run, const std::string& jobPath,
                         const std::vector<std::vector<std::string>>& warnings, std::string* sheetPath,
                         std::string* error);

}  // namespace pp::tools

#endif
