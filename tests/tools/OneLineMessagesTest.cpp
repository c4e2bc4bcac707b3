// Errors that quote a value of the input are one line: control characters
// in the value are shown as escapes and long values are cut, in job files,
// operator scripts and table sources alike.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestPaths.h"

namespace {

using json = nlohmann::ordered_json;
using pp::test::ProcessResult;
namespace fs = std::filesystem;

// Starts the command-line host on inputs whose values hold control characters or thousands of
// bytes, and checks what reaches standard error. A case changes one value of a valid job, operator
// script or table source; the text goes into the test's temporary folder, the host runs on it, and
// the captured result goes to a shared check of status, line count, quoted value and length. The
// fixture must first lay out the table file and tool-name file that the valid job names, or the
// host would refuse the job for another reason. A script action that fails inside its dialog ends
// with status 1 and two lines, so that test checks its lines itself.
json ValidJob() {
  return json::parse(R"({
    "unit": 0,
    "material": {"thickness": 2.0, "tensile": 40, "code": 1},
    "paths": {"partFile": "part.kvt", "tableFolder": "tables", "toolNameFile": "tools.txt"},
    "steps": [{"NumberInSquence": 1, "SetupIndex": 1, "BendAngle": 90, "BendLength": 500, "ToolID": ["P1", "D16"]}],
    "tools": [{"ToolName": "P1", "PunchResistance": 100}, {"ToolName": "D16", "VWidth": 16, "DieResistance": 80}],
    "setups": [{"SetupName": "A", "SetupIndex": 0, "UserMachineName": "M"}],
    "machines": [{"UserMachineName": "M", "Tonnage": 100, "MinTonnage": 1, "MaxBendingLength": 3000}]
  })");
}

json ValidSource() {
  return json::parse(R"({"tables": [{"title": "springback angle", "kind": "polynomial", "constant": 1.5,
                                     "terms": [{"term": "X", "coefficient": -1.5}]}]})");
}

class OneLineMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so the tests need not check for the
    // host themselves.
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
    // The material's table file, since a job without it is refused first.
    fs::create_directories(dir_.File("tables"));
    fs::copy_file(pp::test::SourceDir() + "/examples/tables/f_1", dir_.File("tables/f_1"));
    std::ofstream(dir_.File("tools.txt")) << "P1\tA1\n";
  }

  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary: it is flushed and closed at the end of the statement, before the
    // host opens the file. Binary mode keeps the bytes as given.
    std::ofstream(dir_.File(name), std::ios::binary) << text;
    return dir_.File(name);
  }

  ProcessResult Run(const std::vector<std::string>& args) {
    // A configuration folder inside the test's own folder and an empty PPDRIVER_UI keep the
    // settings of whoever runs the tests out of the result.
    return pp::test::RunProcess(pp::test::CliPath(), args, {"XDG_CONFIG_HOME=" + dir_.File("config"), "PPDRIVER_UI="});
  }

  // The standard error of a refused input: exactly one line, holding
  // `expected`, and no longer than the paths it names and `most` bytes.
  static void ExpectOneLine(const ProcessResult& r, const std::string& expected, size_t most) {
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_FALSE(r.err.empty());
    // The first newline must also be the last byte, which proves in one step that the line is
    // ended and that no second one follows. The check for empty text above keeps size() - 1 from
    // wrapping around.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below 0x20
    // without the cast.
    for (char ch : r.err.substr(0, r.err.size() - 1))
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << r.err;
    EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    EXPECT_LE(r.err.size(), most) << r.err;
  }

  pp::test::TempDir dir_;
};

