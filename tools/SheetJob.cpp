/*
 * Reads a job's records and links them by name, index or sequence number. One function goes from a
 * run to the context a sheet is built from: unit and thickness, then the machine of the run's
 * setup, then one entry per step with the dimensions of its punch and die. The other goes the
 * opposite way, from a written program to the run that fits it.
 */
#include "SheetJob.h"

#include "SheetUnits.h"

namespace pp::tools {

namespace {

constexpr double kInch = 25.4;
constexpr double kMillimetreToInch = 0.03937007874015748;

// The thickness the program creation dialog shows: the library keeps the
// job's thickness in millimetres (an inch job's converted when it is set),
// and the dialog of an inch job shows it in inches again.
std::string DialogThickness(int32_t unit, float thickness) {
  if (unit != 1) return DialogText(thickness);
  // Each product is narrowed to float, so the text carries the rounding of a stored millimetre
  // value: 0.125 in becomes 3.175 mm, then 0.125 in again.
  const float millimetres = static_cast<float>(static_cast<double>(thickness) * kInch);
  return DialogText(static_cast<float>(static_cast<double>(millimetres) * kMillimetreToInch));
}

// The tool of `job` named `name` (an 8-bit text), if there is one.
bool FindTool(PPDriverJob* job, const std::string& name, PPDriverTool* found) {
  if (name.empty()) return false;
  const int32_t tools = CountOf(job, PPDRIVER_RECORD_TOOL);
  // Each try overwrites `found`, so after a failed search it holds the last tool looked at; use it
  // only when the result is true.
  for (int32_t i = 0; i < tools; ++i) {
    *found = ToolOf(job, i);
    if (Latin1(found->ToolName) == name) return true;
  }
  return false;
}

}  // namespace

SheetJobContext SheetContextForRun(PPDriverJob* job, const JobRun& run, const std::string& jobPath) {
  SheetJobContext context;
  context.jobPath = jobPath;
  PPDriverJobGetUnit(job, &context.unit);
  float thickness = 0;
  PPDriverJobGetMaterial(job, &thickness, nullptr, nullptr, nullptr);
  context.setupName = run.setupName;
  context.dialogThickness = DialogThickness(context.unit, thickness);
  const int32_t setups = CountOf(job, PPDRIVER_RECORD_SETUP);
  for (int32_t i = 0; i < setups; ++i) {
    const PPDriverSetup setup = SetupOf(job, i);
    if (setup.SetupIndex != run.setupIndex) continue;
    context.machineName = Latin1(setup.UserMachineName);
    const int32_t machines = CountOf(job, PPDRIVER_RECORD_MACHINE);
    for (int32_t m = 0; m < machines; ++m) {
      const std::unique_ptr<PPDriverMachine> machine = MachineOf(job, m);
      if (Latin1(machine->UserMachineName) == context.machineName) {
        context.machineTonnage = machine->Tonnage;
        break;
      }
    }
    break;
  }
  // Both ends are included and count from 0: steps 2 to 4 get the numbers 3, 4 and 5. The four
  // vectors grow together, so one index means the same step in each.
  for (int32_t s = run.firstStep; s <= run.lastStep; ++s) {
    const PPDriverStep step = StepOf(job, s);
    SheetToolGeometry g;
    g.punchName = Latin1(step.ToolID[0]);
    g.dieName = Latin1(step.ToolID[1]);
    const int16_t mode = step.Mode;
    const int32_t bendType = step.BendType;
    PPDriverTool tool;
    // A tool that is not found leaves its dimensions in `g` at their initial values.
    if (FindTool(job, g.punchName, &tool)) {
      g.punchAngle = tool.Angle;
      g.punchRadius = tool.Radius > 0 ? tool.Radius : tool.TipRadius;
    }
    if (FindTool(job, g.dieName, &tool)) {
      g.dieVWidth = tool.VWidth;
      g.dieAngle = tool.Angle;
      g.dieRadius = tool.Radius;
    }
    context.steps.push_back(g);
    context.stepNumbers.push_back(s + 1);
    context.modes.push_back(mode);
    context.bendTypes.push_back(bendType);
  }
  return context;
}

// The result points into `runs`, so it is valid only while that vector is alive and unchanged.
const JobRun* FindRunOfProgram(const std::vector<JobRun>& runs, PPDriverJob* job,
                               const progfile::ProgramFile& program) {
  const size_t steps = BendStepCount(program);
  for (const JobRun& run : runs) {
    if (static_cast<size_t>(run.lastStep - run.firstStep + 1) != steps) continue;
    bool same = true;
    for (size_t i = 0; i < steps && same; ++i)
      same = StepOf(job, run.firstStep + static_cast<int32_t>(i)).SequenceOrder == program.steps[i].SequenceOrder;
    if (same) return &run;
  }
  return nullptr;
}

}  // namespace pp::tools
