/*
 * Groups step warnings by their exact text with a linear search, then answers counts by text and
 * lookups by step and message number.
 */
#include "RunWarnings.h"

#include <algorithm>

namespace pp::tools {

void WarningCounts::Add(int32_t step, int32_t code, const std::string& text) {
  auto kind = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind& k) { return k.text == text; });
  if (kind == m_kinds.end()) kind = m_kinds.insert(m_kinds.end(), Kind{text, code, 0, {}});
  ++kind->steps;
  kind->stepNumbers.push_back(step);
}

size_t WarningCounts::StepsWith(const std::string& text) const {
  for (const Kind& kind : m_kinds) {
    if (kind.text == text) return kind.steps;
  }
  return 0;
}

bool WarningCounts::Warned(int32_t step, int32_t code) const {
  for (const Kind& kind : m_kinds) {
    // Several kinds can share a code with different texts, so a miss here moves on to the next
    // kind.
    if (kind.code == code && std::find(kind.stepNumbers.begin(), kind.stepNumbers.end(), step) != kind.stepNumbers.end())
      return true;
  }
  return false;
}

}  // namespace pp::tools
