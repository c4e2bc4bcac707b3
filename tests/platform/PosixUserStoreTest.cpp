#include "platform/posix/PosixUserStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/InputTraps.h"
#include "support/TestPaths.h"

namespace {

// The lock of key `path`, or null with `reason` saying why none was had ("" when
// the key does not exist).
std::unique_ptr<pp::UserStoreLock> LockOf(pp::UserStore& store, const char* path, int32_t timeoutMs,
                                          std::string* reason) {
  std::unique_ptr<pp::UserStoreLock> lock;
  *reason = store.Lock(path, timeoutMs, &lock).Text().GetString();
  return lock;
}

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
  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  auto key = store.OpenKey(kKey, true);
  ASSERT_NE(key, nullptr);
  const char serial[3] = {'7', 0, 0};
  ASSERT_TRUE(key->Write("Serial Number", serial, 3).Ok());
  ASSERT_TRUE(key->Write("Serial Month", "12\0", 3).Ok());
  EXPECT_EQ(ReadFileText(KeyFolder() / "Serial Number"), std::string("7\0\0", 3));

  auto reader = store.OpenKey(kKey, false);
  ASSERT_NE(reader, nullptr);
  std::string data;
  ASSERT_TRUE(reader->Read("Serial Number", &data));
  EXPECT_EQ(data, std::string("7\0\0", 3));
  ASSERT_TRUE(reader->Read("Serial Month", &data));
  EXPECT_EQ(data, std::string("12\0", 3));

  // A shorter value reads back whole; a longer one (another program's) reads
  // as missing, since no value of the store holds more than 3 bytes.
  std::ofstream(KeyFolder() / "Serial Day", std::ios::binary) << "12";
  ASSERT_TRUE(reader->Read("Serial Day", &data));
  EXPECT_EQ(data, "12");
  std::ofstream(KeyFolder() / "Serial Day", std::ios::binary) << "1234";
  data = "kept";
  EXPECT_FALSE(reader->Read("Serial Day", &data));
  EXPECT_EQ(data, "kept");
  EXPECT_FALSE(reader->Read("Missing", &data));

  // Storing again replaces the value and leaves no temporary file behind.
  ASSERT_TRUE(key->Write("Serial Number", "99", 2).Ok());
  EXPECT_EQ(ReadFileText(KeyFolder() / "Serial Number"), "99");
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(KeyFolder())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().rfind('.', 0), std::string::npos) << entry.path();
  }
  EXPECT_EQ(files, 3u);
}

