// JSON text for people: objects and arrays that hold only numbers, texts and
// the like on one line, everything else indented one member per line. A grid
// row, a list of angles or a polynomial term then takes one line.
#ifndef PPDRIVER_TOOLS_COMPACTJSON_H
#define PPDRIVER_TOOLS_COMPACTJSON_H

#include <string>

#include <nlohmann/json.hpp>

namespace pp::tools {

std::string CompactJson(const nlohmann::ordered_json& value);

}  // namespace pp::tools

#endif
