// The `dump` command of the command-line host, run as a process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "progfile/ProgramFileLayout.h"
#include "support/FileBytes.h"
#include "support/ProgramFileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using namespace pp::progfile;
// Parsed keeping the key order, so that field order can be checked.
using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
using pp::test::RunProcess;

// The field names of the file format, in file order.
const std::vector<std::string> kHeaderNames = {
    "ProgramName", "PartReference", "Thickness",      "MaterialName", "HardnessValue", "Reserved31",
    "ConvPunchName", "ConvDieName", "ConvHolderName", "ConvSpacerName", "StepCount",   "Year",
    "Month",       "Day",           "Reserved64",     "Fixed65",      "Fixed69",       "Fixed71",
    "MaterialNumber", "Fixed75",    "Fixed115",       "Fixed117",     "PunchRev",      "HolderRev",
    "DieRev"};
// The order counts here too: the JSON test compares the keys as a list, and the table test takes
// the number of columns from the size. A field added to the step record has to be added here at
// its place in the file.
const std::vector<std::string> kStepNames = {
    "SequenceOrder", "StepValue", "FlagAutoCompen", "CoiningFlag", "BendLength",  "FlangeLength",
    "BendAngle",     "Y1",        "Y2",             "GaugeY1",     "GaugeY2",     "GaugeZ1",
    "GaugeZ2",       "GaugeX1",   "GaugeX2",        "AuxFunc",     "FlagSheetMove", "TonnageValue",
    "Zero62",        "Zero64",    "ODC",            "BendingSpeed", "ReturnSpeed", "BGRetractFlag",
    "CycleNo",       "RetractStroke", "DwellBG",    "Zero84",      "DwellEndBend", "Zero90",
    "Zero92",        "BendNoBGPos", "Y1Compen",     "Y2Compen",    "X1Compen",    "X2Compen",
    "R1Compen",      "R2Compen",  "Z1Compen",       "Z2Compen",    "AngleCompen", "Reserved132",
    "PinchPointValue", "Offset"};

// Builds program files in memory, writes them to a temporary folder and runs the command on them.
// Dump uses the same file name each time, so a later call in a test replaces the earlier file.
class DumpCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  // A file of two records: a bend step and a default step.
  std::vector<uint8_t> TwoStepFile(int16_t stepCount = 2) {
    // The count goes into the header alone, and two records are written whatever it says. That
    // lets a test make a file whose size and StepCount disagree.
    ProgramHeader header = pp::test::DistinctHeader();
    SetTextField(&header.PartReference, "BRK\xE4\"7");  // a code-page byte and a quote
    // A zero here is to be shown as an empty text, unlike the other two revisions.
    header.HolderRev = 0;
    header.StepCount = stepCount;
    // Fields not set below keep their defaults, and the table test expects 0 for the first two of
    // them.
    StepRecord last;
    last.ODC = 251;
    last.BendingSpeed = 8;
    last.DwellEndBend = 0.2f;
    SetTextField(&last.AuxFunc, "000000", record::kAuxFuncPad);
    return pp::test::ProgramFileBytes(header, {pp::test::DistinctStepRecord(0), last});
  }

  ProcessResult Dump(const std::vector<uint8_t>& bytes, bool asJson) {
    const std::string path = dir_.File("P24017.PRG");
    pp::test::WriteFileBytes(path, bytes);
    return DumpPath(path, asJson);
  }

  // Takes the path as it is, so a test can also name a missing file or a folder.
  ProcessResult DumpPath(const std::string& path, bool asJson) {
    std::vector<std::string> args = {"dump", path};
    if (asJson) args.push_back("--json");
    return RunProcess(pp::test::CliPath(), args);
  }

  pp::test::TempDir dir_;
};

