/*
 * Builds and reads statuses that share an immutable failure record. A null pointer stands for
 * success, for which the accessors answer with empty texts, 0 or false. Copying a status shares
 * its record, so a change is made on a fresh copy of the record and other holders keep what they
 * had.
 */
#include "platform/Status.h"

namespace pp {

struct Status::Failed {
  CString text;
  uint32_t messageId = 0;
  CString path;
  CString call;
  CString reason;
  int32_t systemError = 0;
  bool inPlace = false;
};

namespace {

const CString& Empty() {
  // The accessors return references, so a success needs an empty text that outlives the call.
  static const CString empty;
  return empty;
}

}  // namespace

Status Status::Failure(const CString& text, uint32_t messageId) {
  auto failed = std::make_shared<Failed>();
  failed->text = text;
  failed->messageId = messageId;
  Status status;
  status.m_failure = std::move(failed);
  return status;
}

Status Status::FileFailure(const CString& path, const std::string& what, const char* call, const std::string& reason,
                           int32_t systemError) {
  auto failed = std::make_shared<Failed>();
  std::string text = path.GetString();
  // Each separator comes with its part: with an empty `what`, "a.txt" and "disk full" give "a.txt:
  // disk full".
  if (!what.empty()) text += ": " + what;
  if (!reason.empty()) text += ": " + reason;
  failed->text = text.c_str();
  failed->path = path;
  failed->call = call;
  failed->reason = reason.c_str();
  failed->systemError = systemError;
  Status status;
  status.m_failure = std::move(failed);
  return status;
}

namespace {
// Made ahead of need, so handing it out later only copies a shared pointer and allocates nothing.
const Status g_outOfMemory = Status::Failure("Not enough memory.");
}  // namespace

Status Status::OutOfMemory() noexcept { return g_outOfMemory; }

Status Status::FailureOrOutOfMemory(const char* text) noexcept {
  try {
    return Failure(text);
  } catch (...) {
    // Making the text or its record threw, so the ready-made failure is returned, and noexcept
    // holds.
    return g_outOfMemory;
  }
}

const CString& Status::Text() const noexcept { return m_failure ? m_failure->text : Empty(); }
uint32_t Status::MessageId() const noexcept { return m_failure ? m_failure->messageId : 0; }
const CString& Status::Path() const noexcept { return m_failure ? m_failure->path : Empty(); }
const CString& Status::Call() const noexcept { return m_failure ? m_failure->call : Empty(); }
const CString& Status::Reason() const noexcept { return m_failure ? m_failure->reason : Empty(); }
int32_t Status::SystemError() const noexcept { return m_failure ? m_failure->systemError : 0; }
bool Status::InPlace() const noexcept { return m_failure && m_failure->inPlace; }

template <class Change>
Status Status::Changed(Change change) const {
  // A success has no record to change, so a message number given to it is dropped.
  if (!m_failure) return *this;
  auto failed = std::make_shared<Failed>(*m_failure);
  change(failed.get());
  Status status;
  status.m_failure = std::move(failed);
  return status;
}

Status Status::WithMessageId(uint32_t messageId) const {
  return Changed([messageId](Failed* failed) { failed->messageId = messageId; });
}

Status Status::MarkedInPlace() const {
  return Changed([](Failed* failed) { failed->inPlace = true; });
}

}  // namespace pp
