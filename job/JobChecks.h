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

}  // namespace pp

#endif
