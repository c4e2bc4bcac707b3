#include "platform/NativeServices.h"

#include <string>

#include "platform/windows/RegistryStore.h"
#include "platform/windows/WindowsClock.h"

namespace pp {

Clock& NativeClock() {
  static WindowsClock clock;
  return clock;
}

UserStore& NativeUserStore() {
  static RegistryStore store;  // HKEY_CURRENT_USER
  return store;
}

// Windows has no terminal interface: its operator sees the native windows.
bool HasControllingTerminal(std::string* why) {
  *why = "Windows has no terminal interface";
  return false;
}

}  // namespace pp
