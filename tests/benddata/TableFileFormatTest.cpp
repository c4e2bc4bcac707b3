/*
 * Checks the byte layout of a file of four bend tables and the rules for reading and writing it.
 * Tables built in memory go through Encode to bytes, which are compared with literal bytes, or
 * cut, patched and handed to ParseTableFile. A polynomial of n terms takes 16 + 6n bytes, a grid
 * 764 and a table of another kind 4; the tests' offsets follow from these sizes. A successful
 * parse replaces the caller's tables, a refused one leaves them alone.
 */
#include "benddata/TableFileFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BendTables.h"

namespace {

using pp::test::PolyTable;
using pp::test::SquaresGrid;

std::vector<uint8_t> Encode(const CPPBendTable& a, const CPPBendTable& b, const CPPBendTable& c,
                            const CPPBendTable& d) {
  const CPPBendTable tables[4] = {a, b, c, d};
  return pp::EncodeTableFile(tables);
}

// Compares the arrays bytewise over their full length, so entries past TermCount must match too
// and 0.0 differs from -0.0.
void ExpectSameTable(const CPPBendTable& expected, const CPPBendTable& actual, int number) {
  SCOPED_TRACE("table " + std::to_string(number));
  EXPECT_EQ(expected.Kind, actual.Kind);
  EXPECT_EQ(expected.TermCount, actual.TermCount);
  EXPECT_EQ(0, std::memcmp(expected.TermCodes, actual.TermCodes, sizeof expected.TermCodes));
  EXPECT_EQ(0, std::memcmp(expected.Coefficients, actual.Coefficients, sizeof expected.Coefficients));
  EXPECT_EQ(0, std::memcmp(expected.Grid, actual.Grid, sizeof expected.Grid));
}

CPPBendTable Other(int kind) {
  CPPBendTable table;
  table.Kind = kind;
  return table;
}

TEST(TableFileFormat, WritesTheDocumentedBytes) {
  // A three-term polynomial, little-endian words and floats, skip words 0.
  const CPPBendTable poly = PolyTable(1.0f, {{2, 2.0f}, {7, -0.5f}, {21, 0.25f}});
  // The polynomial takes 16 + 6 * 3 = 34 bytes and the others 4 each, 46 in all. The first
  // coefficient has no term code, so three codes go with four floats. Kind -3 becomes 0xFFFD as a
  // 16-bit two's complement word.
  const std::vector<uint8_t> bytes = Encode(poly, Other(5), Other(0), Other(-3));
  const std::vector<uint8_t> expected = {
      0, 0, 1, 0,              // skip, kind 1
      0, 0, 3, 0, 0, 0,        // skip, n = 3, skip
      2, 0, 7, 0, 21, 0,       // term codes
      0, 0,                    // skip
      0x00, 0x00, 0x80, 0x3F,  // 1.0
      0x00, 0x00, 0x00, 0x40,  // 2.0
      0x00, 0x00, 0x00, 0xBF,  // -0.5
      0x00, 0x00, 0x80, 0x3E,  // 0.25
      0, 0, 5, 0,              // kind 5: no body
      0, 0, 0, 0,              // kind 0
      0, 0, 0xFD, 0xFF,        // kind -3
  };
  EXPECT_EQ(expected, bytes);
  EXPECT_EQ(34u, pp::PolynomialTableBytes(3));
}

TEST(TableFileFormat, GridTableTakes764BytesInSixChunks) {
  CPPBendTable grid = SquaresGrid();
  const std::vector<uint8_t> bytes = Encode(grid, Other(0), Other(0), Other(0));
  // The 17 * 11 cells take 748 bytes, six skip words 12 and the header 4, which makes 764; the
  // added 12 are the three bare headers behind the grid.
  ASSERT_EQ(pp::kGridTableBytes + 12, bytes.size());
  EXPECT_EQ(764u, pp::kGridTableBytes);
  // Chunks of 32 floats follow a skip word each: cell 32 (Grid[2][10]) starts
  // at 4 + 130 + 2 = 136, the last chunk's skip word lies at 4 + 5 * 130.
  float cell32;
  std::memcpy(&cell32, bytes.data() + 136, 4);
  EXPECT_EQ(grid.Grid[2][10], cell32);
  float last;
  // Five full chunks hold 160 of the 187 cells, so the last has 27, and cell 186, Grid[16][10], is
  // its float 26 counted from 0.
  std::memcpy(&last, bytes.data() + 4 + 5 * 130 + 2 + 26 * 4, 4);
  EXPECT_EQ(grid.Grid[16][10], last);
}

TEST(TableFileFormat, RoundTripsEveryKind) {
  const CPPBendTable tables[4] = {PolyTable(0.75f, {{3, 1.5f}, {12, -2.0f}}), SquaresGrid(), Other(5),
                                  PolyTable(-4.0f)};
  const std::vector<uint8_t> bytes = pp::EncodeTableFile(tables);
  CPPBendTable read[4];
  CString error;
  ASSERT_TRUE(pp::ParseTableFile(bytes.data(), bytes.size(), read, &error)) << error.GetString();
  for (int i = 0; i < 4; ++i) ExpectSameTable(tables[i], read[i], i + 1);
}

TEST(TableFileFormat, KindWithoutBodyIsFollowedDirectlyByTheNextTable) {
  // If the reader took a body for kind 5, it would start the polynomial at the wrong byte and lose
  // the 2.5.
  std::vector<uint8_t> bytes = {0, 0, 5, 0};  // kind 5
  const std::vector<uint8_t> rest = Encode(PolyTable(2.5f), Other(0), Other(0), Other(0));
  bytes.insert(bytes.end(), rest.begin(), rest.end() - 8);  // tables 2..4: poly, 0, 0
  CPPBendTable read[4];
  ASSERT_TRUE(pp::ParseTableFile(bytes.data(), bytes.size(), read, nullptr));
  EXPECT_EQ(5, read[0].Kind);
  EXPECT_EQ(0, read[0].TermCount);
  EXPECT_EQ(kPolynomialTable, read[1].Kind);
  EXPECT_EQ(2.5f, read[1].Coefficients[0]);
}

TEST(TableFileFormat, FileEndingAfterAWholeTableLeavesTheRestEmpty) {
  const std::vector<uint8_t> full = Encode(PolyTable(1.0f, {{2, 3.0f}}), SquaresGrid(), PolyTable(7.0f), Other(0));
  const size_t afterOne = pp::PolynomialTableBytes(1);
  const size_t afterTwo = afterOne + pp::kGridTableBytes;
  // The cuts lie at 22 and 786 bytes, exactly between two tables. The third table lies beyond
  // both, so it must come out empty in both passes.
  for (size_t size : {afterOne, afterTwo}) {
    SCOPED_TRACE(size);
    CPPBendTable read[4];
    read[3] = PolyTable(99.0f);  // what the caller held before is replaced
    ASSERT_TRUE(pp::ParseTableFile(full.data(), size, read, nullptr));
    EXPECT_EQ(kPolynomialTable, read[0].Kind);
    EXPECT_EQ(3.0f, read[0].Coefficients[1]);
    EXPECT_EQ(size == afterTwo ? kGridTable : 0, read[1].Kind);
    ExpectSameTable(CPPBendTable(), read[2], 3);
    ExpectSameTable(CPPBendTable(), read[3], 4);
  }
}

TEST(TableFileFormat, BytesAfterTheFourthTableAreNotRead) {
  std::vector<uint8_t> bytes = Encode(PolyTable(1.0f), Other(0), Other(0), Other(0));
  // Three bytes are too few for a fifth header, so a reader that went on would meet the end of the
  // file and fail.
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0x01});
  CPPBendTable read[4];
  EXPECT_TRUE(pp::ParseTableFile(bytes.data(), bytes.size(), read, nullptr));
}

