// `ppdriver run` refusing bad input: one clear error naming the file, the
// place in it and what is wrong, status 2, and nothing written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "benddata/TableFileFormat.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
namespace fs = std::filesystem;

// A small valid job: one setup, one machine, two tools, one step.
json ValidJob() {
  // The parts refer to each other by name or index, so changing one can break a reference
  // elsewhere. A step's SetupIndex is one more than that of its setup: the step's 1 belongs to the
  // setup with 0. The relative paths are looked up in the folder of the job file.
  return json::parse(R"({
    "unit": 0,
    "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "paths": {"partFile": "part.kvt", "tableFolder": "tables", "toolNameFile": "tools.txt"},
    "steps": [{"NumberInSquence": 1, "SetupIndex": 1, "BendAngle": 90, "BendLength": 500,
               "ToolID": ["P1", "D16"], "XX": [50, 50]}],
    "tools": [{"ToolName": "P1", "PunchResistance": 100}, {"ToolName": "D16", "VWidth": 16, "DieResistance": 80}],
    "setups": [{"SetupName": "A", "SetupIndex": 0, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 100, "MinTonnage": 1, "MaxBendingLength": 3000}]
  })");
}

// Collects folders as well as files, at every depth, but just their paths: comparing two lists
// shows what was added or removed, not a change of contents.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
  return names;
}

// Holds the job and its files in one temporary folder and the host's configuration in another.
// Keeping them apart lets a test demand that the configuration folder is still empty while the job
// folder has files from the start.
class RunInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
    // The table folder holds the table file of material code 1 only.
    fs::create_directories(jobDir_.File("tables"));
    // Codes 3 and 4 and the name "Stainless Steel" ask for f_2, f_3 and f_4, so a case gets a
    // fault of the table file just by changing the material.
    fs::copy_file(pp::test::SourceDir() + "/examples/tables/f_1", jobDir_.File("tables/f_1"));
    std::ofstream(jobDir_.File("tools.txt")) << "P1\tA1\n";
  }

  std::string WriteJob(const std::string& text) {
    const std::string path = jobDir_.File("job.json");
    // Binary mode matters for the scrambled jobs, whose bytes must arrive unchanged. Each call
    // overwrites the same job.json, so a test with many cases keeps one path for its expected
    // messages.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  ProcessResult Run(const std::vector<std::string>& args) {
    // The empty PPDRIVER_UI hides a setting from the surrounding environment; a test that needs
    // another value calls RunProcess itself.
    return pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI="});
  }

  // Runs `run` on `text`; expects status 2, nothing on standard output, the
  // single line "ppdriver run: FILE<message>" on standard error, and no file
  // written anywhere.
  void ExpectRefused(const std::string& text, const std::string& message,
                     const std::vector<std::string>& extraArgs = {}) {
    const std::string path = WriteJob(text);
    // The list is taken after the job is written, so that job.json is in it and does not count as
    // a file the host made.
    const std::vector<std::string> before = FilesIn(jobDir_.path());
    std::vector<std::string> args = {"run", path, "--ui", "headless"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const ProcessResult r = Run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    // The whole of standard error must match, and "." does not match a newline in this regular
    // expression syntax, so a ".*" in a message cannot hide a second line. Callers must escape
    // literal text such as paths.
    EXPECT_TRUE(std::regex_match(r.err, std::regex("ppdriver run: " + message + "\n"))) << r.err;
    EXPECT_EQ(FilesIn(jobDir_.path()), before) << "a file was written";
    EXPECT_TRUE(FilesIn(config_.path()).empty()) << "the serial counter's store was touched";
  }

  pp::test::TempDir jobDir_;
  pp::test::TempDir config_;
};

