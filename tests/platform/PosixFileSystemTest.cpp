#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

#include "support/FileBytes.h"
#include "support/InputTraps.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ReadFileText;

size_t EntriesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // A new file for `target`; null (and a failed test) when it cannot be created.
  std::unique_ptr<pp::WritableFile> Create(const std::string& target) {
    std::unique_ptr<pp::WritableFile> file;
    const pp::Status created = files.Create(target.c_str(), &file);
    EXPECT_TRUE(created.Ok()) << created.Text();
    return file;
  }

  // Writes `text` as a whole new file for `target`.
  void WriteWhole(const std::string& target, const std::string& text) {
    auto file = Create(target);
    ASSERT_NE(file, nullptr);
    file->SetLength(text.size());
    file->Write(text.data(), text.size());
    file->Close();
  }

  pp::test::TempDir dir;
  pp::PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, ClosedFileReplacesTheTarget) {
  const std::string target = dir.File("BRACKET.PRG");
  std::ofstream(target) << "old program";
  auto file = Create(target);
  ASSERT_NE(file, nullptr);
  file->SetLength(8);
  file->Seek(2, pp::SeekFrom::kBegin);
  file->Write("AB", 2);
  file->Seek(1, pp::SeekFrom::kCurrent);
  file->Write("C", 1);
  EXPECT_EQ(ReadFileText(target), "old program") << "nothing reaches the target before Close";
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the file being written has no name";
  file->Close();
  EXPECT_EQ(ReadFileText(target), std::string("\0\0AB\0C\0\0", 8));
  file.reset();
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "no temporary file left";
}

TEST_F(PosixFileSystemTest, FileDroppedBeforeCloseLeavesTheTargetAsItWas) {
  const std::string target = dir.File("BRACKET.PRG");
  std::ofstream(target) << "old program";
  {
    auto file = Create(target);
    ASSERT_NE(file, nullptr);
    file->SetLength(412);
    file->Write("new", 3);
  }
  EXPECT_EQ(ReadFileText(target), "old program");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);

  {
    auto fresh = Create(dir.File("NEW.PRG"));
    ASSERT_NE(fresh, nullptr);
    fresh->Write("x", 1);
  }
  EXPECT_FALSE(fs::exists(dir.File("NEW.PRG")));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// The longest name a folder takes, new and replacing an earlier file: the