TEST(TableFileFormat, RefusesFaultyFilesAndSaysWhere) {
  const std::vector<uint8_t> good = Encode(PolyTable(1.0f, {{2, 3.0f}}), SquaresGrid(), Other(0), Other(0));
  auto with = [&good](size_t offset, std::vector<uint8_t> patch) {
    std::vector<uint8_t> bytes = good;
    for (size_t i = 0; i < patch.size(); ++i) bytes[offset + i] = patch[i];
    return bytes;
  };
  const size_t gridStart = pp::PolynomialTableBytes(1);  // 22
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t size;
    const char* error;
  };
  // The size is given apart from the bytes: the truncated cases have real data behind the stated
  // end, and the reader must go by the size alone. Patched offsets 6 and 10 are table 1's term
  // count and first term code.
  const Case cases[] = {
      {"empty", good, 0, "the file is empty"},
      {"ends in the first header", good, 3, "table 1 (from byte 0): the file ends at byte 3"},
      {"ends in the coefficients", good, 20, "table 1 (from byte 0): the file ends at byte 20"},
      {"ends in the grid", good, gridStart + 700, "table 2 (from byte 22): the file ends at byte 722"},
      {"ends after a skip word", good, gridStart + 764 + 2, "table 3 (from byte 786): the file ends at byte 788"},
      {"term count 11", with(6, {11, 0}), good.size(), "table 1 (from byte 0): term count 11 at byte 6 is outside 0..10"},
      {"term count -1", with(6, {0xFF, 0xFF}), good.size(), "term count -1 at byte 6 is outside 0..10"},
      {"term code 1", with(10, {1, 0}), good.size(), "table 1 (from byte 0): term code 1 at byte 10 is outside 2..21"},
      {"term code 22", with(10, {22, 0}), good.size(), "term code 22 at byte 10 is outside 2..21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPPBendTable read[4];
    read[0] = PolyTable(42.0f);
    CString error;
    EXPECT_FALSE(pp::ParseTableFile(c.bytes.data(), c.size, read, &error));
    EXPECT_NE(-1, error.Find(c.error)) << error.GetString();
    EXPECT_EQ(42.0f, read[0].Coefficients[0]) << "a refused file changes nothing";
    EXPECT_FALSE(pp::ParseTableFile(c.bytes.data(), c.size, read, nullptr));  // no error text wanted
  }
}

TEST(TableFileFormat, RefusesToWriteTablesThatWouldNotReadBack) {
  CPPBendTable tooMany = PolyTable(1.0f);
  tooMany.TermCount = 11;
  CPPBendTable badCode = PolyTable(1.0f, {{2, 1.0f}, {22, 1.0f}});
  const CPPBendTable wideKind = Other(70000);
  // Eleven terms exceed the limit of 10, code 22 the range 2..21, and 70000 does not fit the
  // 16-bit kind word. One bad table in third place empties the whole result, so no partial file
  // comes out.
  for (const CPPBendTable& bad : {tooMany, badCode, wideKind}) {
    EXPECT_TRUE(Encode(PolyTable(1.0f), Other(0), bad, Other(0)).empty());
  }
}

}  // namespace