// `text` as a regular expression that matches only itself.
std::string Escaped(const std::string& text) {
  // In the replacement, $& stands for the matched character and the backslash is put before it, so
  // "job.json" becomes "job\.json" and its dot matches nothing but a dot.
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// Goes through the refusals of a job that parses as JSON but has one fault. Every case starts from
// a new valid job, yet all share the fixture's folder, so files that one case puts there are still
// there for the next.
TEST_F(RunInput, RefusesEachFaultOfTheJobWithItsPlace) {
  struct Case {
    const char* fault;
    std::function<void(json&)> change;
    std::string message;  // after "FILE: ", a regular expression
  };
  // One character more than the 31 that a tool name may have, so it tests the limit at its edge.
  const std::string longName(32, 'P');
  // Messages start with the path of the faulty value inside the job, as in /steps/0/CycleNo. A
  // field missing from the job itself has no such path, so those messages begin with the text. A
  // "did you mean" is expected just for names close to a known one; because the match covers the
  // full line, a suggestion after "Colour" would fail.
  const Case cases[] = {
      {"unknown field", [](json& j) { j["steps"][0]["StepVal"] = 1; },
       R"(/steps/0/StepVal: unknown field "StepVal" of a step; did you mean "StepValue"\?)"},
      {"unknown field in another case", [](json& j) { j["steps"][0]["bendangle"] = 1; },
       R"(/steps/0/bendangle: unknown field "bendangle" of a step; did you mean "BendAngle"\?)"},
      {"unknown field like none", [](json& j) { j["steps"][0]["Colour"] = 1; },
       R"(/steps/0/Colour: unknown field "Colour" of a step)"},
      {"unknown top-level field", [](json& j) { j["step"] = json::array(); },
       R"(/step: unknown field "step" of a job; did you mean "steps"\?)"},
      {"wrong type", [](json& j) { j["steps"][0]["BendAngle"] = "90"; },
       R"(/steps/0/BendAngle: expected a number, found a text)"},
      {"text for a whole number", [](json& j) { j["steps"][0]["CycleNo"] = 1.5; },
       R"(/steps/0/CycleNo: 1\.5 is not a whole number)"},
      {"short out of range", [](json& j) { j["steps"][0]["CycleNo"] = 40000; },
       R"(/steps/0/CycleNo: 40000 is outside -32768\.\.32767)"},
      {"tool name longer than 31", [&](json& j) { j["steps"][0]["ToolID"][0] = longName; },
       R"(/steps/0/ToolID/0: the tool name "P{32}" is longer than 31 characters)"},
      {"more than six tool slots", [](json& j) { j["steps"][0]["ToolID"] = {"P1", "D16", "", "", "", "", ""}; },
       R"(/steps/0/ToolID: 7 tool slots, more than 6)"},
      {"more back-gauge values than the field", [](json& j) { j["steps"][0]["XX"] = {1, 2, 3, 4, 5}; },
       R"(/steps/0/XX: 5 elements, more than 4)"},
      {"unit other than 0 or 1", [](json& j) { j["unit"] = 2; },
       R"(/unit: the unit must be 0 \(millimetre\) or 1 \(inch\), not 2)"},
      {"unit missing", [](json& j) { j.erase("unit"); }, R"(the field "unit" is missing)"},
      {"material without thickness", [](json& j) { j["material"].erase("thickness"); },
       R"(/material: the field "thickness" is missing)"},
      {"material by code and by name", [](json& j) { j["material"]["name"] = "Aluminium"; },
       R"(/material: give the material by "code" or by "name", not both)"},
      {"zero thickness", [](json& j) { j["material"]["thickness"] = 0; },
       R"(/material/thickness: the thickness must be more than 0)"},
      {"inch length beyond a short", [](json& j) {
         // The range is checked after conversion to millimetres: 2000 inch times 25.4 is 50800 mm,
         // above 32767, although 2000 itself would fit.
         j["unit"] = 1;
         j["steps"][0]["BendLength"] = 2000;
       },
       R"(/steps/0/BendLength: 2000 inch \(50800 mm\) is outside the field's range of -32767\.\.32767 mm)"},
      {"character beyond 8 bits", [](json& j) { j["steps"][0]["AuxFunc"] = "00\xE2\x82\xAC"; },
       R"(/steps/0/AuxFunc: the text "00.*" holds the character U\+20AC, which an 8-bit text cannot hold.*)"},
      {"a step whose setup is missing", [](json& j) { j["steps"][0]["SetupIndex"] = 2; },
       R"(/steps/0/SetupIndex: the step's SetupIndex 2 names no setup: it belongs to the setup whose SetupIndex )"
       R"(is 1, and /setups has none)"},
      {"a tool that is missing", [](json& j) { j["steps"][0]["ToolID"][1] = "D17"; },
       R"(/steps/0/ToolID/1: "D17" names no tool of /tools \(by ToolName\))"},
      {"a machine that is missing", [](json& j) { j["machines"][0]["UserMachineName"] = "N"; },
       R"(/setups/0/UserMachineName: "M" names no machine of /machines \(by UserMachineName\))"},
      {"bump bend without hits", [](json& j) { j["steps"][0]["BendType"] = 3; },
       R"(/steps/0: a step of BendType 3 needs a CycleNo of at least 1: .*)"},
      {"table folder missing", [](json& j) { j["paths"]["tableFolder"] = "no-such-folder"; },
       R"(/paths/tableFolder: "no-such-folder" does not exist \(relative to )" + Escaped(jobDir_.path()) + R"(\))"},
      {"table folder missing, by its full path", [&](json& j) { j["paths"]["tableFolder"] = jobDir_.File("none"); },
       R"(/paths/tableFolder: ".*/none" does not exist)"},
      {"table folder that is a file", [](json& j) { j["paths"]["tableFolder"] = "tools.txt"; },
       R"(/paths/tableFolder: ".*/tools\.txt" is not a folder)"},
      {"table file of the material code missing", [](json& j) { j["material"]["code"] = 3; },
       R"(/paths/tableFolder: the table file ".*/tables/f_2" that the material code 3 needs cannot be read: )"
       R"(No such file or directory)"},
      {"table file of the material name missing", [](json& j) {
         // The material is replaced as a whole because the valid one has a code, and a code
         // together with a name is refused with a different message.
         j["material"] = {{"thickness", 2.0}, {"tensile", 40}, {"name", "Stainless Steel"}};
       },
       R"(/paths/tableFolder: the table file ".*/tables/f_4" that the material "Stainless Steel" \(code 5\) needs )"
       R"(cannot be read: No such file or directory)"},
      {"table file that is a folder", [&](json& j) {
         j["material"]["code"] = 4;
         // Clears what another case may have left under this name. It does nothing if there is no
         // such entry, so the cases do not depend on their order.
         fs::remove_all(jobDir_.File("tables/f_3"));
         fs::create_directories(jobDir_.File("tables/f_3"));
       },
       R"(/paths/tableFolder: the table file ".*/tables/f_3" that the material code 4 needs cannot be read: )"
       R"(it is a folder, not a file)"},
      {"table file that is a job file", [&](json& j) {
         j["material"]["code"] = 4;
         fs::remove_all(jobDir_.File("tables/f_3"));
         // A job file stands in for a table file with wrong contents. Several problems are found
         // in it, but the refusal has to stay one line: it gives the first and counts the others.
         fs::copy_file(pp::test::SourceDir() + "/examples/bracket-mm.json", jobDir_.File("tables/f_3"));
       },
       R"(/paths/tableFolder: the table file ".*/tables/f_3" that the material code 4 needs is no well-formed )"
       R"(table file: \d+ bytes after the fourth table are not read \(and 4 more; `ppdriver tables dump` shows )"
       R"(them all\))"},
      {"table file cut after its first table", [&](json& j) {
         j["material"]["code"] = 4;
         fs::remove_all(jobDir_.File("tables/f_3"));
         std::vector<uint8_t> bytes = pp::test::ReadFileBytes(pp::test::SourceDir() + "/examples/tables/f_3");
         CPPBendTable tables[pp::kTablesPerFile];
         // Makes sure that the shipped file is well formed before it is cut, so that the refusal
         // can come from the cut alone. An ASSERT here leaves just this lambda, not the whole
         // test; the case would then go on to the host run.
         ASSERT_TRUE(pp::ParseTableFile(bytes.data(), bytes.size(), tables, nullptr));
         size_t offset = 0;
         // Reading one table moves offset from 0 to the first byte after it. Cutting there leaves
         // a file that ends exactly between two tables, not in the middle of one.
         ASSERT_TRUE(pp::ReadTable(bytes.data(), bytes.size(), &offset, 1, &tables[0], nullptr));
         bytes.resize(offset);
         pp::test::WriteFileBytes(jobDir_.File("tables/f_3"), bytes);
       },
       R"(/paths/tableFolder: the table file ".*/tables/f_3" that the material code 4 needs is no well-formed )"
       R"(table file: the file ends after table 1; the tables after it are empty)"},
      {"no table folder for a material that needs one", [](json& j) { j["paths"].erase("tableFolder"); },
       R"(/paths: the material code 1 needs its table file f_1, and no "tableFolder" is given)"},
      {"tool-name file that is a folder", [](json& j) { j["paths"]["toolNameFile"] = "tables"; },
       R"(/paths/toolNameFile: "tables" cannot be read \(relative to .*\): it is a folder, not a file)"},
      {"tool-name file missing", [](json& j) { j["paths"]["toolNameFile"] = "names.txt"; },
       R"(/paths/toolNameFile: "names.txt" cannot be read \(relative to .*\): No such file or directory)"},
      {"material name in other letters", [](json& j) {
         // The names must be written exactly, but the suggestion looks past case here and past
         // extra blanks in the next case.
         j["material"] = {{"thickness", 2.0}, {"tensile", 40}, {"name", "stainless steel"}};
       },
       R"(/material/name: the material name "stainless steel" is none of "Aluminium", "Hot Rolled Steel", )"
       R"("Cold Rolled Steel" or "Stainless Steel" \(written exactly so\); did you mean "Stainless Steel"\?)"},
      {"material name with other blanks", [](json& j) {
         j["material"] = {{"thickness", 2.0}, {"tensile", 40}, {"name", " Hot  rolled steel"}};
       },
       R"(/material/name: the material name " Hot  rolled steel" is none of .*; did you mean "Hot Rolled Steel"\?)"},
      {"material name of no material", [](json& j) {
         // Nothing is close to "Brass", so the line must end after the list of names, without a
         // suggestion.
         j["material"] = {{"thickness", 2.0}, {"tensile", 40}, {"name", "Brass"}};
       },
       R"(/material/name: the material name "Brass" is none of "Aluminium", "Hot Rolled Steel", "Cold Rolled )"
       R"(Steel" or "Stainless Steel" \(written exactly so\))"},
      {"no steps", [](json& j) { j["steps"] = json::array(); },
       R"(/steps: the job has no steps, so no program can come of it)"},
      {"no list of steps", [](json& j) { j.erase("steps"); }, R"(the job has no "steps", so no program can come of it)"},
      {"part file names a folder", [](json& j) { j["paths"]["partFile"] = "tables/"; },
       R"(/paths/partFile: ".*/tables/" names a folder; the part file path needs a file name)"},
      {"part file in a missing folder", [](json& j) { j["paths"]["partFile"] = "out/part.kvt"; },
       R"(/paths/partFile: the folder ".*/out" of the part file does not exist; the programs are written there)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    json job = ValidJob();
    c.change(job);
    // The path is escaped because it becomes part of a regular expression, while the case's
    // message is one already.
    ExpectRefused(job.dump(2), Escaped(jobDir_.File("job.json")) + ": " + c.message);
  }
}

// Only steps the library computes need the table file: none for a material
// code without a table (material number 0), for steps with the host's own
// values (Mode 1), or for a setup whose control type writes no programs.
TEST_F(RunInput, AsksForNoTableFileThatNoStepReads) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    int status;
  };
  // The first two jobs run to the end with status 0. With control type 0 the job is accepted too,
  // but no program comes of it, hence status 1 and not the 2 of a refused input.
  const Case cases[] = {
      {"material code without a table", [](json& j) { j["material"]["code"] = 9; }, 0},
      {"steps with their own values", [](json& j) { j["steps"][0]["Mode"] = 1; }, 0},
      {"control type 0", [](json& j) { j["setups"][0]["ControlType"] = 0; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json job = ValidJob();
    // Set before the case's change, so that the first case can still replace it with 9. The other
    // two keep code 4, which would be refused if a step needed its table.
    job["material"]["code"] = 4;  // f_3, which the folder lacks
    c.change(job);
    const ProcessResult r = Run({"run", WriteJob(job.dump()), "--ui", "headless"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err.find("table file"), std::string::npos) << r.err;
  }
}

// Places are given in two ways: as line and column where the text cannot be parsed, and as a path
// inside the job where it can be read but not accepted.
TEST_F(RunInput, RefusesTextThatIsNotJsonWithLineAndColumn) {
  const std::string file = Escaped(jobDir_.File("job.json"));
  ExpectRefused("{\n  \"unit\": 0,\n  \"material\": {\"thickness\": 2 \"code\": 1}\n}\n",
                file + R"(:3:36: not JSON: syntax error while parsing object - unexpected string literal.*)");
  ExpectRefused("", file + R"(:1:1: not JSON: .*unexpected end of input.*)");
  // A repeated key is refused even though JSON parsers often let the last one win, which would
  // silently drop the first value.
  ExpectRefused("{\"unit\": 0, \"unit\": 1}", file + R"(: /unit: the key "unit" appears twice in this object)");
  // 1e400 is correct JSON but beyond the largest double, about 1.8e308. The place names the second
  // step, which has index 1.
  ExpectRefused("{\"steps\": [{}, {\"StepValue\": 1e400}]}",
                file + R"(: /steps/1/StepValue: a number too large to be read: .*)");
  ExpectRefused("[1, 2]", file + R"(: expected an object \(a job\), found an array)");
}

TEST_F(RunInput, RefusesABadCommandLineOrOperatorInterface) {
  const std::string path = WriteJob(ValidJob().dump());
  const std::string badScript = jobDir_.File("bad-script.json");
  // The action's opening brace is the fourth character of the second line, after two blanks and a
  // bracket, which gives the expected 2:4.
  std::ofstream(badScript) << "{\"dialogs\": [\n  [{\"action\": \"clik\"}]]}";
  const std::string notJson = jobDir_.File("not-json.json");
  // The stray comma is character 14 of the only line, hence 1:14.
  std::ofstream(notJson) << "{\"dialogs\": [,]}";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"run"}, "ppdriver run: job is required\nppdriver run: see ppdriver run --help\n$"},
      {{"run", path, "--nonsense"}, ".*--nonsense.*"},
      {{"run", path, "--ui", "bogus"}, "ppdriver run: --ui bogus: .*"},
      {{"run", path, "--ui", "script:" + jobDir_.File("missing.json")}, "ppdriver run: --ui script:.*missing.json.*"},
      {{"run", jobDir_.File("missing.json")}, "ppdriver run: .*missing.json: cannot be read: No such file.*"},
      // Operator-script faults are named as job faults are: file, line, column.
      {{"run", path, "--ui", "script:" + badScript},
       "ppdriver run: " + Escaped(badScript) + R"(:2:4: entry 1, action 1: unknown action "clik"; use .*\n$)"},
      {{"run", path, "--ui", "script:" + notJson},
       "ppdriver run: " + Escaped(notJson) + R"(:1:14: not JSON: syntax error while parsing value - unexpected ','.*\n$)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    // A search anchored at the start, not a full match: the first case expects two lines, and
    // several messages leave their end open. Those that close with \n$ also pin down the end.
    EXPECT_TRUE(std::regex_search(r.err, std::regex("^" + c.message))) << r.err;
  }
  EXPECT_TRUE(FilesIn(config_.path()).empty());
}

