// The terminal operator interface end to end: tty_demo runs in a tmux
// pseudo-terminal, the tests type keys and read the screen.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TmuxSession.h"
#include "TtyScreen.h"
#include "support/DialogCases.h"
#include "support/FileBytes.h"

namespace {

using pp::test::Contains;
using pp::test::Eventually;
using pp::test::ReadFileText;
using pp::test::ShellQuote;
using pp::test::Show;
using pp::test::TmuxSession;
using pp::test::TtyScreen;
using Screen = TmuxSession::Screen;

const std::string kDemo = PPDRIVER_TTY_DEMO_PATH;
const std::string kCaption = "Postprocessor Program Creation Dialog:";

// A short folder of its own under /tmp, so that paths fit the form's fields.
class DemoFolder : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ppdtty-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // A program that is still ending may write into the folder for a moment.
    if (!dir.empty()) {
      Eventually(
          [&] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
            return !std::filesystem::exists(dir, ignored);
          },
          std::chrono::seconds(2));
    }
  }

  std::string Status() const { return ReadFileText(dir + "/status.txt"); }
  bool StatusHas(const std::string& line) const {
    return Eventually([&] { return Status().find(line + "\n") != std::string::npos; });
  }
  // The members of confirmed dialog `k` as tty_demo wrote them; empty when
  // it was not confirmed.
  std::map<std::string, std::string> Result(int k) const {
    std::map<std::string, std::string> values;
    std::istringstream lines(ReadFileText(dir + "/result-" + std::to_string(k) + ".txt"));
    std::string line;
    while (std::getline(lines, line)) {
      const size_t equals = line.find('=');
      if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
  }
  std::string DemoCommand(const std::string& arguments) const {
    return ShellQuote(kDemo) + " --out " + ShellQuote(dir) + " --file " + ShellQuote(dir + "/bracket.PRG") + " " +
           arguments;
  }

  std::string dir;
};

class TtyDemo : public DemoFolder, public TtyScreen {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    DemoFolder::SetUp();
  }
  void TearDown() override {
    tmux.Stop();
    DemoFolder::TearDown();
  }

  // Runs tty_demo in a `cols` x `rows` terminal with PPDRIVER_UI=`ui`, then
  // `stty -a` in the same terminal; waits until the form is drawn down to
  // its key hints on the last row.
  void Launch(const std::string& arguments, const std::string& ui = "tty", int cols = 80, int rows = 24) {
    const std::string command = DemoCommand(arguments) + "; stty -a > " + ShellQuote(dir + "/stty.txt");
    ASSERT_TRUE(tmux.Start(command, cols, rows, {"PPDRIVER_UI=" + ui}));
    ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << Show(screen);
  }
  // Presses Tab as often as it takes from control `from` to control `to`.
  void TabFromTo(int32_t from, int32_t to) {
    tmux.Keys(std::vector<std::string>(static_cast<size_t>(pp::test::dialogcases::TabsFromTo(from, to)), "Tab"));
  }
  // From the first control, where the form opens, to the program name.
  void ToProgramName() {
    TabFromTo(1000, 1080);
    ASSERT_TRUE(CursorOn("Program Name")) << Show(screen);
  }
  // Confirms the message box that follows a created program.
  void CloseCreatedBox() {
    ASSERT_TRUE(tmux.WaitForText("The program is created:", &screen)) << Show(screen);
    tmux.Keys({"Enter"});
  }
  // The terminal is back in line mode with echo after tty_demo ended.
  void ExpectTerminalRestored() {
    ASSERT_TRUE(Eventually([&] { return !ReadFileText(dir + "/stty.txt").empty(); })) << "stty did not run";
    std::istringstream words(ReadFileText(dir + "/stty.txt"));
    std::vector<std::string> settings;
    std::string word;
    while (words >> word) settings.push_back(word.back() == ';' ? word.substr(0, word.size() - 1) : word);
    for (const char* wanted : {"icanon", "echo", "icrnl"}) {
      EXPECT_NE(std::find(settings.begin(), settings.end(), wanted), settings.end()) << wanted;
      EXPECT_EQ(std::find(settings.begin(), settings.end(), std::string("-") + wanted), settings.end()) << wanted;
    }
  }
};

