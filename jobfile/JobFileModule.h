// The job-file reader as a module (libppdriver-jobfile.so, in the folder
// ppdriver/ beside libppdriver.so), which the C interface loads when a host
// first reads a job file (capi/JobFileReader.h). Its one entry point has C
// linkage; the module and the library are built together from one tree by
// one compiler, so C++ types cross it. On Windows the reader is built into
// ppdriver.dll and the library calls the entry point directly.
#ifndef PPDRIVER_JOBFILE_JOBFILEMODULE_H
#define PPDRIVER_JOBFILE_JOBFILEMODULE_H

#include <cstdint>
#include <string>

#include "job/Job.h"

namespace pp {

// Reads the job file `path` ("-" standard input) into `job`, which is empty
// before; returns a status of ppdriver_c.h: PPDRIVER_OK, or
// PPDRIVER_ERROR_JOB with `message` naming the file, the place and the
// fault (DescribeInputError), or PPDRIVER_ERROR_MEMORY. `job` is left empty
// on a failure. Lets no exception out.
using JobFileReaderEntry = int32_t (*)(const char* path, Job* job, std::string* message);

constexpr const char* kJobFileReaderEntry = "PPDriverReadJobFile";

}  // namespace pp

// The module's one export (on Windows a function of the DLL like any other).
#if defined(_WIN32)
#  define PPDRIVER_JOBFILE_ENTRY
#else
#  define PPDRIVER_JOBFILE_ENTRY __attribute__((visibility("default")))
#endif
extern "C" PPDRIVER_JOBFILE_ENTRY int32_t PPDriverReadJobFile(const char* path, pp::Job* job, std::string* message);

#endif
