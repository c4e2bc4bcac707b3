#include "operator/OperatorInterfaceFactory.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/NativeServices.h"
#include "platform/Platform.h"
#include "operator/HeadlessInterface.h"
#include "operator/OperatorModuleLoader.h"
#include "operator/ScriptInterface.h"
#if defined(_WIN32)
#include "operator/win32/Win32Interface.h"
#endif

namespace pp {

namespace {

using Maker = Status (*)(const std::string& argument, std::unique_ptr<OperatorInterface>* ui);

Status MakeHeadless(const std::string&, std::unique_ptr<OperatorInterface>* ui) {
  *ui = std::make_unique<HeadlessInterface>();
  return Status();
}

Status MakeScript(const std::string& file, std::unique_ptr<OperatorInterface>* ui) {
  std::string error;
  *ui = ScriptInterface::Load(CString(file.c_str()), &error);
  return *ui ? Status() : Status::Failure(error.c_str());
}

#if defined(_WIN32)
Status MakeWin32(const std::string&, std::unique_ptr<OperatorInterface>* ui) {
  std::string why;
  *ui = Win32Interface::Create(&why);
  if (*ui) return Status();
  return Status::Failure(("the native Windows interface \"win32\" cannot run here: " + why).c_str());
}
#endif

struct InterfaceKind {
  const char* name;
  bool takesArgument;  // written "name:ARGUMENT"
  Maker make;          // null: the interface is the module libppdriver-<name>.so
};

const InterfaceKind kKinds[] = {
    {"headless", false, &MakeHeadless},
    {"script", true, &MakeScript},
#if defined(_WIN32)
    {"win32", false, &MakeWin32},
};

constexpr const char* kChoices = "auto, headless, script:FILE or win32";
#else
    {"tty", false, nullptr},
    {"gui", false, nullptr},
};

constexpr const char* kChoices = "auto, headless, script:FILE, tty or gui";
#endif

Status Make(const InterfaceKind& kind, const std::string& argument, std::unique_ptr<OperatorInterface>* ui) {
  if (kind.make != nullptr) return kind.make(argument, ui);
  return MakeModuleInterface(kind.name, argument, ui);
}

#if !defined(_WIN32)
bool DisplayIsSet() {
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return true;
  }
  return false;
}
#endif

// "auto": the terminal when the process has one, else the window when a
// display is set and the window module runs there. The terminal comes first
// because it is certain to be in front of the person who started the process
// (they typed the command there), while a set display only says a desktop
// exists somewhere (a terminal on a desktop, an ssh session with X
// forwarding); a desktop started from a menu has no terminal and gets the
// window. A failure with every reason when neither can be used.
Status MakeAutomatic(std::unique_ptr<OperatorInterface>* ui) {
#if defined(_WIN32)
  // Windows: the desktop the process runs on, through the native windows.
  return MakeWin32(std::string(), ui);
#else
  std::vector<std::string> reasons;
  std::string noTerminal;
  if (!HasControllingTerminal(&noTerminal)) {
    // Known without loading the terminal module (and curses with it).
    reasons.push_back("the interactive terminal interface \"tty\" cannot run here: the process has no terminal (" +
                      noTerminal + ")");
  } else {
    const Status made = MakeModuleInterface("tty", std::string(), ui);
    if (made.Ok()) return made;
    reasons.emplace_back(made.Text().GetString());
  }
  if (DisplayIsSet()) {
    const Status made = MakeModuleInterface("gui", std::string(), ui);
    if (made.Ok()) return made;
    reasons.emplace_back(made.Text().GetString());
  } else {
    reasons.push_back("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
  }
  std::string text = "operator interface \"auto\" found no operator to ask: ";
  for (size_t i = 0; i < reasons.size(); ++i) text += (i > 0 ? "; " : "") + reasons[i];
  return Status::Failure(text.c_str());
#endif
}

}  // namespace

bool IsAutomaticChoice(const std::string& choice) {
  const std::string name = choice.substr(0, choice.find(':'));
  return name.empty() || name == "auto";
}

Status MakeOperatorInterface(const std::string& choice, std::unique_ptr<OperatorInterface>* ui) {
  ui->reset();
  const size_t colon = choice.find(':');
  const std::string name = choice.substr(0, colon);
  const bool hasArgument = colon != std::string::npos;
  const std::string argument = hasArgument ? choice.substr(colon + 1) : std::string();

  if (IsAutomaticChoice(name)) {
    if (hasArgument) return Status::Failure("operator interface \"auto\" takes no argument");
    return MakeAutomatic(ui);
  }
  for (const InterfaceKind& kind : kKinds) {
    if (name != kind.name) continue;
    if (hasArgument != kind.takesArgument || (kind.takesArgument && argument.empty())) {
      return Status::Failure((kind.takesArgument
                                  ? "operator interface \"" + name + "\" needs an argument: " + name + ":FILE"
                                  : "operator interface \"" + name + "\" takes no argument")
                                 .c_str());
    }
    return Make(kind, argument, ui);
  }
  return Status::Failure(("unknown operator interface \"" + choice + "\"; use " + kChoices).c_str());
}

Status ChooseOperatorInterface(const char* choice) {
  const std::string text =
      choice != nullptr && choice[0] != '\0' ? std::string(choice) : OperatorInterfaceChoiceFromEnvironment();
  std::unique_ptr<OperatorInterface> ui;
  const Status made = MakeOperatorInterface(text, &ui);
  if (made.Ok()) {
    SelectOperatorInterface(std::move(ui));
    return made;
  }
  // Nobody to ask: from now on every dialog is given up, whatever was in
  // force before. The host has the reason; the operator reads it on standard
  // error with the first dialog given up.
  if (IsAutomaticChoice(text)) SelectOperatorInterface(HeadlessInterface::Refusing(made.Text()));
  return made;
}

std::string OperatorInterfaceChoiceFromEnvironment() {
  const char* choice = std::getenv(kOperatorInterfaceVariable);
  return choice != nullptr && choice[0] != '\0' ? choice : "auto";
}

std::unique_ptr<OperatorInterface> MakeOperatorInterfaceFromEnvironment() {
  const std::string choice = OperatorInterfaceChoiceFromEnvironment();
  std::unique_ptr<OperatorInterface> ui;
  const Status made = MakeOperatorInterface(choice, &ui);
  if (made.Ok()) return ui;
  if (IsAutomaticChoice(choice)) {
    std::fprintf(stderr, "ppdriver: %s; every dialog will be cancelled\n", made.Text().GetString());
  } else {
    std::fprintf(stderr, "ppdriver: %s=%s: %s; every dialog will be cancelled\n", kOperatorInterfaceVariable,
                 choice.c_str(), made.Text().GetString());
  }
  std::fflush(stderr);
  return HeadlessInterface::Refusing(made.Text(), nullptr, true);
}

void InstallDefaultOperatorInterface() { SetDefaultOperatorInterface(&MakeOperatorInterfaceFromEnvironment); }

}  // namespace pp
