// The human form of `dump`: the file's size and problems, every header field
// by name, and the step records as tables with aligned columns.
#ifndef PPDRIVER_TOOLS_PROGRAMFILETEXT_H
#define PPDRIVER_TOOLS_PROGRAMFILETEXT_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "progfile/ProgramFileReader.h"

namespace pp::tools {

// Records are shown as tables one row per record; the columns are split into
// several tables so that no line is longer than this (unless one column is).
constexpr size_t kTextLineWidth = 100;

void WriteProgramFileText(std::ostream& out, const std::string& path, size_t size,
                          const progfile::ProgramFile& file, const std::vector<std::string>& problems);

// A text field shown in double quotes; a quote, a backslash and every byte
// outside printable ASCII are written as escapes (\", \\, \xNN).
std::string QuotedText(const std::string& raw);

}  // namespace pp::tools

#endif
