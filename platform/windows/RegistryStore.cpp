#include "platform/windows/RegistryStore.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/windows/WindowsError.h"

namespace pp {

namespace {

class RegistryKey : public UserStoreKey {
 public:
  RegistryKey(HKEY key, std::string shownPath) : m_key(key), m_shownPath(std::move(shownPath)) {}
  ~RegistryKey() override { ::RegCloseKey(m_key); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool Read(const char* name, std::string* data) override {
    if (name == nullptr) return false;
    DWORD size = 0;
    if (::RegQueryValueExA(m_key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
    // The value may change between the two calls: ask again while it grows.
    for (int attempt = 0; attempt < 4; ++attempt) {
      std::vector<BYTE> buffer(size > 0 ? size : 1);
      DWORD got = static_cast<DWORD>(buffer.size());
      const LSTATUS status = ::RegQueryValueExA(m_key, name, nullptr, nullptr, buffer.data(), &got);
      if (status == ERROR_SUCCESS) {
        data->assign(reinterpret_cast<const char*>(buffer.data()), got);
        return true;
      }
      if (status != ERROR_MORE_DATA) return false;
      size = got;
    }
    return false;
  }

  // One RegSetValueExA: the registry replaces a value whole, so no reader
  // ever sees part of the old bytes and part of the new.
  // The registry writes its hive to disk lazily; RegFlushKey makes a stored
  // value survive a crash once Write has returned.
  bool Write(const char* name, const void* data, size_t size, std::string* reason) override {
    if (name == nullptr || (data == nullptr && size > 0) || size > 0xFFFFFFFFu) {
      if (reason != nullptr) *reason = m_shownPath + ": not a value to store";
      return false;
    }
    LSTATUS status =
        ::RegSetValueExA(m_key, name, 0, REG_SZ, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
    if (status == ERROR_SUCCESS) status = ::RegFlushKey(m_key);
    if (status == ERROR_SUCCESS) return true;
    if (reason != nullptr) *reason = m_shownPath + "\\" + name + ": " + WindowsErrorText("cannot be stored", status);
    return false;
  }

 private:
  HKEY m_key;
  std::string m_shownPath;
};

// The named mutexes this process holds, by name, with the number of holders:
// within the process the lock is shared, and a mutex belongs to the thread
// that took it, so it is taken once and let go when the last holder ends.
struct HeldMutex {
  HANDLE mutex;
  int holders;
};
std::mutex g_lockMutex;
std::map<std::string, HeldMutex> g_heldLocks;

class RegistryLock : public UserStoreLock {
 public:
  explicit RegistryLock(std::string name) : m_name(std::move(name)) {}
  ~RegistryLock() override {
    std::lock_guard<std::mutex> guard(g_lockMutex);
    const auto held = g_heldLocks.find(m_name);
    if (held == g_heldLocks.end() || --held->second.holders > 0) return;
    ::ReleaseMutex(held->second.mutex);
    ::CloseHandle(held->second.mutex);
    g_heldLocks.erase(held);
  }

 private:
  std::string m_name;
};

}  // namespace

bool AskWow64(IsWow64ProcessFunction probe) {
  if (probe == nullptr) return false;
  BOOL wow64 = FALSE;
  if (!probe(::GetCurrentProcess(), &wow64)) {
    AfxMessageBox("Please upgrade to Windows XP SP2 or later.", MB_OK, 0);
    return false;
  }
  return wow64 != FALSE;
}

IsWow64ProcessFunction FindIsWow64Process() {
  HMODULE kernel32 = ::GetModuleHandleA("kernel32");
  if (kernel32 == nullptr) return nullptr;
  return reinterpret_cast<IsWow64ProcessFunction>(
      reinterpret_cast<void (*)()>(::GetProcAddress(kernel32, "IsWow64Process")));
}

std::unique_ptr<UserStoreKey> RegistryStore::OpenKey(const CString& path, bool forWrite) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(m_root, path.GetString(), 0, forWrite ? KEY_WRITE : KEY_READ, &key) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<RegistryKey>(key, ShownPath(path));
}

std::string RegistryStore::ShownPath(const CString& path) const {
  const std::string root = m_root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "the store's root";
  return root + "\\" + path.GetString();
}

// A named mutex of the user's session, one per key: Windows lets go of it
// when the process that holds it ends, however it ends.
std::unique_ptr<UserStoreLock> RegistryStore::Lock(const CString& path, int32_t timeoutMs, std::string* reason) {
  reason->clear();
  HKEY key = nullptr;
  if (::RegOpenKeyExA(m_root, path.GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
  ::RegCloseKey(key);

  // Mutex names take no "\" after the namespace; a store on another root
  // than HKEY_CURRENT_USER (a test's) locks apart from the real one.
  std::string name = "Local\\ppdriver-lock-";
  if (m_root != HKEY_CURRENT_USER) name += std::to_string(reinterpret_cast<uintptr_t>(m_root)) + "-";
  for (const char* c = path.GetString(); *c != '\0'; ++c) name += *c == '\\' ? '/' : *c;
  const std::string place = "the lock of " + ShownPath(path);

  std::lock_guard<std::mutex> guard(g_lockMutex);
  const auto held = g_heldLocks.find(name);
  if (held != g_heldLocks.end()) {
    ++held->second.holders;
    return std::make_unique<RegistryLock>(name);
  }
  const HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) {
    *reason = place + ": " + WindowsErrorText("cannot be made", ::GetLastError());
    return nullptr;
  }
  const DWORD waited = ::WaitForSingleObject(mutex, timeoutMs < 0 ? 0 : static_cast<DWORD>(timeoutMs));
  // WAIT_ABANDONED: the holder ended without letting go; the lock is ours.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    if (waited == WAIT_TIMEOUT) {
      const int32_t seconds = (timeoutMs + 999) / 1000;
      *reason = place + ": held by another program for more than " + std::to_string(seconds) +
                (seconds == 1 ? " second" : " seconds");
    } else {
      *reason = place + ": " + WindowsErrorText("cannot be taken", ::GetLastError());
    }
    ::CloseHandle(mutex);
    return nullptr;
  }
  try {
    g_heldLocks.emplace(name, HeldMutex{mutex, 1});
  } catch (...) {
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    throw;
  }
  return std::make_unique<RegistryLock>(name);
}

bool RegistryStore::CreateKey(const CString& path) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(m_root, path.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
    return false;
  ::RegCloseKey(key);
  return true;
}

bool RegistryStore::IsWow64() { return AskWow64(FindIsWow64Process()); }

}  // namespace pp
