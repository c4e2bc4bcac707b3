#include "platform/posix/PosixUserStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileBytes.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ReadFileText;

constexpr const char* kKey = "Software\\Grendavik\\QuarnelixCommon\\Default";

class PosixUserStoreTest : public ::testing::Test {
 protected:
  fs::path KeyFolder() const { return fs::path(root.path()) / "Software/Grendavik/QuarnelixCommon/Default"; }

  pp::test::TempDir root;
  pp::PosixUserStore store{root.path()};
};

TEST_F(PosixUserStoreTest, ValuesAreFilesHoldingExactlyTheirBytes) {
  ASSERT_TRUE(store.CreateKey(kKey));
  auto key = store.OpenKey(kKey, true);
  ASSERT_NE(key, nullptr);
  const char serial[3] = {'7', 0, 0};
  ASSERT_TRUE(key->Write("Serial Number", serial, 3));
  ASSERT_TRUE(key->Write("Serial Month", "12\0", 3));
  EXPECT_EQ(ReadFileText(KeyFolder() / "Serial Number"), std::string("7\0\0", 3));

  auto reader = store.OpenKey(kKey, false);
  ASSERT_NE(reader, nullptr);
  std::string data;
  ASSERT_TRUE(reader->Read("Serial Number", &data));
  EXPECT_EQ(data, std::string("7\0\0", 3));
  ASSERT_TRUE(reader->Read("Serial Month", &data));
  EXPECT_EQ(data, std::string("12\0", 3));

  // Another program may leave a value of another length; it reads back whole.
  std::ofstream(KeyFolder() / "Serial Day", std::ios::binary) << "12345";
  ASSERT_TRUE(reader->Read("Serial Day", &data));
  EXPECT_EQ(data, "12345");
  EXPECT_FALSE(reader->Read("Missing", &data));

  // Storing again replaces the value and leaves no temporary file behind.
  ASSERT_TRUE(key->Write("Serial Number", "99", 2));
  EXPECT_EQ(ReadFileText(KeyFolder() / "Serial Number"), "99");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(KeyFolder())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().rfind('.', 0), std::string::npos) << entry.path();
  }
  EXPECT_EQ(files, 3u);
}

TEST_F(PosixUserStoreTest, OpeningAMissingKeyNeverCreatesIt) {
  EXPECT_EQ(store.OpenKey(kKey, false), nullptr);
  EXPECT_EQ(store.OpenKey(kKey, true), nullptr);
  EXPECT_FALSE(fs::exists(fs::path(root.path()) / "Software"));
}

TEST_F(PosixUserStoreTest, KeyPathsAndNamesStayInsideTheStore) {
  ASSERT_TRUE(store.CreateKey("Software\\A"));
  const char* refused[] = {"Software\\..\\..\\etc", "..", "Software\\.", "Software\\\\A", "Software\\a/b",
                           "", "\\Software", "Software\\"};
  for (const char* path : refused) {
    EXPECT_EQ(store.OpenKey(path, false), nullptr) << path;
    EXPECT_FALSE(store.CreateKey(path)) << path;
  }
  EXPECT_FALSE(fs::exists(fs::path(root.path()).parent_path() / "etc"));
  auto key = store.OpenKey("Software\\A", true);
  ASSERT_NE(key, nullptr);
  for (const char* name : {"..", ".", "", "x/y", "../escape"}) EXPECT_FALSE(key->Write(name, "1", 1)) << name;
  std::string data;
  EXPECT_FALSE(key->Read("..", &data));
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(root.path()) / "Software/A"), fs::directory_iterator()), 0);
}

TEST_F(PosixUserStoreTest, RefusesWriteAccessWhereTheUserMayNotWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write everywhere";
  ASSERT_TRUE(store.CreateKey("Locked"));
  fs::permissions(fs::path(root.path()) / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(store.OpenKey("Locked", true), nullptr);
  EXPECT_NE(store.OpenKey("Locked", false), nullptr);
  fs::permissions(fs::path(root.path()) / "Locked", fs::perms::owner_all);
}

TEST(PosixUserStoreRoot, ComesFromTheEnvironment) {
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  const std::string config = savedConfig ? savedConfig : "";
  const std::string home = savedHome ? savedHome : "";
  ::setenv("HOME", "/home/operator", 1);
  ::setenv("XDG_CONFIG_HOME", "/srv/config", 1);
  EXPECT_EQ(pp::PosixUserStore::RootFromEnvironment(), "/srv/config");
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
  EXPECT_EQ(pp::PosixUserStore::RootFromEnvironment(), "/home/operator/.config");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(pp::PosixUserStore::RootFromEnvironment(), "/home/operator/.config");
  savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
  savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
