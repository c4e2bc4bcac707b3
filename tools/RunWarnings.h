// The warnings the library gave while it computed a program's steps, as the
// generation's outcomes hand them over: one step warning per line of a
// step's warning box, each with its message number. Counted per program and
// kind, in the order the kinds first appeared.
#ifndef PPDRIVER_TOOLS_RUNWARNINGS_H
#define PPDRIVER_TOOLS_RUNWARNINGS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp::tools {

class WarningCounts {
 public:
  // One more step, numbered `step` (its NumberInSquence), with the warning
  // `text` of the message number `code`.
  void Add(int32_t step, int32_t code, const std::string& text);
  // How many steps had the warning `text` so far.
  size_t StepsWith(const std::string& text) const;
  // Whether the step numbered `step` had a warning of the message number
  // `code`.
  bool Warned(int32_t step, int32_t code) const;

  struct Kind {
    std::string text;
    int32_t code = 0;
    size_t steps = 0;
    std::vector<int32_t> stepNumbers;  // in order
  };
  const std::vector<Kind>& kinds() const { return m_kinds; }

 private:
  std::vector<Kind> m_kinds;
};

}  // namespace pp::tools

#endif
