#include "BendWarnings.h"

#include <cstdlib>

namespace pp::tools {

namespace {

constexpr const char kStepNote[] = "Please note: [for step number: ";
constexpr const char kMaterialNotSupported[] = "The material is not supported.";

}  // namespace

bool ParseBendWarning(const std::string& text, BendWarning* warning) {
  constexpr size_t kNoteLength = sizeof kStepNote - 1;
  if (text.compare(0, kNoteLength, kStepNote) != 0) return false;
  const size_t close = text.find("]\n", kNoteLength);
  if (close == std::string::npos) return false;
  warning->step = static_cast<int32_t>(std::strtol(text.c_str() + kNoteLength, nullptr, 10));
  warning->kinds.clear();
  for (size_t start = close + 2; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) warning->kinds.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return !warning->kinds.empty();
}

bool LeavesNoBendData(const std::string& kind) { return kind == kMaterialNotSupported; }

std::vector<size_t> WarningCounts::Add(const BendWarning& warning) {
  std::vector<size_t> before;
  bool withoutBendData = false;
  for (const std::string& text : warning.kinds) {
    Kind* kind = nullptr;
    for (Kind& k : m_kinds) {
      if (k.text == text) kind = &k;
    }
    if (kind == nullptr) {
      m_kinds.push_back({text, 0, {}});
      kind = &m_kinds.back();
    }
    before.push_back(kind->steps++);
    kind->stepNumbers.push_back(warning.step);
    withoutBendData = withoutBendData || LeavesNoBendData(text);
  }
  if (withoutBendData) ++m_withoutBendData;
  return before;
}

}  // namespace pp::tools
