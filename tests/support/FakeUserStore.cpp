/*
 * Models keys as a map of named byte strings and lets a test inject refusals and watch the
 * locking. The key and lock objects hold a reference to the store and update its public counters,
 * so the store must outlive them. Locks exclude nobody here: they are only counted, and accesses
 * made while the count is zero are tallied.
 */
#include "support/FakeUserStore.h"

namespace pp::test {

class FakeKey : public UserStoreKey {
 public:
  FakeKey(FakeUserStore& store, std::string path, bool forWrite)
      : m_store(store), m_path(std::move(path)), m_forWrite(forWrite) {}

  bool Read(const char* name, std::string* data) override {
    if (m_store.locksHeld == 0) ++m_store.unlockedReads;
    return m_store.Get(m_path, name, data);
  }

  Status Write(const char* name, const void* data, size_t size) override {
    // Runs before the checks, so the hook also sees writes that are then refused, and what it
    // changes in the store affects this very write.
    if (m_store.beforeWrite) m_store.beforeWrite(name);
    if (!m_forWrite) return Status::Failure((m_path + ": opened for reading only").c_str());
    if (!m_store.failReason.empty() && m_store.failValue == name) return Status::Failure(m_store.failReason.c_str());
    if (m_store.locksHeld == 0) ++m_store.unlockedWrites;
    m_store.m_keys[m_path][name] = std::string(static_cast<const char*>(data), size);
    m_store.writes.push_back(m_path + "|" + name);
    return Status();
  }

 private:
  FakeUserStore& m_store;
  std::string m_path;
  bool m_forWrite;
};

class FakeLock : public UserStoreLock {
 public:
  explicit FakeLock(FakeUserStore& store) : m_store(store) {
    // Only the step from zero to one counts as a hold: two overlapping locks raise `locksHeld` to
    // 2 but `lockHolds` by 1.
    if (m_store.locksHeld++ == 0) ++m_store.lockHolds;
  }
  ~FakeLock() override { --m_store.locksHeld; }

 private:
  FakeUserStore& m_store;
};

Status FakeUserStore::Lock(const CString& path, int32_t, std::unique_ptr<UserStoreLock>* lock) {
  lock->reset();
  // A missing key gives success with a null lock, so callers must look at both.
  if (!HasKey(path.GetString())) return Status();
  if (!lockRefusal.empty()) return Status::Failure(lockRefusal.c_str());
  *lock = std::make_unique<FakeLock>(*this);
  return Status();
}

std::unique_ptr<UserStoreKey> FakeUserStore::OpenKey(const CString& path, bool forWrite) {
  if (!HasKey(path.GetString()) || (forWrite && refuseWrite)) return nullptr;
  return std::make_unique<FakeKey>(*this, path.GetString(), forWrite);
}

Status FakeUserStore::CreateKey(const CString& path) {
  if (!createRefusal.empty()) return Status::Failure(createRefusal.c_str());
  // The lookup itself inserts an empty key; an existing key keeps its values.
  m_keys[path.GetString()];
  return Status();
}

void FakeUserStore::Put(const std::string& key, const std::string& name, const std::string& bytes) {
  m_keys[key][name] = bytes;
}

bool FakeUserStore::Get(const std::string& key, const std::string& name, std::string* bytes) const {
  const auto k = m_keys.find(key);
  if (k == m_keys.end()) return false;
  const auto v = k->second.find(name);
  if (v == k->second.end()) return false;
  *bytes = v->second;
  return true;
}

}  // namespace pp::test
