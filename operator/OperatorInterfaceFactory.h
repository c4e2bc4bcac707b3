// Choosing the operator interface from a text such as "headless",
// "script:FILE", "tty", "gui" (on Windows "win32" instead of both) or
// "auto".
//
// The interfaces are rows of one table in OperatorInterfaceFactory.cpp; an
// interface is added by adding its row (name, whether it takes ":ARGUMENT",
// and its maker, or none for an interface that is a module
// libppdriver-<name>.so). "auto" takes the terminal interface when the
// process has a terminal, else the window when a display is set and the
// window module can run there; with neither there is nobody to ask. On
// Windows "auto" takes the native windows of "win32", built into the DLL.
#ifndef PPDRIVER_OPERATOR_OPERATORINTERFACEFACTORY_H
#define PPDRIVER_OPERATOR_OPERATORINTERFACEFACTORY_H

#include <memory>
#include <string>

#include "platform/OperatorInterface.h"

namespace pp {

// The environment variable that names the interface when the host names none.
constexpr const char* kOperatorInterfaceVariable = "PPDRIVER_UI";

// Makes the interface that `choice` names; an empty `choice` means "auto".
// Null with `error` when the name is unknown, the interface's module is
// missing or cannot be loaded, or it cannot be set up (e.g. a script file
// that is missing or wrong, no terminal for "tty"); for "auto", when no
// interface that reaches an operator can run, with the reason for each.
// "auto" never falls back to confirming as proposed ("headless").
std::unique_ptr<OperatorInterface> MakeOperatorInterface(const std::string& choice, std::string* error);

// True for "auto" and the empty choice.
bool IsAutomaticChoice(const std::string& choice);

// The interface PPDRIVER_UI names, for a host that chose none. When it
// cannot be made, the reason goes to standard error (once, here) and the
// interface returned cancels every dialog with that reason.
std::unique_ptr<OperatorInterface> MakeOperatorInterfaceFromEnvironment();

// The choice that PPDRIVER_UI gives; "auto" when it is unset or empty.
std::string OperatorInterfaceChoiceFromEnvironment();

}  // namespace pp

#endif
