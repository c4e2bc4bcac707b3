// The terminal interface as an operator interface module (the entry point of
// libppdriver-tty.so, under the name operator/OperatorModule.h gives it).
#ifndef PPDRIVER_OPERATOR_TTY_TTYMODULE_H
#define PPDRIVER_OPERATOR_TTY_TTYMODULE_H

#include <string>

#include "operator/OperatorModule.h"

namespace pp {

// The module's entry point as a C++ function, for programs that link the
// terminal interface in (see SetBuiltInOperatorModule).
OperatorInterface* MakeTtyModuleInterface(const char* argument, std::string* reason);

}  // namespace pp

#endif