// file being written needs no name of its own beside it.
TEST_F(PosixFileSystemTest, TheLongestLegalNameIsWrittenAndReplaced) {
  const std::string name = std::string(251, 'N') + ".PRG";
  ASSERT_EQ(name.size(), 255u);
  const std::string target = dir.File(name);
  WriteWhole(target, "first");
  EXPECT_EQ(ReadFileText(target), "first");
  WriteWhole(target, "second");
  EXPECT_EQ(ReadFileText(target), "second");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST_F(PosixFileSystemTest, CreateSaysWhyItCannotWriteThere) {
  fs::create_directory(dir.File("folder"));
  std::ofstream(dir.File("plain.txt")) << "x";
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {dir.File("missing/BRACKET.PRG"), "cannot open its folder: No such file or directory"},
      {dir.File("plain.txt/BRACKET.PRG"), "cannot open its folder: Not a directory"},
      {dir.File("folder"), "cannot create it: a folder has that name"},
      {dir.File("folder/"), "cannot create it: the path names a folder, not a file"},
      {dir.File(std::string(252, 'N') + ".PRG"), "cannot create it: File name too long"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<pp::WritableFile> file;
    const pp::Status created = files.Create(c.path.c_str(), &file);
    EXPECT_FALSE(created.Ok()) << c.path << " must be refused";
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(created.Path(), c.path.c_str());
    EXPECT_EQ(created.Call(), "create");
    EXPECT_EQ(std::string(created.Text()), c.path + ": " + c.reason);
  }
  EXPECT_EQ(EntriesIn(dir.File("folder")), 0u);
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

// A failure names the path, the call and the system's reason and error
// number, and ends the file.
TEST_F(PosixFileSystemTest, AFailureAfterOpeningSaysWhatFailedAndEndsTheFile) {
  const std::string target = dir.File("BRACKET.PRG");
  auto file = Create(target);
  ASSERT_NE(file, nullptr);
  const pp::Status seek = file->Seek(-1, pp::SeekFrom::kBegin);
  EXPECT_EQ(std::string(seek.Text()), target + ": cannot seek in it: Invalid argument");
  EXPECT_EQ(seek.Call(), "seek");
  EXPECT_EQ(seek.SystemError(), EINVAL);
  EXPECT_FALSE(file->Write("x", 1).Ok()) << "a failed file takes no more writes";
  file = Create(target);
  ASSERT_NE(file, nullptr);
  fs::create_directory(target);  // someone puts a folder where the file goes
  fs::create_directory(target + "/inside");
  const pp::Status closed = file->Close();
  EXPECT_EQ(closed.Path(), target.c_str());
  EXPECT_EQ(closed.Call(), "rename");
  EXPECT_EQ(closed.Reason(), "Is a directory");
  EXPECT_FALSE(closed.InPlace());
  EXPECT_EQ(std::string(closed.Text()), target + ": cannot put it in place: Is a directory");
  const pp::Status after = file->Write("x", 1);
  EXPECT_EQ(std::string(after.Text()), target + ": the file is closed") << "a file that failed to close takes no more writes";
  file.reset();
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file is gone";
}

// A restoring umask for one test.
class Umask {
 public:
  explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
  ~Umask() { ::umask(m_saved); }

 private:
  mode_t m_saved;
};

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(PosixFileSystemTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  const std::string target = dir.File("KEPT.PRG");
  struct Case {
    mode_t mask;
    mode_t earlier;  // 0: no earlier file
    mode_t expected;
  };
  const Case cases[] = {
      {022, 0, 0644}, {077, 0, 0600}, {000, 0, 0666},
      {022, 0600, 0600}, {000, 0640, 0640}, {077, 0664, 0664}, {022, 02750, 02750}, {077, 0755, 0755},
  };
  for (const Case& c : cases) {
    fs::remove(target);
    if (c.earlier != 0) {
      std::ofstream(target) << "earlier";
      ASSERT_EQ(::chmod(target.c_str(), c.earlier), 0);
    }
    {
      Umask mask(c.mask);
      WriteWhole(target, "new");
    }
    EXPECT_EQ(ModeOf(target), c.expected) << std::oct << "umask " << c.mask << ", earlier " << c.earlier;
  }
}

TEST_F(PosixFileSystemTest, AReplacedFileKeepsItsGroupWhereTheProcessMaySetIt) {
  const std::string target = dir.File("GROUP.PRG");
  std::ofstream(target) << "earlier";
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // Root may give the file any group; another user only one of its own.
  gid_t other = st.st_gid;
  if (::geteuid() == 0) {
    other = st.st_gid + 4242;
  } else {
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    for (int i = 0; i < count; ++i)
      if (groups[i] != st.st_gid) other = groups[i];
  }
  if (other == st.st_gid) GTEST_SKIP() << "the process may give the file no other group";
  ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), other), 0);
  ASSERT_EQ(::chmod(target.c_str(), 02640), 0);
  WriteWhole(target, "new");
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, other);
  EXPECT_EQ(st.st_mode & 07777, 02640u) << "the set-group-ID bit stays";
  EXPECT_EQ(ReadFileText(target), "new");
}

// What stands at the target's name is replaced whole or refused, never
// written into: a link is replaced by the new file and its target left as it
// was; a folder, a device, a FIFO, a socket, and a link to one of them, are
// refused at once, before anything is created. (An output the user named
// may be a FIFO: the next test.)
TEST_F(PosixFileSystemTest, WhatStandsAtTheNameIsReplacedWholeOrRefused) {
  const std::string target = dir.File("OUT.PRG");
  const std::string victim = dir.File("elsewhere.txt");
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string refusal;  // empty: the new file replaces what was there
  };
  const Case cases[] = {
      {"a link to a file", [&] { fs::create_symlink(victim, target); }, ""},
      {"a link to nothing", [&] { fs::create_symlink(dir.File("missing"), target); }, ""},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); },
       "cannot replace it: it is a FIFO, not a regular file"},
      {"a socket",
       [&] {
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, target.c_str(), sizeof address.sun_path - 1);
         ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << target;
         ::close(s);
       },
       "cannot replace it: it is a socket, not a regular file"},
      {"a link to a FIFO", [&] { fs::create_symlink(fifo, target); },
       "cannot replace it: it is a symbolic link to a FIFO, not to a regular file"},
      {"a link to a device", [&] { fs::create_symlink("/dev/null", target); },
       "cannot replace it: it is a symbolic link to a character device, not to a regular file"},
      {"a link to a folder", [&] { fs::create_symlink(dir.path(), target); },
       "cannot replace it: it is a symbolic link to a folder, not to a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool output : {false, true}) {
      if (output && std::string(c.what) == "a FIFO") continue;
      fs::remove(target);
      std::ofstream(victim) << "someone else's";
      c.make();
      const size_t entries = EntriesIn(dir.path());
      std::unique_ptr<pp::WritableFile> file;
      pp::Status status = output ? files.CreateOutput(target.c_str(), &file) : files.Create(target.c_str(), &file);
      if (status.Ok()) status = file->Write("new", 3);
      if (status.Ok()) status = file->Close();
      if (status.Ok()) {
        EXPECT_EQ(c.refusal, "") << "written";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << "the link is replaced by the file";
        EXPECT_EQ(ReadFileText(target), "new");
      } else {
        EXPECT_EQ(std::string(status.Text()), target + ": " + c.refusal);
        EXPECT_EQ(EntriesIn(dir.path()), entries) << "a refusal leaves nothing behind";
      }
      EXPECT_EQ(ReadFileText(victim), "someone else's") << "a link is never written through";
    }
  }
}

