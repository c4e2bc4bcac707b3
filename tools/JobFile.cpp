#include "JobFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>

#include "FileBytes.h"
#include "JobRecordFields.h"
#include "JsonInput.h"
#include "TableFileFaults.h"
#if PPDRIVER_QUICK_JSON
#include "QuickJson.h"
#endif
#include "benddata/TableFileFormat.h"
#include "platform/EscapedText.h"

namespace pp::tools {

namespace {

namespace fs = std::filesystem;

// Far above any real job; small enough that a wrong file cannot exhaust memory.
constexpr size_t kLargestJobFile = 64u * 1024u * 1024u;

// How many records of each kind a job may hold. A machine record is about
// 100 kB, so a short file of many empty machines would otherwise allocate
// gigabytes.
constexpr size_t kMostSteps = 100000;
constexpr size_t kMostTools = 10000;
constexpr size_t kMostSetups = 10000;
constexpr size_t kMostMachines = 256;
constexpr size_t kMostBackGauges = 1000;

// A program holds a run's steps and one default step in a 16-bit count.
constexpr int32_t kMostStepsPerRun = 32766;

// The most of a tool-name conversion file the library reads; a larger one it
// takes for one that cannot be opened (dialog/ToolNameConversion.cpp).
constexpr size_t kLargestToolNameFile = size_t{4} << 20;

// The material names SetMaterial_2 knows, each exactly as it must be written.
const std::vector<std::string>& MaterialNames() {
  static const std::vector<std::string> names = {"Aluminium", "Hot Rolled Steel", "Cold Rolled Steel",
                                                 "Stainless Steel"};
  return names;
}

// `text` in lower case and without blanks, to tell a name that differs from
// a known one only in those.
std::string Folded(const std::string& text) {
  std::string folded;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)))
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

// The library takes any other name for cold rolled steel without a word (a
// job of "stainless steel" would get another material's forces): a job names
// one of the four exactly.
void CheckMaterialName(const JsonNode& node, const std::string& name) {
  const std::vector<std::string>& names = MaterialNames();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  std::string text = "the material name " + Shown(node.value()) + " is none of ";
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
  text += " (written exactly so)";
  for (const std::string& known : names) {
    if (Folded(known) == Folded(name)) text += "; did you mean \"" + known + "\"?";
  }
  node.Fail(text);
}

template <class T>
void ReadRecords(const JsonNode& root, const char* key, const std::vector<RecordField<T>>& fields, size_t most,
                 const char* records, const char* what, int32_t unit, CArray<T>* out) {
  const std::optional<JsonNode> list = root.Member(key);
  if (!list) return;
  const size_t count = list->ExpectArray(most, records);
  out->SetSize(static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) ReadRecord(list->Element(i), fields, what, unit, &(*out)[static_cast<int32_t>(i)]);
}

// `path` taken relative to `folder` unless it is absolute or empty, by the
// platform's rules: on Windows "\" and "/" both separate folders, a path
// with a drive ("C:\jobs") is absolute and one from the root ("\jobs") keeps
// the folder's drive; elsewhere only "/" separates, and a "\" is a character
// of a file name.
std::string Resolve(const fs::path& folder, const std::string& path) {
  if (path.empty() || fs::path(path).is_absolute()) return path;
  return (folder / path).lexically_normal().string();
}

// The place of field `key` of the record at `pointer`, or of the record
// itself when the file leaves the field out (it then has its default).
std::string FieldPlace(const Json& document, const std::string& pointer, const char* key) {
  const Json& record = document.at(Json::json_pointer(pointer));
  return record.contains(key) ? ChildPointer(pointer, key) : pointer;
}

void ReadMaterial(const JsonNode& node, JobMaterial* material) {
  node.ExpectObject({"thickness", "tensile", "code", "name"}, "the material");
  const JsonNode thickness = node.Required("thickness");
  material->thickness = thickness.Float();
  if (!(material->thickness > 0)) thickness.Fail("the thickness must be more than 0");
  if (std::optional<JsonNode> tensile = node.Member("tensile")) material->tensile = tensile->Float();
  const std::optional<JsonNode> code = node.Member("code");
  const std::optional<JsonNode> name = node.Member("name");
  if (code && name) node.Fail("give the material by \"code\" or by \"name\", not both");
  if (!code && !name) node.Fail("the material needs a \"code\" or a \"name\"");
  material->byName = name.has_value();
  if (code) {
    material->code = static_cast<int32_t>(code->Integer(INT32_MIN, INT32_MAX));
  } else {
    material->name = name->Text();
    CheckMaterialName(*name, material->name);
  }
}

