// The real program creation dialog at a terminal: tty_job loads a job
// through the exports and generates it on the "tty" interface inside a tmux
// pseudo-terminal; the tests work the dialog with keys and check the screen,
// the program file and what the host got back. What every operator
// interface does alike is in the shared cases (DialogCasesTest.cpp); these
// are the terminal's own: its folder prompt, the command-line host's log,
// what its bottom line and its boxes say.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TmuxSession.h"
#include "TtyScreen.h"
#include "benddata/TableFileFormat.h"
#include "progfile/ProgramFileReader.h"
#include "support/DialogCases.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using pp::test::Contains;
using pp::test::FieldAfter;
using pp::test::ShellQuote;
using pp::test::Show;
using pp::test::TmuxSession;
using pp::test::TtyScreen;
using Screen = TmuxSession::Screen;

const std::string kJob = PPDRIVER_TTY_JOB_PATH;
const std::string kCaption = "Postprocessor Program Creation Dialog:";
const std::string kCreated = "The program is created, you can now use Tarvoline to send it to the control.";
// Three bends and the default step the dialog appends.
constexpr uintmax_t kProgramSize = 124 + 144 * (3 + 1);

// The four tables of one material: springback falling with the angle, a
// constant neutral-axis factor, an inner-radius ratio growing with V/t and a
// constant radius term.
std::vector<uint8_t> MaterialTables(float springback) {
  CPPBendTable tables[pp::kTablesPerFile] = {};
  tables[0].Kind = 1;
  tables[0].TermCount = 1;
  tables[0].TermCodes[0] = 2;
  tables[0].Coefficients[0] = springback;
  tables[0].Coefficients[1] = -1.0f;
  tables[1].Kind = 1;
  tables[1].Coefficients[0] = 0.4f;
  tables[2].Kind = 1;
  tables[2].TermCount = 1;
  tables[2].TermCodes[0] = 7;
  tables[2].Coefficients[0] = 0.1f;
  tables[2].Coefficients[1] = 0.3f;
  tables[3].Kind = 1;
  tables[3].Coefficients[0] = 0.5f;
  return pp::EncodeTableFile(tables);
}

pp::progfile::ProgramFile ReadProgram(const std::string& path) {
  const std::vector<uint8_t> bytes = pp::test::ReadFileBytes(path);
  pp::progfile::ProgramFile file;
  CString problem;
  EXPECT_TRUE(pp::progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem)) << path;
  EXPECT_TRUE(problem.IsEmpty()) << problem.GetString();
  return file;
}

std::vector<std::string> ProgramFilesUnder(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".PRG") found.push_back(entry.path().string());
  return found;
}

class TtyJob : public testing::Test, public TtyScreen {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    // A short folder under /tmp, so that the paths fit the form's fields.
    char pattern[] = "/tmp/ppdjob-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::create_directories(dir + "/tables");
    for (int material = 1; material <= 4; ++material)
      pp::test::WriteFileBytes(dir + "/tables/f_" + std::to_string(material), MaterialTables(1.0f + material));
    std::ofstream(dir + "/tools.txt") << "P88\tP88A\nD12 D12 D12S\nH1 HOLD1\n";
    // The serial counter's key exists, so a created program stores its serial.
    fs::create_directories(KeyFolder());
  }
  void TearDown() override {
    tmux.Stop();
    if (!dir.empty()) {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  }

  std::string KeyFolder() const { return dir + "/config/Software/Grendavik/QuarnelixCommon/Default"; }
  std::string Part() const { return dir + "/bracket.kvt"; }

  // Starts tty_job in an 80 x 24 terminal and waits for the whole form. The
  // shell stays after tty_job so that its report can be read.
  void Launch() {
    const std::string command = ShellQuote(kJob) + " --part " + ShellQuote(Part()) + " --tables " +
                                ShellQuote(dir + "/tables") + " --tools " + ShellQuote(dir + "/tools.txt") +
                                "; echo \"exit status: $?\"; sleep 60";
    ASSERT_TRUE(tmux.Start(command, 80, 24, {"XDG_CONFIG_HOME=" + dir + "/config"}));
    ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << Show(screen);
    ASSERT_TRUE(CursorOn("Setup Name")) << "the form opens on its first control";
    proposedName = FieldAfter(screen, "Program Name");
  }

  // Presses "Create..." from a field, then dismisses the success message.
  void CreateAndConfirm() {
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText(kCreated.substr(0, 40), &screen)) << Show(screen);
    EXPECT_FALSE(Contains(screen, "Please note")) << "no limit warning" << Show(screen);
    tmux.Keys({"Enter"});
  }
  // Waits until tty_job has ended and printed its report.
  void WaitForReport() { ASSERT_TRUE(tmux.WaitForText("exit status:", &screen)) << Show(screen); }
  // What the report gives after "`label`:" on the row that starts with it.
  std::string Reported(const std::string& label) const {
    for (const std::string& line : screen) {
      if (line.rfind(label + ":", 0) != 0) continue;
      std::string value = line.substr(label.size() + 1);
      value.erase(0, value.find_first_not_of(' '));
      value.erase(value.find_last_not_of(' ') + 1);
      return value;
    }
    return "(not reported)";
  }
  bool SerialStored() const { return fs::exists(KeyFolder() + "/Serial Number"); }

  // The command-line host's first run of the millimetre example, in the
  // form: create, then the success box; then the form of its second run.
  void CreateTheFirstRunOfTheCommandLineHost() {
    ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << Show(screen);
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText(kCreated.substr(0, 40), &screen)) << Show(screen);
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Gone(kCreated.substr(0, 40))) << Show(screen);
    ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << Show(screen);
  }

  std::string dir;
  std::string proposedName;
};