// Lists the keys in the order of the text, which holds only because json is the ordered kind here.
// The default kind would sort them and hide a field out of place.
std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The pattern is a regular expression found anywhere in the text, so dots, brackets and
// backslashes meant literally have to be escaped.
bool Contains(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

TEST_F(DumpCommand, ShowsEveryFieldByNameWithItsValue) {
  const ProcessResult r = Dump(TwoStepFile(), false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The line end before the name and the space after it tie the match to a header line of its own.
  for (const std::string& name : kHeaderNames) EXPECT_TRUE(Contains(r.out, "\n  " + name + " ")) << name;
  // The word boundary keeps a longer name from standing in for a shorter one: "Y1Compen" does not
  // count as "Y1".
  for (const std::string& name : kStepNames) EXPECT_TRUE(Contains(r.out, "  " + name + "\\b")) << name;
  // 412 is the header's 124 bytes and two records of 144.
  EXPECT_TRUE(Contains(r.out, "Size +412 bytes"));
  EXPECT_TRUE(Contains(r.out, "Problems +none"));
  EXPECT_TRUE(Contains(r.out, R"(ProgramName +"P24017"\n)"));
  EXPECT_TRUE(Contains(r.out, R"(PartReference +"BRK\\xE4\\"7"\n)")) << "bytes shown exactly, escaped";
  EXPECT_TRUE(Contains(r.out, R"(Thickness +2\.34\n)"));
  EXPECT_TRUE(Contains(r.out, R"(MaterialName +"S\.S\."\n)"));
  EXPECT_TRUE(Contains(r.out, R"(Reserved31 +00 00 00 00\n)"));
  EXPECT_TRUE(Contains(r.out, R"(Fixed71 +9999\n)"));
  EXPECT_TRUE(Contains(r.out, R"(Fixed75 +75000 75001 75002 75003 75004 75005 75006 75007 75008 75009\n)"));
  EXPECT_TRUE(Contains(r.out, R"(HolderRev +""\n)"));
  EXPECT_TRUE(Contains(r.out, R"(DieRev +"L"\n)"));
  EXPECT_TRUE(Contains(r.out, R"(Steps \(2 records\))"));
}

TEST_F(DumpCommand, LinesUpTheStepTableColumns) {
  const ProcessResult r = Dump(TwoStepFile(), false);
  ASSERT_EQ(r.status, 0) << r.err;
  // Cuts off the header listing, whose lines are not part of the table.
  std::istringstream lines(r.out.substr(r.out.find("Steps (")));
  std::string line;
  // Drops the "Steps (2 records)" line, so that the first block starts with its column titles.
  std::getline(lines, line);
  // The table is split into blocks of columns with an empty line between them. Collecting starts
  // with one block open, so an extra empty line at either end would leave a block without rows and
  // fail the size check below.
  std::vector<std::vector<std::string>> blocks(1);
  while (std::getline(lines, line)) {
    if (line.empty()) {
      blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
  }
  size_t columnsSeen = 0;
  for (const auto& block : blocks) {
    ASSERT_EQ(block.size(), 3u) << "a title row and one row per record";
    EXPECT_LE(block[0].size(), 100u) << block[0];
    // Rows of equal length are what shows that the last column ends at one place in all of them.
    for (const std::string& row : block) EXPECT_EQ(row.size(), block[0].size()) << row;
    // Every column ends at the same place in every row: right-aligned numbers.
    std::istringstream title(block[0]);
    std::string name;
    // Each block repeats the "#" column, which is no field and must not be counted.
    title >> name;  // "#"
    while (title >> name) ++columnsSeen;
  }
  // Added up over the blocks, the titles have to account for each step field, so a column lost
  // where the table is split shows here.
  EXPECT_EQ(columnsSeen, kStepNames.size());
  // Records are numbered from 0, so the default step, second in the file, is row 1.
  EXPECT_TRUE(Contains(r.out, R"(\n  1 +0 +0 )")) << "the default step's SequenceOrder and StepValue";
}

TEST_F(DumpCommand, JsonHoldsTheFieldsAndTheirValues) {
  const ProcessResult r = Dump(TwoStepFile(), true);
  ASSERT_EQ(r.status, 0) << r.err;
  const json dump = json::parse(r.out);
  // The keys are compared as an ordered list, so moving one fails as surely as dropping it.
  EXPECT_EQ(Keys(dump), (std::vector<std::string>{"file", "size", "header", "steps", "problems"}));
  EXPECT_EQ(dump["size"], 412);
  EXPECT_EQ(dump["problems"], json::array());

  const json& h = dump["header"];
  EXPECT_EQ(Keys(h), kHeaderNames);
  EXPECT_EQ(h["ProgramName"], "P24017");
  EXPECT_EQ(h["PartReference"], "BRK\xC3\xA4\"7") << "byte E4 as the character U+00E4";
  // Read as a double, 2.34f itself would be about 2.3399999. The values are equal only if the text
  // says 2.34.
  EXPECT_EQ(h["Thickness"].get<double>(), 2.34) << "the shortest decimal of 2.34f";
  EXPECT_EQ(h["MaterialName"], "S.S.");
  EXPECT_EQ(h["HardnessValue"], -1234);
  EXPECT_EQ(h["Reserved31"], json::array({0, 0, 0, 0}));
  EXPECT_EQ(h["ConvDieName"], "DI12V");
  EXPECT_EQ(h["StepCount"], 2);
  EXPECT_EQ(h["Year"], 24);
  EXPECT_EQ(h["Month"], 4);
  EXPECT_EQ(h["Day"], 9);
  EXPECT_EQ(h["Fixed65"], -70000);
  EXPECT_EQ(h["Fixed71"], 9999);
  EXPECT_EQ(h["MaterialNumber"], 4);
  EXPECT_EQ(h["Fixed75"].size(), 10u);
  EXPECT_EQ(h["Fixed75"][9], 75009);
  EXPECT_EQ(h["Fixed117"], 117117);
  EXPECT_EQ(h["PunchRev"], "1");
  EXPECT_EQ(h["HolderRev"], "");
  EXPECT_EQ(h["DieRev"], "L");

  ASSERT_EQ(dump["steps"].size(), 2u);
  const json& s = dump["steps"][0];
  // The first record of the file was made by the same call, so it can be compared field by field
  // without repeating its numbers.
  const StepRecord expected = pp::test::DistinctStepRecord(0);
  EXPECT_EQ(Keys(s), kStepNames);
  EXPECT_EQ(s["SequenceOrder"], expected.SequenceOrder);
  // The JSON number is read as a float because the field is one. As a double, the short decimal
  // would differ from the widened field.
  EXPECT_EQ(s["StepValue"].get<float>(), expected.StepValue);
  EXPECT_EQ(s["FlangeLength"], expected.FlangeLength);
  EXPECT_EQ(s["GaugeY1"].get<float>(), expected.GaugeY1);
  EXPECT_EQ(s["AuxFunc"], "AB");
  EXPECT_EQ(s["TonnageValue"], 300);
  EXPECT_EQ(s["Offset"].get<float>(), expected.Offset);
  EXPECT_EQ(s["Reserved132"], json::array({0, 0, 0, 0}));
  const json& last = dump["steps"][1];
  EXPECT_EQ(last["ODC"], 251);
  EXPECT_EQ(last["BendingSpeed"], 8);
  // As with Thickness, 0.2f has to be written as 0.2 and not with the digits of its widened value.
  EXPECT_EQ(last["DwellEndBend"].get<double>(), 0.2);
  EXPECT_EQ(last["AuxFunc"], "000000");
}

// The count in the header and the size of the file are set apart from each other, and the records
// that are wholly there must still be shown. Cutting 100 bytes from 412 leaves 312: after the
// 124-byte header come one record of 144 and 44 bytes of another, so one record is shown.
TEST_F(DumpCommand, ReportsASizeThatDisagreesWithStepCount) {
  struct Case {
    int16_t stepCount;
    size_t cut;
    size_t recordsShown;
    const char* problem;
  };
  const Case cases[] = {
      {5, 0, 2, "the file is 412 bytes, but StepCount 5 needs 844 (124 + 144 x 5): 2 of 5 step records read"},
      {2, 100, 1, "the file is 312 bytes, but StepCount 2 needs 412"},
      {1, 0, 1, "144 bytes after the last step record ignored"},
      {-4, 0, 0, "StepCount is -4, which is negative"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = TwoStepFile(c.stepCount);
    // The cut comes off the end, so the header stays whole in each case.
    bytes.resize(bytes.size() - c.cut);
    SCOPED_TRACE(c.problem);

    // The whole listing is shown, and the status says the file is not well-formed.
    const ProcessResult text = Dump(bytes, false);
    EXPECT_EQ(text.status, 5) << text.err;
    // The leading line end finds the line that starts with "Problem", and the search below stays
    // within that line.
    const size_t line = text.out.find("\nProblem   ");
    ASSERT_NE(line, std::string::npos) << text.out;
    EXPECT_NE(text.out.substr(line, text.out.find('\n', line + 1) - line).find(c.problem), std::string::npos)
        << text.out;

    const ProcessResult js = Dump(bytes, true);
    ASSERT_EQ(js.status, 5) << js.err;
    const json dump = json::parse(js.out);
    // One fault gives one entry, so a short file is not reported a second time in other words.
    ASSERT_EQ(dump["problems"].size(), 1u);
    EXPECT_NE(dump["problems"][0].get<std::string>().find(c.problem), std::string::npos) << dump["problems"][0];
    EXPECT_EQ(dump["steps"].size(), c.recordsShown);
    // The header shows the count as the file holds it, even when it is negative or too large for
    // the file.
    EXPECT_EQ(dump["header"]["StepCount"], c.stepCount);
  }
}

// Without a whole header there is nothing to list. 123 bytes is the longest file that is still too
// short.
TEST_F(DumpCommand, RefusesUnreadableAndShortFilesWithStatus2) {
  const std::vector<uint8_t> whole = TwoStepFile();
  struct Case {
    std::string path;
    std::vector<uint8_t> bytes;  // written to `path` when not empty-named
    // False leaves the path alone, for the file that must be missing and for the folder.
    bool write;
    // Used as a regular expression, so that the temporary folder's path can be matched by ".*".
    const char* message;
  };
  const Case cases[] = {
      {dir_.File("short.PRG"), std::vector<uint8_t>(whole.begin(), whole.begin() + 123), true,
       "short.PRG is not a program file: the file is 123 bytes, shorter than the 124-byte header"},
      {dir_.File("empty.PRG"), {}, true, "the file is 0 bytes, shorter than the 124-byte header"},
      {dir_.File("missing.PRG"), {}, false, "cannot read .*missing.PRG: No such file or directory"},
      {dir_.path(), {}, false, "cannot read .*: it is a folder"},
  };
  for (const Case& c : cases) {
    if (c.write) pp::test::WriteFileBytes(c.path, c.bytes);
    for (bool asJson : {false, true}) {
      SCOPED_TRACE(c.path + (asJson ? " --json" : ""));
      const ProcessResult r = DumpPath(c.path, asJson);
      EXPECT_EQ(r.status, 2);
      // Whoever reads the output as JSON gets nothing at all, not the start of a document.
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(Contains(r.err, std::string("^ppdriver dump: .*") + c.message)) << r.err;
    }
  }
}

// Random bytes of several sizes, both output forms: no crash (the sanitizer
// build runs the tool instrumented too), status 2 exactly when no header is
// there, 5 exactly when a problem is listed, and the JSON always parses,
// whatever bytes the texts hold.
TEST_F(DumpCommand, SurvivesGarbage) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(61);
  std::uniform_int_distribution<int> byte(0, 255);
  // 124 is a header with no records, 412 has room for exactly two, and 200 ends inside the first.
  for (size_t size : {size_t{1}, size_t{100}, size_t{124}, size_t{200}, size_t{412}, size_t{3000}}) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    // The high byte of the count is cleared, so it cannot be negative and the file's size decides
    // whether there is a problem.
    if (size >= 124) bytes[60] = 0;  // StepCount 0 to 255
    SCOPED_TRACE(size);
    const ProcessResult text = Dump(bytes, false);
    const ProcessResult js = Dump(bytes, true);
    if (size < 124) {
      EXPECT_EQ(text.status, 2) << text.err;
      EXPECT_EQ(js.status, 2) << js.err;
      // A refused file gives no JSON to parse.
      continue;
    }
    json dump;
    ASSERT_NO_THROW(dump = json::parse(js.out)) << js.out;
    // The expected status comes from the problems the tool itself lists, since random bytes give
    // no fixed answer. The text form has to agree with it too.
    const int expected = dump["problems"].empty() ? 0 : 5;
    EXPECT_EQ(text.status, expected) << text.err;
    EXPECT_EQ(js.status, expected) << js.err;
    EXPECT_EQ(dump["size"], size);
    EXPECT_EQ(Keys(dump["header"]), kHeaderNames);
  }
}

TEST_F(DumpCommand, HelpVersionAndUsageErrors) {
  const ProcessResult version = RunProcess(pp::test::CliPath(), {"--version"});
  EXPECT_EQ(version.status, 0);
  // The anchors at both ends allow nothing but this one line.
  EXPECT_TRUE(Contains(version.out, R"(^ppdriver \d+\.\d+\.\d+\n$)")) << version.out;

  const ProcessResult help = RunProcess(pp::test::CliPath(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Contains(help.out, R"(\n  dump +Show what a program file)")) << help.out;

  // No subcommand, no file, an unknown option and an unknown subcommand. Only the status and the
  // presence of a message are checked here, not the wording.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"dump"}, {"dump", "a.PRG", "--nonsense"}, {"frobnicate"}}) {
    const ProcessResult r = RunProcess(pp::test::CliPath(), args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err, "");
  }
}

// JSON has no NaN or infinity: such values are the texts "nan", "inf" and
// "-inf" (once they came out as null, which says nothing of the value).
TEST_F(DumpCommand, JsonWritesValuesThatAreNoFiniteNumberAsTexts) {
  ProgramHeader header = pp::test::DistinctHeader();
  header.Thickness = std::numeric_limits<float>::quiet_NaN();
  // The count has to match the single record, or the file would be reported with status 5.
  header.StepCount = 1;
  StepRecord step = pp::test::DistinctStepRecord(0);
  step.StepValue = std::numeric_limits<float>::infinity();
  step.BendAngle = -std::numeric_limits<float>::infinity();
  const ProcessResult r = Dump(pp::test::ProgramFileBytes(header, {step}), true);
  // Values that are not finite are no problem of the file, so the status stays 0.
  ASSERT_EQ(r.status, 0) << r.err;
  const json dumped = json::parse(r.out);
  EXPECT_EQ(dumped["header"]["Thickness"], "nan");
  EXPECT_EQ(dumped["steps"][0]["StepValue"], "inf");
  EXPECT_EQ(dumped["steps"][0]["BendAngle"], "-inf");
}

}  // namespace
