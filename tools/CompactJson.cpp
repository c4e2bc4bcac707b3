/*
 * Writes JSON by recursion and decides at each container whether its members share a line, which
 * they do only if none of them is a container. For example {"a":[1,2]} takes three lines, with
 * "a": [1, 2] whole on the middle one.
 */
#include "CompactJson.h"

namespace pp::tools {

namespace {

using Json = nlohmann::ordered_json;

bool IsFlat(const Json& value) {
  if (!value.is_structured()) return true;
  for (const Json& element : value) {
    // An empty array or object counts as nested as well, so [[]] is spread over three lines.
    if (element.is_structured()) return false;
  }
  return true;
}

// Invalid UTF-8 is replaced, where the default handler would throw.
std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Write(const Json& value, int indent, std::string* out) {
  if (!value.is_structured()) {
    *out += Scalar(value);
    return;
  }
  const bool isObject = value.is_object();
  const char* open = isObject ? "{" : "[";
  const char* close = isObject ? "}" : "]";
  if (value.empty()) {
    *out += std::string(open) + close;
    return;
  }
  const bool flat = IsFlat(value);
  const std::string inner(static_cast<size_t>(indent + 2), ' ');
  *out += open;
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    *out += first ? "" : ",";
    *out += flat ? (first ? "" : " ") : "\n" + inner;
    if (isObject) *out += Scalar(Json(it.key())) + ": ";
    Write(*it, indent + 2, out);
    first = false;
  }
  if (!flat) *out += "\n" + std::string(static_cast<size_t>(indent), ' ');
  *out += close;
}

}  // namespace

std::string CompactJson(const nlohmann::ordered_json& value) {
  std::string out;
  Write(value, 0, &out);
  return out;
}

}  // namespace pp::tools
