#include "operator/OperatorInterfaceFactory.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/NativeServices.h"
#include "operator/HeadlessInterface.h"
#include "operator/OperatorModuleLoader.h"
#include "operator/ScriptInterface.h"
#if defined(_WIN32)
#include "operator/win32/Win32Interface.h"
#endif

namespace pp {

namespace {

using Maker = std::unique_ptr<OperatorInterface> (*)(const std::string& argument, std::string* error);

std::unique_ptr<OperatorInterface> MakeHeadless(const std::string&, std::string*) {
  return std::make_unique<HeadlessInterface>();
}

std::unique_ptr<OperatorInterface> MakeScript(const std::string& file, std::string* error) {
  return ScriptInterface::Load(CString(file.c_str()), error);
}

#if defined(_WIN32)
std::unique_ptr<OperatorInterface> MakeWin32(const std::string&, std::string* error) {
  std::string why;
  auto ui = Win32Interface::Create(&why);
  if (!ui) *error = "the native Windows interface \"win32\" cannot run here: " + why;
  return ui;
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

std::unique_ptr<OperatorInterface> Make(const InterfaceKind& kind, const std::string& argument, std::string* error) {
  if (kind.make != nullptr) return kind.make(argument, error);
  ModuleOutcome outcome = ModuleOutcome::kMissing;
  return MakeModuleInterface(kind.name, argument, &outcome, error);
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
// window. Null with every reason when neither can be used.
std::unique_ptr<OperatorInterface> MakeAutomatic(std::string* error) {
#if defined(_WIN32)
  // Windows: the desktop the process runs on, through the native windows.
  return MakeWin32(std::string(), error);
#else
  std::vector<std::string> reasons;
  ModuleOutcome outcome = ModuleOutcome::kMissing;
  std::string reason;
  std::string noTerminal;
  if (!HasControllingTerminal(&noTerminal)) {
    // Known without loading the terminal module (and curses with it).
    reasons.push_back("the interactive terminal interface \"tty\" cannot run here: the process has no terminal (" +
                      noTerminal + ")");
  } else if (auto ui = MakeModuleInterface("tty", std::string(), &outcome, &reason)) {
    return ui;
  } else {
    reasons.push_back(reason);
  }
  if (DisplayIsSet()) {
    if (auto ui = MakeModuleInterface("gui", std::string(), &outcome, &reason)) return ui;
    reasons.push_back(reason);
  } else {
    reasons.push_back("no display is set (DISPLAY and WAYLAND_DISPLAY are empty)");
  }
  std::string text = "operator interface \"auto\" found no operator to ask: ";
  for (size_t i = 0; i < reasons.size(); ++i) text += (i > 0 ? "; " : "") + reasons[i];
  *error = text;
  return nullptr;
#endif
}

}  // namespace

bool IsAutomaticChoice(const std::string& choice) {
  const std::string name = choice.substr(0, choice.find(':'));
  return name.empty() || name == "auto";
}

std::unique_ptr<OperatorInterface> MakeOperatorInterface(const std::string& choice, std::string* error) {
  const size_t colon = choice.find(':');
  const std::string name = choice.substr(0, colon);
  const bool hasArgument = colon != std::string::npos;
  const std::string argument = hasArgument ? choice.substr(colon + 1) : std::string();

  if (IsAutomaticChoice(name)) {
    if (hasArgument) {
      *error = "operator interface \"auto\" takes no argument";
      return nullptr;
    }
    return MakeAutomatic(error);
  }
  for (const InterfaceKind& kind : kKinds) {
    if (name != kind.name) continue;
    if (hasArgument != kind.takesArgument || (kind.takesArgument && argument.empty())) {
      *error = kind.takesArgument ? "operator interface \"" + name + "\" needs an argument: " + name + ":FILE"
                                  : "operator interface \"" + name + "\" takes no argument";
      return nullptr;
    }
    return Make(kind, argument, error);
  }
  *error = "unknown operator interface \"" + choice + "\"; use " + kChoices;
  return nullptr;
}

std::string OperatorInterfaceChoiceFromEnvironment() {
  const char* choice = std::getenv(kOperatorInterfaceVariable);
  return choice != nullptr && choice[0] != '\0' ? choice : "auto";
}

std::unique_ptr<OperatorInterface> MakeOperatorInterfaceFromEnvironment() {
  const std::string choice = OperatorInterfaceChoiceFromEnvironment();
  std::string error;
  if (auto ui = MakeOperatorInterface(choice, &error)) return ui;
  if (IsAutomaticChoice(choice)) {
    std::fprintf(stderr, "ppdriver: %s; every dialog will be cancelled\n", error.c_str());
  } else {
    std::fprintf(stderr, "ppdriver: %s=%s: %s; every dialog will be cancelled\n", kOperatorInterfaceVariable,
                 choice.c_str(), error.c_str());
  }
  std::fflush(stderr);
  return HeadlessInterface::Refusing(CString(error.c_str()), nullptr, true);
}

}  // namespace pp
