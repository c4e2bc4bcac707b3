// The shared dialog cases (tests/support/DialogCases.h) on the terminal and
// in an operator script. tty_job generates the cases' job: at a terminal of
// tmux, where the test presses the keys and reads the form (the focus from
// the cursor, a field's text from its cells); and with "script:FILE", whose
// actions the test writes from the same steps and whose messages tty_job
// reports. The script has no focus to move or read: its actions name their
// controls.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TmuxSession.h"
#include "TtyScreen.h"
#include "operator/tty/TtyLayout.h"
#include "resources/DialogTemplate.h"
#include "support/DialogCases.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"
#include "support/UtcDate.h"

namespace {

namespace fs = std::filesystem;
namespace cases = pp::test::dialogcases;
using cases::Action;
using pp::test::ShellQuote;
using pp::test::Show;
using pp::test::TmuxSession;

const std::string kJob = PPDRIVER_TTY_JOB_PATH;
const std::string kCaption = "Postprocessor Program Creation Dialog:";
constexpr int kCols = 80;
constexpr int kRows = 24;

// The name a fresh counter proposes today: the UTC month and day, serial 00.
std::string ProposedToday() { return pp::test::UtcMonthDay() + "00"; }

// The cells `first` to `first + count` of a screen row as tmux gives it:
// one cell per UTF-8 character (the frames are drawn in box characters).
std::string Cells(const std::string& row, size_t first, size_t count) {
  std::string text;
  size_t cell = 0;
  for (size_t at = 0; at < row.size(); ++cell) {
    size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(row[at]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    if (cell >= first && cell < first + count) text += row.substr(at, length);
    at += length;
  }
  return text;
}

const pp::resources::DialogTemplate& ProgramDialog() {
  return *pp::resources::FindDialogTemplate(pp::resources::IDD_PROGRAM_CREATION);
}

class DialogCases : public testing::Test, public pp::test::TtyScreen {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ppdcase-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::create_directories(dir + "/config/Software/Grendavik/QuarnelixCommon/Default");
  }
  void TearDown() override {
    tmux.Stop();
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
  }
  void Reset() {
    tmux.Stop();
    std::error_code ignored;
    fs::remove(Program(), ignored);
    fs::remove_all(dir + "/config/Software/Grendavik/QuarnelixCommon/Default", ignored);
    fs::create_directories(dir + "/config/Software/Grendavik/QuarnelixCommon/Default");
  }

  std::string Program() const { return dir + "/bracket.PRG"; }
  std::vector<std::string> JobArguments(const std::string& ui) const {
    return {"--part", dir + "/bracket.kvt", "--tables", pp::test::SourceDir() + "/examples/tables", "--tools",
            pp::test::SourceDir() + "/examples/tools.txt", "--ui", ui};
  }

  // tty_job at a terminal, once the whole form shows.
  void Launch() {
    std::string command = ShellQuote(kJob);
    for (const std::string& arg : JobArguments("tty")) command += " " + ShellQuote(arg);
    ASSERT_TRUE(tmux.Start(command + "; echo \"exit status: $?\"; sleep 60", kCols, kRows,
                           {"XDG_CONFIG_HOME=" + dir + "/config"}));
    ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << Show(screen);
    // The form as it is laid out on the pane (tmux keeps a row for itself).
    layout = pp::tty::LayoutForm(ProgramDialog(), static_cast<int32_t>(screen.size()), kCols);
  }

  // The control whose cells hold the cursor; 0 when none does.
  int32_t Focused() const {
    const auto [col, row] = tmux.Cursor();
    const pp::resources::DialogTemplate& t = ProgramDialog();
    for (int32_t i = 0; i < t.controlCount; ++i) {
      const pp::tty::CellRect& b = layout.controls[static_cast<size_t>(i)].body;
      if (t.controls[i].kind != pp::resources::ControlKind::kGroupBox && row == b.row && col >= b.col &&
          col < b.col + b.width)
        return t.controls[i].id;
    }
    return 0;
  }
  bool FocusOn(int32_t id) {
    return pp::test::Eventually([&] { return Focused() == id; });
  }
  // What control `id` shows: the text of its cells, without the blanks after
  // it (and a list without its "v").
  std::string TextOf(const TmuxSession::Screen& s, int32_t id) const {
    const pp::resources::DialogTemplate& t = ProgramDialog();
    for (int32_t i = 0; i < t.controlCount; ++i) {
      if (t.controls[i].id != id) continue;
      const pp::tty::CellRect& b = layout.controls[static_cast<size_t>(i)].body;
      if (static_cast<size_t>(b.row) >= s.size()) return "";
      std::string text = Cells(s[static_cast<size_t>(b.row)], static_cast<size_t>(b.col), static_cast<size_t>(b.width));
      if (t.controls[i].kind == pp::resources::ControlKind::kDropDownList && !text.empty()) text.pop_back();
      text.erase(text.find_last_not_of(' ') + 1);
      return text;
    }
    return "(no control " + std::to_string(id) + ")";
  }
  bool ShowsText(int32_t id, const std::string& text) {
    return tmux.WaitFor([&](const TmuxSession::Screen& s) { return TextOf(s, id) == text; }, &screen);
  }

  // Presses Tab until `control` has the focus, as far as the tab order says.
  void MoveTo(int32_t control) {
    const int32_t from = Focused();
    ASSERT_NE(from, 0) << Show(tmux.Capture());
    tmux.Keys(std::vector<std::string>(static_cast<size_t>(cases::TabsFromTo(from, control)), "Tab"));
    ASSERT_TRUE(FocusOn(control)) << "focus on " << Focused() << Show(tmux.Capture());
  }

  void Carry(const Action& a) {
    switch (a.kind) {
      case Action::Kind::kTypeInto:
        ASSERT_NO_FATAL_FAILURE(MoveTo(a.control));
        tmux.Type(a.text);
        break;
      case Action::Kind::kTypeHere: tmux.Type(a.text); break;
      case Action::Kind::kChoose: {
        ASSERT_NO_FATAL_FAILURE(MoveTo(a.control));
        std::vector<std::string> keys = {"Space"};  // opens the list
        keys.insert(keys.end(), static_cast<size_t>(a.entry), "Down");
        keys.push_back("Enter");
        tmux.Keys(keys);
        break;
      }
      case Action::Kind::kCreate: tmux.Keys({"Enter"}); break;
      case Action::Kind::kCancel: tmux.Keys({"Escape"}); break;
    }
  }

  std::string dir;
  pp::tty::FormLayout layout;
};

TEST_F(DialogCases, AtTheTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::string proposed = ProposedToday();
  for (const cases::Case& c : cases::Cases()) {
    SCOPED_TRACE(c.name);
    Reset();
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(ShowsText(1080, proposed)) << Show(screen);
    for (const cases::Step& step : c.steps) {
      ASSERT_NO_FATAL_FAILURE(Carry(step.action));
      for (const std::string& message : step.messages) {
        ASSERT_TRUE(tmux.WaitForText(message.substr(0, 40), &screen)) << message << Show(screen);
        tmux.Keys({"Enter"});
        // Closed: the form is back, or the host reports (with the text).
        ASSERT_TRUE(tmux.WaitFor(
            [&](const TmuxSession::Screen& s) {
              return !s.empty() && (!pp::test::Contains(s, message.substr(0, 40)) ||
                                    pp::test::Contains(s, "exit status:"));
            },
            &screen))
            << Show(screen);
      }
      for (const cases::Shown& shown : step.shows)
        EXPECT_TRUE(ShowsText(shown.control, cases::Expected(shown.text, proposed)))
            << shown.control << " shows " << TextOf(screen, shown.control) << Show(screen);
      if (step.focus != 0) {
        EXPECT_TRUE(FocusOn(step.focus)) << "focus on " << Focused() << Show(tmux.Capture());
      }
    }
    ASSERT_TRUE(tmux.WaitForText("exit status: 0", &screen)) << Show(screen);
    cases::ExpectOutcome(c, Program(), proposed);
  }
}

TEST_F(DialogCases, TheTerminalMovesTheFocusTheTemplatesWay) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<int32_t>& order = cases::TabOrder();
  ASSERT_TRUE(FocusOn(order.front())) << "the form opens on " << Focused() << Show(tmux.Capture());
  for (size_t i = 1; i <= order.size(); ++i) {
    tmux.Keys({"Tab"});
    ASSERT_TRUE(FocusOn(order[i % order.size()])) << "Tab " << i << ": on " << Focused() << Show(tmux.Capture());
  }
  tmux.Keys({"BTab"});
  EXPECT_TRUE(FocusOn(order.back())) << Show(tmux.Capture());
}

