// Reading a bending job from a JSON job file (format in docs/job-file.md)
// into the job's records, with a message that names the file, the place and
// the fault for the first fault found.
#ifndef PPDRIVER_JOBFILE_JOBFILE_H
#define PPDRIVER_JOBFILE_JOBFILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "job/Job.h"

namespace pp {

// Reads and checks the job file at `path` into `job`. Throws InputError
// (input/JsonInput.h) for the first fault found: not JSON, an unknown field, a
// wrong type, a value out of range, a material name the library does not
// know, a job without steps, and references that name nothing (a step's
// setup, tool names, a setup's machine, a table folder or tool-name file that
// cannot be read, a table folder without the table file that the material
// needs, or with one that is no well-formed table file). Every file it names
// is read through the bounded reader (input/InputFile.h). `path` "-" reads standard
// input; the job's relative paths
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

}  // namespace pp

#endif
