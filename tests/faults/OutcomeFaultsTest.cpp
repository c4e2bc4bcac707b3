// A host of the outcome sink generating the bracket example while one call
// of its program file writing fails: the failure outcome names the program's
// path, what failed, the system's reason and error number, and whether the
// program is in place nevertheless; no program-written outcome is told for
// that run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The events the host printed, one JSON object a line.
std::vector<json> EventsOf(const std::string& out) {
  std::vector<json> events;
  size_t start = 0;
  for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
    events.push_back(json::parse(out.substr(start, end - start)));
    start = end + 1;
  }
  return events;
}

TEST(OutcomeFaults, AFailedProgramCallIsAFailureOutcomeWithItsPathCallAndReason) {
  pp::test::TempDir work;
  const std::string out = work.File("out");
  const std::string job = pp::test::SourceDir() + "/examples/bracket-mm.json";
  fs::create_directories(out);
  const std::string program = out + "/bracket.S1P1.PRG";
  struct Case {
    const char* kind;  // of the shim: the first such call below the output folder fails
    const char* call;  // as the failure names it
    bool inPlace;
    int32_t messageId;
  };
  // A new file: created unnamed, written, synced, linked under its name, its
  // folder synced, closed.
  const Case cases[] = {
      {"open", "create", false, 51006},
      {"write", "write", false, 51010},
      {"fsync", "fsync", false, 51010},
      {"rename", "link", false, 51010},
      {"foldersync", "fsync of its folder", true, 51043},
      {"close", "close", true, 51043},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fs::remove_all(out);
    fs::create_directories(out);
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + work.File("config"),
                                          "LD_PRELOAD=" PPDRIVER_FAULT_SHIM_PATH,
                                          "PPD_FAULT_UNDER=" + out,
                                          "PPD_FAULT_LOG=" + work.File("log"),
                                          std::string("PPD_FAULT_KIND=") + c.kind,
                                          "PPD_FAULT_AT=1",
                                          "PPD_FAULT_ERRNO=EIO",
                                          "ASAN_OPTIONS=verify_asan_link_order=0"};
    const pp::test::ProcessResult r = pp::test::RunProcess(PPDRIVER_OUTCOME_HOST_PATH, {job, out}, env);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::vector<json> events = EventsOf(r.out);
    std::vector<json> failures, runs, written;
    for (const json& e : events) {
      if (e["kind"] == 7) failures.push_back(e);
      if (e["kind"] == 4) runs.push_back(e);
      if (e["kind"] == 3) written.push_back(e);
    }
    ASSERT_EQ(failures.size(), 1u) << r.out;
    const json& f = failures[0];
    EXPECT_EQ(f["run"], 0);
    EXPECT_EQ(f["messageId"], c.messageId);
    EXPECT_EQ(f["path"], program);
    EXPECT_EQ(f["call"], c.call);
    EXPECT_EQ(f["reason"], std::strerror(EIO));
    EXPECT_EQ(f["systemError"], EIO);
    EXPECT_EQ(f["value"], c.inPlace ? 1 : 0);
    EXPECT_EQ(f["text"].get<std::string>().rfind(program + ": ", 0), 0u) << f["text"];
    EXPECT_TRUE(events.back()["kind"] == 1) << "the operator's box comes last";
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["value"], 1) << "the run was confirmed";
    EXPECT_TRUE(written.empty()) << "no program is told as written";
    EXPECT_EQ(fs::exists(program), c.inPlace);
    if (c.inPlace) {
      EXPECT_EQ(fs::file_size(program), 124u + 144u * 5u);
    }
  }
}

}  // namespace
