#include "support/FakeFileSystem.h"

#include <gtest/gtest.h>

namespace {

using pp::test::FakeFileSystem;

TEST(FakeFileSystem, WrittenFileAppearsOnClose) {
  FakeFileSystem files;
  auto file = files.Create("/out/A.PRG");
  ASSERT_NE(nullptr, file);
  file->SetLength(6);
  file->Seek(2, pp::SeekFrom::kBegin);
  file->Write("xy", 2);
  file->Seek(1, pp::SeekFrom::kCurrent);
  file->Write("zz", 2);  // past the length: grows
  EXPECT_FALSE(files.HasFile("/out/A.PRG"));
  file->Close();
  EXPECT_EQ(std::vector<uint8_t>({0, 0, 'x', 'y', 0, 'z', 'z'}), files.FileBytes("/out/A.PRG"));
  EXPECT_TRUE(files.IsFolder("/out"));
  EXPECT_TRUE(files.IsFolder("/out/"));
  EXPECT_FALSE(files.IsFolder("/ou"));
}

TEST(FakeFileSystem, FileNotClosedLeavesTheEarlierOne) {
  FakeFileSystem files;
  files.AddTextFile("/a", "old");
  files.Create("/a")->Write("new", 3);
  EXPECT_EQ(std::vector<uint8_t>({'o', 'l', 'd'}), files.FileBytes("/a"));
}

TEST(FakeFileSystem, ReadsTextLinesAndBinaryFiles) {
  FakeFileSystem files;
  files.AddTextFile("/t.txt", "P1 X\r\n\nlast");
  auto reader = files.OpenText("/t.txt", 11);
  ASSERT_NE(nullptr, reader);
  CString line;
  ASSERT_TRUE(reader->ReadLine(&line));
  EXPECT_EQ(line, "P1 X");
  ASSERT_TRUE(reader->ReadLine(&line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(reader->ReadLine(&line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(reader->ReadLine(&line));
  EXPECT_EQ(nullptr, files.OpenText("/none", 11));
  EXPECT_EQ(nullptr, files.OpenText("/t.txt", 10)) << "larger than the limit";

  std::vector<uint8_t> bytes;
  EXPECT_TRUE(files.ReadBinary("/t.txt", 11, &bytes, nullptr));
  EXPECT_EQ(11u, bytes.size());
  std::string reason;
  EXPECT_FALSE(files.ReadBinary("/t.txt", 10, &bytes, &reason));
  EXPECT_EQ(reason, "it is larger than 10 bytes");
  EXPECT_FALSE(files.ReadBinary("/none", 11, &bytes, nullptr));
  EXPECT_EQ(1, files.ReadCount("/none"));
  files.AddFolder("/empty");
  EXPECT_TRUE(files.IsFolder("/empty"));
}

}  // namespace
