/*
 * Pins what FakeFileSystem promises to the tests built on it: a created file takes its place only
 * on Close, and reads keep to a byte limit and give the reason when they fail.
 */
#include "support/FakeFileSystem.h"

#include <gtest/gtest.h>

namespace {

using pp::test::FakeFileSystem;

TEST(FakeFileSystem, WrittenFileAppearsOnClose) {
  FakeFileSystem files;
  std::unique_ptr<pp::WritableFile> file;
  ASSERT_TRUE(files.Create("/out/A.PRG", &file).Ok());
  ASSERT_NE(nullptr, file);
  file->SetLength(6);
  // The writes put "xy" at 2 and 3, skip 4, and put "zz" at 5 and 6. That makes seven bytes out of
  // a length of 6, with zeros where nothing was written.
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
  std::unique_ptr<pp::WritableFile> file;
  ASSERT_TRUE(files.Create("/a", &file).Ok());
  file->Write("new", 3);
  // Destroying the file without Close drops what was written.
  file.reset();
  EXPECT_EQ(std::vector<uint8_t>({'o', 'l', 'd'}), files.FileBytes("/a"));
}

TEST(FakeFileSystem, ReadsTextLinesAndBinaryFiles) {
  FakeFileSystem files;
  // These are 11 bytes, line ends included, so a limit of 11 passes and 10 fails.
  files.AddTextFile("/t.txt", "P1 X\r\n\nlast");
  std::unique_ptr<pp::TextReader> reader;
  ASSERT_TRUE(files.OpenText("/t.txt", 11, &reader).Ok());
  ASSERT_NE(nullptr, reader);
  CString line;
  ASSERT_TRUE(reader->ReadLine(&line));
  EXPECT_EQ(line, "P1 X");
  ASSERT_TRUE(reader->ReadLine(&line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(reader->ReadLine(&line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(reader->ReadLine(&line));
  EXPECT_EQ(files.OpenText("/none", 11, &reader).Reason(), "No such file or directory");
  EXPECT_EQ(nullptr, reader);
  EXPECT_FALSE(files.OpenText("/t.txt", 10, &reader).Ok()) << "larger than the limit";

  std::vector<uint8_t> bytes;
  EXPECT_TRUE(files.ReadBinary("/t.txt", 11, &bytes).Ok());
  EXPECT_EQ(11u, bytes.size());
  EXPECT_EQ(files.ReadBinary("/t.txt", 10, &bytes).Reason(), "it is larger than 10 bytes");
  EXPECT_FALSE(files.ReadBinary("/none", 11, &bytes).Ok());
  // OpenText and ReadBinary both failed on this path, yet the count is 1.
  EXPECT_EQ(1, files.ReadCount("/none"));
  files.AddFolder("/empty");
  EXPECT_TRUE(files.IsFolder("/empty"));
}

}  // namespace
