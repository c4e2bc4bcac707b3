// Choosing the operator interface from a text such as "headless",
// "script:FILE", "tty" (on Windows "win32" instead) or "auto".
//
// The interfaces are rows of one table in OperatorInterfaceFactory.cpp; an
// interface is added by adding its row (name, whether it takes ":ARGUMENT",
// whether it is interactive, whether it needs a terminal, and its maker).
// "auto" picks the first interactive row that can reach an operator (a
// terminal one only when standard input and output are terminals; on
// Windows the native windows always), and "headless" otherwise.
#ifndef PPDRIVER_OPERATOR_OPERATORINTERFACEFACTORY_H
#define PPDRIVER_OPERATOR_OPERATORINTERFACEFACTORY_H

#include <memory>
#include <string>

#include "platform/OperatorInterface.h"

namespace pp {

// The environment variable that names the interface when the host names none.
constexpr const char* kOperatorInterfaceVariable = "PPDRIVER_UI";

// Makes the interface that `choice` names; an empty `choice` means "auto".
// Null with `error` when the name is unknown, the interface is not available
// in this build, or it cannot be set up (e.g. a script file that is missing
// or wrong).
std::unique_ptr<OperatorInterface> MakeOperatorInterface(const std::string& choice, std::string* error);

// The choice that PPDRIVER_UI gives; "auto" when it is unset or empty.
std::string OperatorInterfaceChoiceFromEnvironment();

}  // namespace pp

#endif
