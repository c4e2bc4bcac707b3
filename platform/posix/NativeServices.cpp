#include "platform/NativeServices.h"

#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixUserStore.h"

namespace pp {

Clock& NativeClock() {
  static PosixClock clock;
  return clock;
}

UserStore& NativeUserStore() {
  static PosixUserStore store;  // root from the environment at each use
  return store;
}

FileSystem& NativeFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace pp
