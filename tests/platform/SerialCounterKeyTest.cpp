// Creating the serial counter's key, as a host's installer does.
#include "platform/SerialCounterKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ppdriver/OperatorApi.h"
#include "platform/Platform.h"
#if !defined(_WIN32)
#include <unistd.h>

#include "platform/posix/PosixUserStore.h"
#endif
#include "support/TestPaths.h"

namespace {

// Records the keys asked for; answers the WOW64 probe as told.
class RecordingStore : public pp::UserStore {
 public:
  // `refusal`: what CreateKey fails with; "" when it creates the key.
  explicit RecordingStore(bool wow64, std::string refusal = std::string())
      : m_wow64(wow64), m_refusal(std::move(refusal)) {}
  std::unique_ptr<pp::UserStoreKey> OpenKey(const CString&, bool) override { return nullptr; }
  pp::Status Lock(const CString&, int32_t, std::unique_ptr<pp::UserStoreLock>* lock) override {
    lock->reset();
    return pp::Status();
  }
  pp::Status CreateKey(const CString& path) override {
    created.emplace_back(path.GetString());
    return m_refusal.empty() ? pp::Status() : pp::Status::Failure(m_refusal.c_str());
  }
  bool IsWow64() override { return m_wow64; }
  std::vector<std::string> created;

 private:
  bool m_wow64;
  std::string m_refusal;
};

class SerialCounterKey : public ::testing::Test {
 protected:
  void TearDown() override { pp::SetUserStore(nullptr); }
};

TEST_F(SerialCounterKey, CreatesTheKeyOfTheProcessKind) {
  struct Case {
    bool wow64;
    const char* path;
  };
  for (const Case& c : {Case{false, "Software\\Grendavik\\QuarnelixCommon\\Default"},
                        Case{true, "Software\\Wow6432Node\\Grendavik\\QuarnelixCommon\\Default"}}) {
    RecordingStore store(c.wow64);
    pp::SetUserStore(&store);
    EXPECT_EQ(PPDriverCreateSerialKey(), 1);
    EXPECT_EQ(store.created, std::vector<std::string>{c.path});
    EXPECT_EQ(pp::SerialCounterKeyPath(c.wow64), c.path);
  }
}

// The host learns where and why from PPDriverLastError.
TEST_F(SerialCounterKey, ReportsAKeyThatCannotBeCreatedWithThePlaceAndTheReason) {
  const std::string refusal = "HKEY_CURRENT_USER\\Software\\Grendavik: cannot be created: Access is denied.";
  RecordingStore store(false, refusal);
  pp::SetUserStore(&store);
  EXPECT_EQ(PPDriverCreateSerialKey(), 0);
  EXPECT_EQ(std::string(PPDriverLastError()), refusal);
}

#if !defined(_WIN32)
// (Windows: tests/windows/RegistryStoreTest.cpp creates the registry key.)
// With the POSIX store: the folders appear, an existing key is kept with its
// values, and a root that is a file cannot hold the key.
TEST_F(SerialCounterKey, MakesTheFoldersOfThePosixStoreOnce) {
  pp::test::TempDir dir;
  pp::PosixUserStore store(dir.path());
  pp::SetUserStore(&store);
  const std::string key = dir.path() + "/Software/Grendavik/QuarnelixCommon/Default";

  ASSERT_EQ(PPDriverCreateSerialKey(), 1);
  ASSERT_TRUE(std::filesystem::is_directory(key));
  std::ofstream(key + "/Serial Number") << "7";
  EXPECT_EQ(PPDriverCreateSerialKey(), 1);
  std::string kept;
  ASSERT_TRUE(store.OpenKey(pp::SerialCounterKeyPath(false), false)->Read("Serial Number", &kept));
  EXPECT_EQ(kept, "7");

  std::ofstream(dir.File("plain-file")) << "x";
  pp::PosixUserStore blocked(dir.File("plain-file"));
  pp::SetUserStore(&blocked);
  EXPECT_EQ(PPDriverCreateSerialKey(), 0);
  EXPECT_EQ(std::string(PPDriverLastError()), dir.File("plain-file") + "/Software: cannot be created: Not a directory");

  // A folder the user may not write in.
  if (::geteuid() == 0) return;  // root writes anywhere
  const std::string locked = dir.File("locked");
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  pp::PosixUserStore refused(locked);
  pp::SetUserStore(&refused);
  EXPECT_EQ(PPDriverCreateSerialKey(), 0);
  EXPECT_EQ(std::string(PPDriverLastError()), locked + "/Software: cannot be created: Permission denied");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}
#endif

}  // namespace
