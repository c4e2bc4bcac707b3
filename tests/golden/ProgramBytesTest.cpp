// The bytes of the generated programs stay exactly what they were when the
// golden files under tests/data/golden were recorded: the shipped example
// jobs file by file, and large seeded random jobs (support/RandomJob.h)
// through a SHA-256 digest of every program and every message the operator
// was shown.
//
// The date comes from the test clock and the serials from an empty test
// store, so the bytes do not depend on the day the test runs.
//
// To record the golden files again after an intended change of the output,
// run the test with PPDRIVER_RECORD_GOLDEN=1 and commit the files it writes.
#include <gtest/gtest.h>

#include <nettle/sha2.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "jobfile/JobFile.h"
#include "input/JsonInput.h"
#include "driver/CPPDB.h"
#include "ppdriver/Exports.h"
#include "ppdriver/OperatorApi.h"
#include "support/EventRecorder.h"
#include "support/FakeClock.h"
#include "support/FakeUserStore.h"
#include "support/FileBytes.h"
#include "support/JobHandOver.h"
#include "support/RandomJob.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::ReadFileBytes;

std::string GoldenFolder() { return pp::test::SourceDir() + "/tests/data/golden"; }
std::string ExamplesFolder() { return pp::test::SourceDir() + "/examples"; }
bool Recording() {
  const char* v = std::getenv("PPDRIVER_RECORD_GOLDEN");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

std::string Hex(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

class Sha256 {
 public:
  Sha256() { sha256_init(&m_ctx); }
  void Add(const void* data, size_t size) { sha256_update(&m_ctx, size, static_cast<const uint8_t*>(data)); }
  // Adds `bytes` with its length in front, so that the parts cannot shift.
  void AddPart(const std::vector<uint8_t>& bytes) {
    const uint64_t size = bytes.size();
    Add(&size, sizeof size);
    Add(bytes.data(), bytes.size());
  }
  void AddPart(const std::string& text) { AddPart(std::vector<uint8_t>(text.begin(), text.end())); }
  std::string Hex() {
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&m_ctx, sizeof digest, digest);
    return ::Hex(digest, sizeof digest);
  }

 private:
  sha256_ctx m_ctx;
};

// One generation through the exports with a fixed clock, an empty serial
// store and an operator who confirms every dialog as proposed.
class GoldenBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    pp::testing::ResetPPDBInstance();
    platform_.Use(clock_).Use(store_).Use(ui_);
    clock_.SetUtcDate({2024, 4, 9});
    clock_.SetLocalTime({2024, 4, 9});
  }
  void TearDown() override { pp::testing::ResetPPDBInstance(); }

  // Loads `job` in the host's calling order and generates it; the written
  // program files in the order they were written.
  std::vector<std::string> Generate(pp::Job& job) {
    std::string returned;
    EXPECT_TRUE(pp::test::GenerateThroughExports(job, &returned));
    std::vector<std::string> written;
    for (const auto& e : events_.OfKind(PPDRIVER_EVENT_PROGRAM_WRITTEN)) written.push_back(e.text);
    events_.events.clear();
    return written;
  }

  // Compares `bytes` with the golden file `name`, or records it.
  void ExpectGolden(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = GoldenFolder() + "/" + name;
    if (Recording()) {
      fs::create_directories(GoldenFolder());
      pp::test::WriteFileBytes(path, bytes);
      return;
    }
    const std::vector<uint8_t> golden = ReadFileBytes(path);
    ASSERT_FALSE(golden.empty()) << "no golden file " << path;
    ASSERT_EQ(bytes.size(), golden.size()) << name;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // The first differing byte, with where it lies in the program.
      ASSERT_EQ(bytes[i], golden[i]) << name << ": byte " << i
                                     << (i < 124 ? " of the header"
                                                 : " of record " + std::to_string((i - 124) / 144) + ", offset " +
                                                       std::to_string((i - 124) % 144));
    }
  }

  pp::test::TempDir out_;
  pp::test::FakeClock clock_;
  pp::test::FakeUserStore store_;
  pp::test::RecordingOperatorInterface ui_;
  pp::test::ScopedPlatform platform_;
  pp::test::EventRecorder events_;
};