TEST_F(TtyDemo, TypingStopsAtTheInputLimitAndEnterCreates) {
  Launch("");
  // The form opens on the first control; Tab on to the program name selects its text.
  EXPECT_TRUE(CursorOn("Setup Name")) << Show(screen);
  ASSERT_NO_FATAL_FAILURE(ToProgramName());
  tmux.Type("ABCDEFGHIJ");
  ASSERT_TRUE(Shows("Program Name", "ABCDEF")) << Show(screen);
  // Not silently: the bottom line says why the rest did not go in, until the next key.
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return !s.empty() && s.back().find(
      "Program Name: at most 6 characters") != std::string::npos; }, &screen)) << Show(screen);
  tmux.Keys({"Left"});
  ASSERT_TRUE(tmux.WaitFor([](const Screen& s) { return !s.empty() && s.back().find("Tab/Shift-Tab") !=
      std::string::npos; }, &screen)) << Show(screen);
  tmux.Keys({"Enter"});
  // Both lines of the box, which is shown after the dialog has ended.
  ASSERT_TRUE(ShowsAll({"The program is created:", dir + "/bracket.PRG"})) << Show(screen);
  EXPECT_FALSE(Contains(screen, "Program Name")) << Show(screen);
  EXPECT_EQ(Status(), "dialog 1: 1\n");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(StatusHas("done")) << Status();
  EXPECT_EQ(Result(1)["ProgramName"], "ABCDEF");
  EXPECT_EQ(Result(1)["PartReference"], "BRACKET");
}

// The library's texts are 8-bit (Latin-1): they show in the terminal's own
// encoding, and what the operator types comes back as Latin-1. A character
// the terminal cannot show shows as "?"; a typed character that Latin-1 lacks
// is refused.
TEST_F(TtyDemo, TextsBeyondAsciiShowInTheTerminalsEncodingAndComeBackAsLatin1) {
  struct Case {
    const char* locale;
    const char* shows;        // the setup name "Au\xdf" "enkanten" on the screen
    const char* typed;        // into the program name, in the terminal's encoding
    const char* shownName;    // the program name on the screen
    const char* programName;  // as the dialog got it
  };
  const Case cases[] = {
      {"C.UTF-8", "Au\u00dfenkanten", "B\u00e4r\u20acx", "B\u00e4rx", "B\xe4rx"},
      {"C", "Au?enkanten", "Bar", "Bar", "Bar"},
  };
  for (const Case& c : cases) {
    tmux.Stop();
    std::filesystem::remove(dir + "/status.txt");
    const std::string command = DemoCommand("--setup \"$(printf 'Au\\337enkanten')\"");
    ASSERT_TRUE(tmux.Start(command, 80, 24, {"PPDRIVER_UI=tty", std::string("LC_ALL=") + c.locale})) << c.locale;
    ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << c.locale << Show(screen);
    EXPECT_TRUE(Shows("Setup Name", c.shows)) << c.locale << Show(screen);
    ASSERT_NO_FATAL_FAILURE(ToProgramName());
    tmux.Type(c.typed);
    ASSERT_TRUE(Shows("Program Name", c.shownName)) << c.locale << Show(screen);
    tmux.Keys({"Enter"});
    ASSERT_NO_FATAL_FAILURE(CloseCreatedBox());
    ASSERT_TRUE(StatusHas("done")) << c.locale << Status();
    EXPECT_EQ(Result(1)["ProgramName"], c.programName) << c.locale;
  }
}

