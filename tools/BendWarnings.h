// The warnings the library shows while it computes a program's steps: one
// message box per step, "Please note: [for step number: N]" followed by one
// line per limit the step hit. The command-line host counts them per program
// and kind, and tells the warnings that leave a step without a computed ram
// depth or force from those that only report a limit.
#ifndef PPDRIVER_TOOLS_BENDWARNINGS_H
#define PPDRIVER_TOOLS_BENDWARNINGS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::tools {

struct BendWarning {
  int32_t step = 0;                // the step number the text names (the step's NumberInSquence)
  std::vector<std::string> kinds;  // one line per limit: the library's own texts
};

// Reads a message box text as a step warning; false for any other text.
bool ParseBendWarning(const std::string& text, BendWarning* warning);

// Whether a step with this warning was left without a computed ram depth and
// force ("The material is not supported.", "The die V width is 0, so no bend
// data can be calculated", ...).
bool LeavesNoBendData(const std::string& kind);

// How many steps of a program had each kind of warning, in the order the
// kinds first appeared.
class WarningCounts {
 public:
  // Counts `warning`; returns for each of its kinds how many steps had that
  // kind before it (0 for the first), in the order of warning.kinds.
  std::vector<size_t> Add(const BendWarning& warning);

  struct Kind {
    std::string text;
    size_t steps = 0;
    std::vector<int32_t> stepNumbers;  // as the warnings name them, in order
  };
  const std::vector<Kind>& kinds() const { return m_kinds; }
  // Steps whose warning leaves them without a computed depth or force.
  size_t StepsWithoutBendData() const { return m_withoutBendData; }

 private:
  std::vector<Kind> m_kinds;
  size_t m_withoutBendData = 0;
};

}  // namespace pp::tools

#endif
