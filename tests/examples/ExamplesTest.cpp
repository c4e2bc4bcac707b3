// The shipped examples: the material tables rebuild from their sources to
// the committed bytes, and both jobs run headlessly into programs that agree
// with the jobs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"
#include "support/UtcDate.h"

namespace {

using json = nlohmann::json;
using pp::test::ProcessResult;
using pp::test::ReadFileBytes;
using pp::test::ReadFileText;
namespace fs = std::filesystem;

std::string ExamplesFolder() { return pp::test::SourceDir() + "/examples"; }

size_t Occurrences(const std::string& text, const std::string& part) {
  // The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
  // twice in "aaa".
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Runs the command-line host as a child process and judges it by its exit status, its output and
// the files it writes. Each test has its own output and configuration folders, so programs and the
// serial counter start fresh and tests do not depend on their order.
class Examples : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test starts a process with an
    // empty path.
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  }

  ProcessResult Cli(const std::vector<std::string>& args) {
    // The serial number store lies under XDG_CONFIG_HOME; pointing it at a temporary folder makes
    // the serials predictable and leaves the user's own counter alone.
    return pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI="});
  }

  // Runs `job` headlessly into the output folder.
  ProcessResult RunJob(const std::string& job) {
    // The output folder takes the part file as well as the programs, so a run leaves the examples
    // folder unchanged.
    return Cli({"run", ExamplesFolder() + "/" + job, "--ui", "headless", "--output-folder", out_.path()});
  }

  json DumpJson(const std::string& program) {
    const ProcessResult r = Cli({"dump", program, "--json"});
    // EXPECT, because ASSERT can only be used in functions that return void. If the output is not
    // JSON, parse throws and the test fails there.
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
  }

  pp::test::TempDir out_;
  pp::test::TempDir config_;
};

TEST_F(Examples, TablesRebuildFromTheirSourcesToTheCommittedBytes) {
  for (int material = 1; material <= 4; ++material) {
    const std::string name = "f_" + std::to_string(material);
    SCOPED_TRACE(name);
    const std::string built = out_.File(name);
    const ProcessResult r = Cli({"tables", "build", ExamplesFolder() + "/tables/src/" + name + ".json", "-o", built});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> committed = ReadFileBytes(ExamplesFolder() + "/tables/" + name);
    // Without this an empty build would match an empty committed table.
    EXPECT_FALSE(committed.empty());
    EXPECT_EQ(ReadFileBytes(built), committed);
  }
}

