// libppdriver-gui.so: the entry point the library calls when "gui" is chosen.
#include "operator/gui/GuiModule.h"

#include <exception>
#include <memory>

#include "operator/gui/GuiInterface.h"

namespace pp {

// Passes Create's one-line cause on, prefixed with which interface failed; `reason` is written on
// failure alone.
OperatorInterface* MakeGuiModuleInterface(const char* argument, std::string* reason) {
  std::string why;
  std::unique_ptr<GuiInterface> ui = GuiInterface::Create(&why);
  if (!ui) {
    *reason = "the window interface \"gui\" cannot run here: " + why;
    return nullptr;
  }
  // The caller takes ownership of the raw pointer.
  return ui.release();
}

}  // namespace pp

extern "C" PPDRIVER_MODULE_ENTRY pp::OperatorInterface* PPDriverMakeOperatorInterface(const char* argument,
                                                                                       std::string* reason) {
  // A C++ exception must not escape through the C entry point into the loading library, so a
  // std::exception becomes null with its text as reason.
  try {
    return pp::MakeGuiModuleInterface(argument, reason);
  } catch (const std::exception& e) {
    *reason = std::string("the window interface \"gui\" cannot be set up: ") + e.what();
    return nullptr;
  }
}
