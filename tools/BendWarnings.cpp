/*
 * Turns the text of a step's message box into a step number and a list of warning lines, and
 * tallies those lines over a program. A caller parses a text first and passes the result to the
 * counter, which finds a line's entry by its exact wording. The same exact comparison decides
 * whether the step counts as left without bend data, so a change of wording in the library has to
 * be repeated here.
 */
#include "BendWarnings.h"

#include <cstdlib>

namespace pp::tools {

namespace {

constexpr const char kStepNote[] = "Please note: [for step number: ";
// The library's texts of the checks that stop a step's calculation.
constexpr const char* kStopsTheCalculation[] = {
    "The material is not supported.",
    "The die V width is 0, so no bend data can be calculated",
    "The bend length is 0, so no bend data can be calculated",
    "The machine maximum tonnage is 0, so no bend data can be calculated",
    "The bend data could not be calculated as valid numbers; check the tools, the machine and the material tables",
};

}  // namespace

bool ParseBendWarning(const std::string& text, BendWarning* warning) {
  constexpr size_t kNoteLength = sizeof kStepNote - 1;
  if (text.compare(0, kNoteLength, kStepNote) != 0) return false;
  const size_t close = text.find("]\n", kNoteLength);
  if (close == std::string::npos) return false;
  // strtol stops at the closing bracket by itself; a note without digits there gives step 0.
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

bool LeavesNoBendData(const std::string& kind) {
  for (const char* text : kStopsTheCalculation) {
    if (kind == text) return true;
  }
  return false;
}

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
    // The count is taken before it is raised: a kind already counted twice gives 2 here and then
    // stands at 3.
    before.push_back(kind->steps++);
    kind->stepNumbers.push_back(warning.step);
    withoutBendData = withoutBendData || LeavesNoBendData(text);
  }
  // Raised once per warning, even when several of its lines match.
  if (withoutBendData) ++m_withoutBendData;
  return before;
}

}  // namespace pp::tools
