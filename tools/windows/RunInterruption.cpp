// On Windows the process ends as the system ends it: there is no last line.
#include "RunInterruption.h"

namespace pp::tools {

RunInterruption::RunInterruption() = default;
RunInterruption::~RunInterruption() = default;
void RunInterruption::SetLastLine(const std::string&, const std::string&) {}
void RunInterruption::Guard(const std::function<void()>& write) { write(); }
void WithInterruptsHeldBack(const std::function<void()>& run) { run(); }

}  // namespace pp::tools
