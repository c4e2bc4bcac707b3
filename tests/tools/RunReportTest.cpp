// What `ppdriver run` reports once the library is done: a summary per
// program, the warnings of a large job kept short, its own exit status for a
// program with steps that got no bend data, and no empty output folder left
// by a run that wrote nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
namespace fs = std::filesystem;

constexpr const char kForceAboveMax[] = "The calculated force is greater than machine maximum tonnage";

// `steps` steps of one setup on a press of 1 t: every step's force is above
// the machine's maximum, a warning that still leaves computed values.
json WarningJob(int steps, const std::string& tableFolder) {
  json job = json::parse(R"({
    "unit": 0,
    "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "paths": {"partFile": "part.kvt"},
    "tools": [{"ToolName": "P1", "PunchResistance": 100},
              {"ToolName": "D16", "VWidth": 16, "Angle": 88, "Radius": 2.5, "DieResistance": 80}],
    "setups": [{"SetupName": "First", "SetupIndex": 0, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 1, "MinTonnage": 0, "MaxBendingLength": 3000}]
  })");
  job["paths"]["tableFolder"] = tableFolder;
  for (int i = 0; i < steps; ++i)
    job["steps"].push_back({{"NumberInSquence", i + 1}, {"SetupIndex", 1}, {"BendAngle", 90}, {"BendLength", 500},
                            {"ToolID", {"P1", "D16"}}});
  return job;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

class RunReport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  ProcessResult Run(const json& job, const std::vector<std::string>& options) {
    const std::string path = dir_.File("job.json");
    std::ofstream(path) << job.dump(2);
    std::vector<std::string> args = {"run", path};
    args.insert(args.end(), options.begin(), options.end());
    return pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI="});
  }

  std::string Tables() const { return pp::test::SourceDir() + "/examples/tables"; }

  pp::test::TempDir dir_;
  pp::test::TempDir config_;
};

