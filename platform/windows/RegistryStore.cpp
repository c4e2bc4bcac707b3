/*
 * Keeps per-user values as REG_SZ data under a registry root and guards a key with a lock file
 * that processes compete for. OpenKey hands out a RegistryKey, which owns its handle, while Lock
 * hands out a RegistryLock, which stands for one count in g_heldLocks. That map, guarded by
 * g_lockMutex, lets the holders within a process share one locked file handle, which the last one
 * unlocks and closes. The lock files lie in the user's local application data folder, not in the
 * registry.
 */
#include "platform/windows/RegistryStore.h"

#include <shlobj.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/windows/WindowsError.h"

namespace pp {

namespace {

// Owns the open key. Copying is deleted because two owners would close the same handle twice.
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
      // An empty value still gets one byte of room, because with a null buffer the call would only
      // report a size and succeed, even if the value had grown meanwhile.
      std::vector<BYTE> buffer(size > 0 ? size : 1);
      DWORD got = static_cast<DWORD>(buffer.size());
      const LSTATUS status = ::RegQueryValueExA(m_key, name, nullptr, nullptr, buffer.data(), &got);
      if (status == ERROR_SUCCESS) {
        data->assign(reinterpret_cast<const char*>(buffer.data()), got);
        return true;
      }
      if (status != ERROR_MORE_DATA) return false;
      // With ERROR_MORE_DATA, got holds the size now needed, which becomes the next buffer's size.
      // A value that outgrows four buffers in a row counts as unreadable.
      size = got;
    }
    return false;
  }

  // One RegSetValueExA: the registry replaces a value whole, so no reader
  // ever sees part of the old bytes and part of the new.
  // The registry writes its hive to disk lazily; RegFlushKey makes a stored
  // value survive a crash once Write has returned.
  Status Write(const char* name, const void* data, size_t size) override {
    // The registry takes the size as a DWORD, so a larger one would be cut short by the cast
    // below. Null data is accepted only for an empty value.
    if (name == nullptr || (data == nullptr && size > 0) || size > 0xFFFFFFFFu)
      return Status::FileFailure(m_shownPath.c_str(), "", "RegSetValueExA", "not a value to store", 0);
    LSTATUS status =
        ::RegSetValueExA(m_key, name, 0, REG_SZ, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
    const char* call = "RegSetValueExA";
    if (status == ERROR_SUCCESS) {
      status = ::RegFlushKey(m_key);
      call = "RegFlushKey";
    }
    if (status == ERROR_SUCCESS) return Status();
    return Status::FileFailure((m_shownPath + "\\" + name).c_str(), "cannot be stored", call,
                               WindowsErrorReason(static_cast<uint32_t>(status)), static_cast<int32_t>(status));
  }

 private:
  HKEY m_key;
  std::string m_shownPath;
};

// The lock files this process holds, by path, with the number of holders:
// within the process the lock is shared, so the file is opened and locked
// once and let go when the last holder ends.
struct HeldLockFile {
  HANDLE file;
  int holders;
};
// RegistryStore::Lock keeps this from the lookup to the insertion, waiting included, so two
// threads cannot both find no entry and open the same file. A release on another thread waits
// meanwhile.
std::mutex g_lockMutex;
std::map<std::wstring, HeldLockFile> g_heldLocks;

class RegistryLock : public UserStoreLock {
 public:
  explicit RegistryLock(std::wstring path) : m_path(std::move(path)) {}
  ~RegistryLock() override {
    std::lock_guard<std::mutex> guard(g_lockMutex);
    const auto held = g_heldLocks.find(m_path);
    // With two holders, the first release leaves a count of 1 and returns; the second reaches 0
    // and lets go of the file.
    if (held == g_heldLocks.end() || --held->second.holders > 0) return;
    // The range must match the one that was locked: one byte at offset 0.
    OVERLAPPED at = {};
    ::UnlockFileEx(held->second.file, 0, 1, 0, &at);
    ::CloseHandle(held->second.file);
    g_heldLocks.erase(held);
  }

 private:
  std::wstring m_path;
};

// `path` in the system's 8-bit code page, for messages.
std::string Narrow(const std::wstring& path) {
  // The length includes the terminating null, so 1 means an empty path and 0 a failed conversion.
  // Five single-byte characters give 6, and the last resize drops the null again.
  const int n = ::WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string text(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, text.data(), n, nullptr, nullptr);
  text.resize(static_cast<size_t>(n - 1));
  return text;
}

// The folder of the lock files: "ppdriver" in the user's local application
// data, made when missing. False with `reason` when it cannot be had.
bool LockFolder(std::wstring* folder, std::string* reason) {
  wchar_t base[MAX_PATH] = {};
  const HRESULT found =
      ::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base);
  if (FAILED(found)) {
    *reason = WindowsErrorText("the user's local application data folder cannot be found",
                               static_cast<uint32_t>(HRESULT_CODE(found)));
    return false;
  }
  *folder = std::wstring(base) + L"\\ppdriver";
  // An existing name counts as success, which covers later runs and another process making the
  // folder first.
  if (!::CreateDirectoryW(folder->c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    *reason = Narrow(*folder) + ": " + WindowsErrorText("cannot be made", ::GetLastError());
    return false;
  }
  return true;
}

}  // namespace