TEST_F(GoldenBytes, ShippedExamplesWriteTheRecordedPrograms) {
  for (const char* example : {"bracket-mm", "panel-inch"}) {
    SCOPED_TRACE(example);
    pp::Job job;
    pp::ReadJobFile(ExamplesFolder() + "/" + example + ".json", &job);
    ASSERT_FALSE(job.toolNameFile.empty()) << "the examples convert their tool names";
    job.partFile = out_.File(fs::path(job.partFile).filename().string());
    const std::vector<std::string> written = Generate(job);
    ASSERT_FALSE(written.empty());
    for (const std::string& program : written) ExpectGolden(fs::path(program).filename().string(), ReadFileBytes(program));
  }
}

TEST_F(GoldenBytes, RandomJobsWriteTheRecordedPrograms) {
  for (const pp::test::RandomCase& c : pp::test::RandomCases()) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    pp::test::TempDir folder;
    pp::Job job;
    pp::test::RandomJob(c.seed).Build(c, folder.path(), ExamplesFolder() + "/tables", &job);
    ui_.messages.clear();
    const size_t runs = pp::JobRuns(job).size();
    ASSERT_GE(runs, c.setups == 1 ? 1u : 5u);
    const std::vector<std::string> written = Generate(job);
    ASSERT_EQ(written.size(), runs) << "one program per run";

    Sha256 programs;
    for (const std::string& path : written) {
      programs.AddPart(fs::path(path).filename().string());
      programs.AddPart(ReadFileBytes(path));
    }
    Sha256 messages;
    for (const auto& m : ui_.messages) {
      messages.AddPart(m.text);
      messages.Add(&m.style, sizeof m.style);
    }
    std::ostringstream digest;
    digest << "programs " << written.size() << " " << programs.Hex() << "\nmessages " << ui_.messages.size() << " "
           << messages.Hex() << "\n";
    const std::string text = digest.str();
    const std::string path = GoldenFolder() + "/random-" + std::to_string(c.seed) + ".sha256";
    if (Recording()) {
      pp::test::WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    } else {
      EXPECT_EQ(text, pp::test::ReadFileText(path));
    }
  }
}

// The job reader reads most jobs quickly and falls back on its careful
// reading for anything else. Whatever the quick reading accepts must make
// the job the careful one makes: the same programs, byte for byte, for the
// shipped example written in the ways JSON allows.
#if PPDRIVER_QUICK_JSON
// `job` with its bend angles of 90 and dwell times of 0.2 written with
// thirty digits (a fraction of a leading 0 is read wrongly by some builds
// of simdjson).
std::string LongDecimals(std::string job) {
  const std::pair<std::string, std::string> longer[] = {
      {"\"BendAngle\": 90", "\"BendAngle\": 89.9999999999999999999999999999"},
      {"\"DwellEndBend\": 0.2", "\"DwellEndBend\": 0.2000000000000000000000000001"},
  };
  for (const auto& [given, written] : longer) {
    for (size_t at = job.find(given); at != std::string::npos; at = job.find(given, at + written.size()))
      job.replace(at, given.size(), written);
  }
  return job;
}

