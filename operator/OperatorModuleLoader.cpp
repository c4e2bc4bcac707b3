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

// The entry point of module `name` into `*entry`.
Status FindEntry(const std::string& name, OperatorModuleEntry* entry) {
  const std::lock_guard<std::mutex> lock(Guard());
  const auto builtIn = BuiltIn().find(name);
  if (builtIn != BuiltIn().end()) {
    *entry = builtIn->second;
    return Status();
  }

  const std::string path = OperatorModulePath(name);
  const auto loaded = Loaded().find(path);
  if (loaded != Loaded().end()) {
    *entry = loaded->second;
    return Status();
  }
  if (!ModuleFileExists(path))
    return Status::Failure(("the operator interface module \"" + path + "\" is not installed").c_str());
  void* module = nullptr;
  void* symbol = nullptr;
  Status opened = LoadSharedModule(path, &module);
  if (opened.Ok()) opened = SharedModuleSymbol(module, kOperatorModuleEntry, &symbol);
  if (!opened.Ok()) {
    return Status::Failure(
        ("the operator interface module \"" + path + "\" cannot be loaded: " + opened.Text().GetString()).c_str());
  }
  *entry = reinterpret_cast<OperatorModuleEntry>(symbol);
  Loaded()[path] = *entry;
  return Status();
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

Status MakeModuleInterface(const std::string& name, const std::string& argument,
                           std::unique_ptr<OperatorInterface>* ui) {
  ui->reset();
  OperatorModuleEntry entry = nullptr;
  const Status found = FindEntry(name, &entry);
  if (!found.Ok()) return found;
  std::string why;
  ui->reset(entry(argument.c_str(), &why));
  if (*ui) return Status();
  return Status::Failure((why.empty() ? "the operator interface \"" + name + "\" cannot run here" : why).c_str());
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
