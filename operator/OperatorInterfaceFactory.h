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
#include "platform/Status.h"

namespace pp {

// The environment variable that names the interface when the host names none.
constexpr const char* kOperatorInterfaceVariable = "PPDRIVER_UI";

// Makes the interface that `choice` names into `*ui`; an empty `choice` means
// "auto". A failure says why: the name is unknown, the interface's module is
// missing or cannot be loaded, or it cannot be set up (e.g. a script file
// that is missing or wrong, no terminal for "tty"); for "auto", that no
// interface that reaches an operator can run, with the reason for each.
// "auto" never falls back to confirming as proposed ("headless").
Status MakeOperatorInterface(const std::string& choice, std::unique_ptr<OperatorInterface>* ui);

// True for "auto" and the empty choice.
bool IsAutomaticChoice(const std::string& choice);

// Makes the interface `choice` names (null or "": the one PPDRIVER_UI names,
// "auto" when it is unset) the one in force. A failure says why; the
// interface in force then stays, except that when "auto" finds nobody to
// ask, every later dialog is given up with that reason (it goes to standard
// error with the first one).
Status ChooseOperatorInterface(const char* choice);

// The interface PPDRIVER_UI names, for a host that chose none. When it
// cannot be made, the reason goes to standard error (once, here) and the
// interface returned cancels every dialog with that reason.
std::unique_ptr<OperatorInterface> MakeOperatorInterfaceFromEnvironment();

// Makes MakeOperatorInterfaceFromEnvironment the platform's default, for a
// host that chooses no interface. The generation installs it before it
// starts; a program that uses the dialogs without a generation installs it
// itself.
void InstallDefaultOperatorInterface();

// The choice that PPDRIVER_UI gives; "auto" when it is unset or empty.
std::string OperatorInterfaceChoiceFromEnvironment();

}  // namespace pp

#endif
