/*
 * Checks ReadProgramFile on files built in memory: whole ones, ones too short for a header, ones
 * whose size disagrees with StepCount, and random bytes. ReadExact cuts the input to a given size
 * and passes it to the reader. The rule under test is that a whole 124-byte header is enough for
 * the call to return true; trouble with the records after it shows up only in the problem text and
 * the number of steps.
 */
#include "progfile/ProgramFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "progfile/ProgramFileLayout.h"
#include "support/ProgramFileBytes.h"

namespace {

using namespace pp::progfile;
using pp::test::DistinctHeader;
using pp::test::DistinctStepRecord;
using pp::test::ProgramFileBytes;

// Reads from a heap copy of exactly `size` bytes, so AddressSanitizer flags
// any read past the end.
bool ReadExact(const std::vector<uint8_t>& bytes, size_t size, ProgramFile* out, CString* problem) {
  // `size` may be less than bytes.size(), which is how a test cuts a file short, but never more,
  // because the copy takes that many bytes from the vector.
  std::unique_ptr<uint8_t[]> exact(new uint8_t[size > 0 ? size : 1]);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), exact.get());
  return ReadProgramFile(exact.get(), size, out, problem);
}

std::vector<StepRecord> Records(int count) {
  std::vector<StepRecord> steps;
  for (int i = 0; i < count; ++i) steps.push_back(DistinctStepRecord(i));
  return steps;
}

TEST(ProgramFileReader, ReadsAWellFormedFile) {
  ProgramHeader header = DistinctHeader();
  header.StepCount = 3;
  const std::vector<uint8_t> bytes = ProgramFileBytes(header, Records(3));
  ASSERT_EQ(bytes.size(), 556u);

  ProgramFile file;
  // Text put in beforehand shows that a successful read empties the problem string.
  CString problem("stale");
  ASSERT_TRUE(ReadExact(bytes, bytes.size(), &file, &problem));
  EXPECT_TRUE(problem.IsEmpty()) << problem.GetString();
  EXPECT_EQ(file.header.ProgramName, header.ProgramName);
  ASSERT_EQ(file.steps.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(file.steps[i].SequenceOrder, DistinctStepRecord(i).SequenceOrder);
    EXPECT_EQ(file.steps[i].Offset, DistinctStepRecord(i).Offset);
  }
  ASSERT_TRUE(ReadProgramFile(bytes.data(), bytes.size(), &file, nullptr));  // problem is optional
}

TEST(ProgramFileReader, FailsOnFilesShorterThanAHeader) {
  ProgramHeader header = DistinctHeader();
  header.StepCount = 0;
  const std::vector<uint8_t> bytes = ProgramFileBytes(header, {});
  for (size_t size : {size_t{0}, size_t{1}, size_t{61}, size_t{123}}) {
    ProgramFile file;
    // Two steps are put in first, so the empty vector below shows that a failed read drops what
    // the caller had.
    file.steps.resize(2);
    CString problem;
    EXPECT_FALSE(ReadExact(bytes, size, &file, &problem)) << size;
    EXPECT_NE(problem.Find("shorter than the 124-byte header"), -1) << problem.GetString();
    EXPECT_NE(problem.Find(std::to_string(size).c_str()), -1) << problem.GetString();
    EXPECT_TRUE(file.steps.empty());
  }
  ProgramFile file;
  CString problem;
  // A null buffer fails even though the size given would be enough for a header.
  EXPECT_FALSE(ReadProgramFile(nullptr, 500, &file, &problem));
  EXPECT_TRUE(ReadExact(bytes, 124, &file, &problem)) << "a header alone with StepCount 0 is whole";
  EXPECT_TRUE(problem.IsEmpty()) << problem.GetString();
}