// Why the path `resolved`, written `given` in the job, is no folder: "does
// not exist (relative to /jobs)" or "is not a folder".
std::string NoFolder(const std::string& given, const std::string& resolved, const fs::path& jobFolder) {
  std::error_code ec;
  const bool relative = !given.empty() && given[0] != '/';
  if (!fs::exists(resolved, ec))
    return "\"" + EscapedText(given, 200) + "\" does not exist" +
           (relative ? " (relative to " + EscapedText(jobFolder.string(), 200) + ")" : "");
  return "\"" + EscapedText(resolved, 200) + "\" is not a folder";
}

void ReadPaths(const JsonNode& node, const fs::path& jobFolder, Job* job) {
  node.ExpectObject({"partFile", "tableFolder", "toolNameFile"}, "the paths");
  const JsonNode part = node.Required("partFile");
  job->partFile = Resolve(jobFolder, part.Path());
  const std::string name = fs::path(job->partFile).filename().string();
  std::error_code ec;
  if (name.empty() || name == "." || name == ".." || fs::is_directory(job->partFile, ec))
    part.Fail("\"" + EscapedText(job->partFile, 200) + "\" names a folder; the part file path needs a file name");

  if (std::optional<JsonNode> tables = node.Member("tableFolder")) {
    const std::string given = tables->Path();
    job->tableFolder = Resolve(jobFolder, given);
    if (!job->tableFolder.empty() && !fs::is_directory(job->tableFolder, ec))
      tables->Fail(NoFolder(given, job->tableFolder, jobFolder));
  }
  if (std::optional<JsonNode> names = node.Member("toolNameFile")) {
    const std::string given = names->Path();
    job->toolNameFile = Resolve(jobFolder, given);
    // Read as the library reads it: a file it cannot read it takes for none.
    std::string text, reason;
    if (!job->toolNameFile.empty() && !ReadFileText(job->toolNameFile, kLargestToolNameFile, &text, &reason)) {
      const bool relative = given[0] != '/';
      names->Fail("\"" + EscapedText(given, 200) + "\" cannot be read" +
                  (relative ? " (relative to " + EscapedText(jobFolder.string(), 200) + ")" : "") + ": " + reason);
    }
  }
}

const CPPSetup* FindSetup(const Job& job, int64_t setupIndex) {
  for (int32_t i = 0; i < job.setups.GetSize(); ++i) {
    if (job.setups[i].GetSetupIndex() == setupIndex) return &job.setups[i];
  }
  return nullptr;
}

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

// What the records refer to must be there: a run that names no setup has no
// dialog data, and a tool or machine that is not found is computed with
// all-zero values without a word.
void CheckReferences(const Json& document, const Job& job) {
  if (job.steps.GetSize() == 0)
    throw InputError(document.contains("steps") ? "/steps" : "",
                     std::string(document.contains("steps") ? "the job has no steps" : "the job has no \"steps\"") +
                         ", so no program can come of it");
  std::vector<bool> setupUsed(static_cast<size_t>(job.setups.GetSize()), false);
  for (int32_t i = 0; i < job.steps.GetSize(); ++i) {
    const CPPStepInfo& step = job.steps[i];
    const std::string pointer = "/steps/" + std::to_string(i);
    const int64_t setupIndex = static_cast<int64_t>(step.GetSetupIndex()) - 1;
    const CPPSetup* setup = FindSetup(job, setupIndex);
    if (setup == nullptr)
      throw InputError(FieldPlace(document, pointer, "SetupIndex"),
                       "the step's SetupIndex " + std::to_string(step.GetSetupIndex()) +
                           " names no setup: it belongs to the setup whose SetupIndex is " +
                           std::to_string(setupIndex) + ", and /setups has none");
    setupUsed[static_cast<size_t>(setup - &job.setups[0])] = true;

    char ids[6][32];
    step.GetToolID(ids);
    for (int slot = 0; slot < 6; ++slot) {
      if (ids[slot][0] != '\0' && !HasTool(job, ids[slot]))
        throw InputError(pointer + "/ToolID/" + std::to_string(slot),
                         "\"" + EscapedText(ids[slot]) + "\" names no tool of /tools (by ToolName)");
    }
    if (step.GetBendType() == 3 && step.GetCycleNo() < 1)
      throw InputError(FieldPlace(document, pointer, "CycleNo"),
                       "a step of BendType 3 needs a CycleNo of at least 1: its bend angle is spread over CycleNo "
                       "hits");
  }
  for (int32_t j = 0; j < job.setups.GetSize(); ++j) {
    const CString machine = job.setups[j].GetUserMachineName();
    if (setupUsed[static_cast<size_t>(j)] && !HasMachine(job, machine))
      throw InputError(FieldPlace(document, "/setups/" + std::to_string(j), "UserMachineName"),
                       "\"" + EscapedText(machine.GetString()) +
                           "\" names no machine of /machines (by UserMachineName)");
  }
  for (const JobRun& run : JobRuns(job)) {
    if (run.lastStep - run.firstStep + 1 > kMostStepsPerRun)
      throw InputError("/steps/" + std::to_string(run.firstStep),
                       "a run of " + std::to_string(run.lastStep - run.firstStep + 1) +
                           " neighbouring steps of one setup is more than a program holds (" +
                           std::to_string(kMostStepsPerRun) + ")");
  }
}

