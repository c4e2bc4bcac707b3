// Two processes of one user on one daily serial counter: `ppdriver run` with
// its program creation dialog open at a terminal (tmux), and a headless
// `ppdriver run` meanwhile. The open dialog holds no lock, so the headless
// run goes through at once with the name the dialog shows; the dialog then
// does not hand that name out a second time, nor a name its operator has not
// seen: "Create..." answers with the next free name, and the operator
// confirms that one.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TmuxSession.h"
#include "TtyScreen.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"
#include "support/UtcDate.h"

namespace {

namespace fs = std::filesystem;
using pp::test::FieldAfter;
using pp::test::ShellQuote;
using pp::test::Show;
using pp::test::TmuxSession;

const std::string kCaption = "Postprocessor Program Creation Dialog:";
const std::string kCreated = "The program is created, you can now use Tarvoline to send it to the control.";

// Today's date (UTC) as the program names give it, and as the counter's
// 3-byte values hold it.
struct Today {
  std::string monthDay;
  std::vector<uint8_t> month;
  std::vector<uint8_t> day;
};

std::vector<uint8_t> CounterValue(int n) {
  std::string text = std::to_string(n);
  text.resize(3, '\0');
  return std::vector<uint8_t>(text.begin(), text.end());
}

Today UtcToday() {
  const pp::test::UtcToday utc = pp::test::TodayInUtc();
  return {pp::test::UtcMonthDay(), CounterValue(utc.month), CounterValue(utc.day)};
}

std::string ProgramName(const std::string& program) {
  const std::vector<uint8_t> bytes = pp::test::ReadFileBytes(program);
  return bytes.size() >= 6 ? std::string(bytes.begin(), bytes.begin() + 6) : "(no program)";
}

class SharedSerialCounter : public testing::Test, public pp::test::TtyScreen {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
    char pattern[] = "/tmp/ppdshare-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::create_directories(Key());
    fs::create_directories(dir + "/a");
    fs::create_directories(dir + "/b");
  }
  void TearDown() override {
    tmux.Stop();
    if (!dir.empty()) {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  }

  fs::path Key() const { return fs::path(dir) / "config/Software/Grendavik/QuarnelixCommon/Default"; }
  std::vector<std::string> Environment() const { return {"XDG_CONFIG_HOME=" + dir + "/config", "PPDRIVER_UI="}; }
  // `ppdriver run` of the shipped inch job (one program) into `folder`.
  std::vector<std::string> RunArguments(const std::string& folder, const std::string& ui) const {
    return {"run", pp::test::SourceDir() + "/examples/panel-inch.json", "--output-folder", folder, "--ui", ui};
  }

  std::string dir;
};

TEST_F(SharedSerialCounter, AnOpenDialogHoldsNoLockAndNeverHandsOutATakenName) {
  const Today today = UtcToday();
  pp::test::WriteFileBytes((Key() / "Serial Number").string(), CounterValue(20));
  pp::test::WriteFileBytes((Key() / "Serial Month").string(), today.month);
  pp::test::WriteFileBytes((Key() / "Serial Day").string(), today.day);

  std::string command;
  for (const std::string& arg : RunArguments(dir + "/a", "tty")) command += " " + ShellQuote(arg);
  ASSERT_TRUE(tmux.Start(ShellQuote(pp::test::CliPath()) + command + "; echo \"exit status: $?\"; sleep 60", 80, 24,
                         Environment()));
  ASSERT_TRUE(ShowsAll({kCaption, "Tab/Shift-Tab"})) << Show(screen);
  ASSERT_EQ(FieldAfter(screen, "Program Name"), today.monthDay + "20") << Show(screen);

  // Meanwhile a headless run of the same user: no lock to wait for.
  const pp::test::ProcessResult headless =
      pp::test::RunProcess(pp::test::CliPath(), RunArguments(dir + "/b", "headless"), Environment());
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_EQ(ProgramName(dir + "/b/panel.PRG"), today.monthDay + "20");

  // "Create..." with the name that is now the other program's.
  tmux.Keys({"Enter"});
  ASSERT_TRUE(ShowsAll({"Another program was given the name " + today.monthDay + "20", today.monthDay + "21"}))
      << Show(screen);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(Gone("Another program")) << Show(screen);
  ASSERT_TRUE(Shows("Program Name", today.monthDay + "21")) << "the name the program will get" << Show(screen);
  EXPECT_FALSE(fs::exists(dir + "/a/panel.PRG")) << "nothing created under a name the operator has not seen";
  EXPECT_EQ(pp::test::ReadFileBytes((Key() / "Serial Number").string()), CounterValue(21));

  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(kCreated.substr(0, 40), &screen)) << Show(screen);
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("exit status: 0", &screen)) << Show(screen);
  EXPECT_EQ(ProgramName(dir + "/a/panel.PRG"), today.monthDay + "21");
  EXPECT_EQ(pp::test::ReadFileBytes((Key() / "Serial Number").string()), CounterValue(22));
}

}  // namespace
