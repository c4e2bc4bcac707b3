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
#include "platform/posix/PosixUserStore.h"
#endif
#include "support/TestPaths.h"

namespace {

// Records the keys asked for; answers the WOW64 probe as told.
class RecordingStore : public pp::UserStore {
 public:
  explicit RecordingStore(bool wow64, bool creates = true) : m_wow64(wow64), m_creates(creates) {}
  std::unique_ptr<pp::UserStoreKey> OpenKey(const CString&, bool) override { return nullptr; }
  std::unique_ptr<pp::UserStoreLock> Lock(const CString&, int32_t, std::string* reason) override {
    reason->clear();
    return nullptr;
  }
  bool CreateKey(const CString& path) override {
    created.emplace_back(path.GetString());
    return m_creates;
  }
  bool IsWow64() override { return m_wow64; }
  std::vector<std::string> created;

 private:
  bool m_wow64;
  bool m_creates;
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

TEST_F(SerialCounterKey, ReportsAKeyThatCannotBeCreated) {
  RecordingStore store(false, false);
  pp::SetUserStore(&store);
  EXPECT_EQ(PPDriverCreateSerialKey(), 0);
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
}
#endif

}  // namespace
