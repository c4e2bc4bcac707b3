#include "platform/posix/PosixFileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
  // Writes `text` as a whole new file for `target`.
  void WriteWhole(const std::string& target, const std::string& text) {
    auto file = files.Create(target.c_str());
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
  auto file = files.Create(target.c_str());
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
    auto file = files.Create(target.c_str());
    ASSERT_NE(file, nullptr);
    file->SetLength(412);
    file->Write("new", 3);
  }
  EXPECT_EQ(ReadFileText(target), "old program");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);

  {
    auto fresh = files.Create(dir.File("NEW.PRG").c_str());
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
    try {
      files.Create(c.path.c_str());
      ADD_FAILURE() << c.path << " must be refused";
    } catch (const pp::FileError& e) {
      EXPECT_EQ(e.path(), c.path.c_str());
      EXPECT_EQ(std::string(e.what()), c.path + ": " + c.reason);
    }
  }
  EXPECT_EQ(EntriesIn(dir.File("folder")), 0u);
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST_F(PosixFileSystemTest, FailureAfterOpeningThrowsFileError) {
  const std::string target = dir.File("BRACKET.PRG");
  auto file = files.Create(target.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_THROW(file->Seek(-1, pp::SeekFrom::kBegin), pp::FileError);
  file = files.Create(target.c_str());
  fs::create_directory(target);  // someone puts a folder where the file goes
  fs::create_directory(target + "/inside");
  try {
    file->Close();
    ADD_FAILURE() << "Close must fail";
  } catch (const pp::FileError& e) {
    EXPECT_EQ(e.path(), target.c_str());
    EXPECT_EQ(std::string(e.what()), target + ": cannot put it in place: Is a directory");
  }
  EXPECT_THROW(file->Write("x", 1), pp::FileError) << "a file that failed to close takes no more writes";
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

TEST_F(PosixFileSystemTest, ReadsTextLinesAndWholeFiles) {
  std::ofstream(dir.File("names.txt"), std::ios::binary) << "P1 V1\r\nP2 V2\n\nlast";
  auto reader = files.OpenText(dir.File("names.txt").c_str(), 18);
  ASSERT_NE(reader, nullptr);
  std::vector<std::string> lines;
  CString line;
  while (reader->ReadLine(&line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"P1 V1", "P2 V2", "", "last"}));

  std::vector<uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(files.ReadBinary(dir.File("names.txt").c_str(), 18, &bytes, &reason));
  EXPECT_EQ(bytes.size(), 18u);
  EXPECT_FALSE(files.ReadBinary(dir.File("names.txt").c_str(), 17, &bytes, &reason));
  EXPECT_EQ(reason, "it is larger than 17 bytes");
  EXPECT_EQ(files.OpenText(dir.File("names.txt").c_str(), 17), nullptr);
  EXPECT_FALSE(files.ReadBinary(dir.File("none").c_str(), 100, &bytes, &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(files.ReadBinary(dir.path().c_str(), 100, &bytes, &reason));
  EXPECT_EQ(reason, "it is a folder, not a file");
  EXPECT_EQ(files.OpenText(dir.File("none").c_str(), 100), nullptr);
  EXPECT_EQ(files.OpenText(dir.path().c_str(), 100), nullptr);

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
    std::string reason;
    EXPECT_FALSE(files.ReadBinary(path.c_str(), size_t{16} << 20, &bytes, &reason)) << c.name;
    EXPECT_EQ(reason, c.trap == pp::test::Trap::kSparse ? "it is larger than 16777216 bytes" : "it is not a regular file")
        << c.name;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3})) << c.name << ": a refused file changes nothing";
    EXPECT_EQ(files.OpenText(path.c_str(), size_t{16} << 20), nullptr) << c.name;
  }
  // A file whose size says 0 and that holds more is read only up to the limit.
  pp::test::TrapFile proc(pp::test::Trap::kProcFile, path);
  std::vector<uint8_t> bytes;
  std::string reason;
  EXPECT_FALSE(files.ReadBinary(path.c_str(), 64, &bytes, &reason));
  EXPECT_EQ(reason, "it is larger than 64 bytes");
  EXPECT_EQ(files.OpenText(path.c_str(), 64), nullptr);
}

}  // namespace
