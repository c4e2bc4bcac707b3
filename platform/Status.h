// What an operation of the platform and dialog layers came to: success, or a
// failure that says what failed. It is the one result of those layers: they
// return it, and the exported functions turn a failure into what the host and
// the operator learn (false, the message, PPDriverLastError and the failure
// outcome), once, at the export boundary. Copies are cheap and never fail.
#ifndef PPDRIVER_PLATFORM_STATUS_H
#define PPDRIVER_PLATFORM_STATUS_H

#include <cstdint>
#include <memory>
#include <string>

#include "ppdriver/CString.h"

namespace pp {

class Status {
 public:
  Status() noexcept = default;  // success

  // A failure that `text` states whole. `messageId` is the number of the
  // library's text that names its cause (51040, say); 0 when it has none of
  // its own.
  static Status Failure(const CString& text, uint32_t messageId = 0);
  // A failure of the file at `path`: `what` says what could not be done
  // ("cannot write it"), `call` names the operation that failed ("write"),
  // `reason` is the system's reason or another explanation (may be empty)
  // and `systemError` the system's error number (0 when none). The text
  // reads "<path>: <what>: <reason>", without the parts that are empty.
  static Status FileFailure(const CString& path, const std::string& what, const char* call, const std::string& reason,
                            int32_t systemError);

  // "Not enough memory.", made when the library is loaded: a failure that
  // needs no memory to be told.
  static Status OutOfMemory() noexcept;
  // A failure that `text` states, or OutOfMemory when even that text finds
  // no memory.
  static Status FailureOrOutOfMemory(const char* text) noexcept;

  bool Ok() const noexcept { return m_failure == nullptr; }
  // What failed; "" for success.
  const CString& Text() const noexcept;
  uint32_t MessageId() const noexcept;
  // Of a file failure; "" and 0 for any other status.
  const CString& Path() const noexcept;
  const CString& Call() const noexcept;
  const CString& Reason() const noexcept;
  int32_t SystemError() const noexcept;
  // A file failure after which the file is in place nevertheless: written
  // whole, but not known to survive a power loss.
  bool InPlace() const noexcept;

  // This failure with `messageId` as its number, or marked as leaving the
  // file in place. A success stays a success.
  Status WithMessageId(uint32_t messageId) const;
  Status MarkedInPlace() const;

 private:
  struct Failed;
  // A copy of this failure with `change` applied to it.
  template <class Change>
  Status Changed(Change change) const;

  std::shared_ptr<const Failed> m_failure;  // null: success
};

// A failure on its way out of a layer that throws inside itself (a file
// layer with many steps, say). Thrown and caught within that layer only:
// Attempt turns it into the Status that the layer's operation returns.
struct StatusError {
  Status status;
};

// Runs `operation`; the status it throws as a StatusError, or success.
template <class Operation>
Status Attempt(Operation&& operation) {
  try {
    operation();
  } catch (const StatusError& e) {
    return e.status;
  }
  return Status();
}

}  // namespace pp

#endif
