// The command-line host's readers (job file, program file, table file, table
// source) facing a FIFO, a link to /dev/zero and a huge sparse file: each is
// refused at once with status 2 and one line naming the file and the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/InputTraps.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using pp::test::ProcessResult;

TEST(InputTraps, EveryReaderOfTheToolRefusesWhatIsNoBoundedFile) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  pp::test::TempDir dir;
  pp::test::TempDir config;
  const std::string input = dir.File("input");
  const std::vector<std::vector<std::string>> commands = {
      {"run", input, "--ui", "headless"},
      {"dump", input},
      {"tables", "dump", input},
      {"tables", "build", input, "-o", dir.File("f_1")},
  };
  for (const pp::test::TrapCase& c : pp::test::AllTraps()) {
    for (const std::vector<std::string>& args : commands) {
      SCOPED_TRACE(std::string(c.name) + ": " + args[0] + " " + args[1]);
      pp::test::TrapFile trap(c.trap, input);
      const ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + config.path()});
      EXPECT_FALSE(trap.Rescued()) << "the reader waited on the FIFO";
      EXPECT_EQ(r.status, 2) << r.err;
      const std::string reason = c.trap == pp::test::Trap::kSparse ? "it is larger than [0-9]+ bytes"
                                                                    : "it is not a regular file";
      EXPECT_TRUE(std::regex_search(r.err, std::regex(input + ".*(" + reason + ")"))) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// The files a job names, its material's table file and its tool-name file,
// are checked by the same bounded reader before anything is generated, by
// `run` and by `sheet --job` alike.
TEST(InputTraps, TheFilesAJobNamesAreReadNoOtherWay) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  pp::test::TempDir dir;
  pp::test::TempDir config;
  const std::string examples = pp::test::SourceDir() + "/examples";
  std::filesystem::create_directory(dir.File("tables"));
  std::filesystem::copy_file(examples + "/tools.txt", dir.File("tools.txt"));
  const std::string job = dir.File("job.json");
  std::filesystem::copy_file(examples + "/bracket-mm.json", job);
  const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + config.path(), "PPDRIVER_UI="};
  // A program of the job, for `sheet --job`, made while its tables are whole.
  std::filesystem::copy_file(examples + "/tables/f_1", dir.File("tables/f_1"));
  const ProcessResult made =
      pp::test::RunProcess(pp::test::CliPath(), {"run", job, "--ui", "headless", "--output-folder", dir.File("out")}, env);
  ASSERT_EQ(made.status, 0) << made.err;
  struct Case {
    std::vector<std::string> args;
    std::string file;  // the trap's place
  };
  const Case cases[] = {
      {{"run", job, "--ui", "headless"}, dir.File("tables/f_1")},
      {{"run", job, "--ui", "headless"}, dir.File("tools.txt")},
      {{"sheet", dir.File("out/bracket.S1P1.PRG"), "--job", job, "-o", dir.File("sheet.html")}, dir.File("tables/f_1")},
  };
  for (const pp::test::TrapCase& t : pp::test::AllTraps()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + " at " + c.file + ": " + c.args[0]);
      std::filesystem::copy_file(examples + "/tables/f_1", dir.File("tables/f_1"),
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::copy_file(examples + "/tools.txt", dir.File("tools.txt"),
                                 std::filesystem::copy_options::overwrite_existing);
      pp::test::TrapFile trap(t.trap, c.file);
      const ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), c.args, env);
      EXPECT_FALSE(trap.Rescued()) << "the reader waited on the FIFO";
      EXPECT_EQ(r.status, 2) << r.err;
      const std::string reason = t.trap == pp::test::Trap::kSparse ? "it is larger than [0-9]+ bytes"
                                                                    : "it is not a regular file";
      EXPECT_TRUE(std::regex_search(r.err, std::regex(".*(" + reason + ")"))) << r.err;
      EXPECT_NE(r.err.find(std::filesystem::path(c.file).filename().string()), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("sheet.html")));
}

// Standard input may be a pipe or a device, but it too is read no further
// than the limit of its kind of file.
TEST(InputTraps, StandardInputIsReadNoFurtherThanTheLimit) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  pp::test::TempDir dir;
  pp::test::TempDir config;
  struct Case {
    std::vector<std::string> args;
    size_t limit;
  };
  const Case cases[] = {
      {{"run", "-", "--ui", "headless"}, size_t{64} << 20},
      {{"dump", "-"}, size_t{64} << 20},
      {{"tables", "dump", "-"}, size_t{1} << 20},
      {{"tables", "build", "-", "-o", dir.File("f_1")}, size_t{16} << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProcessResult r =
        pp::test::RunProcessWithInput(pp::test::CliPath(), c.args, {"XDG_CONFIG_HOME=" + config.path()}, "/dev/zero");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("standard input"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("it is larger than " + std::to_string(c.limit) + " bytes"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("f_1")));
}

}  // namespace
