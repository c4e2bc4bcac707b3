/*
 * Loads shared modules and finds their symbols through the dynamic loader, turning failures into a
 * Status. Both calls clear the loader's pending error first, so the text LastLoaderError reads
 * afterwards belongs to their own failure.
 */
#include "platform/SharedModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace pp {

namespace {

Status LastLoaderError(const char* fallback) {
  const char* text = ::dlerror();
  return Status::Failure(text != nullptr ? text : fallback);
}

}  // namespace

std::string LibraryFolder() {
  Dl_info info = {};
  if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return std::string();
  const std::string file = info.dli_fname;
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  // A file directly under the root keeps "/", where cutting at position 0 would leave nothing;
  // "/opt/a/libx.so" gives "/opt/a".
  return slash == 0 ? std::string("/") : file.substr(0, slash);
}

bool ModuleFileExists(const std::string& path) {
  struct stat st = {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

Status LoadSharedModule(const std::string& path, void** module) {
  ::dlerror();
  *module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return *module != nullptr ? Status() : LastLoaderError("it cannot be loaded");
}

Status SharedModuleSymbol(void* module, const char* name, void** symbol) {
  ::dlerror();
  *symbol = ::dlsym(module, name);
  return *symbol != nullptr ? Status() : LastLoaderError("the symbol is missing");
}

}  // namespace pp
