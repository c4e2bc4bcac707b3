// An in-memory per-user store. A key exists only once the test (or the code
// under test) created it; values are byte strings.
#ifndef PPDRIVER_TESTS_SUPPORT_FAKEUSERSTORE_H
#define PPDRIVER_TESTS_SUPPORT_FAKEUSERSTORE_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/UserStore.h"

namespace pp::test {

class FakeUserStore : public UserStore {
 public:
  // Null for a key that does not exist, and for write access while
  // `refuseWrite` is set.
  std::unique_ptr<UserStoreKey> OpenKey(const CString& path, bool forWrite) override;
  // No lock for a key that does not exist, and a failure with the text
  // `lockRefusal` while it is set.
  Status Lock(const CString& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) override;
  // A failure with the text `createRefusal` while it is set.
  Status CreateKey(const CString& path) override;
  bool IsWow64() override { return wow64; }

  // Stores a value directly, creating its key.
  void Put(const std::string& key, const std::string& name, const std::string& bytes);
  // Reads a value directly; false when the key or the value does not exist.
  bool Get(const std::string& key, const std::string& name, std::string* bytes) const;
  bool HasKey(const std::string& key) const { return m_keys.count(key) != 0; }

  bool wow64 = false;
  bool refuseWrite = false;
  std::string lockRefusal;
  std::string createRefusal;
  // Called as each write through a key begins, on the thread that writes.
  std::function<void(const std::string& name)> beforeWrite;
  // Writes of the value `failValue` fail with `failReason` while it is set.
  std::string failValue;
  std::string failReason;
  // Locks held right now; how often the lock was taken while none was held
  // (each such hold ends when the last holder lets go); and the reads and
  // writes made while none was held.
  int locksHeld = 0;
  int lockHolds = 0;
  int unlockedReads = 0;
  int unlockedWrites = 0;
  // Every successful write through a key, as "key|name", in order.
  std::vector<std::string> writes;

 private:
  friend class FakeKey;
  std::map<std::string, std::map<std::string, std::string>> m_keys;
};

}  // namespace pp::test

#endif
