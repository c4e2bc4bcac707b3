/*
 * Asks the system for the wording of an error code and trims it to fit inside a longer message.
 */
#include "platform/windows/WindowsError.h"

#include <windows.h>

namespace pp {

std::string WindowsErrorReason(uint32_t code) {
  char buffer[512];
  // Inserts are ignored because no arguments are passed for a text that holds placeholders such as
  // %1.
  DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                             sizeof buffer, nullptr);
  while (n > 0 && (buffer[n - 1] == '\r' || buffer[n - 1] == '\n' || buffer[n - 1] == ' ' || buffer[n - 1] == '.'))
    --n;
  return n > 0 ? std::string(buffer, n) : "system error " + std::to_string(code);
}

std::string WindowsErrorText(const char* what, uint32_t code) { return std::string(what) + ": " + WindowsErrorReason(code); }

}  // namespace pp