TEST(ProgramFileReader, ReportsASizeThatDisagreesWithStepCount) {
  struct Case {
    int16_t stepCount;
    int recordsWritten;
    size_t extraBytes;  // appended after the records
    size_t cutBytes;    // removed from the end
    size_t expectedRead;
    const char* expectedText;
  };
  // The file size is 124 + 144 x recordsWritten + extraBytes - cutBytes. For the third row that is
  // 556 - 10 = 546; 422 bytes follow the header, which makes 2 whole records (288) and the 134
  // bytes the text reports.
  const Case cases[] = {
      {3, 3, 0, 0, 3, ""},
      {5, 2, 0, 0, 2, "the file is 412 bytes, but StepCount 5 needs 844 (124 + 144 x 5): 2 of 5 step records read"},
      {3, 3, 0, 10, 2, "134 bytes of a partial record ignored"},
      {1, 3, 0, 0, 1, "the file is 556 bytes, but StepCount 1 needs 268 (124 + 144 x 1): 288 bytes after the last"},
      {2, 2, 7, 0, 2, "7 bytes after the last step record ignored"},
      {0, 1, 0, 0, 0, "StepCount 0 needs 124 (124 + 144 x 0): 144 bytes after the header ignored"},
      {32767, 1, 0, 0, 1, "StepCount 32767 needs 4718572"},
      {-3, 2, 0, 0, 0, "StepCount is -3, which is negative: no step records read, 288 bytes after the header"},
      {-32768, 0, 0, 0, 0, "StepCount is -32768"},
  };
  for (const Case& c : cases) {
    ProgramHeader header = DistinctHeader();
    header.StepCount = c.stepCount;
    std::vector<uint8_t> bytes = ProgramFileBytes(header, Records(c.recordsWritten));
    bytes.resize(bytes.size() + c.extraBytes, 0xEE);
    bytes.resize(bytes.size() - c.cutBytes);

    ProgramFile file;
    CString problem;
    SCOPED_TRACE(testing::Message() << "StepCount " << c.stepCount << ", " << bytes.size() << " bytes");
    ASSERT_TRUE(ReadExact(bytes, bytes.size(), &file, &problem)) << "the header is whole";
    EXPECT_EQ(file.header.StepCount, c.stepCount);
    EXPECT_EQ(file.steps.size(), c.expectedRead);
    for (size_t i = 0; i < file.steps.size(); ++i) {
      EXPECT_EQ(file.steps[i].FlangeLength, DistinctStepRecord(static_cast<int>(i)).FlangeLength);
    }
    // An empty expectedText means no problem may be reported; otherwise the text may occur
    // anywhere in the message, so a row can quote just a part.
    if (*c.expectedText == '\0') {
      EXPECT_TRUE(problem.IsEmpty()) << problem.GetString();
    } else {
      EXPECT_NE(problem.Find(c.expectedText), -1) << problem.GetString();
    }
  }
}

// Random bytes of many sizes: the reader never reads outside the buffer
// (the sanitizer build checks that) and what it returns agrees with the size.
TEST(ProgramFileReader, SurvivesGarbage) {
  std::mt19937 random(20240409);
  std::uniform_int_distribution<int> byte(0, 255);
  // The sizes sit around the places where the result changes: the header's end at 124 and the
  // first record's end at 268. StepCount itself is in bytes 59 and 60.
  const size_t sizes[] = {0, 1, 2, 59, 60, 61, 123, 124, 125, 267, 268, 269, 412, 1000, 5000};
  for (size_t size : sizes) {
    for (int round = 0; round < 20; ++round) {
      std::vector<uint8_t> bytes(size);
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
      // Now and then a plausible small StepCount, so that records get decoded.
      if (size >= 61 && round % 3 == 0) {
        // StepCount is stored low byte first, so these two bytes make a count from 0 to 7.
        bytes[59] = static_cast<uint8_t>(round % 8);
        bytes[60] = 0;
      }
      ProgramFile file;
      CString problem;
      const bool ok = ReadExact(bytes, size, &file, &problem);
      SCOPED_TRACE(testing::Message() << size << " bytes, round " << round);
      ASSERT_EQ(ok, size >= header::kSize);
      if (!ok) continue;
      const int stepCount = file.header.StepCount;
      const size_t whole = (size - header::kSize) / record::kSize;
      // The negative test has to come first, as a negative count converted to size_t would be
      // huge. With 1000 bytes there are (1000 - 124) / 144 = 6 whole records, so StepCount 7 gives
      // 6 steps and StepCount 3 gives 3.
      EXPECT_EQ(file.steps.size(), stepCount < 0 ? 0 : std::min<size_t>(stepCount, whole));
      EXPECT_EQ(problem.IsEmpty(), stepCount >= 0 && size == FileSize(static_cast<size_t>(stepCount)));
    }
  }
}

}  // namespace