TEST_F(TtyJob, TheChosenFolderTakesTheProgramAndComesBackToTheHost) {
  const std::string out = dir + "/out";
  fs::create_directory(out);
  Launch();
  tmux.Keys(std::vector<std::string>(static_cast<size_t>(pp::test::dialogcases::TabsFromTo(1000, 1005)), "Tab"));
  tmux.Keys({"Enter"});  // "..."
  ASSERT_TRUE(ShowsAll({"Select Folder:", dir + "/"})) << "starts at the program's folder" << Show(screen);
  // Accepting the folder as proposed keeps the file name as it was.
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Gone("Select Folder:")) << Show(screen);
  ASSERT_TRUE(Shows("File Name", dir + "/bracket.PRG")) << Show(screen);

  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Select Folder:", &screen)) << Show(screen);
  tmux.Keys({"C-u"});
  tmux.Type(out);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows("File Name", out + "/bracket.PRG")) << Show(screen);

  // A typed path that is no folder changes nothing.
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Select Folder:", &screen)) << Show(screen);
  tmux.Keys({"C-u"});
  tmux.Type(dir + "/tools.txt");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Folder name chosen is not valid.", &screen)) << Show(screen);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Gone("Folder name chosen is not valid.")) << Show(screen);
  ASSERT_TRUE(Shows("File Name", out + "/bracket.PRG")) << Show(screen);

  tmux.Keys({"Tab"});  // to the program name
  ASSERT_NO_FATAL_FAILURE(CreateAndConfirm());
  ASSERT_NO_FATAL_FAILURE(WaitForReport());
  EXPECT_EQ(Reported("result"), "true") << Show(screen);
  EXPECT_EQ(Reported("returned path"), out + "/bracket.kvt") << Show(screen);
  EXPECT_EQ(ProgramFilesUnder(dir), std::vector<std::string>{out + "/bracket.PRG"});
  EXPECT_EQ(fs::file_size(out + "/bracket.PRG"), kProgramSize);
}

// Typing stops at a field's limit with a word on the bottom line, naming the
// field: a converted tool name, which has no label of its own, by the label
// left of it. A check that fails names its field in its box, over the form.
TEST_F(TtyJob, TheBottomLineAndTheBoxesNameTheFieldConcerned) {
  Launch();
  tmux.Keys(std::vector<std::string>(static_cast<size_t>(pp::test::dialogcases::TabsFromTo(1000, 1011)), "Tab"));
  tmux.Type("PUNCH12");
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) {
        return !s.empty() && s.back().find("the field right of Punch Name: at most 6 characters") != std::string::npos;
      },
      &screen))
      << Show(screen);
  tmux.Keys(std::vector<std::string>(static_cast<size_t>(pp::test::dialogcases::TabsFromTo(1011, 1084)), "Tab"));
  ASSERT_TRUE(CursorOn("Hardness")) << Show(screen);
  tmux.Type("0");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(ShowsAll({"Hardness: Enter a number between 1 and 1000.", kCaption})) << Show(screen);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Gone("Enter a number between")) << Show(screen);
  tmux.Type("45");
  ASSERT_NO_FATAL_FAILURE(CreateAndConfirm());
  ASSERT_NO_FATAL_FAILURE(WaitForReport());
  // The box's text is the dialog's own: the field's name is the terminal's.
  EXPECT_TRUE(Contains(screen, "message box: Enter a number between 1 and 1000.")) << Show(screen);
  const pp::progfile::ProgramFile file = ReadProgram(dir + "/bracket.PRG");
  EXPECT_EQ(pp::progfile::TextFieldValue(file.header.ConvPunchName), "PUNCH1");
  EXPECT_EQ(file.header.HardnessValue, 45);
}

