#include "operator/OperatorInterfaceFactory.h"

#include <cstdlib>

#include "platform/NativeServices.h"
#include "operator/HeadlessInterface.h"
#include "operator/OperatorModuleLoader.h"
#include "operator/ScriptInterface.h"

namespace pp {

namespace {

using Maker = std::unique_ptr<OperatorInterface> (*)(const std::string& argument, std::string* error);

std::unique_ptr<OperatorInterface> MakeHeadless(const std::string&, std::string*) {
  return std::make_unique<HeadlessInterface>();
}

std::unique_ptr<OperatorInterface> MakeScript(const std::string& file, std::string* error) {
  return ScriptInterface::Load(CString(file.c_str()), error);
}

struct InterfaceKind {
  const char* name;
  bool takesArgument;  // written "name:ARGUMENT"
  bool interactive;    // needs an operator at a terminal; "auto" prefers it there
  Maker make;          // null: the interface is the module libppdriver-<name>.so
};

const InterfaceKind kKinds[] = {
    {"headless", false, false, &MakeHeadless},
    {"script", true, false, &MakeScript},
    {"tty", false, true, nullptr},
    {"gui", false, false, nullptr},
};

constexpr const char* kChoices = "auto, headless, script:FILE, tty or gui";

std::unique_ptr<OperatorInterface> Make(const InterfaceKind& kind, const std::string& argument, std::string* error) {
  if (kind.make != nullptr) return kind.make(argument, error);
  ModuleOutcome outcome = ModuleOutcome::kMissing;
  return MakeModuleInterface(kind.name, argument, &outcome, error);
}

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
    if (StandardStreamsAreTerminals()) {
      for (const InterfaceKind& kind : kKinds) {
        if (!kind.interactive) continue;
        std::string ignored;
        if (auto ui = Make(kind, std::string(), &ignored)) return ui;
      }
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
    return Make(kind, argument, error);
  }
  *error = "unknown operator interface \"" + choice + "\"; use " + kChoices;
  return nullptr;
}

std::string OperatorInterfaceChoiceFromEnvironment() {
  const char* choice = std::getenv(kOperatorInterfaceVariable);
  return choice != nullptr && choice[0] != '\0' ? choice : "auto";
}

}  // namespace pp