TEST_F(TtyDemo, ChoosingAMaterialRunsTheSelectionHandler) {
  Launch("");
  TabFromTo(1000, 1009);
  ASSERT_TRUE(tmux.WaitForText("F4: open the list", &screen)) << Show(screen);
  // F4 opens the list, Esc closes it unchanged.
  tmux.Keys({"F4"});
  ASSERT_TRUE(ShowsAll({"AL1", "AL2", "S.S."})) << Show(screen);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(Gone("AL1")) << Show(screen);
  ASSERT_TRUE(Shows({{"Hardness", "40"}, {"Material Name", "C.R.S."}})) << Show(screen);
  // Space opens it, Down and Enter choose.
  tmux.Keys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("AL1", &screen)) << Show(screen);
  tmux.Keys({"Down", "Enter"});
  ASSERT_TRUE(Shows({{"Hardness", "33"}, {"Material Name", "AL1"}})) << Show(screen);
  tmux.Keys({"F4"});
  ASSERT_TRUE(tmux.WaitForText("C.R.S.", &screen)) << Show(screen);
  tmux.Keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(Shows({{"Hardness", "60"}, {"Material Name", "S.S."}})) << Show(screen);
  // Enter on the list presses "Create...", as in a field.
  tmux.Keys({"Enter"});
  CloseCreatedBox();
  ASSERT_TRUE(StatusHas("done")) << Status();
  EXPECT_EQ(Result(1)["MaterialName"], "S.S.");
  EXPECT_EQ(Result(1)["MaterialNumber"], "4");
  EXPECT_EQ(Result(1)["Hardness"], "60");
}

TEST_F(TtyDemo, TheFolderButtonAsksForAFolder) {
  std::filesystem::create_directory(dir + "/chosen");
  Launch("");
  TabFromTo(1000, 1005);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(ShowsAll({"Select Folder:", dir + "/", "Esc: cancel"})) << "starts at the file's folder" << Show(screen);
  tmux.Keys({"C-u"});
  tmux.Type(dir + "/chosen");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Shows("File Name", dir + "/chosen/bracket.PRG")) << Show(screen);

  // A path that is no folder is refused by the dialog.
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Select Folder:", &screen)) << Show(screen);
  tmux.Keys({"C-u"});
  tmux.Type(dir + "/missing");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Folder name chosen is not valid.", &screen)) << Show(screen);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Gone("Folder name chosen is not valid.")) << Show(screen);
  ASSERT_TRUE(Shows("File Name", dir + "/chosen/bracket.PRG")) << Show(screen);

  // Esc leaves the prompt without a choice.
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Select Folder:", &screen)) << Show(screen);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(Gone("Select Folder:")) << Show(screen);
  EXPECT_FALSE(Contains(screen, "not valid")) << Show(screen);

  tmux.Keys({"Tab", "Enter"});
  CloseCreatedBox();
  ASSERT_TRUE(StatusHas("done")) << Status();
  EXPECT_EQ(Result(1)["FileName"], dir + "/chosen/bracket.PRG");
}

TEST_F(TtyDemo, CancelCreatesNothingAndTheNextDialogStillWorks) {
  Launch("--dialogs 2");
  tmux.Keys({"Escape"});
  ASSERT_TRUE(StatusHas("dialog 1: 2")) << Status();
  // The second dialog takes the terminal again.
  ASSERT_TRUE(tmux.WaitForText(kCaption, &screen)) << Show(screen);
  ASSERT_NO_FATAL_FAILURE(ToProgramName());
  tmux.Type("SECOND");
  ASSERT_TRUE(Shows("Program Name", "SECOND")) << Show(screen);
  tmux.Keys({"Enter"});
  CloseCreatedBox();
  ASSERT_TRUE(StatusHas("done")) << Status();
  EXPECT_EQ(Status(), "dialog 1: 2\ndialog 2: 1\ndone\n");
  EXPECT_TRUE(Result(1).empty());
  EXPECT_EQ(Result(2)["ProgramName"], "SECOND");
  ExpectTerminalRestored();
}

TEST_F(TtyDemo, AHardnessOutOfRangeIsRefusedWithTheCursorLeftOnIt) {
  Launch("");
  TabFromTo(1000, 1084);
  ASSERT_TRUE(CursorOn("Hardness")) << Show(screen);
  tmux.Type("0");
  ASSERT_TRUE(Shows("Hardness", "0")) << Show(screen);
  tmux.Keys({"Enter"});
  // The box hides the form: the message names its field.
  ASSERT_TRUE(tmux.WaitForText("Hardness: Enter a number between 1 and 1000.", &screen)) << Show(screen);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Gone("Enter a number between")) << Show(screen);
  EXPECT_TRUE(CursorOn("Hardness")) << Show(screen);
  EXPECT_EQ(Status(), "") << "the dialog is still open";
  // The refused text is selected: typing replaces it.
  tmux.Type("500");
  ASSERT_TRUE(Shows("Hardness", "500")) << Show(screen);
  tmux.Keys({"Enter"});
  CloseCreatedBox();
  ASSERT_TRUE(StatusHas("done")) << Status();
  EXPECT_EQ(Result(1)["Hardness"], "500");
}

