// The per-user store in the registry. Every test works below a key of its
// own (HKCU\Software\ppdriver-tests\<random>), used as the store's root, so
// no test reads or writes the real serial counter key.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "dialog/DialogFixture.h"
#include "platform/windows/RegistryStore.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"

namespace pp::test {
namespace {

// The lock of key `path`, or null with `reason` saying why none was had ("" when
// the key does not exist).
std::unique_ptr<UserStoreLock> LockOf(UserStore& store, const char* path, int32_t timeoutMs, std::string* reason) {
  std::unique_ptr<UserStoreLock> lock;
  *reason = store.Lock(path, timeoutMs, &lock).Text().GetString();
  return lock;
}

using namespace std::string_literals;

struct RegistryValue {
  bool exists = false;
  DWORD type = REG_NONE;
  std::string bytes;
};

// A dialog fixture (9 April, a BandR setup) whose store is replaced by the
// registry store in the tests that need the dialog.
class RegistryStoreTest : public DialogFixture {
 protected:
  RegistryStoreTest() {
    std::random_device random;
    m_rootPath = "Software\\ppdriver-tests\\" + std::to_string(random()) + std::to_string(::GetCurrentProcessId());
    EXPECT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, m_rootPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_root,
                                nullptr),
              ERROR_SUCCESS);
  }
  ~RegistryStoreTest() override {
    ::RegCloseKey(m_root);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootPath.c_str());
  }

  bool KeyExists(const char* path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(m_root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
  }

  // The value as the registry holds it, read without the store.
  RegistryValue Value(const char* keyPath, const char* name) {
    RegistryValue value;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(m_root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    char buffer[64];
    DWORD size = sizeof buffer;
    if (::RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS) {
      value.exists = true;
      value.bytes.assign(buffer, size);
    }
    ::RegCloseKey(key);
    return value;
  }

  void SetValue(const char* keyPath, const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(m_root, keyPath, 0, KEY_WRITE, &key), ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  HKEY m_root = nullptr;
  std::string m_rootPath;
};

TEST_F(RegistryStoreTest, OpeningAMissingKeyNeverCreatesIt) {
  RegistryStore store(m_root);
  EXPECT_EQ(store.OpenKey(kCounterKey, false), nullptr);
  EXPECT_EQ(store.OpenKey(kCounterKey, true), nullptr);
  EXPECT_FALSE(KeyExists(kCounterKey));
  EXPECT_FALSE(KeyExists("Software"));

  ASSERT_TRUE(store.CreateKey(kCounterKey).Ok());
  EXPECT_TRUE(KeyExists(kCounterKey));
  EXPECT_NE(store.OpenKey(kCounterKey, false), nullptr);
  EXPECT_NE(store.OpenKey(kCounterKey, true), nullptr);
}

TEST_F(RegistryStoreTest, ValuesAreWrittenAsTheirBytesAndReadWhateverTheirType) {
  RegistryStore store(m_root);
  ASSERT_TRUE(store.CreateKey(kCounterKey).Ok());
  auto key = store.OpenKey(kCounterKey, true);
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(key->Write("Serial Number", "7\0\0", 3).Ok());
  const RegistryValue stored = Value(kCounterKey, "Serial Number");
  EXPECT_TRUE(stored.exists);
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(stored.bytes, "7\0\0"s);

  // Values another program wrote: other types and sizes come back as stored.
  SetValue(kCounterKey, "Serial Month", REG_BINARY, "12"s);
  SetValue(kCounterKey, "Serial Day", REG_SZ, "31\0"s);
  auto reading = store.OpenKey(kCounterKey, false);
  ASSERT_NE(reading, nullptr);
  std::string bytes;
  EXPECT_TRUE(reading->Read("Serial Month", &bytes));
  EXPECT_EQ(bytes, "12"s);
  EXPECT_TRUE(reading->Read("Serial Day", &bytes));
  EXPECT_EQ(bytes, "31\0"s);
  EXPECT_FALSE(reading->Read("Serial Year", &bytes));
  // A key opened for writing only is not read through.
  EXPECT_FALSE(key->Read("Serial Number", &bytes));
  // A value that cannot be stored says which and why.
  const std::string reason = reading->Write("Serial Number", "8\0\0", 3).Text().GetString();
  EXPECT_EQ(reason.rfind("the store's root\\" + std::string(kCounterKey) + "\\Serial Number: cannot be stored: ", 0), 0u)
      << reason;
}

// The dialog's counter through the registry: the proposed name comes from
// the stored values, and a created program stores the next serial as three
// 3-byte values.
TEST_F(RegistryStoreTest, TheSerialCounterLivesInThreeValuesOfThreeBytes) {
  struct Case {
    const char* what;
    std::string serial, month, day;  // stored before; empty: not stored
    const char* programName;         // on 9 April
    std::string nextSerial;          // as stored by the dialog
  };
  const Case cases[] = {
      {"same day", "7\0\0"s, "4\0\0"s, "9\0\0"s, "040907", "8\0\0"s},
      {"last of the day", "99\0"s, "4\0\0"s, "9\0\0"s, "040999", "0\0\0"s},
      {"another day", "7\0\0"s, "4\0\0"s, "8\0\0"s, "040900", "1\0\0"s},
      {"nothing stored yet", "", "", "", "040900", "1\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::RegDeleteTreeA(m_root, "Software");
    RegistryStore registry(m_root);
    ASSERT_TRUE(registry.CreateKey(kCounterKey).Ok());
    if (!c.serial.empty()) {
      SetValue(kCounterKey, "Serial Number", REG_SZ, c.serial);
      SetValue(kCounterKey, "Serial Month", REG_SZ, c.month);
      SetValue(kCounterKey, "Serial Day", REG_SZ, c.day);
    }
    SetUserStore(&registry);
    const auto dlg = MakeDialog();
    EXPECT_EQ(dlg->ProgramName, c.programName);
    EXPECT_TRUE(dlg->StoreSerialCounter(dlg->NextSerial, dlg->SerialMonth, dlg->SerialDay).Ok());
    const RegistryValue serial = Value(kCounterKey, "Serial Number");
    const RegistryValue month = Value(kCounterKey, "Serial Month");
    const RegistryValue day = Value(kCounterKey, "Serial Day");
    EXPECT_EQ(serial.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(serial.bytes, c.nextSerial);
    EXPECT_EQ(month.bytes, "4\0\0"s);
    EXPECT_EQ(day.bytes, "9\0\0"s);
  }
}

TEST_F(RegistryStoreTest, WithoutTheKeyNothingIsStored) {
  RegistryStore registry(m_root);
  SetUserStore(&registry);
  const auto dlg = MakeDialog();
  EXPECT_EQ(dlg->ProgramName, "040900");
  EXPECT_TRUE(dlg->StoreSerialCounter(1, 4, 9).Ok()) << "no key is no failure";
  EXPECT_FALSE(KeyExists(kCounterKey));
  EXPECT_FALSE(KeyExists("Software"));
}

// counter_lock_holder (tests/winhost/CounterLockHolder.cpp) as another
// process of this user: started with pipes for its standard input and
// output, ended by closing its input, or killed.
class LockHolder {
 public:
  LockHolder(const std::string& key, int timeoutMs) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr;
    HANDLE childOut = nullptr;
    if (!::CreatePipe(&childIn, &m_in, &inherit, 0) || !::CreatePipe(&m_out, &childOut, &inherit, 0)) return;
    ::SetHandleInformation(m_in, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::string command = "\"" PPDRIVER_LOCK_HOLDER_PATH "\" \"" + key + "\" " + std::to_string(timeoutMs);
    PROCESS_INFORMATION process = {};
    if (::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
      m_process = process.hProcess;
      ::CloseHandle(process.hThread);
    }
    ::CloseHandle(childIn);
    ::CloseHandle(childOut);
  }
  ~LockHolder() {
    if (m_in != nullptr) ::CloseHandle(m_in);
    if (m_process != nullptr) {
      ::WaitForSingleObject(m_process, 10000);
      ::CloseHandle(m_process);
    }
    if (m_out != nullptr) ::CloseHandle(m_out);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // Its first line: "held" or "refused: REASON".
  std::string Said() {
    std::string line;
    char c = 0;
    DWORD got = 0;
    while (m_process != nullptr && ::ReadFile(m_out, &c, 1, &got, nullptr) && got == 1 && c != '\n')
      if (c != '\r') line += c;
    return line;
  }
  // Ends it as a crash does: without letting go of anything.
  void Kill() {
    ::TerminateProcess(m_process, 9);
    ::WaitForSingleObject(m_process, 10000);
  }

 private:
  HANDLE m_process = nullptr;
  HANDLE m_in = nullptr;
  HANDLE m_out = nullptr;
};

// The lock of a key is a locked file in the user's local application data,
// which every session of the user shares: exclusive between processes,
// shared within one, and free again once a holder has ended, however.
TEST_F(RegistryStoreTest, TheLockOfAKeyKeepsOutTheUsersOtherProgramsAndOutlivesNone) {
  RegistryStore store;  // HKEY_CURRENT_USER, at the test's own key
  std::string reason = "unchanged";
  EXPECT_EQ(LockOf(store, (m_rootPath + "\\missing").c_str(), 100, &reason), nullptr);
  EXPECT_EQ(reason, "");

  wchar_t localData[MAX_PATH] = {};
  ASSERT_EQ(::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, localData), S_OK);
  const std::wstring lockFile = LockFilePath(std::wstring(localData) + L"\\ppdriver", HKEY_CURRENT_USER,
                                             m_rootPath.c_str());
  const std::wstring expectedStart = std::wstring(localData) + L"\\ppdriver\\Software%5Cppdriver-tests%5C";
  ASSERT_EQ(lockFile.rfind(expectedStart, 0), 0u);
  {
    auto first = LockOf(store, m_rootPath.c_str(), 100, &reason);
    ASSERT_NE(first, nullptr) << reason;
    EXPECT_NE(::GetFileAttributesW(lockFile.c_str()), INVALID_FILE_ATTRIBUTES) << "the lock file is in the profile";
    auto second = LockOf(store, m_rootPath.c_str(), 0, &reason);
    EXPECT_NE(second, nullptr) << "a second holder of this process gets it at once: " << reason;
    // Another process of the user waits, and gives up after its time.
    LockHolder refused(m_rootPath, 200);
    const std::string said = refused.Said();
    EXPECT_EQ(said.rfind("refused: ", 0), 0u) << said;
    EXPECT_NE(said.find(": held by another program for more than 1 second"), std::string::npos) << said;
  }

  const std::string lockText(lockFile.begin(), lockFile.end());  // the test's paths are ASCII
  {
    LockHolder other(m_rootPath, 1000);
    ASSERT_EQ(other.Said(), "held");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LockOf(store, m_rootPath.c_str(), 300, &reason), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(reason, lockText + ": held by another program for more than 1 second");
    other.Kill();
  }
  auto after = LockOf(store, m_rootPath.c_str(), 1000, &reason);
  EXPECT_NE(after, nullptr) << "free once its holder was killed: " << reason;
  after.reset();
  ::DeleteFileW(lockFile.c_str());
}

// Every key locks a file of its own, whatever its name holds.
TEST(RegistryLockFile, IsNamedAfterTheKeyWithEveryOtherCharacterInHex) {
  EXPECT_EQ(LockFilePath(L"C:\\u\\ppdriver", HKEY_CURRENT_USER, "Software\\Grendavik\\QuarnelixCommon\\Default"),
            L"C:\\u\\ppdriver\\Software%5CGrendavik%5CQuarnelixCommon%5CDefault.lock");
  EXPECT_EQ(LockFilePath(L"F", HKEY_CURRENT_USER, "a%b/c:d*e\\f g_h-i.j"), L"F\\a%25b%2Fc%3Ad%2Ae%5Cf g_h-i.j.lock");
  EXPECT_NE(LockFilePath(L"F", HKEY_CURRENT_USER, "a\\b"), LockFilePath(L"F", HKEY_CURRENT_USER, "a%5Cb"));
  EXPECT_EQ(LockFilePath(L"F", reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234)), "K"), L"F\\root-4660-K.lock");
}

BOOL WINAPI ProbeFails(HANDLE, PBOOL) {
  ::SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
BOOL WINAPI ProbeSaysWow64(HANDLE, PBOOL wow64) {
  *wow64 = TRUE;
  return TRUE;
}
BOOL WINAPI ProbeSaysNative(HANDLE, PBOOL wow64) {
  *wow64 = FALSE;
  return TRUE;
}

TEST(Wow64Probe, AnswersWhatTheSystemSaysAndAsksForAnUpgradeWhenItCannot) {
  struct Case {
    const char* what;
    IsWow64ProcessFunction probe;
    bool wow64;
    bool message;
  };
  const Case cases[] = {
      {"no IsWow64Process", nullptr, false, false},
      {"the call fails", &ProbeFails, false, true},
      {"a 32-bit process on 64-bit Windows", &ProbeSaysWow64, true, false},
      {"a native process", &ProbeSaysNative, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingOperatorInterface ui;
    ScopedPlatform platform;
    platform.Use(ui);
    EXPECT_EQ(AskWow64(c.probe), c.wow64);
    if (c.message) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, "Please upgrade to Windows XP SP2 or later.");
      EXPECT_EQ(ui.messages[0].style, static_cast<uint32_t>(MB_OK));
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

TEST(Wow64Probe, ThisSixtyFourBitProcessIsNoWow64Process) {
  ASSERT_NE(FindIsWow64Process(), nullptr);
  RecordingOperatorInterface ui;
  ScopedPlatform platform;
  platform.Use(ui);
  EXPECT_FALSE(RegistryStore().IsWow64());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace pp::test