TEST_F(DialogCases, InAnOperatorScript) {
  const std::string proposed = ProposedToday();
  for (const cases::Case& c : cases::Cases()) {
    SCOPED_TRACE(c.name);
    Reset();
    nlohmann::json actions = nlohmann::json::array();
    int32_t focus = cases::TabOrder().front();
    for (const cases::Step& step : c.steps) {
      const Action& a = step.action;
      switch (a.kind) {
        case Action::Kind::kTypeInto:
          focus = a.control;
          actions.push_back({{"action", "type"}, {"control", a.control}, {"text", a.text}});
          break;
        case Action::Kind::kTypeHere:
          actions.push_back({{"action", "type"}, {"control", focus}, {"text", a.text}});
          break;
        case Action::Kind::kChoose:
          actions.push_back({{"action", "select"}, {"control", a.control}, {"entry", a.text}});
          break;
        case Action::Kind::kCreate: actions.push_back({{"action", "create"}}); break;
        case Action::Kind::kCancel: actions.push_back({{"action", "cancel"}}); break;
      }
      if (step.focus != 0) focus = step.focus;
    }
    const std::string script = dir + "/actions.json";
    std::ofstream(script) << nlohmann::json{{"dialogs", {actions}}}.dump(2);
    const pp::test::ProcessResult r =
        pp::test::RunProcess(kJob, JobArguments("script:" + script), {"XDG_CONFIG_HOME=" + dir + "/config"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> messages;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("message box: ", 0) == 0) messages.push_back(line.substr(13));
    EXPECT_EQ(messages, cases::Messages(c)) << r.out;
    EXPECT_NE(r.out.find(std::string("dialog closed: ") + (c.created ? "1" : "2")), std::string::npos) << r.out;
    cases::ExpectOutcome(c, Program(), proposed);
  }
}

}  // namespace
