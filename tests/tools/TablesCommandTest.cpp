// `ppdriver tables build` and `tables dump`, run as processes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "benddata/TableFileFormat.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
using pp::test::ReadFileBytes;
using pp::test::RunProcess;
using pp::test::WriteFileBytes;
namespace fs = std::filesystem;

// A source that uses every form: term names in both cases and with blanks,
// a term by code, a kind code, an empty table and a grid with a corner value.
json EveryFormSource() {
  // The grid is filled by loops: 10 ratios across, 16 angles down and one row of 10 cells for each
  // angle. Tests that damage one of these rely on the full sizes.
  json grid = json::object();
  grid["kind"] = "grid";
  grid["ratios"] = {4, 5, 6, 7, 8, 10, 12, 14, 16, 20};
  grid["angles"] = json::array();
  grid["cells"] = json::array();
  // Angle i is 20 + 10i, so the angles run from 20 to 170. Each cell has a value of its own, which
  // exposes swapped rows or columns: row 1, column 2 holds 0.3 + 0.001 + 0.02 = 0.321.
  for (int i = 0; i < 16; ++i) {
    grid["angles"].push_back(20 + 10 * i);
    json row = json::array();
    for (int j = 0; j < 10; ++j) row.push_back(0.3 + 0.001 * i + 0.01 * j);
    grid["cells"].push_back(row);
  }
  // Negative zero equals zero in a comparison, so only its sign bit shows whether the corner
  // survived the build.
  grid["corner"] = -0.0;
  // The order matters to the tests, which change and check tables by index: 0 is the polynomial, 1
  // the grid, 2 the table with kind code 5 and 3 the empty one. A brace list made up only of pairs
  // that start with a string becomes a JSON object; other lists become arrays.
  return {{"description", "every form"},
          {"tables",
           {{{"title", "springback angle"},
             {"kind", "polynomial"},
             {"constant", 1.5},
             {"terms",
              {{{"term", "X"}, {"coefficient", -1.5}},
               {{"term", "x^2 * y"}, {"coefficient", 0.25}},
               {{"term", 21}, {"coefficient", 1e-7}},
               {{"term", "X^2*Y^3"}, {"coefficient", 0.1}}}}},
            grid,
            {{"kind", 5}},
            {{"kind", "empty"}}}}};
}

// Runs the two commands on files in a temporary directory. GoogleTest makes a new fixture for each
// test, so no file passes from one test to another.
class TablesCommand : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests need no check of their
  // own.
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  // Returns the result without judging it, because a refused source is the expected outcome in
  // some tests.
  ProcessResult Build(const std::string& source, const std::string& output) {
    return RunProcess(pp::test::CliPath(), {"tables", "build", source, "-o", output});
  }
  // The problems found in a file go to different places: the text form lists them in standard
  // output, while --json reports them on standard error and leaves standard output as pure JSON.
  ProcessResult Dump(const std::string& file, bool asJson) {
    std::vector<std::string> args = {"tables", "dump", file};
    if (asJson) args.push_back("--json");
    return RunProcess(pp::test::CliPath(), args);
  }
  // Replaces a file of the same name. Binary mode keeps the text byte for byte, and the stream
  // closes before the path is returned, so a process started next sees all of it.
  std::string WriteText(const std::string& name, const std::string& text) {
    const std::string path = dir_.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // build -> dump --json -> build: the same bytes both times. Dump's status
  // is 0 for a well-formed table file, 5 for one that is not.
  void ExpectRoundTrip(const std::string& source, int dumpStatus) {
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on with its
    // next source.
    const std::string first = dir_.File("first");
    const ProcessResult built = Build(source, first);
    ASSERT_EQ(built.status, 0) << built.err;
    const ProcessResult dumped = Dump(first, true);
    ASSERT_EQ(dumped.status, dumpStatus) << dumped.err;
    const std::string second = dir_.File("second");
    const ProcessResult rebuilt = Build(WriteText("dumped.json", dumped.out), second);
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err << dumped.out;
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(first));
    // Two empty files would also compare equal, so this makes sure there was something to compare.
    EXPECT_FALSE(ReadFileBytes(first).empty());
  }

  pp::test::TempDir dir_;
};

