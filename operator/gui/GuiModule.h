// The window interface as an operator interface module (the entry point of
// libppdriver-gui.so, under the name operator/OperatorModule.h gives it).
#ifndef PPDRIVER_OPERATOR_GUI_GUIMODULE_H
#define PPDRIVER_OPERATOR_GUI_GUIMODULE_H

#include <string>

#include "operator/OperatorModule.h"

namespace pp {

// The module's entry point as a C++ function, for programs that link the
// window interface in (see SetBuiltInOperatorModule).
OperatorInterface* MakeGuiModuleInterface(const char* argument, std::string* reason);

}  // namespace pp

#endif