// A character device or a FIFO the user named as an output is written as a
// stream, a FIFO only when someone reads it; the process's own standard
// output is reached through a link to it.
TEST_F(PosixFileSystemTest, AnOutputTheUserNamedMayBeAStream) {
  // Copies of /dev/null and /dev/full where the test may make devices (root);
  // elsewhere the system's own, which only root could replace.
  const bool root = ::geteuid() == 0;
  const std::string null = root ? dir.File("null") : "/dev/null";
  const std::string full = root ? dir.File("full") : "/dev/full";
  if (root) {
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  }
  // What writing "table" to `path` came to: "" when it was written.
  auto writeTo = [&](const std::string& path) {
    std::unique_ptr<pp::WritableFile> file;
    pp::Status status = files.CreateOutput(path.c_str(), &file);
    if (status.Ok()) status = file->Write("table", 5);
    if (status.Ok()) status = file->Close();
    return std::string(status.Text());
  };
  EXPECT_EQ(writeTo(null), "");
  struct stat st;
  ASSERT_EQ(::stat(null.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
  EXPECT_EQ(writeTo(full), full + ": cannot write to it: No space left on device") << "a full device takes nothing";
  std::unique_ptr<pp::WritableFile> notAStream;
  EXPECT_FALSE(files.Create(null.c_str(), &notAStream).Ok()) << "only an output may be a stream";

  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(writeTo(fifo), fifo + ": cannot write to it: it is a FIFO that no process reads")
      << "nobody reads the FIFO";
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(writeTo(fifo), "");
  char got[8] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  EXPECT_STREQ(got, "table");
  ::close(reader);

  // Standard output sent to a file for a moment, and named through a link.
  const std::string captured = dir.File("stdout.txt");
  const std::string link = dir.File("own-output");
  fs::create_symlink("/proc/self/fd/1", link);
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, 1);
  ::close(file);
  const std::string error = writeTo(link);
  ::dup2(saved, 1);
  ::close(saved);
  EXPECT_EQ(error, "");
  EXPECT_EQ(ReadFileText(captured), "table");
  EXPECT_TRUE(fs::is_symlink(link)) << "the link to standard output stays";
}

// Another user's file at the target's name: the new file is the writer's,
// never that user's, and grants nobody more than the old one did (nobody but
// the writer may write it). The writer's own file keeps its mode and group.
TEST_F(PosixFileSystemTest, AnotherUsersFileIsReplacedByTheWritersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  constexpr uid_t kOther = 4242;
  constexpr gid_t kOthersGroup = 4243;
  const gid_t ownGroup = ::getegid();
  const std::string target = dir.File("SHARED.PRG");
  struct Case {
    uid_t owner;
    gid_t group;
    mode_t earlier;
    gid_t expectedGroup;
    mode_t expected;
  };
  const Case cases[] = {
      {kOther, kOthersGroup, 0666, ownGroup, 0644},  // everybody could write it: now only the writer
      {kOther, kOthersGroup, 0600, ownGroup, 0600},
      {kOther, kOthersGroup, 0640, ownGroup, 0600},   // a group the writer is no member of: its bits go
      {kOther, kOthersGroup, 04755, ownGroup, 0755},  // no set-id bits of another user's file
      {kOther, ownGroup, 0664, ownGroup, 0664},       // the writer's group keeps its bits
      {kOther, ownGroup, 0642, ownGroup, 0640},
      {::geteuid(), kOthersGroup, 02640, kOthersGroup, 02640},  // the writer's own file as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "earlier " << c.earlier << std::dec << ", owner " << c.owner
                                    << ", group " << c.group);
    fs::remove(target);
    std::ofstream(target) << "earlier";
    ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(target.c_str(), c.earlier), 0);
    WriteWhole(target, "new");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_gid, c.expectedGroup);
    EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(ReadFileText(target), "new");
  }
}

