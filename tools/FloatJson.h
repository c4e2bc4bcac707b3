// A single-precision value as a JSON number that reads back as exactly that
// value.
#ifndef PPDRIVER_TOOLS_FLOATJSON_H
#define PPDRIVER_TOOLS_FLOATJSON_H

#include <nlohmann/json.hpp>

namespace pp::tools {

// The shortest decimal of `value` as a number; "nan", "inf" and "-inf" as
// strings, since JSON has no numbers for them.
nlohmann::ordered_json FloatJson(float value);

}  // namespace pp::tools

#endif