// A value that already holds the bytes is not written again (no sync for
// it); one that changes is replaced by a new file, never written through.
TEST_F(PosixUserStoreTest, OnlyChangedValuesAreWritten) {
  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  auto key = store.OpenKey(kKey, true);
  ASSERT_NE(key, nullptr);
  const fs::path value = KeyFolder() / "Serial Month";
  ASSERT_TRUE(key->Write("Serial Month", "4\0\0", 3).Ok());
  struct stat before, after;
  ASSERT_EQ(::stat(value.c_str(), &before), 0);
  ASSERT_TRUE(key->Write("Serial Month", "4\0\0", 3).Ok());
  ASSERT_EQ(::stat(value.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "unchanged: left alone";

  ASSERT_TRUE(key->Write("Serial Month", "5\0\0", 3).Ok());
  ASSERT_EQ(::stat(value.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "changed: a new file";
  EXPECT_EQ(ReadFileText(value), std::string("5\0\0", 3));

  // A value that is a link to a file with the same bytes is replaced by a
  // file of its own; what the link pointed to stays as it was.
  const std::string outside = root.File("outside");
  std::ofstream(outside, std::ios::binary) << std::string("5\0\0", 3);
  fs::remove(value);
  fs::create_symlink(outside, value);
  ASSERT_TRUE(key->Write("Serial Month", "5\0\0", 3).Ok());
  EXPECT_FALSE(fs::is_symlink(value));
  ASSERT_TRUE(key->Write("Serial Month", "6\0\0", 3).Ok());
  EXPECT_EQ(ReadFileText(outside), std::string("5\0\0", 3));
  EXPECT_EQ(ReadFileText(value), std::string("6\0\0", 3));
}

TEST_F(PosixUserStoreTest, AFailedWriteNamesTheValueAndTheReason) {
  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  auto key = store.OpenKey(kKey, true);
  ASSERT_NE(key, nullptr);
  fs::create_directory(KeyFolder() / "Serial Number");  // nothing can be renamed over it
  EXPECT_EQ(std::string(key->Write("Serial Number", "7\0\0", 3).Text()),
            (KeyFolder() / "Serial Number").string() + ": Is a directory");
  EXPECT_FALSE(key->Write("../escape", "7", 1).Text().IsEmpty());
  for (const auto& entry : fs::directory_iterator(KeyFolder()))
    EXPECT_EQ(entry.path().filename(), "Serial Number") << "no temporary stays behind";
}

TEST_F(PosixUserStoreTest, ALockIsExclusiveBetweenProgramsAndSharedWithinOne) {
  std::string reason = "unchanged";
  EXPECT_EQ(LockOf(store, kKey, 100, &reason), nullptr);
  EXPECT_EQ(reason, "") << "no key: nothing to lock, and no failure";
  EXPECT_FALSE(fs::exists(KeyFolder())) << "locking never creates the key";

  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  const fs::path lockFile = KeyFolder() / pp::PosixUserStore::kLockFileName;
  {
    auto first = LockOf(store, kKey, 100, &reason);
    ASSERT_NE(first, nullptr) << reason;
    EXPECT_TRUE(fs::is_regular_file(lockFile));
    // A second holder of this program (another dialog, another store object) shares it.
    pp::PosixUserStore sameUser(root.path());
    auto second = LockOf(sameUser, kKey, 0, &reason);
    EXPECT_NE(second, nullptr) << reason;

    // Another program (another open file description) cannot have it meanwhile.
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    first.reset();
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "still held by the second holder";
    second.reset();
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "free once the last holder is gone";

    // Held elsewhere: given up after the time allowed, saying where and why.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LockOf(store, kKey, 300, &reason), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(reason, lockFile.string() + ": held by another program for more than 1 second");
    ::close(other);
  }
  auto again = LockOf(store, kKey, 100, &reason);
  EXPECT_NE(again, nullptr) << reason;
  again.reset();

  // A lock file that cannot be opened: the system's reason, at once.
  fs::remove(lockFile);
  fs::create_directory(lockFile);
  EXPECT_EQ(LockOf(store, kKey, 5000, &reason), nullptr);
  EXPECT_EQ(reason, lockFile.string() + ": Is a directory");
}

// A program that dies while it holds the lock (killed, crashed) does not
// keep the others waiting: the lock goes with the process.
TEST_F(PosixUserStoreTest, ALockDiesWithItsProcess) {
  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pp::PosixUserStore own(root.path());
    std::string reason;
    auto lock = LockOf(own, kKey, 1000, &reason);
    const char held = lock ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  std::string reason;
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(LockOf(store, kKey, 0, &reason), nullptr) << "held by the other process";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  auto lock = LockOf(store, kKey, 100, &reason);
  EXPECT_NE(lock, nullptr) << reason;
}

TEST_F(PosixUserStoreTest, TheLockClearsTemporariesAKilledStoreLeft) {
  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  auto key = store.OpenKey(kKey, true);
  ASSERT_TRUE(key->Write("Serial Number", "7\0\0", 3).Ok());
  // What a process killed between naming a new value and renaming it leaves,
  // beside names that only look alike and must stay.
  for (const char* name : {".Serial Number.a1B2c3", ".Serial Day.zzzzzz"})
    std::ofstream(KeyFolder() / name) << "12";
  const std::vector<std::string> kept = {".Serial Day.zz", ".notes", "Serial Number", "Serial.abcdef"};
  for (const std::string& name : kept) {
    if (name != "Serial Number") std::ofstream(KeyFolder() / name) << "x";
  }
  fs::create_directory(KeyFolder() / ".Serial Month.qwerty");
  std::string reason;
  auto lock = LockOf(store, kKey, 100, &reason);
  ASSERT_NE(lock, nullptr) << reason;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(KeyFolder())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = kept;
  expected.push_back(".Serial Month.qwerty");  // a folder is never removed
  expected.push_back(pp::PosixUserStore::kLockFileName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST_F(PosixUserStoreTest, OpeningAMissingKeyNeverCreatesIt) {
  EXPECT_EQ(store.OpenKey(kKey, false), nullptr);
  EXPECT_EQ(store.OpenKey(kKey, true), nullptr);
  EXPECT_FALSE(fs::exists(fs::path(root.path()) / "Software"));
}

TEST_F(PosixUserStoreTest, KeyPathsAndNamesStayInsideTheStore) {
  ASSERT_TRUE(store.CreateKey("Software\\A").Ok());
  const char* refused[] = {"Software\\..\\..\\etc", "..", "Software\\.", "Software\\\\A", "Software\\a/b",
                           "", "\\Software", "Software\\"};
  for (const char* path : refused) {
    EXPECT_EQ(store.OpenKey(path, false), nullptr) << path;
    EXPECT_FALSE(store.CreateKey(path).Ok()) << path;
  }
  EXPECT_FALSE(fs::exists(fs::path(root.path()).parent_path() / "etc"));
  auto key = store.OpenKey("Software\\A", true);
  ASSERT_NE(key, nullptr);
  for (const char* name : {"..", ".", "", "x/y", "../escape"}) EXPECT_FALSE(key->Write(name, "1", 1).Ok()) << name;
  std::string data;
  EXPECT_FALSE(key->Read("..", &data));
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(root.path()) / "Software/A"), fs::directory_iterator()), 0);
}

// A value that is a pipe, a device or a huge file reads as missing, at once.
TEST_F(PosixUserStoreTest, AValueThatIsNoSmallFileReadsAsMissing) {
  ASSERT_TRUE(store.CreateKey(kKey).Ok());
  auto key = store.OpenKey(kKey, false);
  ASSERT_NE(key, nullptr);
  std::vector<pp::test::TrapCase> traps = pp::test::AllTraps();
  traps.push_back({pp::test::Trap::kProcFile, "link to /proc/self/maps"});
  for (const pp::test::TrapCase& c : traps) {
    pp::test::TrapFile trap(c.trap, (KeyFolder() / "Serial Number").string());
    std::string data = "kept";
    EXPECT_FALSE(key->Read("Serial Number", &data)) << c.name;
    EXPECT_EQ(data, "kept") << c.name;
  }
}

// Where the user may not write the key, it opens for reading only, and its
// lock, which cannot be made there, is refused with the system's reason for
// that. As root a folder's permissions stop nothing, so the checks run in a
// child that has given up root (they always run, in CI too).
TEST(PosixUserStoreAccess, RefusesWriteAccessWhereTheUserMayNotWrite) {
  // Under /tmp, so that the user the child becomes can reach the store
  // whatever the folders above the build allow.
  char made[] = "/tmp/ppdriver-store-XXXXXX";
  ASSERT_NE(::mkdtemp(made), nullptr);
  const fs::path top = made;
  fs::permissions(top, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  pp::PosixUserStore store{top.string()};
  ASSERT_TRUE(store.CreateKey("Locked").Ok());
  const fs::path locked = top / "Locked";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The child reports what it saw on a pipe: "w" when write access was
  // refused, "r" when read access was granted, then the lock's refusal.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    if (::geteuid() == 0) {
      // Any user but root; the folders above the store let everyone pass.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    }
    std::string seen;
    if (store.OpenKey("Locked", true) == nullptr) seen += "w";
    if (store.OpenKey("Locked", false) != nullptr) seen += "r";
    std::string reason;
    if (LockOf(store, "Locked", 0, &reason) == nullptr) seen += " " + reason;
    (void)!::write(report[1], seen.data(), seen.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string seen;
  char buffer[256];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  fs::remove_all(top);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "the child could not give up root";
  EXPECT_EQ(seen, "wr " + (locked / pp::PosixUserStore::kLockFileName).string() + ": Permission denied")
      << "write access refused, read access granted, and the lock refused for the true reason";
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
  // A relative HOME would put the store below the current folder: none.
  for (const char* home : {"relative/home", ".", ""}) {
    ::setenv("HOME", home, 1);
    EXPECT_EQ(pp::PosixUserStore::RootFromEnvironment(), "") << home;
  }
  ::unsetenv("HOME");
  EXPECT_EQ(pp::PosixUserStore::RootFromEnvironment(), "");
  savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
  savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
