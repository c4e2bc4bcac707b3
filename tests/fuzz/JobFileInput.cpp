// A job file as `ppdriver run` reads and checks it: a refused file gives one
// line that names the file, and an accepted one cuts into runs that cover
// every step once, in order.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "JobFile.h"
#include "JsonInput.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = JobFolder() + "/job.json";
  pp::fuzz::WriteFile(path, data, size);
  pp::tools::Job job;
  try {
    pp::tools::ReadJobFile(path, &job);
  } catch (const pp::tools::InputError& e) {
    const std::string message = pp::tools::DescribeInputError(path, e);
    Check(message.rfind(path + ":", 0) == 0, "a job file error names the file", message);
    pp::fuzz::CheckOneLine(message, path.size() + 600, "a job file error is one line");
    return 0;
  }
  int32_t next = 0;
  for (const pp::tools::JobRun& run : pp::tools::JobRuns(job)) {
    Check(run.firstStep == next && run.lastStep >= run.firstStep, "the runs cover the steps in order");
    next = run.lastStep + 1;
  }
  Check(next == job.steps.GetSize(), "the runs cover every step");
  return 0;
}
