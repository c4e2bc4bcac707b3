// The operating system's own services. Each OS folder (platform/posix/, and
// later platform/windows/) implements these; the accessors of
// platform/Platform.h hand them out unless a test put its own in place.
#ifndef PPDRIVER_PLATFORM_NATIVESERVICES_H
#define PPDRIVER_PLATFORM_NATIVESERVICES_H

#include <string>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/UserStore.h"

namespace pp {

Clock& NativeClock();
UserStore& NativeUserStore();
FileSystem& NativeFileSystem();
// True when the process has a controlling terminal it can open; false with
// `why` (the system's reason) when it has none. Asked before the terminal
// module is loaded, so that a process without a terminal never loads it.
bool HasControllingTerminal(std::string* why);

}  // namespace pp

#endif