TEST_F(TtyDemo, AnExceptionFromAHandlerRestoresTheTerminal) {
  Launch("--throw-in-browse");
  TabFromTo(1000, 1005);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(StatusHas("exception: the folder choice failed")) << Status();
  ExpectTerminalRestored();
}

TEST_F(TtyDemo, TheFormFollowsTheTerminalSize) {
  Launch("");
  tmux.Resize(120, 40);
  ASSERT_TRUE(tmux.WaitFor(
      [](const Screen& s) {
        return s.size() >= 40 && s[0].find(kCaption) == (120 - kCaption.size()) / 2 &&
               s[39].find("Tab/Shift-Tab") != std::string::npos;
      },
      &screen))
      << Show(screen);
  tmux.Resize(70, 20);
  ASSERT_TRUE(tmux.WaitForText("this form needs at least 80 x 24", &screen)) << Show(screen);
  tmux.Resize(80, 24);
  ASSERT_TRUE(Shows("Program Name", "PRG001")) << Show(screen);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(StatusHas("dialog 1: 2")) << Status();
}

TEST_F(TtyDemo, AutoChoosesTheFormOnATerminal) {
  Launch("--no-browse", "auto");
  EXPECT_TRUE(Contains(screen, "Tab/Shift-Tab")) << Show(screen);
  EXPECT_FALSE(Contains(screen, "[...]")) << "the hidden button is not drawn" << Show(screen);
  tmux.Keys({"BTab"});  // from the first control round to the last
  ASSERT_TRUE(tmux.WaitForText("Enter or Space: Cancel", &screen)) << Show(screen);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(StatusHas("done")) << Status();
  EXPECT_EQ(Status(), "dialog 1: 2\ndone\n");
}

// Without a terminal (a session of its own, so no controlling terminal even
// when the tests run from one) "tty" cannot run and "auto" finds nobody to
// ask: every dialog is cancelled with the reason on standard error, said
// once. Only "headless" confirms as proposed.
TEST_F(DemoFolder, WithoutATerminalOnlyHeadlessConfirms) {
  struct Case {
    const char* ui;
    const char* display;  // DISPLAY for the run
    const char* status;
    const char* says;     // once on standard error
  };
  const char* const noTerminal = "the process has no terminal (/dev/tty: No such device or address)";
  const Case cases[] = {
      {"tty", "", "dialog 1: 2\ndialog 2: 2\ndone\n", noTerminal},
      {"auto", "", "dialog 1: 2\ndialog 2: 2\ndone\n", "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)"},
      // A display is set, but the window module is not beside this program.
      {"auto", ":97", "dialog 1: 2\ndialog 2: 2\ndone\n", "libppdriver-gui.so\" is not installed"},
      {"", "", "dialog 1: 2\ndialog 2: 2\ndone\n", noTerminal},
      {"headless", "", "dialog 1: 1\ndialog 2: 1\ndone\n", "The program is created:"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir + "/status.txt");
    const std::string output = dir + "/output.txt";
    const std::string command = std::string("setsid -w env -u WAYLAND_DISPLAY DISPLAY=") + c.display +
                                " PPDRIVER_UI=" + c.ui + " " + DemoCommand("--dialogs 2") + " </dev/null >" +
                                ShellQuote(output) + " 2>&1";
    const std::string what = std::string(c.ui) + " DISPLAY=" + c.display;
    EXPECT_EQ(std::system(command.c_str()), 0) << what;
    EXPECT_EQ(Status(), c.status) << what;
    const std::string text = ReadFileText(output);
    const size_t says = text.find(c.says);
    EXPECT_NE(says, std::string::npos) << what << ": " << text;
    if (std::string(c.ui) != "headless") {
      EXPECT_EQ(text.find(c.says, says + 1), std::string::npos) << what << ": said more than once: " << text;
    }
  }
}

}  // namespace
