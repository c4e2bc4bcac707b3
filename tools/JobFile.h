// A bending job as `ppdriver run` reads it from a JSON job file (format in
// docs/job-file.md): the five kinds of records built through their exported
// constructors and setters, the unit, the material and the three paths.
#ifndef PPDRIVER_TOOLS_JOBFILE_H
#define PPDRIVER_TOOLS_JOBFILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "ppdriver/ppdriver.h"

namespace pp::tools {

struct JobMaterial {
  float thickness = 0;  // in the job's unit, as SetMaterial_1/_2 take it
  float tensile = 0;
  bool byName = false;  // SetMaterial_2 with `name`; otherwise SetMaterial_1 with `code`
  int32_t code = 0;
  std::string name;
};

struct Job {
  int32_t unit = 0;  // 1 inch, 0 millimetre
  JobMaterial material;
  // Relative paths of the file are already taken relative to its folder.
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
  int32_t setupIndex = 0;  // the steps' SetupIndex - 1, the setup's own SetupIndex
  std::string setupName;   // of the first setup with that SetupIndex
  int32_t controlType = -1;  // of that setup; -1 when there is none
};

// The only control type whose setups write programs ("BandR").
constexpr int32_t kControlTypeWritingPrograms = 7;

// Reads and checks the job file at `path` into `job`. Throws InputError
// (JsonInput.h) for the first fault found: not JSON, an unknown field, a
// wrong type, a value out of range, a material name the library does not
// know, a job without steps, and references that name nothing (a step's
// setup, tool names, a setup's machine, a table folder or tool-name file that
// cannot be read, a table folder without the table file that the material
// needs, or with one that is no well-formed table file). Every file it names
// is read through the bounded reader (FileBytes.h). `path` "-" reads standard input; the job's relative paths
// are then taken relative to the current folder.
void ReadJobFile(const std::string& path, Job* job);

// The two readings ReadJobFile makes of the file's `text` (`path` as above,
// for the job's relative paths). The quick one reads value by value with
// simdjson and returns true for a job it is sure of; for anything else,
// faults included, it returns false and leaves `job` empty. The careful one
// reads any text and throws InputError for the first fault, with its place.
// Both make the same job of the same text. Without simdjson (the Windows
// build) the quick one always returns false.
bool ReadJobQuickly(std::string* text, const std::string& path, Job* job);
void ReadJobCarefully(const std::string& text, const std::string& path, Job* job);

// The runs of `job` in generation order.
std::vector<JobRun> JobRuns(const Job& job);

}  // namespace pp::tools

#endif