// Standard error shows the first three warnings of each kind and the count
// of the rest; the summary counts them all; --all-warnings shows every one.
TEST_F(RunReport, KeepsManyWarningsShortAndCountsThemInTheSummary) {
  const ProcessResult r = Run(WarningJob(10, Tables()), {"--ui", "headless"});
  ASSERT_EQ(r.status, 0) << r.err;  // the values are computed: still a success
  EXPECT_EQ(Count(r.err, "Please note: [for step number: "), 3u) << r.err;
  EXPECT_NE(r.err.find("Please note: [for step number: 3]\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Please note: [for step number: 4]\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ppdriver run: " + dir_.File("job.json") + ": run 1 of 1 (setup 0 \"First\", steps 1 to 10): " +
                       "7 more steps with \"" + kForceAboveMax + "\" (--all-warnings shows every one)\n"),
            std::string::npos)
      << r.err;
  // The library's other messages still pass.
  EXPECT_NE(r.err.find("The program is created"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("summary: " + dir_.File("part.PRG") + ": 10 steps; 10 steps \"" + kForceAboveMax + "\"\n"),
            std::string::npos)
      << r.out;

  const ProcessResult all = Run(WarningJob(10, Tables()), {"--ui", "headless", "--all-warnings"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(Count(all.err, "Please note: [for step number: "), 10u) << all.err;
  EXPECT_EQ(all.err.find("more steps with"), std::string::npos) << all.err;
}

// One "program created" message per program: the first three pass, then how
// many more there were, as for the warnings; --all-warnings passes them all.
TEST_F(RunReport, CountsTheProgramCreatedMessagesLikeWarnings) {
  json job = WarningJob(7, Tables());
  job["machines"][0]["Tonnage"] = 100;
  job["setups"].push_back({{"SetupName", "Second"}, {"SetupIndex", 1}, {"UserMachineName", "M"}});
  for (size_t i = 0; i < 7; ++i) job["steps"][i]["SetupIndex"] = 1 + static_cast<int>(i % 2);  // 7 runs
  const std::string created = "The program is created, you can now use Tarvoline to send it to the control.";
  const ProcessResult r = Run(job, {"--ui", "headless"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.out, ": wrote "), 7u) << r.out;
  EXPECT_EQ(Count(r.err, created + "\n"), 3u) << r.err;
  EXPECT_NE(r.err.find("ppdriver run: " + dir_.File("job.json") + ": 4 more \"" + created +
                       "\" (--all-warnings shows every one)\n"),
            std::string::npos)
      << r.err;
  const ProcessResult all = Run(job, {"--ui", "headless", "--all-warnings"});
  EXPECT_EQ(Count(all.err, created + "\n"), 7u) << all.err;
  EXPECT_EQ(all.err.find("more \""), std::string::npos) << all.err;
}

// --json: the same outcome as one object, with every warning's step number.
TEST_F(RunReport, JsonHoldsEveryRunAndEveryWarning) {
  json job = WarningJob(5, Tables());
  job["steps"][4]["SetupIndex"] = 2;  // a second run, in a setup of control type 0: no program
  job["setups"].push_back({{"SetupName", "Second"}, {"SetupIndex", 1}, {"UserMachineName", "M"}, {"ControlType", 0}});
  const ProcessResult r = Run(job, {"--ui", "headless", "--json"});
  EXPECT_EQ(r.status, 1) << r.err;
  json report;
  ASSERT_NO_THROW(report = json::parse(r.out)) << r.out;
  ASSERT_EQ(report["runs"].size(), 2u) << r.out;
  const json& first = report["runs"][0];
  EXPECT_EQ(first["program"], dir_.File("part.S1P1.PRG"));
  EXPECT_EQ(first["steps"], 4);
  ASSERT_EQ(first["warnings"].size(), 1u);
  EXPECT_EQ(first["warnings"][0]["text"], kForceAboveMax);
  EXPECT_EQ(first["warnings"][0]["stepNumbers"], json({1, 2, 3, 4}));
  const json& second = report["runs"][1];
  EXPECT_TRUE(second["program"].is_null());
  EXPECT_NE(second["reason"].get<std::string>().find("control type 0 (\"EX\")"), std::string::npos) << second;
  EXPECT_EQ(report["exitStatus"], 1);
  EXPECT_EQ(report["partFile"], dir_.File("part.kvt"));
}

// A step computed without its material's table file gets no ram depth and
// no force: the program is written, but the run ends with status 4 and says
// which program not to send. Here the operator script picks "AL1", whose
// table file f_2 the folder lacks.
TEST_F(RunReport, ProgramWithStepsWithoutBendDataHasItsOwnStatus) {
  fs::create_directories(dir_.File("tables"));
  fs::copy_file(Tables() + "/f_1", dir_.File("tables/f_1"));
  const std::string script = dir_.File("script.json");
  std::ofstream(script) << R"({"dialogs": [[{"action": "select", "control": 1009, "entry": "AL1"}]]})";
  json job = WarningJob(2, dir_.File("tables"));
  job["machines"][0]["Tonnage"] = 100;
  const ProcessResult r = Run(job, {"--ui", "script:" + script});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_TRUE(fs::exists(dir_.File("part.PRG")));
  EXPECT_NE(r.out.find("summary: " + dir_.File("part.PRG") + ": 2 steps; 2 steps \"The material is not supported.\"; " +
                       "2 steps without a computed ram depth or force\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find(": run 1 of 1 (setup 0 \"First\", steps 1 to 2): 2 steps without a computed ram depth or force "
                       "in " + dir_.File("part.PRG") + "; do not send it to the control: step 1: the library said "
                       "\"The material is not supported.\"; step 2: the library said \"The material is not "
                       "supported.\"\n"),
            std::string::npos)
      << r.err;
  const ProcessResult js = Run(job, {"--ui", "script:" + script, "--json"});
  EXPECT_EQ(js.status, 4) << js.err;
  const json report = json::parse(js.out);
  EXPECT_EQ(report["runs"][0]["stepsWithoutBendData"], 2);
  EXPECT_EQ(report["runs"][0]["withoutBendData"],
            json::parse(R"([{"stepNumber": 1, "reason": "the library said \"The material is not supported.\""},
                            {"stepNumber": 2, "reason": "the library said \"The material is not supported.\""}])"));
}

// A bend angle outside 20..180 degrees gets no ram depth, without a warning:
// the written program tells. Steps with the host's own values (Mode 1) and a
// flat step, whose depth is computed, do not count.
TEST_F(RunReport, StepsWithoutRamDepthAreFoundInTheWrittenProgram) {
  json job = WarningJob(4, Tables());
  job["machines"][0]["Tonnage"] = 100;
  job["steps"][0]["BendAngle"] = 180;
  job["steps"][1]["BendAngle"] = 19.9;
  job["steps"][2]["BendAngle"] = 10;
  job["steps"][2]["Mode"] = 1;
  const ProcessResult r = Run(job, {"--ui", "headless"});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_NE(r.out.find("summary: " + dir_.File("part.PRG") +
                       ": 4 steps, no warnings; 1 step without a computed ram depth or force\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("1 step without a computed ram depth or force in " + dir_.File("part.PRG") +
                       "; do not send it to the control: step 2: its bend angle 19.9 is outside 20 to 180 degrees\n"),
            std::string::npos)
      << r.err;

  job["steps"][1]["BendAngle"] = 90;
  const ProcessResult fine = Run(job, {"--ui", "headless"});
  EXPECT_EQ(fine.status, 0) << fine.err;
}

// Many steps without bend data: standard error names the first three and
// how many more there are, --all-warnings and --json every one, each by its
// NumberInSquence.
TEST_F(RunReport, NamesTheStepsWithoutBendDataByTheirNumbers) {
  json job = WarningJob(5, Tables());
  job["machines"][0]["Tonnage"] = 100;
  for (size_t i = 0; i < 5; ++i) {
    job["steps"][i]["NumberInSquence"] = 11 + static_cast<int>(i);
    job["steps"][i]["BendAngle"] = 200;
  }
  const std::string reason = " is outside 20 to 180 degrees";
  const ProcessResult r = Run(job, {"--ui", "headless"});
  EXPECT_EQ(r.status, 4) << r.err;
  EXPECT_NE(r.err.find("5 steps without a computed ram depth or force in " + dir_.File("part.PRG") +
                       "; do not send it to the control: step 11: its bend angle 200" + reason +
                       "; step 12: its bend angle 200" + reason + "; step 13: its bend angle 200" + reason +
                       "; and 2 steps more (--json lists every one)\n"),
            std::string::npos)
      << r.err;
  const ProcessResult all = Run(job, {"--ui", "headless", "--all-warnings"});
  EXPECT_NE(all.err.find("step 15: its bend angle 200" + reason + "\n"), std::string::npos) << all.err;
  const ProcessResult js = Run(job, {"--ui", "headless", "--json"});
  const json report = json::parse(js.out);
  ASSERT_EQ(report["runs"][0]["withoutBendData"].size(), 5u) << js.out;
  EXPECT_EQ(report["runs"][0]["withoutBendData"][4]["stepNumber"], 15);
  EXPECT_EQ(report["exitStatus"], 4);
}

// A run that writes nothing removes the output folders it created, and only
// those.
TEST_F(RunReport, FailedRunLeavesNoOutputFolderItCreated) {
  json job = WarningJob(1, Tables());
  job["setups"][0]["ControlType"] = 0;  // writes no programs
  fs::create_directories(dir_.File("existing"));
  const ProcessResult r = Run(job, {"--ui", "headless", "--output-folder", dir_.File("existing/new/deeper")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(fs::is_directory(dir_.File("existing")));
  EXPECT_FALSE(fs::exists(dir_.File("existing/new")));

  const ProcessResult written = Run(WarningJob(1, Tables()), {"--ui", "headless", "--output-folder", dir_.File("made")});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(fs::exists(dir_.File("made/part.PRG")));
}

}  // namespace
