// libppdriver-gui.so: the entry point the library calls when "gui" is chosen.
#include <memory>
#include <string>

#include "operator/OperatorModule.h"
#include "operator/gui/GuiInterface.h"

extern "C" __attribute__((visibility("default"))) pp::OperatorInterface* PPDriverMakeOperatorInterface(
    const char* argument, std::string* reason) {
  try {
    if (argument != nullptr && argument[0] != '\0') {
      *reason = "the window interface \"gui\" takes no argument";
      return nullptr;
    }
    std::unique_ptr<pp::GuiInterface> ui = pp::GuiInterface::Create(reason);
    return ui.release();
  } catch (const std::exception& e) {
    *reason = e.what();
  } catch (...) {
    *reason = "the window interface could not be set up";
  }
  return nullptr;
}

// The entry has the type the library expects.
static_assert(std::is_same_v<decltype(&PPDriverMakeOperatorInterface), pp::OperatorModuleEntry>);
