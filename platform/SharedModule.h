// Loading a shared module at run time (dlopen on POSIX), and the folder the
// library itself was loaded from, where its modules are installed.
#ifndef PPDRIVER_PLATFORM_SHAREDMODULE_H
#define PPDRIVER_PLATFORM_SHAREDMODULE_H

#include <string>

namespace pp {

// The folder that holds the code of this library (libppdriver.so, or the
// program it is linked into), without a closing separator; empty when the
// system cannot tell.
std::string LibraryFolder();

// True when `path` names an existing file.
bool ModuleFileExists(const std::string& path);

// Loads the module at `path` with all its symbols resolved now and kept to
// itself. Null with `error` set to the system's reason when it cannot be
// loaded. A loaded module stays loaded until the process ends: the objects it
// makes may outlive any owner the library could give them.
void* LoadSharedModule(const std::string& path, std::string* error);

// The address of `name` in `module`; null with `error` when it has none.
void* SharedModuleSymbol(void* module, const char* name, std::string* error);

}  // namespace pp

#endif
