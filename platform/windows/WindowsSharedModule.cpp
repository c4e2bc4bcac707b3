// Loading modules on Windows (LoadLibrary), and the folder of the DLL.
#include "platform/SharedModule.h"

#include <windows.h>

#include "platform/windows/WindowsError.h"

namespace pp {

std::string LibraryFolder() {
  HMODULE self = nullptr;
  // The function's own address finds the module that holds it, whichever program loaded it; the
  // reference count stays unchanged, so there is no handle to release.
  if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&LibraryFolder), &self))
    return std::string();
  char path[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(self, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut: no folder is returned rather than a wrong one.
  if (n == 0 || n >= MAX_PATH) return std::string();
  const std::string file(path, n);
  const size_t separator = file.find_last_of("\\/");
  return separator == std::string::npos ? std::string(".") : file.substr(0, separator);
}

bool ModuleFileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// On success the caller holds one LoadLibrary reference to the module; on failure *module is null.
Status LoadSharedModule(const std::string& path, void** module) {
  *module = reinterpret_cast<void*>(::LoadLibraryA(path.c_str()));
  if (*module != nullptr) return Status();
  return Status::Failure(WindowsErrorText("it cannot be loaded", ::GetLastError()).c_str());
}

// `module` must still be loaded, and *symbol is valid only as long as it stays so.
Status SharedModuleSymbol(void* module, const char* name, void** symbol) {
  *symbol = reinterpret_cast<void*>(::GetProcAddress(reinterpret_cast<HMODULE>(module), name));
  if (*symbol != nullptr) return Status();
  return Status::Failure(WindowsErrorText("the symbol is missing", ::GetLastError()).c_str());
}

}  // namespace pp
