/*
 * Wraps the library's C calls so that callers get owned handles and filled records. LoadJob comes
 * first, and the other functions read records back through the job it loaded. RunsOf joins each
 * run with its setup through SetupOf and keeps the setup's name as its own string through Latin1.
 */
#include "HostJob.h"

#include "input/Latin1Text.h"

namespace pp::tools {

// `job` is reset even when loading fails, so a job it held before is gone either way; `message` is
// set only on failure.
bool LoadJob(const std::string& path, JobHandle* job, std::string* message, PPDriverStatus* status) {
  PPDriverJob* loaded = nullptr;
  *status = PPDriverJobLoadFile(path.c_str(), &loaded);
  job->reset(loaded);
  if (*status == PPDRIVER_OK) return true;
  *message = PPDriverErrorMessage();
  return false;
}

// 0 when the call leaves `count` unwritten.
int32_t CountOf(const PPDriverJob* job, int32_t record) {
  int32_t count = 0;
  PPDriverJobCount(job, record, &count);
  return count;
}

PPDriverStep StepOf(PPDriverJob* job, int32_t index) {
  PPDriverStep step{};
  step.size = sizeof step;
  PPDriverJobGetStep(job, index, &step);
  return step;
}

PPDriverTool ToolOf(PPDriverJob* job, int32_t index) {
  PPDriverTool tool{};
  tool.size = sizeof tool;
  PPDriverJobGetTool(job, index, &tool);
  return tool;
}

PPDriverSetup SetupOf(PPDriverJob* job, int32_t index) {
  PPDriverSetup setup{};
  setup.size = sizeof setup;
  PPDriverJobGetSetup(job, index, &setup);
  return setup;
}

std::unique_ptr<PPDriverMachine> MachineOf(PPDriverJob* job, int32_t index) {
  auto machine = std::make_unique<PPDriverMachine>();
  machine->size = sizeof *machine;
  PPDriverJobGetMachine(job, index, machine.get());
  return machine;
}

// Null, or a text with a character beyond 8 bits, gives an empty string.
std::string Latin1(const char* utf8) {
  std::string raw;
  char32_t bad = 0;
  // The library's own texts: each is an 8-bit text in UTF-8.
  if (utf8 == nullptr || !Utf8ToLatin1(utf8, &raw, &bad)) return std::string();
  return raw;
}

std::vector<JobRun> RunsOf(PPDriverJob* job) {
  int32_t count = 0;
  PPDriverJobRunCount(job, &count);
  std::vector<JobRun> runs;
  for (int32_t i = 0; i < count; ++i) {
    PPDriverRun r{};
    r.size = sizeof r;
    PPDriverJobGetRun(job, i, &r);
    JobRun run;
    run.firstStep = r.firstStep;
    run.lastStep = r.lastStep;
    run.setupIndex = r.setupIndex;
    // A negative `setup` leaves the name empty and the control type -1.
    if (r.setup >= 0) {
      const PPDriverSetup setup = SetupOf(job, r.setup);
      run.setupName = Latin1(setup.SetupName);
      run.controlType = setup.ControlType;
    }
    runs.push_back(run);
  }
  return runs;
}

}  // namespace pp::tools
