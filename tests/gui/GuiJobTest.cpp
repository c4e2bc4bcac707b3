// The real program creation dialog as a desktop window: tty_job loads a job
// through the exports and generates it on the "gui" interface
// (libppdriver-gui.so) on a private X server; the tests work the dialog
// with real key presses and read back the program file, the events the
// host printed and the windows on the screen.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "XvfbDisplay.h"
#include "progfile/ProgramFileReader.h"
#include "support/DialogCases.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"
#include "support/UtcDate.h"

namespace {

namespace fs = std::filesystem;
using pp::test::BackgroundProgram;
using pp::test::XvfbDisplay;

const std::string kJob = PPDRIVER_TTY_JOB_PATH;
const std::string kCaption = "Postprocessor Program Creation Dialog:";
// Message boxes carry the program's name as their title.
const std::string kBoxTitle = "tty_job";
const std::string kChooserTitle = "Select Folder:";
const std::string kCreated = "The program is created, you can now use Tarvoline to send it to the control.";
// Three bends and the default step the dialog appends.
constexpr uintmax_t kProgramSize = 124 + 144 * (3 + 1);

std::vector<std::string> ProgramFilesUnder(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".PRG") found.push_back(entry.path().string());
  return found;
}

// Width and height of the PNG picture in `path`, from its header.
std::pair<int, int> PngSize(const std::string& path) {
  const std::vector<uint8_t> bytes = pp::test::ReadFileBytes(path);
  if (bytes.size() < 24) return {0, 0};
  const auto big32 = [&bytes](size_t at) {
    return static_cast<int>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
  };
  return {big32(16), big32(20)};
}



