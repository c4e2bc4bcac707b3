// The command line of `ppdriver`: usage errors that name what was not
// understood, every error line prefixed with the command, the exit statuses
// each --help lists, and "-" for the standard streams.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
namespace fs = std::filesystem;

// Runs the built program as a process for each test, with a temporary folder of the test's own for
// its input and output files. Run fixes the environment and standard input, so a test needs to
// give only the arguments.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test starts a program with an
    // empty path.
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  // With /dev/null as the default input, a command that reads standard input meets its end at once
  // and does not wait for a terminal.
  ProcessResult Run(const std::vector<std::string>& args, const std::string& input = "/dev/null") {
    // The configuration folder lies in the temporary folder and PPDRIVER_UI is emptied, so the
    // settings of whoever runs the tests do not change the results.
    return pp::test::RunProcessWithInput(pp::test::CliPath(), args,
                                         {"XDG_CONFIG_HOME=" + dir_.File("config"), "PPDRIVER_UI="}, input);
  }

  std::string Examples() const { return pp::test::SourceDir() + "/examples"; }

  pp::test::TempDir dir_;
};

// Every line on standard error starts with the command's own prefix.
void ExpectPrefixed(const std::string& err, const std::string& prefix) {
  // Searching backwards from position 0 can match only at the start of a line, so a prefix further
  // along does not count. Empty text has no lines and passes, which is why callers check the
  // message itself as well.
  std::istringstream lines(err);
  std::string line;
  while (std::getline(lines, line)) EXPECT_EQ(line.rfind(prefix, 0), 0u) << "line: " << line << "\n" << err;
}

// The prefix names the command as far as it was understood: "tables frob" fails as "ppdriver
// tables: ", while "frobnicate" fails as plain "ppdriver: ". A word close to a valid one also gets
// a suggestion, as "tabels" does for "tables", and "frobnicate" gets none.
TEST_F(CommandLine, UsageErrorsNameTheWordAndTheValidOnes) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string prefix;
    std::string message;  // the first line after the prefix
  };
  // One status for every command line that cannot be understood, whatever
  // the subcommand: 2, bad input, as a wrong input file is.
  const Case cases[] = {
      {{"frobnicate"}, 2, "ppdriver: ",
       "unknown subcommand \"frobnicate\"; the subcommands are run, tables, dump, sheet or help"},
      {{"tabels"}, 2, "ppdriver: ",
       "unknown subcommand \"tabels\"; the subcommands are run, tables, dump, sheet or help; did you mean "
       "\"tables\"?"},
      {{"--bogus"}, 2, "ppdriver: ", "unknown option \"--bogus\"; the options are --help or --version"},
      {{}, 2, "ppdriver: ", "a subcommand is required: run, tables, dump, sheet or help"},
      {{"tables", "frob"}, 2, "ppdriver tables: ", "unknown subcommand \"frob\"; the subcommands are build or dump"},
      {{"tables"}, 2, "ppdriver tables: ", "a subcommand is required: build or dump"},
      {{"tables", "dump", "--x", "f"}, 2, "ppdriver tables dump: ",
       "unknown option \"--x\"; the options are --help or --json"},
      {{"dump", "a.PRG", "b.PRG"}, 2, "ppdriver dump: ", "unexpected argument \"b.PRG\""},
      {{"run", "job.json", "--bogus"}, 2, "ppdriver run: ",
       "unknown option \"--bogus\"; the options are --help, --ui, --output-folder, --json, --sheet or --all-warnings"},
      {{"run", "job.json", "--josn"}, 2, "ppdriver run: ",
       "unknown option \"--josn\"; the options are --help, --ui, --output-folder, --json, --sheet or --all-warnings; "
       "did you mean \"--json\"?"},
      {{"help", "tabels"}, 2, "ppdriver help: ",
       "unknown subcommand \"tabels\" of ppdriver; the subcommands are run, tables, dump or sheet; did you mean "
       "\"tables\"?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    // Only the first line is compared in full. Lines after it may say anything as long as they
    // carry the prefix, which the next check sees to. Without a line end, find gives npos and
    // substr takes the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.prefix + c.message) << r.err;
    ExpectPrefixed(r.err, c.prefix);
  }
}

// Errors about files name the file and the system's reason, prefixed too.
TEST_F(CommandLine, FileErrorsGiveTheSystemsReason) {
  // Nothing creates this file, so each command fails when it opens its input.
  const std::string missing = dir_.File("missing");
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"run", missing}, "ppdriver run: " + missing + ": cannot be read: No such file or directory"},
      {{"dump", missing}, "ppdriver dump: cannot read " + missing + ": No such file or directory"},
      {{"tables", "dump", missing}, "ppdriver tables dump: cannot read " + missing + ": No such file or directory"},
      {{"tables", "build", missing, "-o", dir_.File("out")},
       "ppdriver tables build: " + missing + ": cannot be read: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    // The whole of standard error is compared, so a second line, such as a usage hint, would fail
    // the test.
    EXPECT_EQ(r.err, c.line + "\n");
  }
}

// `ppdriver help [SUBCOMMAND...]` shows what --help shows.
TEST_F(CommandLine, HelpNamesTheCommandWhoseHelpItShows) {
  // The empty entry stands for the program itself: plain "help" against plain "--help".
  const std::vector<std::vector<std::string>> commands = {{}, {"run"}, {"tables"}, {"tables", "build"}, {"sheet"}};
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> help = {"help"};
    // For {"tables", "build"} this makes "help tables build", to be compared with "tables build
    // --help".
    help.insert(help.end(), command.begin(), command.end());
    std::vector<std::string> dashed = command;
    dashed.push_back("--help");
    // The dashed form holds at least "--help", so a size above 1 means that a command stands in
    // front.
    SCOPED_TRACE(dashed.size() > 1 ? dashed.front() : "ppdriver");
    const ProcessResult shown = Run(help);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, Run(dashed).out);
    EXPECT_NE(shown.out.find("Exit status: "), std::string::npos) << shown.out;
  }
}

