// `ppdriver run` reporting what the generation did: a run whose dialog could
// not be confirmed, a generation that failed, and what was written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
namespace fs = std::filesystem;

// Two setups of one step each, with the shipped material tables.
json TwoSetupJob() {
  json job = json::parse(R"({
    "unit": 0,
    "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "paths": {"partFile": "part.kvt"},
    "steps": [{"NumberInSquence": 1, "SetupIndex": 1, "BendAngle": 90, "BendLength": 500, "ToolID": ["P1", "D16"]},
              {"NumberInSquence": 2, "SetupIndex": 2, "BendAngle": 90, "BendLength": 500, "ToolID": ["P1", "D16"]}],
    "tools": [{"ToolName": "P1", "PunchResistance": 100},
              {"ToolName": "D16", "VWidth": 16, "Angle": 88, "Radius": 2.5, "DieResistance": 80}],
    "setups": [{"SetupName": "First", "SetupIndex": 0, "UserMachineName": "M"},
               {"SetupName": "Second", "SetupIndex": 1, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 100, "MinTonnage": 1, "MaxBendingLength": 3000}]
  })");
  job["paths"]["tableFolder"] = pp::test::SourceDir() + "/examples/tables";
  return job;
}

class RunGeneration : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  ProcessResult Run(const json& job, const std::vector<std::string>& ui) {
    const std::string path = dir_.File("job.json");
    std::ofstream(path) << job.dump(2);
    std::vector<std::string> args = {"run", path};
    args.insert(args.end(), ui.begin(), ui.end());
    return pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI="});
  }

  bool Written(const std::string& name) const { return fs::exists(dir_.File(name)); }

  pp::test::TempDir dir_;
  pp::test::TempDir config_;
};