// The material number the program creation dialog proposes for a material
// code (control types 2 and 7), which picks the table file f_1 ... f_4; 0
// for a code without one, which reads no table file.
int32_t MaterialNumber(int32_t code) {
  switch (code) {
    case 1: case 2: case 7: case 8: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: case 6: return 4;
    default: return 0;
  }
}

// The material code the library gives a material name.
int32_t CodeOfName(const std::string& name) {
  if (name == "Aluminium") return 3;
  if (name == "Hot Rolled Steel") return 7;
  if (name == "Stainless Steel") return 5;
  return 1;
}

// A program whose steps are computed without their material's table file
// gets no ram depth and no force: refuse such a job before anything is
// written. Only steps of Mode 0 in a setup of control type 7 (the one that
// writes programs) are computed.
void CheckTableFile(const Json& document, const Job& job) {
  bool computed = false;
  for (int32_t i = 0; i < job.steps.GetSize() && !computed; ++i) {
    const CPPSetup* setup = FindSetup(job, static_cast<int64_t>(job.steps[i].GetSetupIndex()) - 1);
    computed = setup != nullptr && setup->GetControlType() == kControlTypeWritingPrograms && job.steps[i].GetMode() == 0;
  }
  const int32_t code = job.material.byName ? CodeOfName(job.material.name) : job.material.code;
  const int32_t number = MaterialNumber(code);
  if (!computed || number == 0) return;

  const std::string material = job.material.byName ? "the material \"" + job.material.name + "\" (code " +
                                                         std::to_string(code) + ")"
                                                   : "the material code " + std::to_string(code);
  const std::string file = "f_" + std::to_string(number);
  if (job.tableFolder.empty())
    throw InputError(FieldPlace(document, "/paths", "tableFolder"),
                     material + " needs its table file " + file + ", and no \"tableFolder\" is given");
  const std::string path = (fs::path(job.tableFolder) / file).string();
  const std::string named = "the table file \"" + EscapedText(path, 200) + "\" that " + material + " needs ";
  // The library reads it tolerantly and computes with whatever it read: only a
  // well-formed table file is taken.
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadFileBytes(path, kTableFileLimit, &bytes, &reason))
    throw InputError("/paths/tableFolder", named + "cannot be read: " + reason);
  CPPBendTable tables[kTablesPerFile];
  const std::vector<std::string> faults = TableFileFaults(bytes, tables);
  if (faults.empty()) return;
  std::string text = named + "is no well-formed table file: " + faults.front();
  if (faults.size() > 1)
    text += " (and " + std::to_string(faults.size() - 1) + " more; `ppdriver tables dump` shows them all)";
  throw InputError("/paths/tableFolder", text);
}

// The top of a job: the fields that are no list of records.
void ReadJobTop(const JsonNode& root, const fs::path& jobFolder, Job* job) {
  root.ExpectObject({"description", "unit", "material", "paths", "steps", "tools", "setups", "machines", "backGauges"},
                    "a job");
  if (std::optional<JsonNode> description = root.Member("description")) description->Text();

  const JsonNode unit = root.Required("unit");
  if (!unit.value().is_number_integer() || (unit.value() != 0 && unit.value() != 1))
    unit.Fail("the unit must be 0 (millimetre) or 1 (inch), not " + Shown(unit.value()));
  job->unit = unit.value().get<int32_t>();

  ReadMaterial(root.Required("material"), &job->material);
  ReadPaths(root.Required("paths"), jobFolder, job);
}

