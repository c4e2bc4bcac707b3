// The operating system's own services. Each OS folder (platform/posix/, and
// later platform/windows/) implements these; the accessors of
// platform/Platform.h hand them out unless a test put its own in place.
#ifndef PPDRIVER_PLATFORM_NATIVESERVICES_H
#define PPDRIVER_PLATFORM_NATIVESERVICES_H

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/UserStore.h"

namespace pp {

Clock& NativeClock();
UserStore& NativeUserStore();
FileSystem& NativeFileSystem();

}  // namespace pp

#endif