// Hidden files of earlier writers that were killed are removed the first
// time the process writes into their folder; a writer at work keeps its own,
// and files that only look alike are left alone.
TEST_F(PosixFileSystemTest, HiddenFilesOfKilledWritersAreRemoved) {
  const std::string abandoned = dir.File(".ppd0123456789abcdef.tmp");
  const std::string older = dir.File(".ppd89abcdef.tmp");
  const std::string held = dir.File(".ppdfedcba9876543210.tmp");
  const std::string alike = dir.File(".ppd0123456789abcdeg.tmp");
  for (const std::string& path : {abandoned, older, held, alike}) std::ofstream(path) << "left";
  const int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  WriteWhole(dir.File("A.PRG"), "a");
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_FALSE(fs::exists(older));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(alike));
  ::close(holder);
}

TEST_F(PosixFileSystemTest, ReadsTextLinesAndWholeFiles) {
  std::ofstream(dir.File("names.txt"), std::ios::binary) << "P1 V1\r\nP2 V2\n\nlast";
  std::unique_ptr<pp::TextReader> reader;
  ASSERT_TRUE(files.OpenText(dir.File("names.txt").c_str(), 18, &reader).Ok());
  ASSERT_NE(reader, nullptr);
  std::vector<std::string> lines;
  CString line;
  while (reader->ReadLine(&line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"P1 V1", "P2 V2", "", "last"}));

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files.ReadBinary(dir.File("names.txt").c_str(), 18, &bytes).Ok());
  EXPECT_EQ(bytes.size(), 18u);
  const pp::Status larger = files.ReadBinary(dir.File("names.txt").c_str(), 17, &bytes);
  EXPECT_EQ(std::string(larger.Text()), dir.File("names.txt") + ": cannot read it: it is larger than 17 bytes");
  EXPECT_EQ(larger.Call(), "read");
  EXPECT_EQ(files.OpenText(dir.File("names.txt").c_str(), 17, &reader).Reason(), "it is larger than 17 bytes");
  EXPECT_EQ(reader, nullptr);
  EXPECT_EQ(files.ReadBinary(dir.File("none").c_str(), 100, &bytes).Reason(), "No such file or directory");
  EXPECT_EQ(files.ReadBinary(dir.path().c_str(), 100, &bytes).Reason(), "it is a folder, not a file");
  EXPECT_FALSE(files.OpenText(dir.File("none").c_str(), 100, &reader).Ok());
  EXPECT_FALSE(files.OpenText(dir.path().c_str(), 100, &reader).Ok());

  EXPECT_TRUE(files.IsFolder(dir.path().c_str()));
  EXPECT_FALSE(files.IsFolder(dir.File("names.txt").c_str()));
  EXPECT_FALSE(files.IsFolder(""));
}

// Neither reader waits on a pipe, reads a device or takes in more than its
// limit; each answers at once.
TEST_F(PosixFileSystemTest, ReadersRefuseWhatIsNoBoundedRegularFile) {
  const std::string path = dir.File("input");
  for (const pp::test::TrapCase& c : pp::test::AllTraps()) {
    pp::test::TrapFile trap(c.trap, path);
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(files.ReadBinary(path.c_str(), size_t{16} << 20, &bytes).Reason(),
              c.trap == pp::test::Trap::kSparse ? "it is larger than 16777216 bytes" : "it is not a regular file")
        << c.name;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3})) << c.name << ": a refused file changes nothing";
    std::unique_ptr<pp::TextReader> reader;
    EXPECT_FALSE(files.OpenText(path.c_str(), size_t{16} << 20, &reader).Ok()) << c.name;
  }
  // A file whose size says 0 and that holds more is read only up to the limit.
  pp::test::TrapFile proc(pp::test::Trap::kProcFile, path);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(files.ReadBinary(path.c_str(), 64, &bytes).Reason(), "it is larger than 64 bytes");
  std::unique_ptr<pp::TextReader> reader;
  EXPECT_FALSE(files.OpenText(path.c_str(), 64, &reader).Ok());
}

}  // namespace
