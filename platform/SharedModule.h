// Loading a shared module at run time (dlopen on POSIX), and the folder the
// library itself was loaded from, where its modules are installed.
#ifndef PPDRIVER_PLATFORM_SHAREDMODULE_H
#define PPDRIVER_PLATFORM_SHAREDMODULE_H

#include <string>

#include "platform/Status.h"

namespace pp {

// The folder that holds the code of this library (libppdriver.so, or the
// program it is linked into), without a closing separator; empty when the
// system cannot tell.
std::string LibraryFolder();

// True when `path` names an existing file.
bool ModuleFileExists(const std::string& path);

// Loads the module at `path` into `*module`, with all its symbols resolved
// now and kept to itself. A failure's text is the system's reason when it
// cannot be loaded. A loaded module stays loaded until the process ends: the
// objects it makes may outlive any owner the library could give them.
Status LoadSharedModule(const std::string& path, void** module);

// The address of `name` in `module` into `*symbol`; a failure when it has none.
Status SharedModuleSymbol(void* module, const char* name, void** symbol);

}  // namespace pp

#endif