TEST_F(GoldenBytes, QuickAndCarefulReadingsWriteTheSamePrograms) {
  const std::string path = ExamplesFolder() + "/bracket-mm.json";
  const std::string shipped = pp::test::ReadFileText(path);
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(shipped);
  nlohmann::ordered_json otherNumbers = ordered;
  otherNumbers["steps"][0]["YY"] = {-0.0, 0.0};   // a negative zero is kept as one
  otherNumbers["steps"][1]["BendLength"] = 999.5;  // a whole number field given as a double
  otherNumbers["steps"][2]["XX"] = {1e-320, 120}; // a subnormal
  otherNumbers["description"] = "Au\xc3\x9f" "enkanten";
  struct Variant {
    const char* name;
    std::string text;
  };
  const Variant variants[] = {
      {"as shipped", shipped},
      // The unit after the lists, every object's keys in another order.
      {"keys in alphabetical order", nlohmann::json::parse(shipped).dump(2)},
      {"byte order mark and escapes", "\xEF\xBB\xBF" + otherNumbers.dump(-1, ' ', true)},
      {"other numbers", otherNumbers.dump(4)},
      // More digits than a double holds: read as the nearest double.
      {"long decimals", LongDecimals(shipped)},
  };
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.name);
    std::string text = variant.text;
    pp::Job quick;
    ASSERT_TRUE(pp::ReadJobQuickly(&text, path, &quick));
    pp::Job careful;
    pp::ReadJobCarefully(variant.text, path, &careful);
    ASSERT_EQ(quick.steps.GetSize(), careful.steps.GetSize());

    std::vector<std::vector<uint8_t>> programs[2];
    pp::Job* jobs[2] = {&quick, &careful};
    for (int i = 0; i < 2; ++i) {
      store_ = pp::test::FakeUserStore();  // the same serials for both
      jobs[i]->partFile = out_.File(std::string(i == 0 ? "quick" : "careful") + "/part.kvt");
      fs::create_directories(fs::path(jobs[i]->partFile).parent_path());
      for (const std::string& program : Generate(*jobs[i])) programs[i].push_back(ReadFileBytes(program));
    }
    ASSERT_FALSE(programs[0].empty());
    EXPECT_EQ(programs[0], programs[1]);
  }
}

// What the quick reading is not sure of, faults and all, it leaves to the
// careful one, with nothing of the job kept; the careful reading then names
// the fault, or reads what JSON allows and the quick reading does not take.
TEST_F(GoldenBytes, TheQuickReadingLeavesWhatItIsNotSureOfToTheCarefulOne) {
  const std::string path = ExamplesFolder() + "/bracket-mm.json";
  const std::string shipped = pp::test::ReadFileText(path);
  const size_t steps = shipped.find("\"steps\"");
  const size_t firstAngle = shipped.find("\"BendAngle\": 90", steps);
  ASSERT_NE(firstAngle, std::string::npos);
  const auto replaced = [&](size_t at, size_t length, const std::string& with) {
    return shipped.substr(0, at) + with + shipped.substr(at + length);
  };
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // in the careful reading's message; null: the careful reading accepts the job
  };
  const Case cases[] = {
      {"a key twice in a step", replaced(firstAngle, 0, "\"BendAngle\": 80, "), "appears twice"},
      {"text after the job", shipped + " x", "not JSON"},
      {"an unknown field", replaced(firstAngle, 0, "\"BendAngel\": 80, "), "unknown field"},
      {"a step of no setup", replaced(shipped.find("\"SetupIndex\": 1", steps), 15, "\"SetupIndex\": 9"),
       "names no setup"},
      {"a whole number beyond 64 bits", replaced(firstAngle, 15, "\"BendAngle\": 100000000000000000000"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    pp::Job job;
    EXPECT_FALSE(pp::ReadJobQuickly(&text, path, &job));
    EXPECT_EQ(job.steps.GetSize() + job.tools.GetSize() + job.setups.GetSize() + job.machines.GetSize(), 0);
    EXPECT_TRUE(job.partFile.empty() && job.tableFolder.empty() && job.toolNameFile.empty());
    if (c.fault == nullptr) {
      pp::ReadJobCarefully(c.text, path, &job);
      EXPECT_FLOAT_EQ(job.steps[0].GetBendAngle(), 1e20f);
      continue;
    }
    try {
      pp::ReadJobCarefully(c.text, path, &job);
      ADD_FAILURE() << "the careful reading accepts the job";
    } catch (const pp::InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}
#endif

}  // namespace