TEST_F(RunInput, NamesABadInterfaceFromTheEnvironment) {
  const std::string path = WriteJob(ValidJob().dump());
  // No --ui is given, so the interface comes from the variable, and the message must name
  // PPDRIVER_UI as the source of the bad value. Run would have set it to empty.
  const ProcessResult r = pp::test::RunProcess(pp::test::CliPath(), {"run", path},
                                               {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI=bogus"});
  EXPECT_EQ(r.status, 2);
  // Searching backwards from position 0 can find the text just at the very start, so this is a
  // test for a prefix.
  EXPECT_EQ(r.err.rfind("ppdriver run: PPDRIVER_UI=bogus: unknown operator interface \"bogus\"", 0), 0u) << r.err;
}

// Without --ui and PPDRIVER_UI, "auto" finds nobody to ask here: the message
// blames no variable and says how to run without an operator.
TEST_F(RunInput, NoOperatorSuggestsRunningHeadless) {
  // Opening /dev/tty works just for a process with a controlling terminal, even when its standard
  // streams are redirected. O_NOCTTY keeps the open from making a terminal the controlling one.
  const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY);
  if (terminal >= 0) {
    ::close(terminal);
    GTEST_SKIP() << "the test has a terminal, where auto finds its operator";
  }
  const std::string path = WriteJob(ValidJob().dump());
  // The two display variables are emptied as well, so that a graphical session of whoever runs the
  // tests does not offer an operator.
  const ProcessResult r = pp::test::RunProcess(
      pp::test::CliPath(), {"run", path},
      {"XDG_CONFIG_HOME=" + config_.path(), "PPDRIVER_UI=", "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(std::regex_match(r.err, std::regex(R"(ppdriver run: operator interface "auto" found no operator to ask: )"
                                                 R"(.*; --ui headless confirms every dialog as proposed without an )"
                                                 R"(operator\n)")))
      << r.err;
  EXPECT_TRUE(FilesIn(config_.path()).empty());
}

