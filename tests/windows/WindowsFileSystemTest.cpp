// Program files on Windows: written whole or not at all, the temporary
// beside the target marked for deletion while it is written, the replaced
// file's attributes kept, and paths too long for MAX_PATH refused with a
// message that says so; input files read whole up to a limit, and whatever is
// no file on a disk refused at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows/RegularFileRead.h"
#include "platform/windows/WindowsFileSystem.h"
#include "support/InputTraps.h"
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

// A new file (or, with `output`, an output) for `path`; null, and a failed
// test, when it cannot be created.
std::unique_ptr<WritableFile> Created(FileSystem& files, const std::string& path, bool output = false) {
  std::unique_ptr<WritableFile> file;
  const Status created = output ? files.CreateOutput(path.c_str(), &file) : files.Create(path.c_str(), &file);
  EXPECT_TRUE(created.Ok()) << created.Text();
  return file;
}

TEST(WindowsFileSystem, CloseReplacesTheTargetWholeAndLeavesNoTemporary) {
  TempDir dir;
  const std::string target = WindowsPath(dir.File("part.PRG"));
  Put(target, "old contents");
  WindowsFileSystem files;
  auto file = Created(files, target);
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
    auto file = Created(files, target);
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
  auto file = Created(files, target);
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

// The temporary's name is random: two writers of one program in one folder,
// at the same moment, never share it, and nobody can prepare a file under it.
TEST(WindowsFileSystem, TemporaryNamesAreRandom) {
  TempDir dir;
  const std::string target = WindowsPath(dir.File("part.PRG"));
  WindowsFileSystem files;
  auto first = Created(files, target);
  auto second = Created(files, target);
  const std::vector<std::string> names = Names(dir.path());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(names[0], names[1]);
  for (const std::string& name : names) {
    EXPECT_EQ(name.size(), 3u + 16u + 4u) << name;
    EXPECT_EQ(name.find(std::to_string(::GetCurrentProcessId())), std::string::npos) << name << " names the process";
  }
}

// An output the user named may be a device: NUL takes the bytes as a stream
// and stays the device; a file on a disk is written as every file is.
TEST(WindowsFileSystem, AnOutputTheUserNamedMayBeADevice) {
  TempDir dir;
  WindowsFileSystem files;
  auto device = Created(files, "NUL", true);
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->Write("table", 5).Ok());
  EXPECT_EQ(std::string(device->Seek(0, SeekFrom::kBegin).Text()), "NUL: cannot seek in it: it is a stream");
  EXPECT_TRUE(device->Close().Ok());
  const std::string target = WindowsPath(dir.File("f_1"));
  auto file = Created(files, target, true);
  file->Write("table", 5);
  file->Close();
  EXPECT_EQ(Get(target), "table");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"f_1"});
}

