// A bending job as a host hands it over: the five kinds of records, built
// through their exported constructors and setters, the length unit, the
// material and the three paths. The job-file reader (jobfile/) and the C
// interface (capi/) make one; the C interface hands it to the library's
// exports to generate it.
#ifndef PPDRIVER_JOB_JOB_H
#define PPDRIVER_JOB_JOB_H

#include <cstdint>
#include <string>
#include <vector>

#include "ppdriver/ppdriver.h"

namespace pp {

struct JobMaterial {
  float thickness = 0;  // in the job's unit, as SetMaterial_1/_2 take it
  float tensile = 0;
  bool byName = false;  // SetMaterial_2 with `name`; otherwise SetMaterial_1 with `code`
  int32_t code = 0;
  std::string name;     // the library's 8-bit text
};

struct Job {
  int32_t unit = 0;  // 1 inch, 0 millimetre
  JobMaterial material;
  // Relative paths of a job file are already taken relative to its folder.
  std::string partFile;
  std::string tableFolder;
  std::string toolNameFile;
  CArray<CPPStepInfo> steps;
  CArray<CPPTool> tools;
  CArray<CPPSetup> setups;
  CArray<CPPMachine> machines;
  CArray<CPPBGauge> backGauges;
};

// One run of neighbouring steps with the same setup index: one dialog and
// one program file, as the generation cuts the sequence.
struct JobRun {
  int32_t firstStep = 0;  // 0-based positions in Job::steps
  int32_t lastStep = 0;
  int32_t setupIndex = 0;    // the steps' SetupIndex - 1, the setup's own SetupIndex
  std::string setupName;     // of the first setup with that SetupIndex
  int32_t controlType = -1;  // of that setup; -1 when there is none
};

// The only control type whose setups write programs ("BandR").
constexpr int32_t kControlTypeWritingPrograms = 7;

// The runs of `job` in generation order.
std::vector<JobRun> JobRuns(const Job& job);

// The first setup of `job` whose SetupIndex is `setupIndex`; null when none.
const CPPSetup* FindSetup(const Job& job, int64_t setupIndex);

// Empties `job` (nothing of it is kept).
void ClearJob(Job* job);

}  // namespace pp

#endif