TEST_F(RunInput, HelpListsTheCommandsAndTheExitStatuses) {
  const ProcessResult top = Run({"--help"});
  EXPECT_EQ(top.status, 0);
  // The pattern allows any number of blanks between command and description, so the column width
  // of the help can change without breaking the test.
  EXPECT_TRUE(std::regex_search(top.out, std::regex(R"(\n  run +Generate the programs of a job file)"))) << top.out;
  EXPECT_TRUE(std::regex_search(top.out, std::regex(R"(\n  tables +Build material table files)"))) << top.out;
  const ProcessResult run = Run({"run", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--output-folder"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 bad input"), std::string::npos) << run.out;
}

TEST_F(RunInput, RefusesAPartFilePathLongerThanTheHostBuffer) {
  // The folder has to exist, or the job would be refused for a missing folder instead. Folder
  // name, slash, file name and ending make 200 + 1 + 60 + 4 = 265 characters, over 259 even before
  // the temporary folder's own path is added. Splitting them keeps each name short enough for the
  // usual 255-byte limit of a file name.
  const std::string longFolder = jobDir_.File(std::string(200, 'f'));
  fs::create_directories(longFolder);
  json job = ValidJob();
  job["paths"]["partFile"] = longFolder + "/" + std::string(60, 'p') + ".kvt";
  ExpectRefused(job.dump(), R"(the part file path ".*" is longer than 259 characters, more than the library can )"
                            R"(hand back)");
}