bool Matches(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

TEST_F(RunGeneration, WritesOneProgramPerRunAndSaysWhere) {
  const ProcessResult r = Run(TwoSetupJob(), {"--ui", "headless"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "run 1 of 2 (setup 0 \"First\", step 1): wrote " + dir_.File("part.S1P1.PRG") +
                       "\nrun 2 of 2 (setup 1 \"Second\", step 2): wrote " + dir_.File("part.S2P2.PRG") +
                       "\npart file: " + dir_.File("part.kvt") + "\nsummary: " + dir_.File("part.S1P1.PRG") +
                       ": 1 step, no warnings\nsummary: " + dir_.File("part.S2P2.PRG") + ": 1 step, no warnings\n");
  EXPECT_EQ(fs::file_size(dir_.File("part.S1P1.PRG")), 124u + 144u * 2);
}

// Headless, a proposed value that fails a check gives the dialog up: the run
// is named with the check, nothing is written for it, and the other runs go on.
TEST_F(RunGeneration, NamesTheRunAndTheCheckThatFailedHeadlessly) {
  json job = TwoSetupJob();
  job["setups"][1]["SetupName"] = "Back";
  job["material"] = {{"thickness", 2.0}, {"tensile", 0}, {"code", 9}};  // no hardness of its own: 0
  const ProcessResult r = Run(job, {"--ui", "headless"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Matches(r.err, R"(ppdriver run: .*job\.json: run 1 of 2 \(setup 0 "First", step 1\): its dialog was )"
                             R"(not confirmed: control 1084: Enter a number between 1 and 1000\.\n)"))
      << r.err;
  EXPECT_TRUE(Matches(r.err, R"(run 2 of 2 \(setup 1 "Back", step 2\): its dialog was not confirmed: control 1084)"))
      << r.err;
  EXPECT_FALSE(Written("part.S1P1.PRG"));
  EXPECT_FALSE(Written("part.S2P2.PRG"));
  EXPECT_EQ(r.out, "");
}

TEST_F(RunGeneration, NamesARunTheOperatorCancelled) {
  const std::string script = dir_.File("script.json");
  std::ofstream(script) << R"({"dialogs": [[{"action": "cancel"}], [{"action": "create"}]]})";
  const ProcessResult r = Run(TwoSetupJob(), {"--ui", "script:" + script});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Matches(r.err, R"(run 1 of 2 \(setup 0 "First", step 1\): its dialog was not confirmed: cancelled\n)"))
      << r.err;
  EXPECT_FALSE(Written("part.S1P1.PRG"));
  EXPECT_TRUE(Written("part.S2P2.PRG"));
  EXPECT_TRUE(Matches(r.out, R"(^run 2 of 2 .*: wrote .*part\.S2P2\.PRG\n)")) << r.out;
}

// A program the library could not create is named with what the library
// knows: the program's path, what failed and the system's reason, on the
// run's line and as the run's "reason" of --json.
TEST_F(RunGeneration, SaysWhyTheLibraryCouldNotCreateAProgram) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // puts something at the program's path
    std::string reason;                             // after "<path>: "
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "cannot create it: a folder has that name"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "cannot replace it: it is a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string program = dir_.File("part.S1P1.PRG");
    fs::remove_all(program);
    c.make(program);
    const std::string why = "its program could not be created: " + program + ": " + c.reason;
    const ProcessResult r = Run(TwoSetupJob(), {"--ui", "headless"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("run 1 of 2 (setup 0 \"First\", step 1): " + why + "\n"), std::string::npos) << r.err;
    const ProcessResult js = Run(TwoSetupJob(), {"--ui", "headless", "--json"});
    EXPECT_EQ(json::parse(js.out)["runs"][0]["reason"], why) << js.out;
    fs::remove_all(program);
  }
}

// Paths on the lines of standard output have their control characters
// escaped, as on standard error: none reaches the terminal, none forges a
// line. --json holds them as they are, as JSON texts.
TEST_F(RunGeneration, PathsOnOutputLinesCannotForgeALine) {
  const std::string forged = "part\x1b[2J\nrun 9 of 9 (setup 8, step 9): wrote elsewhere";
  const std::string shown = "part\\x1B[2J\\nrun 9 of 9 (setup 8, step 9): wrote elsewhere";
  json job = TwoSetupJob();
  job["paths"]["partFile"] = forged + ".kvt";
  const ProcessResult r = Run(job, {"--ui", "headless", "--sheet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  for (const std::string& line : {"run 1 of 2 (setup 0 \"First\", step 1): wrote " + dir_.File(shown) + ".S1P1.PRG",
                                  "run 1 of 2 (setup 0 \"First\", step 1): wrote " + dir_.File(shown) + ".S1P1.html",
                                  "part file: " + dir_.File(shown) + ".kvt",
                                  "summary: " + dir_.File(shown) + ".S2P2.PRG: 1 step, no warnings"}) {
    EXPECT_NE(("\n" + r.out).find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.out;
  }
  for (const std::string& line : [&] {
         std::vector<std::string> lines;
         std::istringstream in(r.out);
         for (std::string l; std::getline(in, l);) lines.push_back(l);
         return lines;
       }())
    EXPECT_TRUE(Matches(line, "^(run [12] of 2 |part file: |summary: )")) << line;
  const ProcessResult js = Run(job, {"--ui", "headless", "--json"});
  EXPECT_EQ(json::parse(js.out)["runs"][0]["program"], dir_.File(forged) + ".S1P1.PRG");

  // The other commands name files the same way.
  const std::string program = dir_.File(forged) + ".S1P1.PRG";
  const ProcessResult sheet = pp::test::RunProcess(pp::test::CliPath(), {"sheet", program});
  EXPECT_EQ(sheet.out, "wrote " + dir_.File(shown) + ".S1P1.html\n");
  const ProcessResult dumped = pp::test::RunProcess(pp::test::CliPath(), {"dump", program});
  EXPECT_EQ(dumped.out.find('\x1b'), std::string::npos);
  EXPECT_NE(dumped.out.find("File      " + dir_.File(shown) + ".S1P1.PRG\n"), std::string::npos) << dumped.out;
}

// Only control type 7 makes programs: creation fails, the generation stops at
// that run, and the message says why.
TEST_F(RunGeneration, NamesTheRunWhoseProgramCouldNotBeCreated) {
  json job = TwoSetupJob();
  job["setups"][0]["ControlType"] = 2;
  const ProcessResult r = Run(job, {"--ui", "headless"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(Matches(r.err, R"(run 1 of 2 \(setup 0 "First", step 1\): its program could not be created: its )"
                             R"(setup has control type 2 \("Velantour"\), which writes no programs; only control )"
                             R"(type 7 \("BandR"\) does\n)"))
      << r.err;
  EXPECT_TRUE(Matches(r.err, R"(run 2 of 2 .*: its dialog was not shown: the generation stopped before it\n)"))
      << r.err;
  EXPECT_TRUE(Matches(r.err, R"(job\.json: the generation failed: This setup's control type 2 writes no programs: )"
                             R"(only control type 7 \(BandR\) does\.\n)"))
      << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace

namespace {

// Paths are the file system's bytes: a UTF-8 folder and file name stay
// UTF-8, and a "\" is a character of a POSIX file name for the host's own
// handling (the library takes the part file's base name after it).
TEST_F(RunGeneration, PathsKeepTheirBytes) {
  const std::string folder = dir_.File("Ordner \xC3\xBC");
  fs::create_directories(folder + "/tables");
  for (const char* table : {"f_1", "f_2", "f_3", "f_4"})
    fs::copy_file(pp::test::SourceDir() + "/examples/tables/" + table, folder + "/tables/" + table);
  json job = TwoSetupJob();
  job["paths"]["partFile"] = "Teil-\xC3\xBC.kvt";
  job["paths"]["tableFolder"] = folder + "/tables";  // absolute, under the UTF-8 folder
  const std::string path = folder + "/job.json";
  std::ofstream(path) << job.dump();
  const ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), {"run", path, "--ui", "headless"},
                                               {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI="});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(folder + "/Teil-\xC3\xBC.S1P1.PRG"));
  EXPECT_TRUE(fs::exists(folder + "/Teil-\xC3\xBC.S2P2.PRG"));
  EXPECT_NE(r.out.find("part file: " + folder + "/Teil-\xC3\xBC.kvt\n"), std::string::npos) << r.out;

  job = TwoSetupJob();
  job["paths"]["partFile"] = "Teil\\1.kvt";
  const ProcessResult beside = Run(job, {"--ui", "headless"});
  ASSERT_EQ(beside.status, 0) << beside.err;
  EXPECT_TRUE(Written("Teil\\1.S1P1.PRG"));
  const ProcessResult moved = Run(job, {"--ui", "headless", "--output-folder", dir_.File("out")});
  ASSERT_EQ(moved.status, 0) << moved.err;
  EXPECT_TRUE(fs::exists(dir_.File("out/Teil\\1.S1P1.PRG")));
  EXPECT_NE(moved.out.find("part file: " + dir_.File("out/Teil\\1.kvt") + "\n"), std::string::npos) << moved.out;
}

}  // namespace