TEST_F(Examples, MillimetreJobWritesOneProgramPerSetup) {
  // Program names are the UTC month and day followed by a two-digit serial, so the expected prefix
  // is taken from the clock.
  const std::string monthDay = pp::test::UtcMonthDay();
  const ProcessResult r = RunJob("bracket-mm.json");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first = out_.File("bracket.S1P1.PRG");
  const std::string second = out_.File("bracket.S2P2.PRG");
  // The whole text is compared. Setups are shown by their index from 0, while the file names count
  // from 1: setup 1 in run 2 becomes S2P2.
  EXPECT_EQ(r.out, "run 1 of 2 (setup 0 \"Outer flanges\", steps 1 to 4): wrote " + first +
                       "\nrun 2 of 2 (setup 1 \"Return bends\", steps 5 to 6): wrote " + second +
                       "\npart file: " + out_.File("bracket.kvt") + "\nsummary: " + first +
                       ": 4 steps, no warnings\nsummary: " + second +
                       ": 2 steps; 1 step \"The calculated force is greater than machine maximum tonnage\"\n");
  // One step asks more than its press has, and only that one warns.
  EXPECT_TRUE(std::regex_search(r.err, std::regex(R"(Please note: \[for step number: 6\]\n)"
                                                  R"(The calculated force is greater than machine maximum tonnage)")))
      << r.err;
  EXPECT_EQ(Occurrences(r.err, "Please note"), 1u) << r.err;

  // Each program has one record more than its job steps: 124 + 144 * 5 = 844 bytes here and 124 +
  // 144 * 3 = 556 for the second.
  ASSERT_EQ(fs::file_size(first), 124u + 144u * (4 + 1));
  ASSERT_EQ(fs::file_size(second), 124u + 144u * (2 + 1));
  const json a = DumpJson(first);
  const json b = DumpJson(second);
  // The day's serials 00 and 01, counted in the private store.
  EXPECT_EQ(a["header"]["ProgramName"], monthDay + "00");
  EXPECT_EQ(b["header"]["ProgramName"], monthDay + "01");
  const std::string stored = ReadFileText(config_.File("Software/Grendavik/QuarnelixCommon/Default/Serial Number"));
  // The counter holds the next serial, 2 after 00 and 01, followed by two zero bytes. The length 3
  // is needed because a string built from the literal alone would end at the first zero byte.
  EXPECT_EQ(stored, std::string("2\0\0", 3));

  // These fields must agree in both programs although their punches and dies differ.
  for (const json* program : {&a, &b}) {
    const json& h = (*program)["header"];
    EXPECT_EQ(h["PartReference"], "BRACKET");
    EXPECT_EQ(h["Thickness"], 2.0);
    EXPECT_EQ(h["MaterialName"], "C.R.S.");
    EXPECT_EQ(h["MaterialNumber"], 1);
    EXPECT_EQ(h["HardnessValue"], 40);
    EXPECT_EQ(h["ConvHolderName"], "H60");
    EXPECT_EQ(h["ConvSpacerName"], "SP20");
  }
  EXPECT_EQ(a["header"]["ConvPunchName"], "P88S") << "the sectional punch's own name";
  EXPECT_EQ(a["header"]["ConvDieName"], "D16");
  EXPECT_EQ(a["header"]["DieRev"], "0");
  EXPECT_EQ(b["header"]["ConvPunchName"], "P88");
  EXPECT_EQ(b["header"]["ConvDieName"], "D2V1") << "the 2V die's name with its size mark";
  EXPECT_EQ(b["header"]["DieRev"], "S") << "a reversed 2V die";

  const json& s = a["steps"];
  ASSERT_EQ(s.size(), 5u);
  const double stepValues[] = {120, 85, 40, 60};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[i]["SequenceOrder"], i + 1);
    EXPECT_EQ(s[i]["StepValue"], stepValues[i]);
    EXPECT_EQ(s[i]["BendLength"], 1000);
    EXPECT_EQ(s[i]["Y1"], s[i]["Y2"]);
  }
  // Only the first three steps are computed; the fourth is in Mode 1 and is checked against fixed
  // values below.
  for (int i : {0, 1, 2}) {
    EXPECT_LT(s[i]["Y1"].get<double>(), -1.0) << "a computed depth";
    EXPECT_GT(s[i]["TonnageValue"].get<int>(), 100) << "a computed force";
  }
  // The step value 120 appears on both gauges with opposite signs.
  EXPECT_EQ(s[0]["GaugeX1"], -120.0);
  EXPECT_EQ(s[0]["GaugeX2"], 120.0);
  // Read back as float, since -6.45 has no exact binary form and a double would not equal the
  // float literal.
  EXPECT_EQ(s[3]["Y1"].get<float>(), -6.45f) << "Mode 1 keeps the host's values";
  EXPECT_EQ(s[3]["TonnageValue"], 175);
  EXPECT_EQ(s[4]["ODC"], 251) << "the default step closes the program";
  EXPECT_EQ(s[4]["SequenceOrder"], 0);

  const json& t = b["steps"];
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0]["StepValue"], -60.0) << "a bump bend's step value is negated";
  // The recorded angle is that of a single hit: 90 / 3 = 30, and 180 - 30 = 150.
  EXPECT_EQ(t[0]["BendAngle"], 150.0) << "90 degrees in three hits of 30";
  // Tonnage is stored in tenths of a tonne, so 35 t reads 350.
  EXPECT_EQ(t[1]["TonnageValue"], 350) << "limited to the 35 t press";
}

