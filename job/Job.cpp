/*
 * Looks up a job's setups, cuts its steps into runs and empties a job.
 */
#include "job/Job.h"

namespace pp {

// The result points into job.setups, so it must not be kept across a change of that array.
const CPPSetup* FindSetup(const Job& job, int64_t setupIndex) {
  for (int32_t i = 0; i < job.setups.GetSize(); ++i) {
    if (job.setups[i].GetSetupIndex() == setupIndex) return &job.setups[i];
  }
  return nullptr;
}

std::vector<JobRun> JobRuns(const Job& job) {
  std::vector<JobRun> runs;
  for (int32_t i = 0; i < job.steps.GetSize(); ++i) {
    const int32_t setupIndex = job.steps[i].GetSetupIndex();
    // Setup indices 1, 1, 2, 1 give three runs, since only the step before counts. The first step
    // always opens a run, so i - 1 is never negative.
    if (runs.empty() || job.steps[i - 1].GetSetupIndex() != setupIndex) {
      JobRun run;
      run.firstStep = i;
      // Subtracting in 64 bits keeps the smallest 32-bit index from overflowing.
      run.setupIndex = static_cast<int32_t>(static_cast<int64_t>(setupIndex) - 1);
      if (const CPPSetup* setup = FindSetup(job, static_cast<int64_t>(setupIndex) - 1)) {
        run.setupName = setup->GetSetupName().GetString();
        run.controlType = setup->GetControlType();
      }
      runs.push_back(run);
    }
    runs.back().lastStep = i;
  }
  return runs;
}

void ClearJob(Job* job) {
  job->unit = 0;
  job->material = JobMaterial{};
  job->partFile.clear();
  job->tableFolder.clear();
  job->toolNameFile.clear();
  job->steps.RemoveAll();
  job->tools.RemoveAll();
  job->setups.RemoveAll();
  job->machines.RemoveAll();
  job->backGauges.RemoveAll();
}

}  // namespace pp
