/*
 * Keeps a text about the latest failure for each thread and pairs it with a status code. The
 * argument checks build their text and pass it through Fail, which stores it and returns the
 * status, so a caller can report and return in one statement.
 */
#include "capi/CallFrame.h"

#include <cstring>

namespace pp::capi {

namespace {

thread_local char t_message[1024];

}  // namespace

const char* ThreadMessage() { return t_message; }

void SetThreadMessage(const char* message) noexcept {
  // Longer messages are cut to 1023 characters; strncpy then writes no terminator, so the next
  // line adds it.
  std::strncpy(t_message, message, sizeof t_message - 1);
  t_message[sizeof t_message - 1] = '\0';
}

void SetThreadMessage(const std::string& message) noexcept { SetThreadMessage(message.c_str()); }

PPDriverStatus Fail(PPDriverStatus status, const std::string& message) {
  SetThreadMessage(message);
  return status;
}

PPDriverStatus NullArgument(const char* function, const char* argument) {
  return Fail(PPDRIVER_ERROR_ARGUMENT, std::string(function) + ": " + argument + " is NULL");
}

// *status is written on failure alone.
bool SizeAtLeast(const char* function, const char* argument, uint32_t size, size_t first, PPDriverStatus* status) {
  if (size >= first) return true;
  *status = Fail(PPDRIVER_ERROR_ARGUMENT, std::string(function) + ": " + argument + "->size is " +
                                              std::to_string(size) + ", less than the first version's " +
                                              std::to_string(first) + " (set it to sizeof the struct)");
  return false;
}

}  // namespace pp::capi
