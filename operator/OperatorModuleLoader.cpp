#include "operator/OperatorModuleLoader.h"

#include <map>
#include <mutex>

#include "platform/SharedModule.h"

namespace pp {

namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

// Modules linked into the program, by name.
std::map<std::string, OperatorModuleEntry>& BuiltIn() {
  static std::map<std::string, OperatorModuleEntry> modules;
  return modules;
}

// Entry points of the modules loaded so far, by path. A module is loaded
// once and never unloaded (the interfaces it made may still be in use).
std::map<std::string, OperatorModuleEntry>& Loaded() {
  static std::map<std::string, OperatorModuleEntry> modules;
  return modules;
}

// The entry point of module `name`; null with `outcome` and `reason` set.
OperatorModuleEntry FindEntry(const std::string& name, ModuleOutcome* outcome, std::string* reason) {
  const std::lock_guard<std::mutex> lock(Guard());
  const auto builtIn = BuiltIn().find(name);
  if (builtIn != BuiltIn().end()) return builtIn->second;

  const std::string path = OperatorModulePath(name);
  const auto loaded = Loaded().find(path);
  if (loaded != Loaded().end()) return loaded->second;
  if (!ModuleFileExists(path)) {
    *outcome = ModuleOutcome::kMissing;
    *reason = "the operator interface module \"" + path + "\" is not installed";
    return nullptr;
  }
  std::string why;
  void* module = LoadSharedModule(path, &why);
  void* entry = module != nullptr ? SharedModuleSymbol(module, kOperatorModuleEntry, &why) : nullptr;
  if (entry == nullptr) {
    *outcome = ModuleOutcome::kNotLoadable;
    *reason = "the operator interface module \"" + path + "\" cannot be loaded: " + why;
    return nullptr;
  }
  const auto made = reinterpret_cast<OperatorModuleEntry>(entry);
  Loaded()[path] = made;
  return made;
}

}  // namespace

std::string OperatorModulePath(const std::string& name) {
  std::string folder = LibraryFolder();
  if (folder.empty()) folder = ".";
#if defined(_WIN32)
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "ppdriver-" + name + ".dll";
#else
  // The library's own folder for its modules: a distribution keeps the
  // library's folder for libraries with a soname (/usr/lib/<triplet>), and a
  // module is not one.
  if (folder.back() != '/') folder += '/';
  return folder + "ppdriver/libppdriver-" + name + ".so";
#endif
}

std::unique_ptr<OperatorInterface> MakeModuleInterface(const std::string& name, const std::string& argument,
                                                       ModuleOutcome* outcome, std::string* reason) {
  const OperatorModuleEntry entry = FindEntry(name, outcome, reason);
  if (entry == nullptr) return nullptr;
  std::string why;
  std::unique_ptr<OperatorInterface> ui(entry(argument.c_str(), &why));
  if (!ui) {
    *outcome = ModuleOutcome::kCannotRun;
    *reason = why.empty() ? "the operator interface \"" + name + "\" cannot run here" : why;
    return nullptr;
  }
  *outcome = ModuleOutcome::kMade;
  return ui;
}

void SetBuiltInOperatorModule(const std::string& name, OperatorModuleEntry entry) {
  const std::lock_guard<std::mutex> lock(Guard());
  if (entry == nullptr) {
    BuiltIn().erase(name);
  } else {
    BuiltIn()[name] = entry;
  }
}

}  // namespace pp
