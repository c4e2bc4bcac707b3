// What the records of a job must agree on before it is generated: a run that
// names no setup has no dialog data, a tool or machine that is not found is
// computed with all-zero values without a word, and steps computed without
// their material's well-formed table file get no ram depth and no force (or
// the depths and forces of whatever the library read in a broken one). The
// job-file reader refuses such a job as it reads it, the C interface before
// it generates one.
#ifndef PPDRIVER_JOB_JOBCHECKS_H
#define PPDRIVER_JOB_JOBCHECKS_H

#include <functional>
#include <string>

#include "job/Job.h"

namespace pp {

// A fault of a job: its place, a JSON pointer into the job as a job file
// gives it ("/steps/4/SetupIndex"; "" for the whole job), and what is wrong.
struct JobFault {
  std::string place;
  std::string what;
};

// Whether the record at `pointer` ("/steps/4", "" for the job itself) gives
// the field `key`. A fault of a field that the record leaves out (so that it
// has its default) is named by the record's place.
using FieldGiven = std::function<bool(const std::string& pointer, const char* key)>;

// The first fault of what the records refer to, in this order: a job
// without steps; per step a SetupIndex that names no setup, a tool name that
// names no tool, a step of BendType 3 without hits; a used setup whose
// machine is not there; a run of more steps than a program holds. False
// with `fault` set for a fault.
bool CheckReferences(const Job& job, const FieldGiven& given, JobFault* fault);

// Whether the table file that the job's material needs is there and well
// formed, when any step is computed (Mode 0 in a setup of control type 7).
// False with `fault` set when it is not.
bool CheckTableFile(const Job& job, const FieldGiven& given, JobFault* fault);

// What is wrong with the paths of a job, each "" when nothing is. A path was
// written `given` (in a job file, relative to `relativeTo` unless it is
// absolute) and is `resolved`; `relativeTo` "" for paths taken as they are.
//   the part file path names no file: ""X" names a folder; the part file
//     path needs a file name";
//   a table folder (when given) is no folder: ""tables" does not exist
//     (relative to /srv/jobs)" or ""X" is not a folder";
//   a tool-name conversion file (when given) cannot be read as the library
//     reads it (a regular file of at most 4 MiB; the library takes any other
//     for none): ""X" cannot be read: REASON".
std::string PartFileWithoutName(const std::string& partFile);
std::string NoTableFolder(const std::string& given, const std::string& resolved, const std::string& relativeTo);
std::string UnreadableToolNameFile(const std::string& given, const std::string& resolved,
                                   const std::string& relativeTo);

// The three above for a job's own paths, and that it has a part file path
// short enough to be handed back; false with `fault` for the first fault.
bool CheckPaths(const Job& job, JobFault* fault);

}  // namespace pp

#endif