// Cut and scrambled job files: never a crash (the sanitizer build runs the
// tool instrumented too), and a refusal is always the single line of status 2.
TEST_F(RunInput, SurvivesGarbage) {
  const std::string valid = ValidJob().dump(1);
  // The fixed seed makes the same texts come up on every run of one build, so a failure can be
  // repeated.
  std::mt19937 random(8);
  std::uniform_int_distribution<size_t> position(0, valid.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 40; ++round) {
    std::string text = valid;
    // Even rounds cut the text at a random length, from empty to one byte short of whole. Odd
    // rounds overwrite three positions with random bytes; a position may come up twice, and the
    // length stays the same.
    if (round % 2 == 0) {
      text.resize(position(random));
    } else {
      for (int k = 0; k < 3; ++k) text[position(random)] = static_cast<char>(byte(random));
    }
    SCOPED_TRACE(text);
    const ProcessResult r = Run({"run", WriteJob(text), "--ui", "headless", "--output-folder", jobDir_.File("out")});
    // A changed byte inside a name or number can leave a job that is still accepted, so 0 and 1
    // pass as well. Just a refusal, status 2, is held to one line with the usual prefix.
    ASSERT_LT(r.status, 3) << r.err;
    if (r.status == 2) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.err.rfind("ppdriver run: ", 0), 0u) << r.err;
    }
  }
}