// Each text is the beginning of one entry in the list of exit statuses: the number and enough
// words to tell that the right meaning stands beside it. A command that gains a status needs it
// added here, since an unlisted one goes unnoticed.
TEST_F(CommandLine, HelpOfEachCommandListsEveryExitStatus) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> statuses;
  };
  const Case cases[] = {
      {{"--help"}, {"0 ", "2 the command line", "3 "}},
      {{"run", "--help"},
       {"0 every run", "1 the generation failed", "2 bad input", "3 anything else", "4 every program", "130 interrupted",
        "143 asked to end"}},
      {{"dump", "--help"}, {"0 shown", "2 the command line", "3 standard output", "5 shown, but"}},
      {{"sheet", "--help"}, {"0 written", "2 bad input: the command line", "3 the sheet", "5 written, but"}},
      {{"tables", "--help"}, {"0 done", "2 the command line", "3 an output", "5 (dump)"}},
      {{"tables", "build", "--help"}, {"0 written", "2 the command line", "3 the file"}},
      {{"tables", "dump", "--help"}, {"0 shown", "2 the command line", "3 standard output", "5 shown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.status, 0);
    const size_t exit = r.out.find("Exit status: ");
    ASSERT_NE(exit, std::string::npos) << r.out;
    // CLI11 wraps nothing in the footer: the list is on one line.
    const std::string list = r.out.substr(exit, r.out.find('\n', exit) - exit);
    // The texts are looked for one by one anywhere in the list, so neither their order nor the
    // wording between them is fixed.
    for (const std::string& status : c.statuses) EXPECT_NE(list.find(status), std::string::npos) << status << ": " << list;
  }
}

// `tables dump --json f_1 | tables build - -o f_1.copy` gives the same file;
// `-o -` writes the table file to standard output; dump reads "-" too.
TEST_F(CommandLine, DashIsTheStandardStream) {
  const std::string f1 = Examples() + "/tables/f_1";
  const ProcessResult readable = Run({"tables", "dump", "--json", f1});
  ASSERT_EQ(readable.status, 0) << readable.err;
  const std::string source = dir_.File("f_1.json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next process reads it.
  std::ofstream(source) << readable.out;

  // The source goes in as the standard input of the process, while "-" on the command line only
  // tells it to read there.
  const ProcessResult built = Run({"tables", "build", "-", "-o", dir_.File("f_1.copy")}, source);
  ASSERT_EQ(built.status, 0) << built.err;
  // Equal bytes show that the JSON form loses nothing of the table file.
  EXPECT_EQ(pp::test::ReadFileBytes(dir_.File("f_1.copy")), pp::test::ReadFileBytes(f1));

  const ProcessResult toStdout = Run({"tables", "build", source, "-o", "-"});
  ASSERT_EQ(toStdout.status, 0) << toStdout.err;
  const std::vector<uint8_t> expected = pp::test::ReadFileBytes(f1);
  // Built from iterators, the expected string keeps zero bytes, which a C string would cut off.
  EXPECT_EQ(toStdout.out, std::string(expected.begin(), expected.end()));
  // Taking "-" for a file name would have left a file called that.
  EXPECT_FALSE(fs::exists("-"));

  const ProcessResult dumped = Run({"tables", "dump", "-"}, f1);
  EXPECT_EQ(dumped.status, 0) << dumped.err;
  EXPECT_EQ(dumped.out.rfind("File      standard input\n", 0), 0u) << dumped.out;

  // A bad source from standard input is named so.
  std::ofstream(dir_.File("bad.json")) << "{\"tables\": 1,}";
  // The text breaks at column 14: the comma is the 13th character, and the brace after it stands
  // where another key is due.
  const ProcessResult bad = Run({"tables", "build", "-", "-o", dir_.File("never")}, dir_.File("bad.json"));
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.rfind("ppdriver tables build: standard input:1:14: not JSON: ", 0), 0u) << bad.err;
}

// `run -` reads the job from standard input and takes its relative paths
// from the current folder (here the examples folder, by absolute paths).
TEST_F(CommandLine, RunReadsTheJobFromStandardInput) {
  // The example's own paths are replaced because a job from standard input has no folder of its
  // own to resolve them against.
  json job = json::parse(pp::test::ReadFileText(Examples() + "/bracket-mm.json"));
  job["paths"]["tableFolder"] = Examples() + "/tables";
  job["paths"]["toolNameFile"] = Examples() + "/tools.txt";
  const std::string path = dir_.File("job.json");
  std::ofstream(path) << job.dump();
  const ProcessResult r = Run({"run", "-", "--ui", "headless", "--output-folder", dir_.File("out")}, path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir_.File("out/bracket.S1P1.PRG")));

  // A fault is named by "standard input".
  job["unit"] = 5;
  // Opening the stream again empties the file, so the second job replaces the first.
  std::ofstream(path) << job.dump();
  const ProcessResult bad = Run({"run", "-", "--ui", "headless"}, path);
  EXPECT_EQ(bad.status, 2);
  // "/unit" is the place of the bad value within the job, given after the name of the input.
  EXPECT_EQ(bad.err.rfind("ppdriver run: standard input: /unit: ", 0), 0u) << bad.err;
}

}  // namespace