TEST_F(OneLineMessages, JobFileValues) {
  const std::string longName = "M\n" + std::string(5000, 'x');
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string expected;
  };
  // The changes put real control characters into the job, while the expected texts are raw
  // strings: there \n is a backslash and an n, as the message must show it.
  const Case cases[] = {
      {"tool name", [](json& j) { j["steps"][0]["ToolID"][0] = "P1\nP2"; }, R"("P1\nP2" names no tool)"},
      {"unknown key", [](json& j) { j["steps"][0]["Bend\r\nAngle"] = 90; },
       R"(/steps/0/Bend\r\nAngle: unknown field "Bend\r\nAngle" of a step)"},
      {"repeated key", [](json& j) {}, R"(the key "k\tk" appears twice)"},
      {"table folder", [](json& j) { j["paths"]["tableFolder"] = "no\nsuch"; }, R"("no\nsuch" does not exist (relative to )"},
      {"long machine name", [&](json& j) { j["setups"][0]["UserMachineName"] = longName; },
       R"("M\nxxxxxxxxxx)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json job = ValidJob();
    c.change(job);
    std::string text = job.dump();
    // A json object cannot hold one key twice, so the pair is inserted into the dumped text, right
    // after the opening brace at index 0. The \t is a JSON escape here and becomes a tab when the
    // host parses it.
    if (std::string(c.what) == "repeated key") text.insert(1, R"("k\tk": 1, "k\tk": 2, )");
    const std::string path = Write("job.json", text);
    // The limit leaves room for naming the path twice plus 400 bytes of message, so a machine name
    // of 5000 characters quoted in full would break it.
    ExpectOneLine(Run({"run", path, "--ui", "headless"}), c.expected, 2 * path.size() + 400);
  }
}

TEST_F(OneLineMessages, OperatorScriptValues) {
  const std::string job = Write("job.json", ValidJob().dump());
  struct Case {
    const char* what;
    std::string script;
    std::string expected;
  };
  // The escapes in the raw scripts are decoded by the host's JSON parser. A newline comes back as
  // \n, but the character 7 is expected in hexadecimal, as \x07. The last script ends inside a
  // text of 5000 letters.
  const Case cases[] = {
      {"action", R"({"dialogs": [[{"action": "ty\npe"}]]})", R"(unknown action "ty\npe")"},
      {"key", R"({"dialogs": [[{"action": "create", "x\ny": 1}]]})", R"(unknown key "x\ny" for action create)"},
      {"top-level key", R"({"dialogs": [], "\u0007": 1})", R"(unknown key "\x07")"},
      {"not JSON", "{\"dialogs\": [[{\"action\": \"" + std::string(5000, 'a'), "not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = Write("script.json", c.script);
    ExpectOneLine(Run({"run", job, "--ui", "script:" + script}), c.expected, 2 * script.size() + 500);
  }
}

// A script whose action fails while its dialog runs: the interface's report
// and run's account of the run, one line each.
TEST_F(OneLineMessages, ScriptActionThatFailsInItsDialog) {
  json job = ValidJob();
  job["steps"][0]["BendType"] = 2;  // coined: no tables needed
  const std::string jobPath = Write("job.json", job.dump());
  const std::string script = Write("script.json", R"({"dialogs": [[{"action": "select", "control": 1009,
                                                    "entry": "AL\n1\u001b"}]]})");
  const ProcessResult r = Run({"run", jobPath, "--ui", "script:" + script});
  EXPECT_EQ(r.status, 1) << r.err;
  size_t lines = 0;
  // Each pass takes one line up to its newline; a last line without one fails the assertion. Both
  // lines must quote the entry with its escapes.
  for (size_t start = 0; start < r.err.size(); ++lines) {
    const size_t end = r.err.find('\n', start);
    ASSERT_NE(end, std::string::npos) << r.err;
    const std::string line = r.err.substr(start, end - start);
    for (char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << line;
    EXPECT_NE(line.find(R"(has no entry "AL\n1\x1B")"), std::string::npos) << line;
    start = end + 1;
  }
  // The count also catches an empty standard error, for which the loop makes no pass.
  EXPECT_EQ(lines, 2u) << r.err;
}

TEST_F(OneLineMessages, TableSourceValues) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string expected;
  };
  const Case cases[] = {
      {"unknown key", [](json& s) { s["tables"][0]["ti\ntle"] = 1; },
       R"(/tables/0/ti\ntle: unknown field "ti\ntle" of a polynomial table)"},
      {"long title", [](json& s) { s["tables"][0]["title"] = std::string(5000, 't') + "\n"; }, R"(not "tttt)"},
      {"long kind", [](json& s) { s["tables"][0]["kind"] = std::string(5000, 'k'); }, R"(the kind "kkkk)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json source = ValidSource();
    c.change(source);
    const std::string path = Write("source.json", source.dump());
    ExpectOneLine(Run({"tables", "build", path, "-o", dir_.File("f_1")}), c.expected, 2 * path.size() + 400);
    // This is the -o path in the test folder itself, not the tables/f_1 that SetUp copied, so its
    // absence shows that a refused source leaves no output.
    EXPECT_FALSE(fs::exists(dir_.File("f_1")));
  }
}

}  // namespace
