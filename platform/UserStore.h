// The per-user store of small named values (the Windows registry under
// HKEY_CURRENT_USER; on POSIX a folder tree under the user's config folder).
#ifndef PPDRIVER_PLATFORM_USERSTORE_H
#define PPDRIVER_PLATFORM_USERSTORE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ppdriver/CString.h"
#include "platform/Status.h"

namespace pp {

// The most a value of the store holds: the serial counter's values are 3
// bytes each.
constexpr size_t kUserStoreValueLimit = 3;

class UserStoreKey {
 public:
  virtual ~UserStoreKey() = default;
  // The bytes of value `name`; false when the value does not exist, and when
  // it holds more than kUserStoreValueLimit bytes or is no plain value (on
  // POSIX a folder, a pipe, a link to a device): such a value reads as
  // missing, and nothing beyond the limit is read.
  virtual bool Read(const char* name, std::string* data) = 0;
  // Stores `size` bytes as value `name` so that no crash leaves it torn, and
  // so that it stays stored once Write has succeeded. A failure names the
  // value and the system's reason.
  virtual Status Write(const char* name, const void* data, size_t size) = 0;
};

// An exclusive lock of one key, shared by every process of the user; held
// while the object lives.
class UserStoreLock {
 public:
  virtual ~UserStoreLock() = default;
};

class UserStore {
 public:
  virtual ~UserStore() = default;
  // Opens the existing key `path` ("\"-separated parts). Never creates it:
  // null when it does not exist or cannot be opened for the access asked.
  virtual std::unique_ptr<UserStoreKey> OpenKey(const CString& path, bool forWrite) = 0;
  // Takes the lock of the existing key `path` into `*lock`, waiting at most
  // `timeoutMs` milliseconds for another holder to let go. Within one process
  // the lock is shared: a second holder gets it at once. Success with a null
  // `*lock` when the key does not exist; a failure, saying why with the
  // lock's place, when the lock was not had.
  virtual Status Lock(const CString& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) = 0;
  // Creates `path` and its parents; a failure names the place and the
  // system's reason. The host's installer does this; the library itself
  // never calls it.
  virtual Status CreateKey(const CString& path) = 0;
  // True for a 32-bit process on 64-bit Windows; false elsewhere.
  virtual bool IsWow64() = 0;
};

}  // namespace pp

#endif
