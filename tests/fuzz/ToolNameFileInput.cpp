// The tool-name conversion file as the program creation dialog reads it, a
// line at a time: any bytes, lines of any length. A converted name is a
// name of the file without blanks at its ends, or the name itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "dialog/CPPProgramDlg.h"

using pp::fuzz::Check;

namespace {

// The names to convert: the first word of each of the first lines, so that
// keys of the file match, and one that no file is likely to hold.
std::vector<std::string> Names(const std::string& text) {
  std::vector<std::string> names = {"P88S-SEC"};
  size_t start = 0;
  while (names.size() < 6 && start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos) {
      const size_t last = line.find_first_of(" \t", first);
      names.push_back(line.substr(first, last == std::string::npos ? std::string::npos : last - first));
    }
    start = end + 1;
  }
  return names;
}

bool HasBlankEnds(const CString& text) {
  const int32_t n = text.GetLength();
  return n > 0 && (text.GetAt(0) == ' ' || text.GetAt(0) == '\t' || text.GetAt(n - 1) == ' ' ||
                   text.GetAt(n - 1) == '\t');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CArray<CPPStepInfo> steps;
  static std::unique_ptr<CPPProgramDlg> dialog = pp::fuzz::MakeDialog(&steps);
  pp::fuzz::WriteFile(pp::fuzz::ToolNameFile(), data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& name : Names(text)) {
    if (name.find('\0') != std::string::npos) continue;
    for (int32_t sectional : {0, 1}) {
      const CString converted = dialog->ConvertToolName(name.c_str(), sectional);
      Check(!converted.IsEmpty(), "a converted name is never empty", name);
      Check(converted == name.c_str() || !HasBlankEnds(converted), "a converted name has no blanks at its ends",
            converted.GetString());
      Check(std::string(converted.GetString()).find('\n') == std::string::npos,
            "a converted name is within one line", converted.GetString());
    }
  }
  return 0;
}
