#include "platform/posix/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileBytes.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ReadFileText;

size_t EntriesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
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

TEST_F(PosixFileSystemTest, CreateRefusesPlacesItCannotWrite) {
  fs::create_directory(dir.File("folder"));
  EXPECT_EQ(files.Create(dir.File("missing/BRACKET.PRG").c_str()), nullptr);
  EXPECT_EQ(files.Create(dir.File("folder").c_str()), nullptr) << "a folder is not a file";
  EXPECT_EQ(files.Create(dir.File("folder/").c_str()), nullptr);
  EXPECT_EQ(EntriesIn(dir.File("folder")), 0u);
}

TEST_F(PosixFileSystemTest, FailureAfterOpeningThrowsFileError) {
  const std::string target = dir.File("BRACKET.PRG");
  auto file = files.Create(target.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_THROW(file->Seek(-1, pp::SeekFrom::kBegin), pp::FileError);
  fs::create_directory(target);  // someone puts a folder where the file goes
  fs::create_directory(target + "/inside");
  try {
    file->Close();
    ADD_FAILURE() << "Close must fail";
  } catch (const pp::FileError& e) {
    EXPECT_EQ(e.path(), target.c_str());
  }
  EXPECT_THROW(file->Write("x", 1), pp::FileError) << "a file that failed to close takes no more writes";
  file.reset();
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file is gone";
}

TEST_F(PosixFileSystemTest, ReadsTextLinesAndWholeFiles) {
  std::ofstream(dir.File("names.txt"), std::ios::binary) << "P1 V1\r\nP2 V2\n\nlast";
  auto reader = files.OpenText(dir.File("names.txt").c_str());
  ASSERT_NE(reader, nullptr);
  std::vector<std::string> lines;
  CString line;
  while (reader->ReadLine(&line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"P1 V1", "P2 V2", "", "last"}));

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files.ReadBinary(dir.File("names.txt").c_str(), &bytes));
  EXPECT_EQ(bytes.size(), 18u);
  EXPECT_FALSE(files.ReadBinary(dir.File("none").c_str(), &bytes));
  EXPECT_FALSE(files.ReadBinary(dir.path().c_str(), &bytes));
  EXPECT_EQ(files.OpenText(dir.File("none").c_str()), nullptr);
  EXPECT_EQ(files.OpenText(dir.path().c_str()), nullptr);

  EXPECT_TRUE(files.IsFolder(dir.path().c_str()));
  EXPECT_FALSE(files.IsFolder(dir.File("names.txt").c_str()));
  EXPECT_FALSE(files.IsFolder(""));
}

}  // namespace
