#include "SheetJob.h"

#include <cstring>

#include "SheetUnits.h"

namespace pp::tools {

namespace {

constexpr double kInch = 25.4;
constexpr double kMillimetreToInch = 0.03937007874015748;

// The thickness the program creation dialog shows: the library keeps the
// job's thickness in millimetres (an inch job's converted when it is set),
// and the dialog of an inch job shows it in inches again.
std::string DialogThickness(const Job& job) {
  if (job.unit != 1) return DialogText(job.material.thickness);
  const float millimetres = static_cast<float>(static_cast<double>(job.material.thickness) * kInch);
  return DialogText(static_cast<float>(static_cast<double>(millimetres) * kMillimetreToInch));
}

std::string Str(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

const CPPTool* FindTool(const Job& job, const std::string& name) {
  if (name.empty()) return nullptr;
  for (int32_t i = 0; i < job.tools.GetSize(); ++i) {
    if (Str(job.tools[i].GetToolName()) == name) return &job.tools[i];
  }
  return nullptr;
}

}  // namespace

SheetJobContext SheetContextForRun(const Job& job, const JobRun& run, const std::string& jobPath) {
  SheetJobContext context;
  context.jobPath = jobPath;
  context.unit = job.unit;
  context.setupName = run.setupName;
  context.dialogThickness = DialogThickness(job);
  for (int32_t i = 0; i < job.setups.GetSize(); ++i) {
    const CPPSetup& setup = job.setups[i];
    if (setup.GetSetupIndex() != run.setupIndex) continue;
    context.machineName = Str(setup.GetUserMachineName());
    for (int32_t m = 0; m < job.machines.GetSize(); ++m) {
      if (Str(job.machines[m].GetUserMachineName()) == context.machineName) {
        context.machineTonnage = job.machines[m].GetTonnage();
        break;
      }
    }
    break;
  }
  for (int32_t s = run.firstStep; s <= run.lastStep; ++s) {
    const CPPStepInfo& step = job.steps[s];
    char ids[6][32];
    step.GetToolID(ids);
    SheetToolGeometry g;
    g.punchName.assign(ids[0], strnlen(ids[0], sizeof ids[0]));
    g.dieName.assign(ids[1], strnlen(ids[1], sizeof ids[1]));
    if (const CPPTool* punch = FindTool(job, g.punchName)) {
      g.punchAngle = punch->GetAngle();
      g.punchRadius = punch->GetRadius() > 0 ? punch->GetRadius() : punch->GetTipRadius();
    }
    if (const CPPTool* die = FindTool(job, g.dieName)) {
      g.dieVWidth = die->GetVWidth();
      g.dieAngle = die->GetAngle();
      g.dieRadius = die->GetRadius();
    }
    context.steps.push_back(g);
    context.stepNumbers.push_back(s + 1);
    context.modes.push_back(step.GetMode());
    context.bendTypes.push_back(step.GetBendType());
  }
  return context;
}

const JobRun* FindRunOfProgram(const std::vector<JobRun>& runs, const Job& job, const progfile::ProgramFile& program) {
  const size_t steps = BendStepCount(program);
  for (const JobRun& run : runs) {
    if (static_cast<size_t>(run.lastStep - run.firstStep + 1) != steps) continue;
    bool same = true;
    for (size_t i = 0; i < steps && same; ++i)
      same = job.steps[run.firstStep + static_cast<int32_t>(i)].GetSequenceOrder() == program.steps[i].SequenceOrder;
    if (same) return &run;
  }
  return nullptr;
}

}  // namespace pp::tools