// A job read from standard input takes its paths relative to the current folder.
fs::path JobFolder(const std::string& path) {
  std::error_code ec;
  return path == "-" ? fs::current_path(ec) : fs::absolute(fs::path(path), ec).parent_path();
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

#if PPDRIVER_QUICK_JSON
// The list `list` (the value of the member `key` of `root`) read into `out`,
// element by element, each made into a value of the document type only
// while its record is read.
template <class T>
void QuickRecords(quick::Value list, const JsonNode& root, const char* key, const std::vector<RecordField<T>>& fields,
                  size_t most, const char* what, int32_t unit, CArray<T>* out) {
  const Json empty(Json::value_t::array);
  const JsonNode listNode(empty, root, key);
  quick::ForEachElement(
      list,
      [&](size_t count) {
        if (count > most) throw quick::NotSure{};
        out->SetSize(static_cast<int32_t>(count));
      },
      [&, value = Json()](size_t index, quick::Value element) mutable {
        quick::AssignJson(element, &value);
        ReadRecord(JsonNode(value, listNode, index), fields, what, unit, &(*out)[static_cast<int32_t>(index)]);
      });
}
#endif

}  // namespace

bool ReadJobQuickly(std::string* text, const std::string& path, Job* job) {
#if PPDRIVER_QUICK_JSON
  static const char* const kLists[] = {"steps", "tools", "setups", "machines", "backGauges"};
  const auto isList = [](const std::string& key) {
    for (const char* list : kLists) {
      if (key == list) return true;
    }
    return false;
  };
  try {
    quick::Document document(text);
    // The top first, lists left out (the unit says how their lengths read),
    // then the lists, each record read as its element is reached.
    Json top(Json::value_t::object);
    Json::object_t& members = *top.get_ptr<Json::object_t*>();
    document.ForEachMember([&](const std::string& key, quick::Value value) {
      members.emplace_back(key, isList(key) ? Json(Json::value_t::array) : quick::ToJson(value));
    });
    const JsonNode root(top, "");
    ReadJobTop(root, JobFolder(path), job);
    document.ForEachMember([&](const std::string& key, quick::Value value) {
      const int32_t unit = job->unit;
      if (key == "steps") {
        QuickRecords(value, root, "steps", StepFields(), kMostSteps, "a step", unit, &job->steps);
      } else if (key == "tools") {
        QuickRecords(value, root, "tools", ToolFields(), kMostTools, "a tool", unit, &job->tools);
      } else if (key == "setups") {
        QuickRecords(value, root, "setups", SetupFields(), kMostSetups, "a setup", unit, &job->setups);
      } else if (key == "machines") {
        QuickRecords(value, root, "machines", MachineFields(), kMostMachines, "a machine", unit, &job->machines);
      } else if (key == "backGauges") {
        QuickRecords(value, root, "backGauges", BackGaugeFields(), kMostBackGauges, "a back gauge", unit,
                     &job->backGauges);
      }
    });
    // These name their faults by places of the whole document, which the
    // careful reading has: a fault found here is found there again.
    CheckReferences(top, *job);
    CheckTableFile(top, *job);
    return true;
  } catch (const quick::NotSure&) {
  } catch (const InputError&) {
  } catch (const Json::exception&) {
  }
#else
  (void)text;
  (void)path;
#endif
  ClearJob(job);
  return false;
}

void ReadJobCarefully(const std::string& text, const std::string& path, Job* job) {
  const Json document = ParseJsonText(text);
  const JsonNode root(document, "");
  ReadJobTop(root, JobFolder(path), job);
  ReadRecords(root, "steps", StepFields(), kMostSteps, "steps", "a step", job->unit, &job->steps);
  ReadRecords(root, "tools", ToolFields(), kMostTools, "tools", "a tool", job->unit, &job->tools);
  ReadRecords(root, "setups", SetupFields(), kMostSetups, "setups", "a setup", job->unit, &job->setups);
  ReadRecords(root, "machines", MachineFields(), kMostMachines, "machines", "a machine", job->unit, &job->machines);
  ReadRecords(root, "backGauges", BackGaugeFields(), kMostBackGauges, "back gauges", "a back gauge", job->unit,
              &job->backGauges);
  CheckReferences(document, *job);
  CheckTableFile(document, *job);
}

void ReadJobFile(const std::string& path, Job* job) {
  std::string text = ReadInputText(path, kLargestJobFile);
  // Most jobs are read quickly; any fault, and anything the quick reading
  // is not sure of, is read again carefully, which names the first fault.
  if (ReadJobQuickly(&text, path, job)) return;
  ReadJobCarefully(text, path, job);
}

std::vector<JobRun> JobRuns(const Job& job) {
  std::vector<JobRun> runs;
  for (int32_t i = 0; i < job.steps.GetSize(); ++i) {
    const int32_t setupIndex = job.steps[i].GetSetupIndex();
    if (runs.empty() || job.steps[i - 1].GetSetupIndex() != setupIndex) {
      JobRun run;
      run.firstStep = i;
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

}  // namespace pp::tools
