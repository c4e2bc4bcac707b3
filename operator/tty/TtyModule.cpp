// libppdriver-tty.so: the entry point the library calls when "tty" is chosen.
#include "operator/tty/TtyModule.h"

#include <exception>
#include <memory>

#include "operator/tty/TtyInterface.h"

namespace pp {

// On failure returns null and writes `reason`, which must then be a valid pointer; on success
// `reason` is left untouched.
OperatorInterface* MakeTtyModuleInterface(const char* argument, std::string* reason) {
  std::string why;
  std::unique_ptr<TtyInterface> ui = TtyInterface::Create(&why);
  if (!ui) {
    *reason = "the interactive terminal interface \"tty\" cannot run here: " + why;
    return nullptr;
  }
  // The caller takes ownership of the interface.
  return ui.release();
}

}  // namespace pp

extern "C" PPDRIVER_MODULE_ENTRY pp::OperatorInterface* PPDriverMakeOperatorInterface(const char* argument,
                                                                                       std::string* reason) {
  // Turns a standard exception into the same null-and-reason result, so it does not pass through
  // the C entry point.
  try {
    return pp::MakeTtyModuleInterface(argument, reason);
  } catch (const std::exception& e) {
    *reason = std::string("the interactive terminal interface \"tty\" cannot be set up: ") + e.what();
    return nullptr;
  }
}
