/*
 * Checks a job in separate passes: its paths, the references between its records, and the table
 * file of its material. Each pass stops at the first fault and writes it through Fault, whose
 * false becomes the result of the pass; on success the caller's fault stays untouched. The path
 * functions return the message itself instead, empty for no fault, so that they also serve a
 * caller that knows a path both as written and as resolved. CheckTableFile passes over a step
 * without a setup, which CheckReferences reports.
 */
#include "job/JobChecks.h"

#include <filesystem>
#include <vector>

#include "benddata/TableFileFaults.h"
#include "benddata/TableFileFormat.h"
#include "input/InputFile.h"
#include "job/JobLimits.h"
#include "job/MaterialNames.h"
#include "platform/EscapedText.h"

namespace pp {

namespace {

namespace fs = std::filesystem;

bool HasTool(const Job& job, const char* name) {
  for (int32_t i = 0; i < job.tools.GetSize(); ++i) {
    if (job.tools[i].GetToolName() == name) return true;
  }
  return false;
}

bool HasMachine(const Job& job, const CString& name) {
  for (int32_t i = 0; i < job.machines.GetSize(); ++i) {
    if (job.machines[i].GetUserMachineName() == name) return true;
  }
  return false;
}

// The place of field `key` of the record at `pointer`, or of the record
// itself when it leaves the field out.
std::string FieldPlace(const FieldGiven& given, const std::string& pointer, const char* key) {
  return given(pointer, key) ? pointer + "/" + key : pointer;
}

bool Fault(std::string place, std::string what, JobFault* fault) {
  fault->place = std::move(place);
  fault->what = std::move(what);
  return false;
}

// " (relative to /srv/jobs)" for a relative path, else "".
std::string RelativeTo(const std::string& given, const std::string& folder) {
  // Only a path that does not begin with a slash counts as relative.
  const bool relative = !folder.empty() && !given.empty() && given[0] != '/';
  return relative ? " (relative to " + EscapedText(folder, 200) + ")" : std::string();
}

}  // namespace

std::string PartFileWithoutName(const std::string& partFile) {
  const std::string name = fs::path(partFile).filename().string();
  std::error_code ec;
  // A path such as "jobs/" has an empty file name and is refused without a look at the disk. For
  // other names the disk decides, and through ec a path that does not exist yet counts as no
  // folder instead of throwing, so a new part file is accepted.
  if (name.empty() || name == "." || name == ".." || fs::is_directory(partFile, ec))
    return "\"" + EscapedText(partFile, 200) + "\" names a folder; the part file path needs a file name";
  return std::string();
}

std::string NoTableFolder(const std::string& given, const std::string& resolved, const std::string& relativeTo) {
  std::error_code ec;
  // An empty path means that no folder was given, which is no fault here.
  if (resolved.empty() || fs::is_directory(resolved, ec)) return std::string();
  if (!fs::exists(resolved, ec))
    return "\"" + EscapedText(given, 200) + "\" does not exist" + RelativeTo(given, relativeTo);
  return "\"" + EscapedText(resolved, 200) + "\" is not a folder";
}

std::string UnreadableToolNameFile(const std::string& given, const std::string& resolved,
                                   const std::string& relativeTo) {
  std::string text, reason;
  // Reading the file is itself the test: the text is dropped, and only the reason for a failure is
  // used.
  if (resolved.empty() || ReadFileText(resolved, kLargestToolNameFile, &text, &reason)) return std::string();
  return "\"" + EscapedText(given, 200) + "\" cannot be read" + RelativeTo(given, relativeTo) + ": " + reason;
}

bool CheckPaths(const Job& job, JobFault* fault) {
  if (job.partFile.empty()) return Fault("/paths/partFile", "the job has no part file path", fault);
  // The buffer also has to hold the terminator, so 259 characters fit and 260 do not.
  if (job.partFile.size() >= kPartFileBufferSize)
    return Fault("/paths/partFile",
                 "the part file path \"" + EscapedText(job.partFile, 200) + "\" is longer than " +
                     std::to_string(kPartFileBufferSize - 1) + " characters, more than the library can hand back",
                 fault);
  std::string what = PartFileWithoutName(job.partFile);
  if (!what.empty()) return Fault("/paths/partFile", what, fault);
  // A job's own paths are taken as they stand, so the same text serves as given and resolved, and
  // the empty folder leaves out the "relative to" note.
  what = NoTableFolder(job.tableFolder, job.tableFolder, std::string());
  if (!what.empty()) return Fault("/paths/tableFolder", what, fault);
  what = UnreadableToolNameFile(job.toolNameFile, job.toolNameFile, std::string());
  if (!what.empty()) return Fault("/paths/toolNameFile", what, fault);
  return true;
}

bool CheckReferences(const Job& job, const FieldGiven& given, JobFault* fault) {
  if (job.steps.GetSize() == 0) {
    // A list that is present but empty is named by its own place, a missing one by the whole job.
    const bool listed = given("", "steps");
    return Fault(listed ? "/steps" : "",
                 std::string(listed ? "the job has no steps" : "the job has no \"steps\"") +
                     ", so no program can come of it",
                 fault);
  }
  // Marks the setups that steps belong to, so that a setup no step uses may name a machine that is
  // not there.
  std::vector<bool> setupUsed(static_cast<size_t>(job.setups.GetSize()), false);
  for (int32_t i = 0; i < job.steps.GetSize(); ++i) {
    const CPPStepInfo& step = job.steps[i];
    const std::string pointer = "/steps/" + std::to_string(i);
    const int64_t setupIndex = static_cast<int64_t>(step.GetSetupIndex()) - 1;
    const CPPSetup* setup = FindSetup(job, setupIndex);
    if (setup == nullptr)
      return Fault(FieldPlace(given, pointer, "SetupIndex"),
                   "the step's SetupIndex " + std::to_string(step.GetSetupIndex()) +
                       " names no setup: it belongs to the setup whose SetupIndex is " + std::to_string(setupIndex) +
                       ", and /setups has none",
                   fault);
    // The distance from the first element is the setup's position; this holds only because
    // FindSetup returns a pointer into job.setups and no copy. Of two setups with the same
    // SetupIndex, only the first is ever marked.
    setupUsed[static_cast<size_t>(setup - &job.setups[0])] = true;

    // Each slot has room for 31 characters and the terminator. An empty text is a free slot and is
    // not looked up.
    char ids[kToolSlots][32];
    step.GetToolID(ids);
    for (int slot = 0; slot < kToolSlots; ++slot) {
      if (ids[slot][0] != '\0' && !HasTool(job, ids[slot]))
        return Fault(pointer + "/ToolID/" + std::to_string(slot),
                     "\"" + EscapedText(ids[slot]) + "\" names no tool of /tools (by ToolName)", fault);
    }
    if (step.GetBendType() == 3 && step.GetCycleNo() < 1)
      return Fault(FieldPlace(given, pointer, "CycleNo"),
                   "a step of BendType 3 needs a CycleNo of at least 1: its bend angle is spread over CycleNo hits",
                   fault);
  }
  for (int32_t j = 0; j < job.setups.GetSize(); ++j) {
    const CString machine = job.setups[j].GetUserMachineName();
    // This has to wait until all steps have been seen, since setupUsed is complete only then.
    // Unlike a free tool slot, an empty machine name is looked up like any other.
    if (setupUsed[static_cast<size_t>(j)] && !HasMachine(job, machine))
      return Fault(FieldPlace(given, "/setups/" + std::to_string(j), "UserMachineName"),
                   "\"" + EscapedText(machine.GetString()) + "\" names no machine of /machines (by UserMachineName)",
                   fault);
  }
  for (const JobRun& run : JobRuns(job)) {
    // lastStep belongs to the run, hence the 1 added: steps 0 to 32766 are 32767 steps, one too
    // many.
    if (run.lastStep - run.firstStep + 1 > kMostStepsPerRun)
      return Fault("/steps/" + std::to_string(run.firstStep),
                   "a run of " + std::to_string(run.lastStep - run.firstStep + 1) +
                       " neighbouring steps of one setup is more than a program holds (" +
                       std::to_string(kMostStepsPerRun) + ")",
                   fault);
  }
  return true;
}

bool CheckTableFile(const Job& job, const FieldGiven& given, JobFault* fault) {
  bool computed = false;
  // One computed step is enough to need the table file, so the search ends there.
  for (int32_t i = 0; i < job.steps.GetSize() && !computed; ++i) {
    const CPPSetup* setup = FindSetup(job, static_cast<int64_t>(job.steps[i].GetSetupIndex()) - 1);
    computed = setup != nullptr && setup->GetControlType() == kControlTypeWritingPrograms && job.steps[i].GetMode() == 0;
  }
  // A material given by name is turned into its code first, so that both kinds share the rest of
  // the check.
  const int32_t code = job.material.byName ? CodeOfMaterialName(job.material.name) : job.material.code;
  const int32_t number = MaterialNumber(code);
  // When no step is computed or the material's number is 0, the check passes before the folder is
  // looked at, so a missing folder is no fault then.
  if (!computed || number == 0) return true;

  const std::string material = job.material.byName ? "the material \"" + job.material.name + "\" (code " +
                                                         std::to_string(code) + ")"
                                                   : "the material code " + std::to_string(code);
  // Number 12, for example, gives the file name f_12.
  const std::string file = "f_" + std::to_string(number);
  if (job.tableFolder.empty())
    return Fault(FieldPlace(given, "/paths", "tableFolder"),
                 material + " needs its table file " + file + ", and no \"tableFolder\" is given", fault);
  const std::string path = (fs::path(job.tableFolder) / file).string();
  const std::string named = "the table file \"" + EscapedText(path, 200) + "\" that " + material + " needs ";
  // The library reads it tolerantly and computes with whatever it read: only a
  // well-formed table file is taken.
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadFileBytes(path, kTableFileLimit, &bytes, &reason))
    return Fault("/paths/tableFolder", named + "cannot be read: " + reason, fault);
  CPPBendTable tables[kTablesPerFile];
  // Only the list of faults decides; the tables themselves are not used afterwards.
  const std::vector<std::string> faults = TableFileFaults(bytes, tables);
  if (faults.empty()) return true;
  std::string text = named + "is no well-formed table file: " + faults.front();
  // The message spells out the first fault only: with four faults it ends in a note of 3 more.
  if (faults.size() > 1)
    text += " (and " + std::to_string(faults.size() - 1) + " more; `ppdriver tables dump` shows them all)";
  return Fault("/paths/tableFolder", text, fault);
}

}  // namespace pp