// The millimetre job with its second press lacking a maximum bending length
// and step 6 bent 30 mm off centre: the step's force is still limited to
// the press, and its warning says both.
TEST_F(Examples, AnOffCentreBendWithoutMaximumLengthKeepsTheStepsOtherWarning) {
  json job = json::parse(ReadFileText(ExamplesFolder() + "/bracket-mm.json"));
  // JSON arrays count from 0: machines[1] is the second press and steps[5] is step 6.
  job["machines"][1]["MaxBendingLength"] = 0;
  job["steps"][5]["Offset"] = -30;
  // The edited job is written to the temporary folder, so it names its tables and tools by their
  // place in the examples folder. This run passes no output folder; the programs land beside the
  // part file.
  job["paths"] = {{"partFile", out_.File("bracket.kvt")},
                  {"tableFolder", ExamplesFolder() + "/tables"},
                  {"toolNameFile", ExamplesFolder() + "/tools.txt"}};
  const std::string path = out_.File("off-centre.json");
  const std::string text = job.dump();
  pp::test::WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  const ProcessResult r = Cli({"run", path, "--ui", "headless"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Both messages must stand under one heading, the tonnage first; the count below rules out a
  // separate note for the second.
  EXPECT_NE(r.err.find("Please note: [for step number: 6]\n"
                       "The calculated force is greater than machine maximum tonnage\n"
                       "The machine maximum bending length is 0, so the force is not corrected for the off-centre "
                       "bend\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Occurrences(r.err, "Please note"), 1u) << r.err;
  // Step 6 is the second step of the second setup, hence steps[1] in this program.
  EXPECT_EQ(DumpJson(out_.File("bracket.S2P2.PRG"))["steps"][1]["TonnageValue"], 350) << "limited to the 35 t press";
}

TEST_F(Examples, InchJobConvertsToMillimetres) {
  const ProcessResult r = RunJob("panel-inch.json");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string program = out_.File("panel.PRG");
  EXPECT_EQ(r.out, "run 1 of 1 (setup 0 \"Panel\", steps 1 to 3): wrote " + program + "\npart file: " +
                       out_.File("panel.kvt") + "\nsummary: " + program + ": 3 steps, no warnings\n");
  EXPECT_EQ(r.err.find("Please note"), std::string::npos) << r.err;
  ASSERT_EQ(fs::file_size(program), 124u + 144u * (3 + 1));
  const json p = DumpJson(program);
  const json& h = p["header"];
  EXPECT_EQ(h["PartReference"], "PANEL");
  // 0.062 * 25.4 = 1.5748 mm. A fourth decimal of an inch left in would shift this by at least
  // 0.00254 mm, far beyond the tolerance.
  EXPECT_NEAR(h["Thickness"].get<double>(), 0.062 * 25.4, 1e-5) << "cut to 0.062 in before it is converted";
  EXPECT_EQ(h["MaterialName"], "S.S.");
  EXPECT_EQ(h["MaterialNumber"], 4);
  EXPECT_EQ(h["HardnessValue"], 60);
  EXPECT_EQ(h["ConvPunchName"], "P85");
  EXPECT_EQ(h["ConvDieName"], "D12");
  const json& s = p["steps"];
  ASSERT_EQ(s.size(), 4u);
  // 1.5 in is 38.1 mm; the gauge below shows the same distance negated, as in the millimetre job.
  EXPECT_NEAR(s[0]["StepValue"].get<double>(), 1.5 * 25.4, 1e-4);
  EXPECT_EQ(s[0]["BendLength"], 914);
  EXPECT_EQ(s[0]["ODC"], 241);
  EXPECT_EQ(s[0]["BendingSpeed"], 10);
  EXPECT_NEAR(s[0]["GaugeX1"].get<double>(), -1.5 * 25.4, 1e-4);
  EXPECT_NEAR(s[2]["Offset"].get<double>(), 2.5 * 25.4, 1e-4);
  // The closing record, index 3, is left out: it belongs to no bend of the job.
  for (int i = 0; i < 3; ++i) EXPECT_LT(s[i]["Y1"].get<double>(), -1.0) << i;
}

}  // namespace
