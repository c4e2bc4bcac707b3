// Reading a job file for the C interface through the job-file reader
// (jobfile/), a module of its own (ppdriver/libppdriver-jobfile.so beside
// the library) loaded at its first use, so that the library needs nothing
// but the C and C++ runtime and a host that never reads a job file never
// loads the JSON readers. On Windows the reader is part of ppdriver.dll.
#ifndef PPDRIVER_CAPI_JOBFILEREADER_H
#define PPDRIVER_CAPI_JOBFILEREADER_H

#include <string>

#include "jobfile/JobFileModule.h"
#include "ppdriver/ppdriver_c.h"

namespace pp::capi {

// Reads the job file `path` into `job` (empty before). PPDRIVER_OK; or
// PPDRIVER_ERROR_JOB (or _MEMORY) with `message` saying what is wrong, as
// `ppdriver run` says it; or PPDRIVER_ERROR_UNAVAILABLE with the module's
// path and the system's reason when the reader cannot be loaded.
PPDriverStatus ReadJobFileThroughReader(const char* path, Job* job, std::string* message);

// Makes `entry` the reader for a program linked with the library's static
// form and the reader's code, where no module lies beside the library code
// (tests); null loads the module again.
void SetBuiltInJobFileReader(JobFileReaderEntry entry);

}  // namespace pp::capi

#endif
