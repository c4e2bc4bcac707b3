// The system's own wording of a Windows error code, for messages.
#ifndef PPDRIVER_PLATFORM_WINDOWS_WINDOWSERROR_H
#define PPDRIVER_PLATFORM_WINDOWS_WINDOWSERROR_H

#include <cstdint>
#include <string>

namespace pp {

// "what: reason" with the system's text for `code` (GetLastError's value),
// without its closing line break; the code in figures when the system has
// no text for it.
std::string WindowsErrorText(const char* what, uint32_t code);

// The reason alone.
std::string WindowsErrorReason(uint32_t code);

}  // namespace pp

#endif
