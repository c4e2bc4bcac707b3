/*
 * Hands out one clock and one user store per process, each built on first use, and tests for a
 * controlling terminal.
 */
#include "platform/NativeServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/PosixClock.h"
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

bool HasControllingTerminal(std::string* why) {
  // The open itself is the test, so the descriptor is closed at once.
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *why = std::string("/dev/tty: ") + std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace pp