// The command-line host on its own: libppdriver.so chooses "auto", finds
// the terminal through /dev/tty although standard output goes to `tee`, and
// loads ppdriver/libppdriver-tty.so from its own folder. The form and its boxes stay
// on the terminal; the log gets only what the host prints.
TEST_F(TtyJob, TheCommandLineHostShowsTheFormWhileItsOutputGoesToALog) {
  const std::string out = dir + "/out";
  const std::string log = dir + "/run.log";
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  const std::string job = pp::test::SourceDir() + "/examples/bracket-mm.json";
  const std::string command = "{ " + ShellQuote(pp::test::CliPath()) + " run " + ShellQuote(job) + " --output-folder " +
                              ShellQuote(out) + "; echo \"exit status: $?\" >&2; } | tee " + ShellQuote(log) +
                              "; sleep 60";
  ASSERT_TRUE(tmux.Start(command, 80, 24, {"XDG_CONFIG_HOME=" + dir + "/config", "PPDRIVER_UI="}));
  ASSERT_NO_FATAL_FAILURE(CreateTheFirstRunOfTheCommandLineHost());
  // Run 2: create; its force warning and the success box follow.
  tmux.Keys({"Enter"});
  for (const std::string& box : {std::string("Please note"), kCreated.substr(0, 40)}) {
    ASSERT_TRUE(tmux.WaitForText(box, &screen)) << Show(screen);
    tmux.Keys({"Enter"});
    ASSERT_TRUE(Gone(box)) << Show(screen);
  }
  ASSERT_TRUE(tmux.WaitForText("exit status: 0", &screen)) << Show(screen);

  EXPECT_TRUE(fs::exists(out + "/bracket.S1P1.PRG"));
  EXPECT_TRUE(fs::exists(out + "/bracket.S2P2.PRG"));
  const std::string text = pp::test::ReadFileText(log);
  EXPECT_NE(text.find("run 2 of 2 (setup 1 \"Return bends\", steps 5 to 6): wrote " + out + "/bracket.S2P2.PRG"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find(kCaption), std::string::npos) << "the form went to the log: " << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << "terminal control went to the log: " << text;
}

// Ctrl-C in the form of the command-line host's second run: the terminal is
// restored and the run ends as an interrupted run does anywhere else, with
// status 130, the first program's line and a last line saying where it
// stopped; not with the silent status 1 of curses' own handler.
TEST_F(TtyJob, CtrlCInTheFormEndsTheRunAsAnInterrupt) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  const std::string out = dir + "/out";
  const std::string job = pp::test::SourceDir() + "/examples/bracket-mm.json";
  const std::string command = ShellQuote(pp::test::CliPath()) + " run " + ShellQuote(job) + " --ui tty --output-folder " +
                              ShellQuote(out) + "; echo \"exit status: $?\"; sleep 60";
  // Wide enough that the lines of the report are not wrapped.
  ASSERT_TRUE(tmux.Start(command, 200, 30, {"XDG_CONFIG_HOME=" + dir + "/config", "PPDRIVER_UI="}));
  ASSERT_NO_FATAL_FAILURE(CreateTheFirstRunOfTheCommandLineHost());
  tmux.Keys({"C-c"});
  ASSERT_TRUE(tmux.WaitForText("exit status:", &screen)) << Show(screen);
  EXPECT_TRUE(Contains(screen, "exit status: 130")) << Show(screen);
  EXPECT_TRUE(Contains(screen, "wrote " + out + "/bracket.S1P1.PRG")) << Show(screen);
  EXPECT_TRUE(Contains(screen, "interrupted by SIGINT at run 2 of 2")) << Show(screen);
  EXPECT_FALSE(Contains(screen, kCaption)) << "the form is still on the screen" << Show(screen);
  EXPECT_TRUE(fs::exists(out + "/bracket.S1P1.PRG"));
  EXPECT_FALSE(fs::exists(out + "/bracket.S2P2.PRG"));
}

}  // namespace