TEST_F(TablesCommand, BuildDumpBuildGivesTheSameBytes) {
  for (int material = 1; material <= 4; ++material) {
    SCOPED_TRACE(material);
    ExpectRoundTrip(pp::test::SourceDir() + "/examples/tables/src/f_" + std::to_string(material) + ".json", 0);
  }
  // Its kind code 5 makes it no well-formed table file; its readable form
  // keeps it all the same.
  ExpectRoundTrip(WriteText("every.json", EveryFormSource().dump()), 5);
}

TEST_F(TablesCommand, WritesTheFileLayoutOfEachForm) {
  const std::string file = dir_.File("f_1");
  ASSERT_EQ(Build(WriteText("every.json", EveryFormSource().dump()), file).status, 0);
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  // Polynomial of 4 terms, a grid, then two empty tables of kinds 5 and 0.
  ASSERT_EQ(bytes.size(), pp::PolynomialTableBytes(4) + pp::kGridTableBytes + 4 + 4);
  // The parser fills one entry for each table a file can hold, so the array needs the full
  // kTablesPerFile entries.
  CPPBendTable tables[pp::kTablesPerFile];
  CString error;
  ASSERT_TRUE(pp::ParseTableFile(bytes.data(), bytes.size(), tables, &error)) << error.GetString();
  EXPECT_EQ(tables[0].Kind, kPolynomialTable);
  // An ASSERT, because the next check reads four term codes. They come in the order of the source
  // and are not sorted: "X" gives 2, "x^2 * y" gives 14, the code 21 stays as it is and "X^2*Y^3"
  // gives 18.
  ASSERT_EQ(tables[0].TermCount, 4);
  EXPECT_EQ((std::vector<int32_t>(tables[0].TermCodes, tables[0].TermCodes + 4)),
            (std::vector<int32_t>{2, 14, 21, 18}));
  // Coefficient 0 is the constant and the terms follow it, so the third term's 1e-7 stands at
  // index 3.
  EXPECT_EQ(tables[0].Coefficients[0], 1.5f);
  EXPECT_EQ(tables[0].Coefficients[3], 1e-7f);
  EXPECT_EQ(tables[1].Kind, kGridTable);
  // Row 0 of the grid holds the ratios and column 0 the angles, which moves the cells by one both
  // ways: the last ratio is at [0][10] and the last angle at [16][0].
  EXPECT_EQ(tables[1].Grid[0][1], 4.0f);
  EXPECT_EQ(tables[1].Grid[0][10], 20.0f);
  EXPECT_EQ(tables[1].Grid[16][0], 170.0f);
  // This is row 1, column 2 of the source. The sum is made in double and narrowed once, to match
  // the value stored as a float.
  EXPECT_EQ(tables[1].Grid[2][3], static_cast<float>(0.3 + 0.001 + 0.02));
  // Comparing with -0.0f would pass for +0.0 too.
  EXPECT_TRUE(std::signbit(tables[1].Grid[0][0]));
  // Both tables take four bytes and hold no data, but the unusual kind code is kept and not turned
  // into 0.
  EXPECT_EQ(tables[2].Kind, 5);
  EXPECT_EQ(tables[3].Kind, 0);
}

