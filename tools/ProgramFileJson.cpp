#include "ProgramFileJson.h"

#include <charconv>

#include "ProgramFileFields.h"

namespace pp::tools {

namespace {

using Json = nlohmann::ordered_json;
using Kind = FieldValue::Kind;

// Each byte as the Unicode character of the same number, in UTF-8.
std::string Latin1ToUtf8(const std::string& raw) {
  std::string utf8;
  for (char ch : raw) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      utf8 += ch;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

Json FloatJson(float value) {
  const std::string text = FloatText(value);
  double number = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), number);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return text;  // nan, inf
  return number;
}

Json FieldJson(const FieldValue& f) {
  switch (f.kind) {
    case Kind::kInteger:
      return f.integer;
    case Kind::kFloat:
      return FloatJson(f.real);
    case Kind::kText:
      return Latin1ToUtf8(f.text);
    case Kind::kBytes:
    case Kind::kIntegers:
      return f.list;
  }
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
