// `ppdriver run` interrupted (SIGINT) or asked to end (SIGTERM) in the
// middle of a job of many programs: the programs written are complete and
// each has its line on standard output, printed as it was written; the one
// being written is complete or not there (the signal may come between its
// rename and its line); a last line on standard error says where the run
// stopped, and the status is 128 + the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "progfile/ProgramFileReader.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 3000;

// kRuns runs of one step each, the setups taking turns, so that every run
// writes a program of its own.
std::string ManyRunsJob(const std::string& tables) {
  std::ostringstream steps;
  for (int i = 0; i < kRuns; ++i) {
    if (i > 0) steps << ",";
    steps << R"({"NumberInSquence": )" << i + 1 << R"(, "SetupIndex": )" << 1 + i % 2
          << R"(, "BendAngle": 90, "BendLength": 500, "ToolID": ["P1", "D16"]})";
  }
  return R"({"unit": 0, "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "paths": {"partFile": "part.kvt", "tableFolder": ")" + tables + R"("},
    "tools": [{"ToolName": "P1", "PunchResistance": 100}, {"ToolName": "D16", "VWidth": 16, "DieResistance": 80}],
    "setups": [{"SetupName": "A", "SetupIndex": 0, "UserMachineName": "M"},
               {"SetupName": "B", "SetupIndex": 1, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 100, "MinTonnage": 1, "MaxBendingLength": 3000}],
    "steps": [)" + steps.str() + "]}";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RunInterrupt, EndsWithTheProgramsWrittenListedAndSaysWhereItStopped) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    pp::test::TempDir dir;
    const std::string job = dir.File("job.json");
    std::ofstream(job) << ManyRunsJob(pp::test::SourceDir() + "/examples/tables");
    const std::string out = dir.File("stdout"), err = dir.File("stderr");
    const int pid = pp::test::StartProcess(
        pp::test::CliPath(), {"run", job, "--ui", "headless", "--output-folder", dir.File("programs")},
        {"XDG_CONFIG_HOME=" + dir.File("config"), "PPDRIVER_UI="}, out, err);
    // Once a few programs are written, and long before all of them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Lines(pp::test::ReadFileText(out)).size() < 3 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, signal);
    const int status = pp::test::WaitForProcess(pid);
    EXPECT_EQ(status, 128 + signal);

    const std::vector<std::string> lines = Lines(pp::test::ReadFileText(out));
    ASSERT_GE(lines.size(), 3u) << "the lines of the programs written were not printed as they were written";
    ASSERT_LT(lines.size(), static_cast<size_t>(kRuns)) << "the run ended before the signal";
    const std::regex wrote(R"(run (\d+) of 3000 \(setup [01] "[AB]", step \d+\): wrote (.*\.PRG))");
    std::vector<std::string> listed;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(lines[i], m, wrote)) << lines[i];
      EXPECT_EQ(std::stoul(m[1].str()), i + 1);
      listed.push_back(m[2].str());
    }
    // Every program there is whole, and every one listed is there; at most
    // the one being written has no line yet. No temporary is left.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.File("programs"))) {
      ++files;
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
      const std::vector<uint8_t> bytes = pp::test::ReadFileBytes(entry.path().string());
      pp::progfile::ProgramFile file;
      CString problem;
      EXPECT_TRUE(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem)) << entry.path();
      EXPECT_TRUE(problem.IsEmpty()) << entry.path() << ": " << problem.GetString();
    }
    for (const std::string& program : listed) EXPECT_TRUE(fs::exists(program)) << program;
    EXPECT_TRUE(files == listed.size() || files == listed.size() + 1) << files << " programs, " << listed.size()
                                                                        << " lines";

    const std::vector<std::string> errors = Lines(pp::test::ReadFileText(err));
    ASSERT_FALSE(errors.empty());
    const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
    EXPECT_TRUE(std::regex_match(
        errors.back(),
        std::regex("ppdriver run: .*job\\.json: interrupted by " + name +
                   " (at run \\d+ of 3000 \\(.*\\), before its program|while the program of run \\d+ of 3000 \\(.*\\) "
                   "was being written); " +
                   std::to_string(listed.size()) + " of 3000 runs wrote their program")))
        << errors.back();
  }
}

}  // namespace