TEST_F(TablesCommand, DumpShowsTheTablesByName) {
  const std::string file = dir_.File("f_1");
  ASSERT_EQ(Build(WriteText("every.json", EveryFormSource().dump()), file).status, 0);
  const ProcessResult text = Dump(file, false);
  // The kind code 5 alone gives this status; the patterns below show that the whole file is
  // printed all the same.
  ASSERT_EQ(text.status, 5) << text.err;
  // " +" in a pattern stands for one or more blanks, so the column widths may change without
  // breaking the test. The terms must appear in one spelling with their code, however the source
  // wrote them: "x^2 * y" as X^2*Y (14), and the bare code 21 as X*Y^4. In the row for 170 the
  // first cells are 0.3 + 0.015 = 0.315 and then 0.325.
  for (const char* pattern :
       {R"(Problems  table 3 \(inner-radius ratio\) has the kind 5, which is none of 0 \(empty\), 1 \(polynomial\) )"
        R"(and 2 \(grid\)\n)",
        R"(\nTable 1  springback angle: polynomial, 4 terms\n)", R"(\n  constant +1\.5\n)",
        R"(\n  X\^2\*Y \(14\) +0\.25\n)", R"(\n  X\*Y\^4 \(21\) +1e-07\n)",
        R"(\nTable 2  neutral-axis factor: grid, angle \(rows\) by V/t \(columns\)\n +4 +5 +6 )",
        R"(\n +170 +0\.315 +0\.325 )", R"(\nTable 3  inner-radius ratio: empty \(kind 5\), contributes 0\n)",
        R"(\nTable 4  radius term: empty \(kind 0\))"}) {
    EXPECT_TRUE(std::regex_search(text.out, std::regex(pattern))) << pattern << "\n" << text.out;
  }
  const ProcessResult js = Dump(file, true);
  ASSERT_EQ(js.status, 5) << js.err;
  const json dumped = json::parse(js.out);
  EXPECT_EQ(dumped["tables"][0]["terms"][1], json({{"term", "X^2*Y"}, {"coefficient", 0.25}}));
  // The source gave this table no title; dump adds the one that belongs to its position.
  EXPECT_EQ(dumped["tables"][2], json({{"title", "inner-radius ratio"}, {"kind", 5}}));
  // Checked in the raw text, since parsing would lose the line layout.
  EXPECT_NE(js.out.find("\n        [0.3, 0.31, 0.32,"), std::string::npos) << "a grid row on one line\n" << js.out;
}

// What the engine would not expect makes the file no well-formed table
// file: dump shows it all the same and says why, with its status 5.
TEST_F(TablesCommand, DumpSaysWhatTheEngineWouldNotExpect) {
  json source = EveryFormSource();
  // The higher index goes first: erasing 2 first would move the last table down and leave nothing
  // at 3.
  source["tables"].erase(3);  // the file ends after the grid
  source["tables"].erase(2);
  // Puts the grid where the springback polynomial belongs, which build accepts but dump must
  // report.
  std::swap(source["tables"][0], source["tables"][1]);
  source["tables"][0].erase("title");
  // The polynomial now stands second, and build refuses a title that belongs to another position.
  // The grid had no title, and erasing a key that is absent does nothing.
  source["tables"][1].erase("title");
  const std::string file = dir_.File("f_2");
  // Build writes the two tables the source leaves out as empty ones, four bytes each.
  ASSERT_EQ(Build(WriteText("short.json", source.dump()), file).status, 0);
  std::vector<uint8_t> bytes = ReadFileBytes(file);
  // These bytes lie after all four tables, so the tables themselves still read well.
  bytes.insert(bytes.end(), {1, 2, 3});
  WriteFileBytes(file, bytes);
  const ProcessResult js = Dump(file, true);
  ASSERT_EQ(js.status, 5) << js.err;
  // The problems must not mix with the JSON on standard output.
  EXPECT_TRUE(json::accept(js.out)) << js.out;
  for (const char* problem :
       {"table 1 \\(springback angle\\) is a grid table, but the springback is always evaluated as a polynomial",
        "3 bytes after the fourth table are not read"}) {
    EXPECT_TRUE(std::regex_search(js.err, std::regex("ppdriver tables dump: .*f_2: " + std::string(problem))))
        << js.err;
  }
  // Without the trailing bytes and the two empty tables (4 bytes each) the
  // file ends after its second table.
  bytes.resize(bytes.size() - 3 - 8);
  WriteFileBytes(file, bytes);
  const ProcessResult text = Dump(file, false);
  ASSERT_EQ(text.status, 5) << text.err;
  EXPECT_NE(text.out.find("the file ends after table 2; the tables after it are empty"), std::string::npos)
      << text.out;
}

