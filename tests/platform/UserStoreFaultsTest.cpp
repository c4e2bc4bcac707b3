// The per-user store when its folder tree is not as the library left it:
// an unwritable key, a value that is a folder, a symbolic link or a huge
// file, a key that cannot be made. Nothing crashes, nothing is written
// outside the store, and a generation still writes its programs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/PosixUserStore.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ReadFileText;

constexpr const char* kKey = "Software\\Grendavik\\QuarnelixCommon\\Default";

// The files of `folder`, by name.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class UserStoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.CreateKey(kKey).Ok());
    std::ofstream(Value("Serial Number"), std::ios::binary) << std::string("7\0\0", 3);
  }

  fs::path KeyFolder() const { return fs::path(root.path()) / "store/Software/Grendavik/QuarnelixCommon/Default"; }
  std::string Value(const char* name) const { return (KeyFolder() / name).string(); }

  // Runs `job` (an example job) headless with its programs written to
  // out/, the store's root as XDG_CONFIG_HOME unless `config` is given.
  pp::test::ProcessResult Generate(const std::string& config = std::string()) {
    return pp::test::RunProcess(
        pp::test::CliPath(),
        {"run", pp::test::SourceDir() + "/examples/panel-inch.json", "--ui", "headless", "--output-folder",
         root.File("out")},
        {"XDG_CONFIG_HOME=" + (config.empty() ? root.File("store") : config), "PPDRIVER_UI="});
  }

  // The program name of the program written by Generate.
  std::string ProgramName() const {
    const std::string bytes = ReadFileText(root.File("out/panel.PRG"));
    return bytes.substr(0, 6);
  }

  pp::test::TempDir root;
  pp::PosixUserStore store{root.File("store")};
};

TEST_F(UserStoreFaults, AValueThatIsAFolderReadsAsMissingAndIsNotReplaced) {
  fs::create_directory(Value("Serial Month"));
  auto key = store.OpenKey(kKey, true);
  ASSERT_NE(key, nullptr);
  std::string data;
  EXPECT_FALSE(key->Read("Serial Month", &data));
  EXPECT_FALSE(key->Write("Serial Month", "12\0", 3).Ok());
  EXPECT_TRUE(fs::is_directory(Value("Serial Month")));
  EXPECT_EQ(Names(KeyFolder()), (std::vector<std::string>{"Serial Month", "Serial Number"}))
      << "no temporary file is left behind";

  // The generation cannot keep the serial, so it creates no program rather
  // than hand out a name twice; the message names the value and the reason.
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  const pp::test::ProcessResult r = Generate();
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Serial Month: Is a directory"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_directory(Value("Serial Month")));
}

TEST_F(UserStoreFaults, AValueThatIsASymbolicLinkIsReplacedNeverWrittenThrough) {
  struct Case {
    const char* what;
    bool targetExists;
  };
  for (const Case& c : {Case{"a file outside the store", true}, Case{"a missing file outside the store", false}}) {
    SCOPED_TRACE(c.what);
    const std::string outside = root.File(std::string("outside-") + (c.targetExists ? "file" : "missing"));
    if (c.targetExists) std::ofstream(outside) << "not the store's";
    fs::remove(Value("Serial Day"));
    fs::create_symlink(outside, Value("Serial Day"));
    auto key = store.OpenKey(kKey, true);
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->Write("Serial Day", "18\0", 3).Ok());
    EXPECT_FALSE(fs::is_symlink(Value("Serial Day")));
    EXPECT_EQ(ReadFileText(Value("Serial Day")), std::string("18\0", 3));
    if (c.targetExists) {
      EXPECT_EQ(ReadFileText(outside), "not the store's");
    } else {
      EXPECT_FALSE(fs::exists(outside));
    }
  }
}

TEST_F(UserStoreFaults, AHugeValueReadsAsZeroAndIsStoredAfresh) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  // 32 MiB, mostly a hole: a value no counter wrote.
  {
    std::ofstream huge(Value("Serial Number"), std::ios::binary);
    huge << "99x";
  }
  fs::resize_file(Value("Serial Number"), 32u << 20);
  const pp::test::ProcessResult r = Generate();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ProgramName().substr(4), "00");
  EXPECT_EQ(fs::file_size(Value("Serial Number")), 3u);
  EXPECT_EQ(ReadFileText(Value("Serial Number")), std::string("1\0\0", 3));
}

TEST_F(UserStoreFaults, AKeyThatCannotBeMadeIsSaidAndTheProgramIsStillWritten) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  // The configuration folder is a file: no key can be made below it.
  const std::string config = root.File("config-is-a-file");
  std::ofstream(config) << "";
  const pp::test::ProcessResult r = Generate(config);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ppdriver run: warning: the daily serial counter's key cannot be created; program names end in "
                       "00\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ProgramName().substr(4), "00");
  EXPECT_EQ(ReadFileText(config), "");
}

// Runs `check` as the user nobody when the test runs as root (who may write
// anywhere), as the test's own user otherwise; its exit status: 0 when all
// its checks held, else the number of the first that failed.
int AsUnprivilegedUser(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(UserStoreFaults, AnUnwritableKeyIsReadButNeverWritten) {
  const fs::path folder = KeyFolder();
  if (::geteuid() == 0) {
    // The store belongs to nobody, who may then read but not write the key.
    for (fs::path p = root.path(); ; p /= *folder.lexically_relative(p).begin()) {
      fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
      if (::chown(p.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot hand the store to nobody";
      if (p == folder) break;
    }
    if (::chown(Value("Serial Number").c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot hand the value over";
  }
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  constexpr int kCannotReachTheStore = 101;
  const int failed = AsUnprivilegedUser([&] {
    if (::access(root.File("store").c_str(), R_OK | X_OK) != 0) return kCannotReachTheStore;
    pp::PosixUserStore theirs(root.File("store"));
    if (theirs.OpenKey(kKey, true) != nullptr) return 1;
    std::unique_ptr<pp::UserStoreKey> key = theirs.OpenKey(kKey, false);
    if (key == nullptr) return 2;
    std::string data;
    if (!key->Read("Serial Number", &data) || data != std::string("7\0\0", 3)) return 3;
    // Even a key opened for reading cannot write there.
    if (key->Write("Serial Number", "8\0\0", 3).Ok()) return 4;
    return 0;
  });
  fs::permissions(folder, fs::perms::owner_all);
  if (failed == kCannotReachTheStore) GTEST_SKIP() << "the test's folder is closed to nobody";
  EXPECT_EQ(failed, 0) << "check " << failed << " failed";
  EXPECT_EQ(ReadFileText(Value("Serial Number")), std::string("7\0\0", 3));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"Serial Number"}));
}

}  // namespace
