// From a table file to its readable form and back: `tables dump --json`
// then `tables build` gives the file's own bytes, or dump says why not.
// The files are the shipped tables and the kept fuzz inputs that once broke
// the round trip (a NaN was written as null, which build refused).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "benddata/TableFileFormat.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using pp::test::ProcessResult;
using pp::test::ReadFileBytes;
using pp::test::RunProcess;
using pp::test::WriteFileBytes;

class TableRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  // dump --json of `file`, then build of what it printed; the bytes built
  // (empty when build refused) and dump's standard error. Dump's status is
  // 0 for a well-formed table file and 5 for one that is not, whose readable
  // form it writes all the same.
  std::vector<uint8_t> RoundTrip(const std::string& file, int dumpStatus, std::string* dumpErrors) {
    const ProcessResult dumped = RunProcess(pp::test::CliPath(), {"tables", "dump", file, "--json"});
    EXPECT_EQ(dumped.status, dumpStatus) << dumped.err;
    *dumpErrors = dumped.err;
    const std::string source = dir_.File("dumped.json");
    WriteFileBytes(source, std::vector<uint8_t>(dumped.out.begin(), dumped.out.end()));
    const std::string rebuilt = dir_.File("rebuilt");
    const ProcessResult built = RunProcess(pp::test::CliPath(), {"tables", "build", source, "-o", rebuilt});
    if (built.status != 0) return {};
    return ReadFileBytes(rebuilt);
  }

  static std::string Kept(const char* name) {
    return pp::test::SourceDir() + "/tests/fuzz/corpus/TableFileInput/" + name;
  }

  pp::test::TempDir dir_;
};

TEST_F(TableRoundTrip, GivesBackTheBytesOfEveryFileItCanHold) {
  std::vector<std::pair<std::string, int>> files;
  for (int n = 1; n <= 4; ++n) files.emplace_back(pp::test::SourceDir() + "/examples/tables/f_" + std::to_string(n), 0);
  files.emplace_back(Kept("nan-constant"), 5);  // dumped as "nan", which build reads back
  files.emplace_back(Kept("largest-float"), 0);  // dumped as 3.4028235e+38, which build reads back
  for (const auto& [file, status] : files) {
    SCOPED_TRACE(file);
    std::string errors;
    EXPECT_EQ(RoundTrip(file, status, &errors), ReadFileBytes(file));
    EXPECT_EQ(errors.find("`tables build`"), std::string::npos) << errors;
  }
}

TEST_F(TableRoundTrip, DumpSaysWhyTheReadableFormCannotRebuildAFile) {
  std::vector<uint8_t> shortFile = ReadFileBytes(pp::test::SourceDir() + "/examples/tables/f_1");
  shortFile.resize(pp::PolynomialTableBytes(shortFile[6]));  // its first table only
  const std::string cut = dir_.File("cut");
  WriteFileBytes(cut, shortFile);
  struct Case {
    std::string file;
    int dumpStatus;  // skip words other than 0 are no fault: the engine ignores them
    const char* why;
  };
  const Case cases[] = {
      {Kept("nan-other-bits"), 5, "it writes every NaN as 0x7FC00000, and 1 value here has other bits"},
      {Kept("skip-word-not-zero"), 0, "it writes the skip words as 0, and some here are not"},
      {Kept("ratios-not-ascending"), 5,
       "`tables build` refuses its readable form: /tables/1/ratios/1: the ratios must ascend"},
      {cut, 5, "it writes the tables the file leaves out as empty tables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string errors;
    const std::vector<uint8_t> rebuilt = RoundTrip(c.file, c.dumpStatus, &errors);
    EXPECT_NE(rebuilt, ReadFileBytes(c.file));
    EXPECT_NE(errors.find(c.why), std::string::npos) << errors;
    const ProcessResult text = RunProcess(pp::test::CliPath(), {"tables", "dump", c.file});
    EXPECT_NE(text.out.find(c.why), std::string::npos) << "the text form says it too\n" << text.out;
  }
}

}  // namespace
