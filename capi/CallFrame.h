// The frame every function of the C interface runs in: the calling thread's
// error message, cleared as a call starts and set when it fails, and no
// exception that leaves the call.
#ifndef PPDRIVER_CAPI_CALLFRAME_H
#define PPDRIVER_CAPI_CALLFRAME_H

#include <exception>
#include <new>
#include <string>

#include "ppdriver/ppdriver_c.h"

namespace pp::capi {

// The calling thread's message ("" for none); kept in a fixed buffer, so
// that recording a failure never needs memory (a failure for want of it
// included). A message too long for it is cut.
const char* ThreadMessage();
void SetThreadMessage(const std::string& message) noexcept;
void SetThreadMessage(const char* message) noexcept;

// Returns `status` with the thread's message set to `message`.
PPDriverStatus Fail(PPDriverStatus status, const std::string& message);

// Runs `body` (returning a PPDriverStatus) as the function `function`: the
// message is cleared first; an exception becomes PPDRIVER_ERROR_MEMORY or
// PPDRIVER_ERROR_INTERNAL with the function's name and what the exception
// says.
template <class Body>
PPDriverStatus Call(const char* function, Body&& body) noexcept {
  SetThreadMessage("");
  try {
    return body();
  } catch (const std::bad_alloc&) {
    SetThreadMessage((std::string(function) + ": memory ran out").c_str());
    return PPDRIVER_ERROR_MEMORY;
  } catch (const std::exception& e) {
    SetThreadMessage((std::string(function) + ": " + e.what()).c_str());
    return PPDRIVER_ERROR_INTERNAL;
  } catch (...) {
    SetThreadMessage((std::string(function) + ": an unknown failure inside the library").c_str());
    return PPDRIVER_ERROR_INTERNAL;
  }
}

// "FUNCTION: ARGUMENT is NULL", for PPDRIVER_ERROR_ARGUMENT.
PPDriverStatus NullArgument(const char* function, const char* argument);

// Whether `size`, the size field of a struct the host handed over, is at
// least the first version's `first`; otherwise PPDRIVER_ERROR_ARGUMENT with
// "FUNCTION: ARGUMENT->size is N, less than the first version's M".
bool SizeAtLeast(const char* function, const char* argument, uint32_t size, size_t first, PPDriverStatus* status);

}  // namespace pp::capi

#endif
