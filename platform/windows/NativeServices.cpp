#include "platform/NativeServices.h"

#include <io.h>

#include <cstdio>

#include "platform/windows/RegistryStore.h"
#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsFileSystem.h"

namespace pp {

Clock& NativeClock() {
  static WindowsClock clock;
  return clock;
}

UserStore& NativeUserStore() {
  static RegistryStore store;  // HKEY_CURRENT_USER
  return store;
}

FileSystem& NativeFileSystem() {
  static WindowsFileSystem files;
  return files;
}

bool StandardStreamsAreTerminals() { return ::_isatty(::_fileno(stdin)) != 0 && ::_isatty(::_fileno(stdout)) != 0; }

}  // namespace pp
