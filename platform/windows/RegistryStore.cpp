#include "platform/windows/RegistryStore.h"

#include <string>
#include <vector>

#include "platform/MessageBox.h"

namespace pp {

namespace {

class RegistryKey : public UserStoreKey {
 public:
  explicit RegistryKey(HKEY key) : m_key(key) {}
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
  bool Write(const char* name, const void* data, size_t size) override {
    if (name == nullptr || (data == nullptr && size > 0) || size > 0xFFFFFFFFu) return false;
    return ::RegSetValueExA(m_key, name, 0, REG_SZ, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
  }

 private:
  HKEY m_key;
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
  return std::make_unique<RegistryKey>(key);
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
