/*
 * Builds the JSON form by making an object of each named field list, in an ordered_json because
 * plain nlohmann::json would sort the keys by name.
 */
#include "ProgramFileJson.h"

#include "FloatJson.h"
#include "input/Latin1Text.h"
#include "ProgramFileFields.h"

namespace pp::tools {

namespace {

using Json = nlohmann::ordered_json;
using Kind = FieldValue::Kind;

Json FieldJson(const FieldValue& f) {
  switch (f.kind) {
    case Kind::kInteger:
      return f.integer;
    case Kind::kFloat:
      return FloatJson(f.real);
    case Kind::kText:
      // JSON strings are UTF-8, so a byte such as 0xE9 goes out as the two bytes C3 A9.
      return Latin1ToUtf8(f.text);
    case Kind::kBytes:
    case Kind::kIntegers:
      return f.list;
  }
  // Reached only when `kind` holds none of the enumerators; the field then shows as null.
  return nullptr;
}

Json FieldsJson(const std::vector<FieldValue>& fields) {
  Json object = Json::object();
  for (const FieldValue& f : fields) object[f.name] = FieldJson(f);
  return object;
}

}  // namespace

nlohmann::ordered_json ProgramFileJson(const std::string& path, size_t size, const progfile::ProgramFile& file,
                                       const std::vector<std::string>& problems) {
  Json steps = Json::array();
  for (const progfile::StepRecord& step : file.steps) steps.push_back(FieldsJson(StepFields(step)));
  Json dump = Json::object();
  dump["file"] = path;
  dump["size"] = size;
  dump["header"] = FieldsJson(HeaderFields(file.header));
  dump["steps"] = std::move(steps);
  dump["problems"] = problems;
  return dump;
}

}  // namespace pp::tools
