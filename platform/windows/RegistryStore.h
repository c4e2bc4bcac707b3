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

class RegistryStore : public UserStore {
 public:
  // `root` must stay open while the store is used; the store never closes it.
  explicit RegistryStore(HKEY root = HKEY_CURRENT_USER) : m_root(root) {}

  // RegOpenKeyExA with KEY_READ or KEY_WRITE; never creates the key.
  std::unique_ptr<UserStoreKey> OpenKey(const CString& path, bool forWrite) override;
  // A named mutex of the key (Local\ppdriver-lock-<path>), taken once per
  // process; the system lets go of it when the process ends. Taken and let
  // go on one thread, as the library does everything on the host's thread.
  std::unique_ptr<UserStoreLock> Lock(const CString& path, int32_t timeoutMs, std::string* reason) override;
  // RegCreateKeyExA: the key and its parents.
  bool CreateKey(const CString& path) override;
  // AskWow64 with kernel32's probe, at every call.
  bool IsWow64() override;

 private:
  // The key as messages name it: "HKEY_CURRENT_USER\<path>".
  std::string ShownPath(const CString& path) const;

  HKEY m_root;
};

}  // namespace pp

#endif