// A file the engine's reader refuses is shown as far as it goes, with the
// reason among its problems, and its own status 5.
TEST_F(TablesCommand, DumpOfABadFileSaysWhatIsWrong) {
  // The term count stands at byte 6, the place the message names; 11 is one more than the limit of
  // 10.
  std::vector<uint8_t> badCount = {0, 0, 1, 0, 0, 0, 11, 0, 0, 0};  // a polynomial of 11 terms
  // An empty table takes four bytes, so the second table starts at byte 4, and the file ends at
  // byte 8 before any of the grid's data.
  std::vector<uint8_t> secondCut = {0, 0, 5, 0, 0, 0, 2, 0};        // an empty table, then a cut grid
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
    const char* firstTable;
  };
  // firstTable shows how far the reading got. When table 1 itself is at fault it appears as empty
  // with kind 0; in "second cut" it was read before the fault and keeps its kind 5.
  const Case cases[] = {
      {"empty", {}, "not a table file: the file is empty: it holds no table", "empty \\(kind 0\\)"},
      {"cut", {0, 0, 2, 0, 0, 0}, "not a table file: table 1 \\(from byte 0\\): the file ends at byte 6, inside",
       "empty \\(kind 0\\)"},
      {"count", badCount, "not a table file: table 1 \\(from byte 0\\): term count 11 at byte 6 is outside 0\\.\\.10",
       "empty \\(kind 0\\)"},
      {"second cut", secondCut, "not a table file: table 2 \\(from byte 4\\): the file ends at byte 8, inside",
       "empty \\(kind 5\\)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    WriteFileBytes(path, c.bytes);
    const ProcessResult text = Dump(path, false);
    // EXPECT and not ASSERT, so that one wrong case does not hide the others.
    EXPECT_EQ(text.status, 5) << text.err;
    EXPECT_TRUE(std::regex_search(text.out, std::regex(std::string("\nProblems  ") + c.message))) << text.out;
    EXPECT_TRUE(std::regex_search(text.out, std::regex(std::string("\nTable 1  springback angle: ") + c.firstTable)))
        << text.out;
    // All four tables are listed even when the reading stopped at the first or second.
    EXPECT_NE(text.out.find("\nTable 4  radius term: "), std::string::npos) << text.out;

    const ProcessResult js = Dump(path, true);
    EXPECT_EQ(js.status, 5) << js.err;
    EXPECT_TRUE(json::accept(js.out)) << js.out;
    EXPECT_TRUE(std::regex_search(js.err, std::regex(std::string("^ppdriver tables dump: .*: ") + c.message))) << js.err;
  }
  // A file that cannot be opened is a different failure from one with bad contents: status 2
  // instead of 5.
  const ProcessResult missing = Dump(dir_.File("missing"), false);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read " + dir_.File("missing") + ": No such file or directory"), std::string::npos)
      << missing.err;
}

// Files of other kinds that the engine's reader would take for tables of
// unknown kinds with bytes after them: no table files, status 5.
TEST_F(TablesCommand, DumpOfAFileOfAnotherKindSaysItIsNoTableFile) {
  struct Case {
    std::string file;
    const char* fault;
  };
  // The same JSON file appears twice because one dump must report both faults. The kind and the
  // byte count are matched as any number, since they depend on the contents of the example.
  const Case cases[] = {
      {pp::test::SourceDir() + "/examples/bracket-mm.json",
       "table 1 \\(springback angle\\) has the kind [0-9]+, which is none of 0 \\(empty\\), 1 \\(polynomial\\) "
       "and 2 \\(grid\\)"},
      {pp::test::SourceDir() + "/examples/bracket-mm.json", "[0-9]+ bytes after the fourth table are not read"},
      {pp::test::SourceDir() + "/docs/setup-sheet.png", "bytes after the fourth table are not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const bool asJson : {false, true}) {
      const ProcessResult r = Dump(c.file, asJson);
      EXPECT_EQ(r.status, 5) << r.err;
      // Looks where each form puts its problems: standard error for JSON, standard output for
      // text.
      EXPECT_TRUE(std::regex_search(asJson ? r.err : r.out, std::regex(c.fault))) << r.out << r.err;
    }
  }
}

