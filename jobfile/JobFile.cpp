#include "jobfile/JobFile.h"

#include <filesystem>
#include <limits>
#include <optional>

#include "input/InputFile.h"
#include "input/JsonInput.h"
#include "job/JobChecks.h"
#include "job/JobLimits.h"
#include "job/MaterialNames.h"
#include "jobfile/JobRecordFields.h"
#if PPDRIVER_QUICK_JSON
#include "jobfile/QuickJson.h"
#endif
#include "platform/EscapedText.h"

namespace pp {

namespace {

namespace fs = std::filesystem;

// Far above any real job; small enough that a wrong file cannot exhaust memory.
constexpr size_t kLargestJobFile = 64u * 1024u * 1024u;

// A job names its material exactly as the library knows it (job/MaterialNames.h).
void CheckMaterialName(const JsonNode& node, const std::string& name) {
  const std::string unknown = UnknownMaterialName(name, Shown(node.value()));
  if (!unknown.empty()) node.Fail(unknown);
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

// Whether the record at `pointer` of `document` gives the field `key`.
FieldGiven GivenIn(const Json& document) {
  return [&document](const std::string& pointer, const char* key) {
    return document.at(Json::json_pointer(pointer)).contains(key);
  };
}

// The checks of job/JobChecks.h, faults thrown with their places.
void CheckJob(const Json& document, const Job& job) {
  JobFault fault;
  if (!CheckReferences(job, GivenIn(document), &fault) || !CheckTableFile(job, GivenIn(document), &fault))
    throw InputError(fault.place, fault.what);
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

void ReadPaths(const JsonNode& node, const fs::path& jobFolder, Job* job) {
  node.ExpectObject({"partFile", "tableFolder", "toolNameFile"}, "the paths");
  const JsonNode part = node.Required("partFile");
  job->partFile = Resolve(jobFolder, part.Path());
  const std::string noName = PartFileWithoutName(job->partFile);
  if (!noName.empty()) part.Fail(noName);

  if (std::optional<JsonNode> tables = node.Member("tableFolder")) {
    const std::string given = tables->Path();
    job->tableFolder = Resolve(jobFolder, given);
    const std::string noFolder = NoTableFolder(given, job->tableFolder, jobFolder.string());
    if (!noFolder.empty()) tables->Fail(noFolder);
  }
  if (std::optional<JsonNode> names = node.Member("toolNameFile")) {
    const std::string given = names->Path();
    job->toolNameFile = Resolve(jobFolder, given);
    const std::string unreadable = UnreadableToolNameFile(given, job->toolNameFile, jobFolder.string());
    if (!unreadable.empty()) names->Fail(unreadable);
  }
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
    CheckJob(top, *job);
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
  CheckJob(document, *job);
}

void ReadJobFile(const std::string& path, Job* job) {
  std::string text = ReadInputText(path, kLargestJobFile);
  // Most jobs are read quickly; any fault, and anything the quick reading
  // is not sure of, is read again carefully, which names the first fault.
  if (ReadJobQuickly(&text, path, job)) return;
  ReadJobCarefully(text, path, job);
}

}  // namespace pp