// A new file has none of its temporary's attributes (hidden, temporary); a
// replaced one keeps the attributes the user gave the old file.
TEST(WindowsFileSystem, TheFinishedFileHasTheAttributesOfTheFileItReplaces) {
  TempDir dir;
  WindowsFileSystem files;
  const std::string fresh = WindowsPath(dir.File("new.PRG"));
  const std::string hidden = WindowsPath(dir.File("hidden.PRG"));
  Put(hidden, "old");
  ASSERT_TRUE(::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  for (const std::string& target : {fresh, hidden}) {
    auto file = Created(files, target);
    file->Write("new", 3);
    file->Close();
    EXPECT_EQ(Get(target), "new");
  }
  const DWORD mask = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_ARCHIVE;
  EXPECT_EQ(::GetFileAttributesA(fresh.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY), 0u);
  EXPECT_EQ(::GetFileAttributesA(hidden.c_str()) & mask, DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
  ::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFileSystem, RefusesTargetsItMustNotReplaceWithTheReason) {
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
    std::string message;  // after "<path>: "
  };
  const Case cases[] = {
      {"a folder", folder, "cannot create it: a folder has that name"},
      {"a read-only file", readOnly, "cannot replace it: it is read-only"},
      {"a missing folder", WindowsPath(dir.File("missing\\part.PRG")), "cannot create it: "},
      {"no file name", WindowsPath(dir.path()) + "\\", "cannot create it: the path names a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<WritableFile> file;
    const Status created = files.Create(c.path.c_str(), &file);
    EXPECT_FALSE(created.Ok()) << "created " << c.path;
    EXPECT_EQ(file, nullptr);
    const std::string message = created.Text().GetString();
    EXPECT_EQ(message.substr(0, c.path.size() + 2 + c.message.size()), c.path + ": " + c.message);
    // The system's reason follows where the system refused.
    EXPECT_GT(message.size(), c.path.size() + 2 + (c.message.back() == ' ' ? c.message.size() : 0)) << message;
    EXPECT_EQ(std::string(created.Path().GetString()), c.path);
    EXPECT_EQ(created.Call(), "create");
  }
  EXPECT_EQ(Get(readOnly), "kept");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder.PRG", "locked.PRG"}));
  ::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFileSystem, APathLongerThanMaxPathIsAnErrorThatNamesItWhole) {
  TempDir dir;
  WindowsFileSystem files;
  std::string path = WindowsPath(dir.path()) + "\\";
  path += std::string(static_cast<size_t>(kLongestWindowsPath) + 1 - path.size() - 4, 'n') + ".PRG";
  ASSERT_EQ(path.size(), static_cast<size_t>(kLongestWindowsPath) + 1);
  std::unique_ptr<WritableFile> file;
  const Status created = files.Create(path.c_str(), &file);
  ASSERT_FALSE(created.Ok()) << "no error for a path of " << path.size() << " characters";
  EXPECT_EQ(std::string(created.Text()), path + ": the path is longer than 259 characters, which Windows cannot open");
  EXPECT_EQ(std::string(created.Path().GetString()), path);
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(WindowsFileSystem, ReadsTextLinesAndWholeFilesUpToTheLimit) {
  TempDir dir;
  WindowsFileSystem files;
  const std::string text = WindowsPath(dir.File("tools.txt"));
  Put(text, "first\r\nsecond\n\nthird");
  std::unique_ptr<TextReader> reader;
  ASSERT_TRUE(files.OpenText(text.c_str(), 20, &reader).Ok());
  ASSERT_NE(reader, nullptr);
  std::vector<std::string> lines;
  CString line;
  while (reader->ReadLine(&line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "third"}));
  EXPECT_FALSE(files.OpenText(text.c_str(), 19, &reader).Ok());
  EXPECT_EQ(reader, nullptr);

  std::vector<uint8_t> bytes;
  EXPECT_TRUE(files.ReadBinary(text.c_str(), 20, &bytes).Ok());
  EXPECT_EQ(bytes.size(), 20u);
  EXPECT_EQ(files.ReadBinary(text.c_str(), 19, &bytes).Reason(), "it is larger than 19 bytes");
  EXPECT_EQ(files.ReadBinary("", 19, &bytes).Reason(), "no file is named");
  EXPECT_TRUE(files.IsFolder(WindowsPath(dir.path()).c_str()));
  EXPECT_FALSE(files.IsFolder(text.c_str()));
  EXPECT_FALSE(files.IsFolder(""));
}

// Whatever is no file on a disk, or too large, is refused at once with the
// reason, and the caller's buffer is left as it was.
TEST(WindowsFileSystem, ReadersRefuseWhatIsNoBoundedFile) {
  TempDir dir;
  WindowsFileSystem files;
  pp::test::TrapFile sparse(pp::test::Trap::kSparse, WindowsPath(dir.File("huge.bin")));
  struct Case {
    const char* what;
    std::string path;
    std::string reason;  // empty: the system's, whatever its words
  };
  const Case cases[] = {
      {"a missing file", WindowsPath(dir.File("missing")), ""},
      {"a folder", WindowsPath(dir.path()), "it is a folder, not a file"},
      {"the NUL device", "NUL", "it is not a regular file"},
      {"a sparse 8 GiB file", WindowsPath(dir.File("huge.bin")), "it is larger than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes{1, 2, 3};
    const std::string reason = files.ReadBinary(c.path.c_str(), size_t{16} << 20, &bytes).Reason().GetString();
    if (c.reason.empty())
      EXPECT_FALSE(reason.empty());
    else
      EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    std::unique_ptr<TextReader> reader;
    EXPECT_FALSE(files.OpenText(c.path.c_str(), size_t{16} << 20, &reader).Ok());
    std::string text = "kept";
    EXPECT_FALSE(windows::ReadRegularFile(c.path, size_t{16} << 20, &text, nullptr));
    EXPECT_EQ(text, "kept");
  }
}

}  // namespace
}  // namespace pp::test
