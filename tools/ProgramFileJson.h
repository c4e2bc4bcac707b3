// The JSON form of `dump`: {"file", "size", "header", "steps", "problems"}.
//
// Fields keep their names and file order. Integers and floats are numbers
// (floats as the shortest decimal that reads back as the same single-precision
// value; "nan", "inf" and "-inf" as strings). Texts are strings of one
// character per byte without the trailing pad, bytes above 127 mapped to the
// Unicode characters of the same number (Latin-1), so every byte can be told
// back. Reserved fields are arrays of byte values, runs of integers arrays.
#ifndef PPDRIVER_TOOLS_PROGRAMFILEJSON_H
#define PPDRIVER_TOOLS_PROGRAMFILEJSON_H

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progfile/ProgramFileReader.h"

namespace pp::tools {

nlohmann::ordered_json ProgramFileJson(const std::string& path, size_t size, const progfile::ProgramFile& file,
                                       const std::vector<std::string>& problems);

}  // namespace pp::tools

#endif
