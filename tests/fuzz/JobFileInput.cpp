// A job file as `ppdriver run` reads and checks it: a refused file gives one
// line that names the file, and an accepted one cuts into runs that cover
// every step once, in order. The quick reading accepts nothing the careful
// one refuses, and what it accepts is the job the careful one makes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "jobfile/JobFile.h"
#include "input/JsonInput.h"

using pp::fuzz::Check;

namespace {

// The job file's folder, with the folder and file its examples name.
const std::string& JobFolder() {
  static const std::string folder = [] {
    const std::string job = pp::fuzz::ScratchFolder() + "/job";
    pp::fuzz::MakeFolder(job);
    pp::fuzz::MakeFolder(job + "/tables");
    pp::fuzz::WriteFile(job + "/tools.txt", reinterpret_cast<const uint8_t*>("P1 A1\n"), 6);
    return job;
  }();
  return folder;
}

// What a step holds, as bytes: the fields its getters give (the texts with
// their ends), for comparing the two readings' jobs.
std::string StepBytes(const CPPStepInfo& step) {
  std::string bytes;
  const auto add = [&bytes](const auto& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  add(step.GetNumberInSquence()), add(step.GetSetupIndex()), add(step.GetBendType()), add(step.GetControlType());
  add(step.GetStepValue()), add(step.GetCycleNo()), add(step.GetCoiningFlag()), add(step.GetMode());
  add(step.GetBendLength()), add(step.GetBendAngle()), add(step.GetBendDeduction()), add(step.GetTonnageValue());
  add(step.GetODC()), add(step.GetRetractStroke()), add(step.GetOffset()), add(step.GetMaterialVPos());
  add(step.GetPinchPointValue()), add(step.GetBendingSpeed()), add(step.GetReturnSpeed()), add(step.GetDwellBG());
  add(step.GetDwellEndBend()), add(step.GetAngleCompen()), add(step.GetSequenceOrder()), add(step.GetFlangeLength());
  double xx[4];
  step.GetXX(xx);
  add(xx);
  char ids[6][32];
  step.GetToolID(ids);
  add(ids);
  int32_t rays[6];
  step.GetRayID(rays);
  add(rays);
  bytes += step.GetSetUpName().GetString() + std::string(1, '\0') + step.GetAuxFunc().GetString();
  return bytes;
}

void CheckSameJob(const pp::Job& quick, const pp::Job& careful) {
  Check(quick.unit == careful.unit && quick.partFile == careful.partFile && quick.tableFolder == careful.tableFolder &&
            quick.toolNameFile == careful.toolNameFile,
        "the quick reading gives the careful one's unit and paths");
  Check(std::memcmp(&quick.material.thickness, &careful.material.thickness, sizeof(float)) == 0 &&
            std::memcmp(&quick.material.tensile, &careful.material.tensile, sizeof(float)) == 0 &&
            quick.material.byName == careful.material.byName && quick.material.code == careful.material.code &&
            quick.material.name == careful.material.name,
        "the quick reading gives the careful one's material");
  Check(quick.steps.GetSize() == careful.steps.GetSize() && quick.tools.GetSize() == careful.tools.GetSize() &&
            quick.setups.GetSize() == careful.setups.GetSize() &&
            quick.machines.GetSize() == careful.machines.GetSize() &&
            quick.backGauges.GetSize() == careful.backGauges.GetSize(),
        "the quick reading gives as many records as the careful one");
  for (int32_t i = 0; i < quick.steps.GetSize(); ++i)
    Check(StepBytes(quick.steps[i]) == StepBytes(careful.steps[i]), "the quick reading gives the careful one's steps");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = JobFolder() + "/job.json";
  pp::Job job;
  std::string text(reinterpret_cast<const char*>(data), size);
  pp::Job quick;
  const bool quickly = pp::ReadJobQuickly(&text, path, &quick);
  try {
    pp::ReadJobCarefully(std::string(reinterpret_cast<const char*>(data), size), path, &job);
  } catch (const pp::InputError& e) {
    const std::string message = pp::DescribeInputError(path, e);
    Check(message.rfind(path + ":", 0) == 0, "a job file error names the file", message);
    pp::fuzz::CheckOneLine(message, path.size() + 600, "a job file error is one line");
    Check(!quickly, "the quick reading accepts a job the careful one refuses", message);
    return 0;
  }
  if (quickly) CheckSameJob(quick, job);
  int32_t next = 0;
  for (const pp::JobRun& run : pp::JobRuns(job)) {
    Check(run.firstStep == next && run.lastStep >= run.firstStep, "the runs cover the steps in order");
    next = run.lastStep + 1;
  }
  Check(next == job.steps.GetSize(), "the runs cover every step");
  return 0;
}