TEST_F(TablesCommand, BuildRefusesABadSourceAndWritesNothing) {
  // Each change puts one fault into a fresh source, and the message is a regular expression for
  // what must follow the file name.
  struct Case {
    const char* fault;
    std::function<void(json&)> change;
    const char* message;
  };
  // A message starts with the JSON pointer of the faulty value. Pointers count from 0 while the
  // wording counts tables from 1, so /tables/0/title speaks of table 1. Some faults sit right at a
  // limit: X^5*Y has degree 5 + 1 = 6, the code 22 is one above 21, and angle 5 changes from 70 to
  // 60, equal to the angle before it, which does not count as ascending.
  const Case cases[] = {
      {"term of degree 6", [](json& s) { s["tables"][0]["terms"][0]["term"] = "X^5*Y"; },
       R"(/tables/0/terms/0/term: the term "X\^5\*Y" is no product such as X, X\^2, Y, X\*Y or X\^2\*Y\^3 of total )"
       R"(degree 1 to 5)"},
      {"variable twice", [](json& s) { s["tables"][0]["terms"][0]["term"] = "X*X"; }, R"(/tables/0/terms/0/term: )"},
      {"code outside 2..21", [](json& s) { s["tables"][0]["terms"][0]["term"] = 22; },
       R"(/tables/0/terms/0/term: 22 is outside 2\.\.21)"},
      {"eleven terms", [](json& s) {
         // The source already has four terms, so seven more make 11.
         for (int i = 0; i < 7; ++i) s["tables"][0]["terms"].push_back({{"term", "Y"}, {"coefficient", 1}});
       },
       R"(/tables/0/terms: 11 terms, more than 10)"},
      {"unknown kind", [](json& s) { s["tables"][3]["kind"] = "flat"; },
       R"(/tables/3/kind: the kind "flat" is none of "polynomial", "grid", "empty" or a kind code)"},
      {"field of another kind", [](json& s) { s["tables"][3]["constant"] = 1; },
       R"(/tables/3/constant: unknown field "constant" of an empty table)"},
      {"grid short of a ratio", [](json& s) { s["tables"][1]["ratios"].erase(9); },
       R"(/tables/1/ratios: a grid needs 10 ratios, this one has 9)"},
      {"angles that do not ascend", [](json& s) { s["tables"][1]["angles"][5] = 60; },
       R"(/tables/1/angles/5: the angles must ascend: 60 does not follow 60)"},
      {"row short of a cell", [](json& s) { s["tables"][1]["cells"][15].erase(0); },
       R"(/tables/1/cells/15: a row needs 10 cells, one per ratio; this one has 9)"},
      {"title of another table", [](json& s) { s["tables"][0]["title"] = "radius term"; },
       R"(/tables/0/title: table 1 is the springback angle, not "radius term")"},
      {"five tables", [](json& s) { s["tables"].push_back({{"kind", "empty"}}); }, R"(/tables: 5 tables, more than 4)"},
      {"coefficient as text", [](json& s) { s["tables"][0]["constant"] = "1.5"; },
       R"(/tables/0/constant: expected a number, found a text)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Built anew for each case, so no fault carries over into the next one.
    json source = EveryFormSource();
    c.change(source);
    // Each case writes over the same bad.json; the count of files at the end depends on that.
    const std::string path = WriteText("bad.json", source.dump());
    const std::string output = dir_.File("never");
    const ProcessResult r = Build(path, output);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(std::regex_search(r.err, std::regex("^ppdriver tables build: .*bad\\.json: " + std::string(c.message))))
        << r.err;
    // A refused build must not leave even a partial output.
    EXPECT_FALSE(fs::exists(output));
  }
  const ProcessResult notJson = Build(WriteText("bad.json", "{\"tables\": [}"), dir_.File("never"));
  EXPECT_EQ(notJson.status, 2);
  EXPECT_TRUE(std::regex_search(notJson.err, std::regex(R"(bad\.json:1:13: not JSON: )"))) << notJson.err;
  // Counts what all the refused builds together left in the directory. The sources share one name,
  // so anything beyond one entry would come from a build.
  const auto files = std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator());
  EXPECT_EQ(files, 1) << "only the source; no temporary file left behind";
}

}  // namespace
