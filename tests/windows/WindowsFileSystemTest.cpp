// Program files on Windows: written whole or not at all, the temporary
// beside the target marked for deletion while it is written, and paths too
// long for MAX_PATH refused with a message that says so.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows/WindowsFileSystem.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;

// The names in `folder`, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string WindowsPath(const std::string& path) {
  std::string windows = path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  return windows;
}

void Put(const std::string& path, const std::string& bytes) {
  std::vector<uint8_t> data(bytes.begin(), bytes.end());
  WriteFileBytes(path, data);
}

std::string Get(const std::string& path) {
  const std::vector<uint8_t> data = ReadFileBytes(path);
  return std::string(data.begin(), data.end());
}

TEST(WindowsFileSystem, CloseReplacesTheTargetWholeAndLeavesNoTemporary) {
  TempDir dir;
  const std::string target = WindowsPath(dir.File("part.PRG"));
  Put(target, "old contents");
  WindowsFileSystem files;
  auto file = files.Create(target.c_str());
  ASSERT_NE(file, nullptr);
  file->SetLength(8);  // new bytes read as zero
  file->Seek(2, SeekFrom::kBegin);
  file->Write("ab", 2);
  file->Seek(1, SeekFrom::kCurrent);
  file->Write("c", 1);
  EXPECT_EQ(Get(target), "old contents");  // untouched until Close
  file->Close();
  EXPECT_EQ(Get(target), std::string("\0\0ab\0c\0\0", 8));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"part.PRG"});
}

TEST(WindowsFileSystem, AFileNeverClosedLeavesTheOldTargetAndNoTemporary) {
  TempDir dir;
  const std::string target = WindowsPath(dir.File("part.PRG"));
  Put(target, "old contents");
  WindowsFileSystem files;
  {
    auto file = files.Create(target.c_str());
    ASSERT_NE(file, nullptr);
    file->Write("new", 3);
  }
  EXPECT_EQ(Get(target), "old contents");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"part.PRG"});
}

// The system deletes the temporary as soon as its handle closes, so a
// process that dies while writing leaves nothing behind: while it is being
// written, nobody can open it any more.
TEST(WindowsFileSystem, TheTemporaryIsMarkedForDeletionWhileItIsWritten) {
  TempDir dir;
  const std::string target = WindowsPath(dir.File("part.PRG"));
  WindowsFileSystem files;
  auto file = files.Create(target.c_str());
  ASSERT_NE(file, nullptr);
  file->Write("new", 3);
  const std::vector<std::string> names = Names(dir.path());
  ASSERT_EQ(names.size(), 1u);
  const std::string temporary = WindowsPath(dir.File(names[0]));
  const HANDLE other = ::CreateFileA(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE) << temporary << " can still be opened";
  if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
  file->Close();
  EXPECT_EQ(Get(target), "new");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"part.PRG"});
}

TEST(WindowsFileSystem, RefusesTargetsItMustNotReplace) {
  TempDir dir;
  WindowsFileSystem files;
  const std::string folder = WindowsPath(dir.File("folder.PRG"));
  fs::create_directory(folder);
  const std::string readOnly = WindowsPath(dir.File("locked.PRG"));
  Put(readOnly, "kept");
  ASSERT_TRUE(::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"a folder", folder},
      {"a read-only file", readOnly},
      {"a missing folder", WindowsPath(dir.File("missing\\part.PRG"))},
      {"no file name", WindowsPath(dir.path()) + "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(files.Create(c.path.c_str()), nullptr);
  }
  EXPECT_EQ(Get(readOnly), "kept");
  ::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFileSystem, APathLongerThanMaxPathIsAnErrorThatNamesItWhole) {
  TempDir dir;
  WindowsFileSystem files;
  std::string path = WindowsPath(dir.path()) + "\\";
  path += std::string(static_cast<size_t>(kLongestWindowsPath) + 1 - path.size() - 4, 'n') + ".PRG";
  ASSERT_EQ(path.size(), static_cast<size_t>(kLongestWindowsPath) + 1);
  try {
    files.Create(path.c_str());
    FAIL() << "no error for a path of " << path.size() << " characters";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "the path is longer than 259 characters, which Windows cannot open: " + path);
    EXPECT_EQ(std::string(e.path().GetString()), path);
  }
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(WindowsFileSystem, ReadsTextLinesAndWholeFiles) {
  TempDir dir;
  WindowsFileSystem files;
  const std::string text = WindowsPath(dir.File("tools.txt"));
  Put(text, "first\r\nsecond\nthird");
  auto reader = files.OpenText(text.c_str());
  ASSERT_NE(reader, nullptr);
  std::vector<std::string> lines;
  CString line;
  while (reader->ReadLine(&line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third"}));

  std::vector<uint8_t> bytes;
  EXPECT_TRUE(files.ReadBinary(text.c_str(), &bytes));
  EXPECT_EQ(bytes.size(), 19u);
  EXPECT_FALSE(files.ReadBinary(WindowsPath(dir.File("missing")).c_str(), &bytes));
  EXPECT_EQ(files.OpenText(WindowsPath(dir.File("missing")).c_str()), nullptr);
  EXPECT_EQ(files.OpenText(WindowsPath(dir.path()).c_str()), nullptr);
  EXPECT_TRUE(files.IsFolder(WindowsPath(dir.path()).c_str()));
  EXPECT_FALSE(files.IsFolder(text.c_str()));
  EXPECT_FALSE(files.IsFolder(""));
}

}  // namespace
}  // namespace pp::test
