#include "FloatJson.h"

#include <charconv>
#include <cmath>
#include <string>

#include "ProgramFileFields.h"

namespace pp::tools {

nlohmann::ordered_json FloatJson(float value) {
  // from_chars reads "nan" and "inf" as numbers too, which JSON cannot hold
  // (they would be written as null).
  if (!std::isfinite(value)) return FloatText(value);
  const std::string text = FloatText(value);
  double number = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), number);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return text;
  return number;
}

}  // namespace pp::tools