// Without a probe the answer is simply no. When the probe itself fails, the user gets a message
// and the answer is no as well.
bool AskWow64(IsWow64ProcessFunction probe) {
  if (probe == nullptr) return false;
  BOOL wow64 = FALSE;
  if (!probe(::GetCurrentProcess(), &wow64)) {
    AfxMessageBox("Please upgrade to Windows XP SP2 or later.", MB_OK, 0);
    return false;
  }
  return wow64 != FALSE;
}

// Looks the function up at run time, so a system without it yields null here. GetModuleHandleA
// adds no reference to the module, so there is nothing to release.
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

// Turns a key path into one flat file name. Bytes outside the plain set become "%" and two hex
// digits, and "%" is itself encoded, so an escape cannot be confused with literal text:
// "Software\A" gives "Software%5CA.lock".
std::wstring LockFilePath(const std::wstring& lockFolder, HKEY root, const CString& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring name;
  // The handle value in front gives the same key path a different file than it has under
  // HKEY_CURRENT_USER.
  if (root != HKEY_CURRENT_USER) name = L"root-" + std::to_wstring(reinterpret_cast<uintptr_t>(root)) + L"-";
  for (const char* c = path.GetString(); *c != '\0'; ++c) {
    // As a signed char, a byte above 127 could be negative and index outside kHex; unsigned, 0xE9
    // gives "%E9".
    const unsigned char byte = static_cast<unsigned char>(*c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        byte == ' ' || byte == '_' || byte == '-' || byte == '.') {
      name += static_cast<wchar_t>(byte);
    } else {
      name += L'%';
      name += static_cast<wchar_t>(kHex[byte >> 4]);
      name += static_cast<wchar_t>(kHex[byte & 15]);
    }
  }
  return lockFolder + L"\\" + name + L".lock";
}

Status RegistryStore::Lock(const CString& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) {
  lock->reset();
  HKEY key = nullptr;
  // A key that cannot be opened gives success with an empty lock, so a caller must look at the
  // pointer as well as the Status.
  if (::RegOpenKeyExA(m_root, path.GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS) return Status();
  ::RegCloseKey(key);

  std::wstring folder;
  std::string reason;
  if (!LockFolder(&folder, &reason)) return Status::Failure(("the lock of " + ShownPath(path) + ": " + reason).c_str());
  const std::wstring file = LockFilePath(folder, m_root, path);
  const std::string place = Narrow(file);

  std::lock_guard<std::mutex> guard(g_lockMutex);
  const auto held = g_heldLocks.find(file);
  // The process already has the file locked, so only the count grows. Locking it again through a
  // second handle would conflict with the first and run into the timeout.
  if (held != g_heldLocks.end()) {
    ++held->second.holders;
    *lock = std::make_unique<RegistryLock>(file);
    return Status();
  }
  // Others may open the file meanwhile (a backup, a virus scanner): only the
  // locked byte keeps them out.
  const HANDLE handle =
      ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return Status::FileFailure(place.c_str(), "cannot be opened", "CreateFileW", WindowsErrorReason(error),
                               static_cast<int32_t>(error));
  }
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    OVERLAPPED at = {};
    // Tried before the clock is looked at, so a timeout of zero or less still gets one attempt.
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
    const DWORD error = ::GetLastError();
    // These two codes mean the byte is taken, which waiting can cure; other errors end the loop at
    // once.
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      ::CloseHandle(handle);
      return Status::FileFailure(place.c_str(), "cannot be locked", "LockFileEx", WindowsErrorReason(error),
                                 static_cast<int32_t>(error));
    }
    if (::GetTickCount64() - start >= static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs)) {
      // Rounded up, so a timeout below a second is not shown as 0: 500 gives 1499 / 1000 = 1.
      const int32_t seconds = (timeoutMs + 999) / 1000;
      ::CloseHandle(handle);
      return Status::FileFailure(place.c_str(), "", "LockFileEx",
                                 "held by another program for more than " + std::to_string(seconds) +
                                     (seconds == 1 ? " second" : " seconds"),
                                 0);
    }
    ::Sleep(5);
  }
  // Until the map has the entry, nothing else would release the handle, so a failed insertion must
  // unlock and close it here.
  try {
    g_heldLocks.emplace(file, HeldLockFile{handle, 1});
  } catch (...) {
    OVERLAPPED at = {};
    ::UnlockFileEx(handle, 0, 1, 0, &at);
    ::CloseHandle(handle);
    throw;
  }
  *lock = std::make_unique<RegistryLock>(file);
  return Status();
}

// Missing parent keys are made too, and a key that already exists is opened, which also counts as
// success. The handle is closed at once, since callers get theirs from OpenKey.
Status RegistryStore::CreateKey(const CString& path) {
  HKEY key = nullptr;
  const LSTATUS status = ::RegCreateKeyExA(m_root, path.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS)
    return Status::FileFailure(ShownPath(path).c_str(), "cannot be created", "RegCreateKeyExA",
                               WindowsErrorReason(static_cast<uint32_t>(status)), static_cast<int32_t>(status));
  ::RegCloseKey(key);
  return Status();
}

bool RegistryStore::IsWow64() { return AskWow64(FindIsWow64Process()); }

}  // namespace pp
