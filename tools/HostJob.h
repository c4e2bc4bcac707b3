// A job as the command-line host holds it: a handle of the library's C
// interface (ppdriver_c.h), read from a job file by the library's job-file
// reader and read back through it. The host keeps the library's texts as
// the 8-bit texts the library holds (the C interface hands them out in
// UTF-8), so that its lines and sheets show what they always showed.
#ifndef PPDRIVER_TOOLS_HOSTJOB_H
#define PPDRIVER_TOOLS_HOSTJOB_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ppdriver/ppdriver_c.h"

namespace pp::tools {

struct JobDeleter {
  void operator()(PPDriverJob* job) const { PPDriverJobDestroy(job); }
};
using JobHandle = std::unique_ptr<PPDriverJob, JobDeleter>;

struct ResultDeleter {
  void operator()(PPDriverResult* result) const { PPDriverResultDestroy(result); }
};
using ResultHandle = std::unique_ptr<PPDriverResult, ResultDeleter>;

// The job file `path` ("-" standard input) read by the library: false with
// `message` saying what is wrong ("FILE: POINTER: WHAT", as the library's
// reader names it) and `status` the C interface's status.
bool LoadJob(const std::string& path, JobHandle* job, std::string* message, PPDriverStatus* status);

// One run of the job, with its setup's name (8-bit text) and control type
// (-1 when the job has no setup for it).
struct JobRun {
  int32_t firstStep = 0;  // positions in the job's steps, from 0
  int32_t lastStep = 0;
  int32_t setupIndex = 0;
  std::string setupName;
  int32_t controlType = -1;
};
std::vector<JobRun> RunsOf(PPDriverJob* job);

// The only control type whose setups write programs ("BandR").
constexpr int32_t kControlTypeWritingPrograms = 7;

// Records read back; their texts are valid only until the next call with the
// job (Latin1 keeps one).
PPDriverStep StepOf(PPDriverJob* job, int32_t index);
PPDriverTool ToolOf(PPDriverJob* job, int32_t index);
PPDriverSetup SetupOf(PPDriverJob* job, int32_t index);
std::unique_ptr<PPDriverMachine> MachineOf(PPDriverJob* job, int32_t index);  // about 100 kB
int32_t CountOf(const PPDriverJob* job, int32_t record);

// A text read back, as the library's 8-bit text.
std::string Latin1(const char* utf8);

}  // namespace pp::tools

#endif
