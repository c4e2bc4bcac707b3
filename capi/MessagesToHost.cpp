/*
 * Tells by exact, case-sensitive name whether an operator interface prints its message boxes to
 * standard error.
 */
#include "capi/MessagesToHost.h"

#include <cstring>

namespace pp::capi {

bool WritesMessagesToStandardError(const OperatorInterface& ui) {
  const char* name = ui.Name();
  return std::strcmp(name, "headless") == 0 || std::strcmp(name, "script") == 0 || std::strcmp(name, "none") == 0;
}

}  // namespace pp::capi