// Values nested far deeper than any job, where a field expects a number or
// a text and where a record is expected: refused with their place and a
// short view of the value, never by running out of stack.
TEST_F(RunInput, RefusesDeeplyNestedValuesWithTheirPlace) {
  // Every bracket is closed, so the 400000 characters are correct JSON. The refusal must therefore
  // come from the kind of value found, not from a syntax error.
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  struct Case {
    const char* where;
    std::string text;
    std::string message;
  };
  // dump() without an argument writes no blanks, so the search text "steps":[ is found exactly. It
  // is 9 characters long, and adding 9 gives the place right after the bracket, where the nested
  // value becomes step 0 ahead of the valid one.
  const std::string valid = ValidJob().dump();
  const Case cases[] = {
      {"the unit", "{\"unit\": " + nested + "}",
       "/unit: the unit must be 0 (millimetre) or 1 (inch), not [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
      {"the description", "{\"description\": " + nested + "}", "/description: expected a text, found an array"},
      {"a step", valid.substr(0, valid.find("\"steps\":[") + 9) + nested + "," +
                     valid.substr(valid.find("\"steps\":[") + 9),
       "/steps/0: expected an object (a step), found an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const ProcessResult r = Run({"run", WriteJob(c.text), "--ui", "headless"});
    EXPECT_EQ(r.status, 2) << r.err;
    // Compared as plain text because the brackets in the message would have a meaning in a regular
    // expression. It also fixes how much of the unit's value is shown before the dots.
    EXPECT_EQ(r.err, "ppdriver run: " + jobDir_.File("job.json") + ": " + c.message + "\n");
  }
}

}  // namespace