class GuiJob : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string missing;
    if (!XvfbDisplay::Available(&missing)) return;
    display = new XvfbDisplay();
    if (!display->Start()) {
      delete display;
      display = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }

  void SetUp() override {
    std::string missing;
    if (!XvfbDisplay::Available(&missing)) GTEST_SKIP() << missing << " is not installed (scripts/deps installs it)";
    ASSERT_NE(display, nullptr) << "Xvfb did not start";
    char pattern[] = "/tmp/ppdgui-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::copy(pp::test::SourceDir() + "/examples/tables", dir + "/tables");
    std::ofstream(dir + "/tools.txt") << "P88\tP88A\nD12 D12 D12S\nH1 HOLD1\n";
    // The serial counter's key exists, so a created program stores its serial.
    fs::create_directories(KeyFolder());
  }
  void TearDown() override {
    job.Kill();
    if (!dir.empty()) {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  }

  std::string KeyFolder() const { return dir + "/config/Software/Grendavik/QuarnelixCommon/Default"; }
  std::string Part() const { return dir + "/bracket.kvt"; }
  bool SerialStored() const { return fs::exists(KeyFolder() + "/Serial Number"); }

  // Starts tty_job on the "gui" interface and waits for the dialog, which
  // gets the keyboard focus.
  void Launch() {
    ASSERT_TRUE(job.Start(kJob,
                          {"--part", Part(), "--tables", dir + "/tables", "--tools", dir + "/tools.txt", "--ui", "gui"},
                          {"DISPLAY=" + display->Name(), "XDG_CONFIG_HOME=" + dir + "/config", "NO_AT_BRIDGE=1",
                           "GTK_A11Y=none"},
                          dir + "/out.txt", dir + "/err.txt"));
    dialog = display->WaitForWindow(kCaption);
    ASSERT_NE(dialog, 0u) << "no dialog window\n" << Output() << Errors();
    ASSERT_TRUE(display->Focus(dialog));
    // A person's first key comes a moment after the window: the toolkit
    // settles the window's focus meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  std::string Output() const { return pp::test::ReadFileText(dir + "/out.txt"); }
  std::string Errors() const { return pp::test::ReadFileText(dir + "/err.txt"); }
  // Waits until the host has printed a line that starts with `prefix`.
  bool Printed(const std::string& prefix, double seconds = 10) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      std::istringstream lines(Output());
      std::string line;
      while (std::getline(lines, line))
        if (line.rfind(prefix, 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  // What the host printed after "`label`: ".
  std::string Reported(const std::string& label) const {
    std::istringstream lines(Output());
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind(label + ": ", 0) == 0) return line.substr(label.size() + 2);
    return "(not reported)";
  }
  // Waits for a message box with `text`, then closes it with Enter; the
  // dialog below gets the focus back.
  void CloseMessage(const std::string& text) {
    ASSERT_TRUE(Printed("message box: " + text)) << Output();
    const unsigned long box = display->WaitForWindow(kBoxTitle);
    ASSERT_NE(box, 0u) << "the message is shown in a window";
    ASSERT_TRUE(display->Focus(box));
    display->Keys({"Return"});
    ASSERT_TRUE(display->WaitUntilGone(kBoxTitle));
    if (display->WaitForWindow(kCaption, 0) != 0) {
      ASSERT_TRUE(display->Focus(dialog));
    }
  }
  // Presses "Create..." with Enter from a field and closes the success
  // message; waits for the host to end.
  void CreateAndConfirm() {
    display->Keys({"Return"});
    ASSERT_NO_FATAL_FAILURE(CloseMessage(kCreated));
    EXPECT_EQ(job.Wait(10), 0) << Output() << Errors();
    EXPECT_EQ(Output().find("Please note"), std::string::npos) << "no limit warning\n" << Output();
  }
  // Opens the folder chooser with the "..." button and types `path` into
  // its location field; Enter is left to the caller.
  unsigned long OpenChooserAt(const std::string& path, int32_t from) {
    // Tab from control `from` to "...".
    display->Keys(std::vector<std::string>(
        static_cast<size_t>(pp::test::dialogcases::TabsFromTo(from, 1005)), "Tab"));
    display->Keys({"space"});
    const unsigned long chooser = display->WaitForWindow(kChooserTitle);
    if (chooser == 0 || !display->Focus(chooser)) return 0;
    display->Keys({"ctrl+l"});
    display->Type(path);
    return chooser;
  }
  // Presses Enter in the chooser until `done` holds: the location field's
  // completion list, when it has come up, takes the first Enter, as it does
  // from a person.
  template <class Done>
  bool EnterInChooser(unsigned long chooser, Done done) {
    for (int press = 0; press < 3; ++press) {
      display->Focus(chooser);
      display->Keys({"Return"});
      for (int wait = 0; wait < 40; ++wait) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    return false;
  }
  // The untitled window the chooser puts over itself to refuse a choice; 0
  // when there is none.
  unsigned long ChooserNotice(unsigned long chooser) const {
    for (unsigned long w : display->WindowsOf(kBoxTitle))
      if (w != dialog && w != chooser && display->Title(w).empty()) return w;
    return 0;
  }

  static XvfbDisplay* display;
  BackgroundProgram job;
  std::string dir;
  unsigned long dialog = 0;
};

XvfbDisplay* GuiJob::display = nullptr;

// The shared dialog cases (tests/support/DialogCases.h) with real keys. The
// window's texts and focus cannot be read from outside its process, so the
// test follows the focus by the tab order and the cases' steps, and checks
// the messages, the result and the program; the window's own tab stops and
// focus are checked in this process (DialogLayoutTest.cpp).
TEST_F(GuiJob, TheSharedCases) {
  namespace cases = pp::test::dialogcases;
  using Kind = cases::Action::Kind;
  const std::string proposed = pp::test::UtcMonthDay() + "00";  // a fresh counter
  for (const cases::Case& c : cases::Cases()) {
    SCOPED_TRACE(c.name);
    job.Kill();
    std::error_code ignored;
    fs::remove(dir + "/bracket.PRG", ignored);
    fs::remove_all(KeyFolder(), ignored);
    fs::create_directories(KeyFolder());
    ASSERT_NO_FATAL_FAILURE(Launch());
    int32_t focus = cases::TabOrder().front();
    const auto tabTo = [&](int32_t control) {
      display->Keys(std::vector<std::string>(static_cast<size_t>(cases::TabsFromTo(focus, control)), "Tab"));
      focus = control;
    };
    for (const cases::Step& step : c.steps) {
      const cases::Action& a = step.action;
      switch (a.kind) {
        case Kind::kTypeInto:
          tabTo(a.control);
          display->Type(a.text);
          break;
        case Kind::kTypeHere: display->Type(a.text); break;
        case Kind::kChoose:
          tabTo(a.control);
          display->Keys({"space"});  // opens the list, a window of its own named after the program
          ASSERT_NE(display->WaitForWindow(kBoxTitle), 0u) << "the list opens";
          display->Keys(std::vector<std::string>(static_cast<size_t>(a.entry), "Down"));
          display->Keys({"Return"});
          ASSERT_TRUE(display->WaitUntilGone(kBoxTitle)) << "choosing closes the list";
          break;
        case Kind::kCreate: display->Keys({"Return"}); break;
        case Kind::kCancel: display->Keys({"Escape"}); break;
      }
      for (const std::string& message : step.messages) ASSERT_NO_FATAL_FAILURE(CloseMessage(message));
      if (step.focus != 0) focus = step.focus;
    }
    ASSERT_EQ(job.Wait(10), 0) << Output() << Errors();
    EXPECT_EQ(Reported("dialog closed"), c.created ? "1" : "2") << Output();
    std::vector<std::string> messages;
    std::istringstream lines(Output());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("message box: ", 0) == 0) messages.push_back(line.substr(13));
    EXPECT_EQ(messages, cases::Messages(c)) << Output();
    cases::ExpectOutcome(c, dir + "/bracket.PRG", proposed);
  }
}

// A picture of the dialog as the operator sees it (docs/gui-dialog.png is
// one), laid out in the desktop's font.
TEST_F(GuiJob, APictureOfTheDialogAsTheOperatorSeesIt) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string shot = dir + "/gui-dialog.png";
  ASSERT_TRUE(display->Screenshot(dialog, shot));
  EXPECT_EQ(PngSize(shot), display->WindowSize(dialog));
  std::error_code ignored;
  fs::copy_file(shot, pp::test::BinaryDir() + "/gui-dialog.png", fs::copy_options::overwrite_existing, ignored);
  display->Keys({"Escape"});
  EXPECT_EQ(job.Wait(10), 0) << Output() << Errors();
}

TEST_F(GuiJob, TheChosenFolderTakesTheProgramAndComesBackToTheHost) {
  const std::string out = dir + "/out";
  fs::create_directory(out);
  ASSERT_NO_FATAL_FAILURE(Launch());
  const unsigned long first = OpenChooserAt(out, 1000);
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(EnterInChooser(first, [this] { return display->WaitUntilGone(kChooserTitle, 0); }))
      << "an existing folder is taken";

  // The chooser takes only folders: a file's path leaves it open, and
  // cancelling it changes nothing.
  ASSERT_TRUE(display->Focus(dialog));
  const unsigned long chooser = OpenChooserAt(dir + "/tools.txt", 1005);
  ASSERT_NE(chooser, 0u);
  unsigned long notice = 0;
  ASSERT_TRUE(EnterInChooser(chooser, [&] { return (notice = ChooserNotice(chooser)) != 0; }))
      << "the chooser says it takes only folders";
  ASSERT_NE(display->WaitForWindow(kChooserTitle, 0), 0u) << "a file is not taken as the folder";
  ASSERT_TRUE(display->Focus(notice));
  display->Keys({"Return"});
  // Esc closes the location field's completions first, then the chooser.
  ASSERT_TRUE(display->Focus(chooser));
  for (int press = 0; press < 3 && display->WaitForWindow(kChooserTitle, 0) != 0; ++press) {
    display->Keys({"Escape"});
    display->WaitUntilGone(kChooserTitle, 1);
  }
  ASSERT_TRUE(display->WaitUntilGone(kChooserTitle, 0));
  EXPECT_FALSE(Printed("message box:", 0)) << Output();

  ASSERT_TRUE(display->Focus(dialog));
  display->Keys({"Tab"});  // to the program name
  ASSERT_NO_FATAL_FAILURE(CreateAndConfirm());
  EXPECT_EQ(Reported("result"), "true") << Output();
  EXPECT_EQ(Reported("returned path"), out + "/bracket.kvt") << Output();
  EXPECT_EQ(ProgramFilesUnder(dir), std::vector<std::string>{out + "/bracket.PRG"});
  EXPECT_EQ(fs::file_size(out + "/bracket.PRG"), kProgramSize);
}

TEST_F(GuiJob, EscapeAndCancelWriteNothingAndShowNoMessage) {
  const std::vector<std::vector<std::string>> ways = {
      {"Escape"},
      {"shift+Tab", "space"},  // from the first control back round to "Cancel"
  };
  for (const std::vector<std::string>& keys : ways) {
    SCOPED_TRACE(keys.front());
    job.Kill();
    ASSERT_NO_FATAL_FAILURE(Launch());
    display->Type("CANCEL");
    display->Keys(keys);
    ASSERT_EQ(job.Wait(10), 0) << Output() << Errors();
    EXPECT_TRUE(display->WaitUntilGone(kCaption)) << "the window has closed";
    EXPECT_EQ(Reported("dialog closed"), "2") << Output();
    EXPECT_EQ(Reported("result"), "true") << "a cancelled run is no failure\n" << Output();
    EXPECT_EQ(Reported("returned path"), "") << "no program, no path\n" << Output();
    EXPECT_FALSE(Printed("message box:", 0)) << Output();
    EXPECT_FALSE(Printed("program written:", 0)) << Output();
    EXPECT_TRUE(ProgramFilesUnder(dir).empty());
    EXPECT_FALSE(SerialStored());
  }
}

TEST_F(GuiJob, WithoutAReachableDisplayTheInterfaceIsRefusedWithTheReason) {
  struct Case {
    const char* display;
    const char* reason;
  } const cases[] = {
      {"", "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":4093", "the display \":4093\" cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    ASSERT_TRUE(job.Start(kJob, {"--part", Part(), "--tables", dir + "/tables", "--tools", dir + "/tools.txt", "--ui", "gui"},
                          {std::string("DISPLAY=") + c.display, "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + dir + "/config"},
                          dir + "/out.txt", dir + "/err.txt"));
    EXPECT_EQ(job.Wait(10), 2) << "tty_job cannot run\n" << Errors();
    EXPECT_NE(Errors().find(std::string("the window interface \"gui\" cannot run here: ") + c.reason), std::string::npos)
        << Errors();
    EXPECT_TRUE(ProgramFilesUnder(dir).empty());
  }
}

// A control type 2 job from the shipped example, for the command-line host:
// its dialog applies the checks of type 2 but "Create..." ends in the stop
// message.
std::string WriteControlType2Job(const std::string& dir) {
  std::ifstream in(pp::test::SourceDir() + "/examples/bracket-mm.json");
  nlohmann::json job = nlohmann::json::parse(in);
  nlohmann::json steps = nlohmann::json::array();
  for (nlohmann::json step : job["steps"]) {
    if (step["SetupIndex"] != 1) continue;
    step["ControlType"] = 2;
    steps.push_back(step);
  }
  job["steps"] = steps;
  job["setups"] = nlohmann::json::array({job["setups"][0]});
  job["setups"][0]["ControlType"] = 2;
  job["paths"] = {{"partFile", dir + "/bracket.kvt"},
                  {"tableFolder", pp::test::SourceDir() + "/examples/tables"},
                  {"toolNameFile", pp::test::SourceDir() + "/examples/tools.txt"}};
  const std::string path = dir + "/type2.json";
  std::ofstream(path) << job.dump(2);
  return path;
}

TEST_F(GuiJob, TheStopMessageShowsTheErrorIconAndAPlainMessageNone) {
  if (pp::test::CliPath().empty()) GTEST_SKIP() << "the command-line host is not built";
  ASSERT_TRUE(job.Start(pp::test::CliPath(), {"run", WriteControlType2Job(dir), "--ui", "gui"},
                        {"DISPLAY=" + display->Name(), "XDG_CONFIG_HOME=" + dir + "/config", "NO_AT_BRIDGE=1"},
                        dir + "/out.txt", dir + "/err.txt"));
  dialog = display->WaitForWindow(kCaption);
  ASSERT_NE(dialog, 0u) << Errors();
  ASSERT_TRUE(display->Focus(dialog));
  // The command-line host's boxes carry its name.
  const std::string title = "ppdriver";

  display->Keys(std::vector<std::string>(static_cast<size_t>(pp::test::dialogcases::TabsFromTo(1000, 1084)),
                                         "Tab"));  // to the hardness
  display->Type("0");
  display->Keys({"Return"});
  const unsigned long plain = display->WaitForWindow(title);
  ASSERT_NE(plain, 0u) << "the range message";
  EXPECT_EQ(display->RedPixels(plain), 0) << "a plain message has no icon";
  ASSERT_TRUE(display->Focus(plain));
  display->Keys({"Return"});
  ASSERT_TRUE(display->WaitUntilGone(title));
  ASSERT_TRUE(display->Focus(dialog));
  display->Type("45");
  display->Keys({"Return"});

  const unsigned long stop = display->WaitForWindow(title);
  ASSERT_NE(stop, 0u) << "program created failed !";
  EXPECT_GT(display->RedPixels(stop), 100) << "the error icon";
  ASSERT_TRUE(display->Focus(stop));
  display->Keys({"Escape"});  // Esc closes a box as OK does
  EXPECT_EQ(job.Wait(10), 1) << "the generation failed\n" << Errors();
  EXPECT_TRUE(ProgramFilesUnder(dir).empty());
}

}  // namespace
