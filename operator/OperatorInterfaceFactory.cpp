#include "operator/OperatorInterfaceFactory.h"

#include <cstdlib>

#include "platform/NativeServices.h"
#include "operator/HeadlessInterface.h"
#include "operator/ScriptInterface.h"
#if defined(_WIN32)
#include "operator/win32/Win32Interface.h"
#else
#include "operator/tty/TtyInterface.h"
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
#else
std::unique_ptr<OperatorInterface> MakeTty(const std::string&, std::string* error) {
  std::string why;
  auto ui = TtyInterface::Create(&why);
  if (!ui) *error = "the interactive terminal interface \"tty\" cannot run here: " + why;
  return ui;
}
#endif

struct InterfaceKind {
  const char* name;
  bool takesArgument;  // written "name:ARGUMENT"
  bool interactive;    // needs an operator; "auto" prefers it where one can be reached
  bool needsTerminal;  // reaches the operator only at a terminal
  Maker make;
};

const InterfaceKind kKinds[] = {
    {"headless", false, false, false, &MakeHeadless},
    {"script", true, false, false, &MakeScript},
#if defined(_WIN32)
    {"win32", false, true, false, &MakeWin32},
};

constexpr const char* kChoices = "auto, headless, script:FILE or win32";
#else
    {"tty", false, true, true, &MakeTty},
};

constexpr const char* kChoices = "auto, headless, script:FILE or tty";
#endif

}  // namespace

std::unique_ptr<OperatorInterface> MakeOperatorInterface(const std::string& choice, std::string* error) {
  const size_t colon = choice.find(':');
  const std::string name = choice.substr(0, colon);
  const bool hasArgument = colon != std::string::npos;
  const std::string argument = hasArgument ? choice.substr(colon + 1) : std::string();

  if (name.empty() || name == "auto") {
    if (hasArgument) {
      *error = "operator interface \"auto\" takes no argument";
      return nullptr;
    }
    const bool atTerminal = StandardStreamsAreTerminals();
    for (const InterfaceKind& kind : kKinds) {
      if (!kind.interactive || (kind.needsTerminal && !atTerminal)) continue;
      std::string ignored;
      if (auto ui = kind.make(std::string(), &ignored)) return ui;
    }
    return MakeHeadless(std::string(), error);
  }
  for (const InterfaceKind& kind : kKinds) {
    if (name != kind.name) continue;
    if (hasArgument != kind.takesArgument || (kind.takesArgument && argument.empty())) {
      *error = kind.takesArgument ? "operator interface \"" + name + "\" needs an argument: " + name + ":FILE"
                                  : "operator interface \"" + name + "\" takes no argument";
      return nullptr;
    }
    return kind.make(argument, error);
  }
  *error = "unknown operator interface \"" + choice + "\"; use " + kChoices;
  return nullptr;
}

std::string OperatorInterfaceChoiceFromEnvironment() {
  const char* choice = std::getenv(kOperatorInterfaceVariable);
  return choice != nullptr && choice[0] != '\0' ? choice : "auto";
}

}  // namespace pp
