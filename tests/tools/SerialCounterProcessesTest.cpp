// Programs generated at the same time by several processes of one user: the
// daily serial counter gives every program a name of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The final check relies on this count too: from 20, sixteen programs must leave the counter at
// 36.
constexpr int kProcesses = 16;

// One step in one setup; the program goes beside the part file `part`.
json OneProgramJob(const std::string& part) {
  // The step names its tools by ToolName, so "P1" and "D16" must stay the same in both lists.
  json job = json::parse(R"({
    "unit": 0,
    "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "steps": [{"NumberInSquence": 1, "SetupIndex": 1, "BendAngle": 90, "BendLength": 500, "ToolID": ["P1", "D16"]}],
    "tools": [{"ToolName": "P1", "PunchResistance": 100},
              {"ToolName": "D16", "VWidth": 16, "Angle": 88, "Radius": 2.5, "DieResistance": 80}],
    "setups": [{"SetupName": "First", "SetupIndex": 0, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 100, "MinTonnage": 1, "MaxBendingLength": 3000}]
  })");
  // The paths are set after parsing because they depend on the test's temporary directory and the
  // source tree; the first access creates the "paths" object.
  job["paths"]["partFile"] = part;
  job["paths"]["tableFolder"] = pp::test::SourceDir() + "/examples/tables";
  return job;
}

// Gives a value's raw bytes, padding NULs included, so it must be compared with a string that has
// the same padding.
std::string Value(const fs::path& key, const char* name) { return pp::test::ReadFileText((key / name).string()); }

TEST(SerialCounterProcesses, ProgramsMadeAtTheSameTimeGetNamesOfTheirOwn) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  pp::test::TempDir jobs;
  pp::test::TempDir config;

  // Today's counter (UTC) stands at 20.
  const fs::path key = fs::path(config.path()) / "Software/Grendavik/QuarnelixCommon/Default";
  // The settings key is a plain directory and each value a file in it, so the directory has to
  // exist before the counter is stored.
  fs::create_directories(key);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // Stores a number as its decimal digits, filled with NULs to three bytes: 7 becomes '7',0,0 and
  // 20 becomes '2','0',0. Numbers must stay below 100 to keep a closing NUL.
  const auto value = [](int n) {
    std::string bytes = std::to_string(n);
    bytes.resize(3, '\0');
    return bytes;
  };
  pp::test::WriteFileBytes((key / "Serial Number").string(), {'2', '0', 0});
  // tm_mon counts from 0, hence the 1 added; tm_mday already counts from 1.
  const std::string month = value(utc.tm_mon + 1), day = value(utc.tm_mday);
  pp::test::WriteFileBytes((key / "Serial Month").string(), std::vector<uint8_t>(month.begin(), month.end()));
  pp::test::WriteFileBytes((key / "Serial Day").string(), std::vector<uint8_t>(day.begin(), day.end()));

  std::vector<std::string> programs;
  // All the jobs are written before the first process starts, so that the runs overlap as much as
  // possible. Each program is expected under its part's name with the extension .PRG.
  for (int i = 0; i < kProcesses; ++i) {
    const std::string job = jobs.File("job" + std::to_string(i) + ".json");
    // The temporary stream closes at the end of this statement, so the job is complete on disk
    // before a process reads it.
    std::ofstream(job) << OneProgramJob(jobs.File("part" + std::to_string(i) + ".kvt")).dump(2);
    programs.push_back(jobs.File("part" + std::to_string(i) + ".PRG"));
  }
  // Sized in advance: each thread writes its own element and the vector never grows under them, so
  // no lock is needed.
  std::vector<pp::test::ProcessResult> results(kProcesses);
  std::vector<std::thread> runs;
  for (int i = 0; i < kProcesses; ++i) {
    // The index is captured by value because the loop goes on changing it; what is captured by
    // reference outlives the threads, which are joined below.
    runs.emplace_back([&, i] {
      // The shared XDG_CONFIG_HOME is what makes the processes compete for one counter.
      results[i] = pp::test::RunProcess(
          pp::test::CliPath(), {"run", jobs.File("job" + std::to_string(i) + ".json"), "--ui", "headless"},
          {"XDG_CONFIG_HOME=" + config.path(), "PPDRIVER_UI="});
    });
  }
  // The results may be read only after this, and destroying a thread that is not joined would end
  // the test program.
  for (std::thread& run : runs) run.join();

  std::set<std::string> names;
  for (int i = 0; i < kProcesses; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(results[i].status, 0) << results[i].err;
    const std::vector<uint8_t> bytes = pp::test::ReadFileBytes(programs[i]);
    // Guards the six-byte range taken next.
    ASSERT_GE(bytes.size(), 6u);
    // The set drops duplicates, so two programs with the same first six bytes leave it smaller
    // than the number of runs.
    names.insert(std::string(bytes.begin(), bytes.begin() + 6));
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(kProcesses)) << "every program a name of its own";
  // An update lost between two processes would leave less than 36 here, even if each run reported
  // success.
  EXPECT_EQ(Value(key, "Serial Number"), value(20 + kProcesses));
  EXPECT_EQ(Value(key, "Serial Month"), month);
  EXPECT_EQ(Value(key, "Serial Day"), day);
}

// A counter lock that another program holds for longer than anybody should
// (stopped in the middle of a store, say) is a failure of the run, reported
// with the reason: exit status 1, never a run that reads as cancelled.
TEST(SerialCounterProcesses, ALockHeldTooLongFailsTheRunWithTheReason) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  pp::test::TempDir jobs;
  pp::test::TempDir config;
  const fs::path key = fs::path(config.path()) / "Software/Grendavik/QuarnelixCommon/Default";
  fs::create_directories(key);
  const std::string lockFile = (key / ".lock").string();
  // O_CLOEXEC keeps the descriptor out of the process started below; an inherited copy would share
  // this lock, and closing ours would then not release it.
  const int held = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const std::string job = jobs.File("job.json");
  std::ofstream(job) << OneProgramJob(jobs.File("part.kvt")).dump(2);
  const pp::test::ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), {"run", job, "--ui", "headless"},
                                                         {"XDG_CONFIG_HOME=" + config.path(), "PPDRIVER_UI="});
  ::close(held);
  // The reason includes the path of the lock file. It is expected twice in the error output: in
  // the program's message and in the report on the job.
  const std::string reason = "The serial counter of the program names could not be locked, so this program is not "
                             "created: " + lockFile + ": held by another program for more than 5 seconds";
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("program created failed !\n" + reason + "\n"), std::string::npos) << "the message" << r.err;
  EXPECT_NE(r.err.find("job.json: the generation failed: " + reason + "\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("cancelled"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(jobs.File("part.PRG")));
  // The key directory began with the lock file alone, so a counter file here would mean a count
  // was stored without the lock.
  EXPECT_FALSE(fs::exists(key / "Serial Number"));
}

}  // namespace
