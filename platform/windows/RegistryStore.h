// The per-user store in the Windows registry: a key path is a registry key
// below the store's root (HKEY_CURRENT_USER unless a test names another), a
// value is a registry value of that key. Values are written as REG_SZ of
// exactly the bytes given (the serial counter's three bytes: the digits,
// then zero bytes), which is how the host product family keeps them; a read
// returns the stored bytes whatever the value's type.
#ifndef PPDRIVER_PLATFORM_WINDOWS_REGISTRYSTORE_H
#define PPDRIVER_PLATFORM_WINDOWS_REGISTRYSTORE_H

#include <windows.h>

#include <memory>
#include <string>

#include "platform/UserStore.h"

namespace pp {

// kernel32's IsWow64Process.
using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE process, PBOOL wow64);

// The answer of `probe` for this process: false when there is no probe
// (systems before XP SP2 lack it). When the call fails it shows "Please
// upgrade to Windows XP SP2 or later." (MB_OK) and answers false.
bool AskWow64(IsWow64ProcessFunction probe);

// IsWow64Process of kernel32, or null when kernel32 has none.
IsWow64ProcessFunction FindIsWow64Process();

// The file that locks key `path` of a store on `root`, in the folder
// `lockFolder`: "<lockFolder>\<path>.lock" with every character but letters,
// digits, " ", "_", "-" and "." written as "%" and two hex digits ("\" is
// "%5C"), so each key has a file of its own and every key name makes a file
// name. A store on another root than HKEY_CURRENT_USER (a test's) puts
// "root-<handle>-" in front, so that it locks apart from the real one.
std::wstring LockFilePath(const std::wstring& lockFolder, HKEY root, const CString& path);

class RegistryStore : public UserStore {
 public:
  // `root` must stay open while the store is used; the store never closes it.
  explicit RegistryStore(HKEY root = HKEY_CURRENT_USER) : m_root(root) {}

  // RegOpenKeyExA with KEY_READ or KEY_WRITE; never creates the key.
  std::unique_ptr<UserStoreKey> OpenKey(const CString& path, bool forWrite) override;
  // An exclusive lock (LockFileEx) of the key's lock file (LockFilePath) in
  // the folder "ppdriver" of the user's local application data
  // (%LOCALAPPDATA%, made when missing). HKEY_CURRENT_USER is the user's in
  // every session on the machine, and so is that folder: the lock keeps out
  // every other process of the user, whatever session it runs in (a named
  // object of the "Local\" namespace is one session's, and one of the
  // "Global\" namespace could be taken first by another user). The file is
  // opened once per process, and the system lets go of the lock when the
  // process ends, however it ends. Taken and let go on one thread, as the
  // library does everything on the host's thread.
  Status Lock(const CString& path, int32_t timeoutMs, std::unique_ptr<UserStoreLock>* lock) override;
  // RegCreateKeyExA: the key and its parents.
  Status CreateKey(const CString& path) override;
  // AskWow64 with kernel32's probe, at every call.
  bool IsWow64() override;

 private:
  // The key as messages name it: "HKEY_CURRENT_USER\<path>".
  std::string ShownPath(const CString& path) const;

  HKEY m_root;
};

}  // namespace pp

#endif
