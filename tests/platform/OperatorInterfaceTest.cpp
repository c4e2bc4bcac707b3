/*
 * Tests the ways a dialog can be answered without a person at a window: headless, from a script,
 * or by a choice made through the host call or PPDRIVER_UI. FolderDialog supplies handlers and
 * checks that react to the answers, Capture collects what an interface writes, and RunModally
 * installs an interface for one dialog. The choice tests go through process-wide state, the
 * interface in force and the environment variable, so their fixture puts the variable back and
 * drops the choice. The last tests cover the event sinks and the folder helper.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "platform/Events.h"
#include "platform/FolderBrowser.h"
#include "platform/MessageBox.h"
#include "ppdriver/OperatorApi.h"
#include "platform/Platform.h"
#include "operator/HeadlessInterface.h"
#include "operator/OperatorInterfaceFactory.h"
#include "operator/OperatorModuleLoader.h"
#include "operator/ScriptInterface.h"
#include "support/EventRecorder.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"
#include "support/TestPaths.h"

namespace {

// A dialog with the folder button and the material list wired the way the
// program creation dialog wires them.
class FolderDialog : public CDialog {
 public:
  FolderDialog() : CDialog(12957) {}

  CString programName = "P00001";
  // Neither folder nor material is in DoDataExchange: their handlers set them at once, so they
  // keep a new value even if the dialog is cancelled.
  CString folder = "/start";
  CString material;
  float hardness = 40.0f;
  bool showBrowse = true;
  CComboBox materials;

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    materials.InsertString(0, "C.R.S.");
    materials.InsertString(1, "AL1");
    // Hiding the button here lets a script meet a control it cannot click; showBrowse must be set
    // before the dialog runs.
    GetDlgItem(1005)->ShowWindow(showBrowse ? SW_SHOW : SW_HIDE);
    return true;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1009, materials);
    DDX_Text(dx, 1080, programName);
    DDV_MaxChars(dx, programName, 6);
    DDX_Text(dx, 1084, hardness);
    DDV_MinMaxFloat(dx, hardness, 1.0f, 1000.0f);
  }

  const MessageMapEntry* GetMessageMap() const override {
    static const MessageMapEntry kMap[] = {
        ON_BN_CLICKED(1005, FolderDialog::OnChooseFolder),
        ON_CBN_SELCHANGE(1009, FolderDialog::OnMaterialChange),
        END_MESSAGE_MAP_ENTRY,
    };
    return kMap;
  }

 private:
  void OnChooseFolder() {
    CString path;
    if (!pp::BrowseForFolder("Select Folder:", folder, &path)) return;
    // True with an empty path means that the operator answered, but with something that is no
    // folder; the old folder stays, as it does after a cancel.
    if (path.IsEmpty()) {
      AfxMessageBox("Folder name chosen is not valid.");
      return;
    }
    folder = path;
  }

  void OnMaterialChange() {
    materials.GetLBText(materials.GetCurSel(), material);
    // AL1 brings the hardness down from 40 to 33; every other material gets 40.
    hardness = material == "AL1" ? 33.0f : 40.0f;
    // Shows the new hardness, or the next save would read the old text back from control 1084. It
    // also rewrites the other exchanged controls from their members, so a program name typed but
    // not yet saved is lost.
    UpdateData(false);
  }
};

// A temporary file that collects what an interface writes.
class Capture {
 public:
  // tmpfile gives a file that is removed when it is closed, so no clean-up by name is needed.
  Capture() : m_file(std::tmpfile()) {}
  ~Capture() { std::fclose(m_file); }
  // Lends the file; the destructor closes it, so a Capture must outlive the interface that writes
  // to it.
  std::FILE* file() const { return m_file; }
  std::string Text() const {
    // Flushed and rewound because the stream is open for writing and reading, and C requires a
    // flush or a repositioning between the two. Reading on to the end lets later writes follow.
    std::fflush(m_file);
    std::rewind(m_file);
    std::string text;
    // An int, so that EOF stays distinct from a byte 0xFF.
    for (int c; (c = std::fgetc(m_file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }

 private:
  std::FILE* m_file;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Runs `dialog` modally with `ui` as the operator interface.
int RunModally(CDialog& dialog, pp::OperatorInterface& ui) {
  // The platform lasts for this one dialog, while ui belongs to the caller and keeps its state,
  // which lets a script go on to its next entry in the next call.
  pp::test::ScopedPlatform platform;
  platform.Use(ui);
  return dialog.DoModal();
}

// ---- headless ----------------------------------------------------------------

TEST(HeadlessInterface, ConfirmsAsProposedAndWritesMessagesInOrder) {
  Capture out;
  pp::HeadlessInterface ui(out.file());
  ui.ShowMessage("Open file fails!", MB_OK);
  ui.ShowMessage("program created failed !", MB_ICONHAND);
  FolderDialog dialog;
  EXPECT_EQ(RunModally(dialog, ui), IDOK);
  CString path;
  EXPECT_FALSE(ui.BrowseForFolder("Select Folder:", "/start", &path)) << "never opened";
  EXPECT_EQ(out.Text(), "Open file fails!\nprogram created failed !\n");
}

TEST(HeadlessInterface, FailedCheckCancelsOnceAndIsReported) {
  Capture out;
  pp::HeadlessInterface ui(out.file());
  pp::test::EventRecorder events;
  FolderDialog dialog;
  dialog.programName = "TOOLONG";
  EXPECT_EQ(RunModally(dialog, ui), IDCANCEL);
  // The message of the failed check comes first, then one line with the dialog's title, the
  // control and the same reason.
  EXPECT_EQ(out.Text(),
            "Enter no more than 6 characters.\n"
            "Postprocessor Program Creation Dialog: cancelled: control 1080 (\"Program Name\"): "
            "Enter no more than 6 characters.\n");
  const auto closed = events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].value, IDCANCEL);
  EXPECT_EQ(closed[0].controlId, 1080);
  EXPECT_EQ(closed[0].text, "Enter no more than 6 characters.");
}

TEST(HeadlessInterface, SelectedByTheHostMessagesGoToStandardError) {
  pp::test::EventRecorder events;
  ASSERT_EQ(PPDriverSetOperatorInterface("headless"), 1) << PPDriverLastError();
  ::testing::internal::CaptureStderr();
  AfxMessageBox("Open file fails!");
  AfxMessageBox("program created failed !", MB_ICONHAND);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Open file fails!\nprogram created failed !\n");
  pp::SelectOperatorInterface(nullptr);
  const auto boxes = events.OfKind(PPDRIVER_EVENT_MESSAGE_BOX);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Open file fails!");
  // The event's value holds the message box flags: none gives 0, and MB_ICONHAND is 0x10.
  EXPECT_EQ(boxes[0].value, 0);
  EXPECT_EQ(boxes[1].value, 0x10);
}

// ---- operator scripts ------------------------------------------------------------

class ScriptTest : public ::testing::Test {
 protected:
  // Writes `json` (with every "@" replaced by the temporary folder) and loads it.
  std::unique_ptr<pp::ScriptInterface> Load(std::string json) {
    // Each search starts at the beginning again, so the folder path must not hold an "@" itself.
    for (size_t at; (at = json.find('@')) != std::string::npos;) json.replace(at, 1, dir.path());
    // The temporary stream is closed at the end of the statement, so the script is on disk before
    // it is loaded.
    std::ofstream(dir.File("script.json")) << json;
    std::string error;
    auto ui = pp::ScriptInterface::Load(dir.File("script.json").c_str(), &error, out.file());
    // ASSERT cannot be used in a function that returns a value, so the callers test the pointer
    // before using it.
    EXPECT_NE(ui, nullptr) << error;
    return ui;
  }

  pp::test::TempDir dir;
  Capture out;
  pp::test::EventRecorder events;
};

TEST_F(ScriptTest, PlaysOneEntryPerDialogThenGoesHeadless) {
  // The selection stands before the typing because the material handler reloads the controls. The
  // third entry does not end its dialog, and the fourth dialog finds no entry at all.
  auto ui = Load(R"({"dialogs": [
    [{"action": "select", "control": 1009, "entry": "AL1"},
     {"action": "type", "control": 1080, "text": "abc"},
     {"action": "browse", "control": 1005, "folder": "@"},
     {"action": "create"}],
    [{"action": "browse", "control": 1005, "cancel": true},
     {"action": "cancel"}],
    [{"action": "browse", "control": 1005, "folder": "@/missing"}]
  ]})");
  ASSERT_NE(ui, nullptr);

  FolderDialog first;
  EXPECT_EQ(RunModally(first, *ui), IDOK);
  EXPECT_EQ(first.material, "AL1");
  EXPECT_EQ(first.hardness, 33.0f);
  EXPECT_EQ(first.programName, "abc");
  EXPECT_EQ(first.folder, dir.path().c_str());

  FolderDialog second;
  EXPECT_EQ(RunModally(second, *ui), IDCANCEL);
  EXPECT_EQ(second.folder, "/start") << "browser cancelled";

  FolderDialog third;  // a folder that does not exist, then confirmed as proposed
  EXPECT_EQ(RunModally(third, *ui), IDOK);
  EXPECT_EQ(third.folder, "/start");
  // The missing folder came back as an empty path, so the dialog's own handler showed this message
  // and kept /start.
  EXPECT_EQ(out.Text(), "Folder name chosen is not valid.\n");

  FolderDialog fourth;  // no entry left: headless
  EXPECT_EQ(RunModally(fourth, *ui), IDOK);
  // A cancel asked for by the script is no failure, so its event has no reason either.
  for (const auto& e : events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED)) EXPECT_EQ(e.text, "");
}

TEST_F(ScriptTest, TypingBeforeAMaterialChangeIsReplacedByTheMembers) {
  auto ui = Load(R"({"dialogs": [[
    {"action": "type", "control": 1080, "text": "abc"},
    {"action": "select", "control": 1009, "entry": "C.R.S."},
    {"action": "create"}]]})");
  ASSERT_NE(ui, nullptr);
  FolderDialog dialog;
  EXPECT_EQ(RunModally(dialog, *ui), IDOK);
  // Selecting C.R.S. ran UpdateData(false), which put the member's P00001 over the typed abc;
  // create then saved that.
  EXPECT_EQ(dialog.programName, "P00001");
}

TEST_F(ScriptTest, ActionThatCannotBeCarriedOutGivesTheDialogUp) {
  // One cause per entry: a hidden button, an entry missing from the list, a failed range check,
  // and an action left over after create.
  auto ui = Load(R"({"dialogs": [
    [{"action": "browse", "control": 1005, "folder": "@"}, {"action": "create"}],
    [{"action": "select", "control": 1009, "entry": "AL9"}],
    [{"action": "type", "control": 1084, "text": "0"}, {"action": "create"}],
    [{"action": "create"}, {"action": "type", "control": 1080, "text": "late"}]
  ]})");
  ASSERT_NE(ui, nullptr);
  const std::string where = dir.File("script.json");

  FolderDialog hidden;
  hidden.showBrowse = false;
  EXPECT_EQ(RunModally(hidden, *ui), IDCANCEL);
  FolderDialog noEntry;
  EXPECT_EQ(RunModally(noEntry, *ui), IDCANCEL);
  FolderDialog failedCheck;
  EXPECT_EQ(RunModally(failedCheck, *ui), IDCANCEL);
  FolderDialog extra;
  EXPECT_EQ(RunModally(extra, *ui), IDOK);

  const auto closed = events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED);
  ASSERT_EQ(closed.size(), 4u);
  // 2:6 is the line and column of the action's opening brace in the script: four spaces, the
  // bracket, then the brace.
  EXPECT_EQ(closed[0].text, where + ":2:6: entry 1, action 1: control 1005 (\"...\") is hidden");
  EXPECT_EQ(closed[0].controlId, 1005);
  EXPECT_EQ(closed[1].text, where + ":3:6: entry 2, action 1: control 1009 (\"Material Name\") has no entry \"AL9\"");
  // A failed check gives its own message and control, without a place in the script.
  EXPECT_EQ(closed[2].text, "Enter a number between 1 and 1000.");
  EXPECT_EQ(closed[2].controlId, 1084);
  // The dialog had closed with create, so the leftover action is noted in the output and does not
  // count as a failure of the dialog.
  EXPECT_EQ(closed[3].text, "");
  const std::string text = out.Text();
  EXPECT_EQ(Count(text, "Enter a number between 1 and 1000.\n"), 2u) << "shown once, reported once:\n" << text;
  EXPECT_NE(text.find(where + ":5:28: entry 4, action 2 and later: not carried out"), std::string::npos) << text;
}

TEST_F(ScriptTest, BadScriptsAreRefusedWithTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* error;  // after the file name
  };
  // Parse checks an action against the dialog templates before a dialog runs, so a read-only or
  // unknown control is found here. Whether a list holds an entry is left to the run. browse needs
  // either a folder or cancel true, so both, neither and cancel false are refused.
  const Case cases[] = {
      {"not json", ": not JSON: syntax error while parsing value - invalid literal"},
      {"[]", ": expected an object with a \"dialogs\" array"},
      {R"({"dialogs": [], "extra": 1})", ": unknown key \"extra\""},
      {R"({"dialogs": [{"action": "create"}]})", ": entry 1: expected an array of actions"},
      {R"({"dialogs": [["create"]]})", ": entry 1, action 1: expected an object"},
      {R"({"dialogs": [[{"action": "clik"}]]})", ": entry 1, action 1: unknown action \"clik\""},
      {R"({"dialogs": [[{"control": 1080}]]})", ": entry 1, action 1: \"action\" must be one of"},
      {R"({"dialogs": [[], [{"action": "type", "control": 1000, "text": "x"}]]})",
       ": entry 2, action 1: control 1000 (\"Setup Name\") is read-only"},
      {R"({"dialogs": [[{"action": "type", "control": 1009, "text": "x"}]]})",
       ": entry 1, action 1: control 1009 (\"Material Name\") is not an edit"},
      {R"({"dialogs": [[{"action": "type", "control": 1080, "text": 5}]]})",
       ": entry 1, action 1: \"text\" must be a text"},
      {R"({"dialogs": [[{"action": "type", "control": "1080", "text": "x"}]]})",
       ": entry 1, action 1: \"control\" must be a control number"},
      {R"({"dialogs": [[{"action": "type", "control": 4711, "text": "x"}]]})",
       ": entry 1, action 1: control 4711 is not a control of any dialog"},
      {R"({"dialogs": [[{"action": "type", "control": 1080, "txt": "x"}]]})",
       ": entry 1, action 1: unknown key \"txt\" for action type"},
      {R"({"dialogs": [[{"action": "select", "control": 1080, "entry": "AL1"}]]})",
       ": entry 1, action 1: control 1080 (\"Program Name\") is not a drop-down list"},
      {R"({"dialogs": [[{"action": "browse", "control": 1, "folder": "/tmp"}]]})",
       ": entry 1, action 1: control 1 (\"Create...\") is not a button that opens the folder browser"},
      {R"({"dialogs": [[{"action": "browse", "control": 1005}]]})", ": entry 1, action 1: action browse takes either"},
      {R"({"dialogs": [[{"action": "browse", "control": 1005, "folder": "/tmp", "cancel": true}]]})",
       ": entry 1, action 1: action browse takes either"},
      {R"({"dialogs": [[{"action": "browse", "control": 1005, "cancel": false}]]})",
       ": entry 1, action 1: action browse takes either"},
      {R"({"dialogs": [[{"action": "create", "control": 1}]]})", ": entry 1, action 1: unknown key \"control\""},
      {R"({"dialogs": [[{"action": "cancel"}, {"action": "create"}]]})",
       ": entry 1, action 2: no action may follow \"cancel\""},
  };
  const CString file("jobs/run.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    pp::OperatorScript script;
    std::string error;
    EXPECT_FALSE(pp::OperatorScript::Parse(c.json, file, &script, &error));
    // The place of the action ("jobs/run.json:1:15") is checked below.
    const std::string placeless = std::regex_replace(error, std::regex(R"(^jobs/run\.json:\d+:\d+)"), "jobs/run.json");
    const std::string expected = std::string("jobs/run.json") + c.error;
    // Compared as a prefix, so a case may give just the start of a long message.
    EXPECT_EQ(placeless.substr(0, expected.size()), expected) << error;
  }

  // Line and column of the entry, the action or the text that is not JSON.
  const struct {
    const char* json;
    const char* error;
  } placed[] = {
      {"{\"dialogs\": [\n  [],\n  [{\"action\": \"create\"},\n   {\"action\": \"clik\"}]]}",
       "jobs/run.json:4:4: entry 2, action 2: unknown action \"clik\""},
      {"{\"dialogs\": [\n  [],\n  {\"action\": \"create\"}]}", "jobs/run.json:3:3: entry 2: expected an array"},
      {"{\"dialogs\": [\n  [}", "jobs/run.json:2:4: not JSON: syntax error while parsing value"},
  };
  for (const auto& c : placed) {
    SCOPED_TRACE(c.json);
    pp::OperatorScript script;
    std::string error;
    EXPECT_FALSE(pp::OperatorScript::Parse(c.json, file, &script, &error));
    EXPECT_EQ(error.substr(0, std::strlen(c.error)), c.error) << error;
    // The JSON library's own exception tag must not reach the operator.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
  }

  std::string error;
  EXPECT_EQ(pp::ScriptInterface::Load(dir.File("none.json").c_str(), &error), nullptr);
  EXPECT_EQ(error, "operator script \"" + dir.File("none.json") + "\": cannot be read: No such file or directory");
}

// ---- choosing the interface ------------------------------------------------------

TEST(OperatorInterfaceChoice, NamesAndArguments) {
  // "auto" and "module" in the error column are markers, not messages: the loop has its own
  // expected text for them, which for a module includes its path.
  struct Case {
    const char* choice;
    const char* error;  // null: made
  };
  const Case cases[] = {
      {"headless", nullptr},
      {"auto", "auto"},
      {"", "auto"},
      {"auto:x", "operator interface \"auto\" takes no argument"},
      {"headless:x", "operator interface \"headless\" takes no argument"},
      {"script", "operator interface \"script\" needs an argument: script:FILE"},
      {"script:", "operator interface \"script\" needs an argument: script:FILE"},
      {"script:/no/such/script.json", "operator script \"/no/such/script.json\": cannot be read: No such file or directory"},
      {"tty", "module"},
      {"gui", "module"},
      {"gui:x", "operator interface \"gui\" takes no argument"},
      {"window", "unknown operator interface \"window\"; use auto, headless, script:FILE, tty or gui"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<pp::OperatorInterface> ui;
    // The result's text is the error, and ui is set on success alone.
    const std::string error = pp::MakeOperatorInterface(c.choice, &ui).Text().GetString();
    EXPECT_EQ(ui != nullptr, c.error == nullptr) << c.choice;
    if (c.error == nullptr) continue;
    // rfind with position 0 tests whether the message starts with the text; the reason after it is
    // not pinned down.
    if (std::string(c.error) == "auto") {
      // This test program has no module folder beside it, so "auto" finds nobody.
      EXPECT_EQ(error.rfind("operator interface \"auto\" found no operator to ask: the ", 0), 0u)
          << c.choice << ": " << error;
    } else if (std::string(c.error) == "module") {
      // This test program has no module folder beside it.
      EXPECT_EQ(error, "the operator interface module \"" + pp::OperatorModulePath(c.choice) + "\" is not installed");
    } else {
      EXPECT_EQ(error, c.error) << c.choice;
    }
  }
}

class EnvironmentTest : public ::testing::Test {
 protected:
  // With the default a generation installs: the interface PPDRIVER_UI names.
  EnvironmentTest() {
    // getenv returns a pointer that a later setenv may invalidate, so the value is copied. The
    // optional keeps an unset variable apart from an empty one.
    const char* saved = std::getenv("PPDRIVER_UI");
    if (saved != nullptr) m_saved = saved;
    pp::InstallDefaultOperatorInterface();
  }
  ~EnvironmentTest() override {
    m_saved ? ::setenv("PPDRIVER_UI", m_saved->c_str(), 1) : ::unsetenv("PPDRIVER_UI");
    // Dropped after the variable has its old value again, so a later choice by default reads the
    // restored one.
    pp::SelectOperatorInterface(nullptr);
  }

 private:
  std::optional<std::string> m_saved;
};

TEST_F(EnvironmentTest, HostChoiceReportsErrorsAndKeepsTheInterfaceInForce) {
  EXPECT_EQ(PPDriverSetOperatorInterface("bogus"), 0);
  EXPECT_EQ(std::string(PPDriverLastError()),
            "unknown operator interface \"bogus\"; use auto, headless, script:FILE, tty or gui");

  ::setenv("PPDRIVER_UI", "script:/no/such/script.json", 1);
  // Null leaves the choice to PPDRIVER_UI, and so does the empty string below. The call tries the
  // named script at once and returns 0 when it cannot be read.
  EXPECT_EQ(PPDriverSetOperatorInterface(nullptr), 0);
  EXPECT_EQ(std::string(PPDriverLastError()), "operator script \"/no/such/script.json\": cannot be read: No such file or directory");

  ::setenv("PPDRIVER_UI", "headless", 1);
  EXPECT_EQ(PPDriverSetOperatorInterface(""), 1);
  // A successful call clears the error of the one before.
  EXPECT_EQ(std::string(PPDriverLastError()), "");
}

// With nobody to ask, "auto" never confirms: every dialog is cancelled with
// the reason in its event, and the reason goes to standard error once.
TEST_F(EnvironmentTest, AutoWithoutAnOperatorCancelsEveryDialogAndSaysWhyOnce) {
  struct Case {
    const char* hostChoice;  // null: the host chooses nothing, PPDRIVER_UI says "auto"
  };
  for (const Case c : {Case{"auto"}, Case{""}, Case{nullptr}}) {
    const std::string what = c.hostChoice == nullptr ? "(environment)" : c.hostChoice;
    ::unsetenv("PPDRIVER_UI");
    // Headless would confirm both dialogs, so the IDCANCEL results show that "auto" took its
    // place, even where the call returned 0.
    ASSERT_EQ(PPDriverSetOperatorInterface("headless"), 1);
    if (c.hostChoice != nullptr) {
      EXPECT_EQ(PPDriverSetOperatorInterface(c.hostChoice), 0) << what;
      EXPECT_EQ(std::string(PPDriverLastError()).rfind("operator interface \"auto\" found no operator to ask: ", 0), 0u)
          << what << ": " << PPDriverLastError();
    } else {
      ::setenv("PPDRIVER_UI", "auto", 1);
      pp::SelectOperatorInterface(nullptr);
    }
    pp::test::EventRecorder events;
    ::testing::internal::CaptureStderr();
    // Two dialogs, to tell the reason, written once, from the cancel line, written for each.
    // Capturing starts after the choice, so the reason is written no earlier than the first
    // dialog.
    FolderDialog first;
    FolderDialog second;
    EXPECT_EQ(first.DoModal(), IDCANCEL) << what;
    EXPECT_EQ(second.DoModal(), IDCANCEL) << what;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "found no operator to ask"), 1u) << what << ": " << err;
    EXPECT_EQ(Count(err, "Postprocessor Program Creation Dialog: cancelled"), 2u) << what << ": " << err;
    const auto closed = events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED);
    ASSERT_EQ(closed.size(), 2u) << what;
    for (const auto& e : closed) {
      EXPECT_EQ(e.value, IDCANCEL) << what;
      EXPECT_EQ(e.text.rfind("operator interface \"auto\" found no operator to ask: ", 0), 0u) << what << ": " << e.text;
    }
  }
}

TEST_F(EnvironmentTest, UnusableEnvironmentChoiceCancelsEveryDialog) {
  ::setenv("PPDRIVER_UI", "bogus", 1);
  pp::SelectOperatorInterface(nullptr);
  pp::test::EventRecorder events;
  FolderDialog dialog;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Standard error names the variable and its value, while the event's text starts with the bare
  // reason.
  EXPECT_NE(err.find("ppdriver: PPDRIVER_UI=bogus: unknown operator interface"), std::string::npos) << err;
  ASSERT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED).size(), 1u);
  EXPECT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED)[0].text.rfind("unknown operator interface \"bogus\"", 0), 0u);
}

// ---- events and the folder helper -------------------------------------------------

// A sink of PPDriverSetEventSink hears the first three kinds only, one of
// PPDriverSetOutcomeSink every kind; each until it is removed, and every
// event carries the fields that came later, filled or "" but never null.
TEST(Events, EachSinkHearsItsKindsUntilItIsRemoved) {
  // textsSet can only go from true to false, so one null text in any event is remembered.
  struct Heard {
    std::vector<int32_t> kinds;
    int32_t size = 0;
    bool textsSet = true;
  };
  // Captures nothing, so it converts to the plain function pointer a C interface takes; the
  // context pointer tells it which Heard to fill.
  auto record = [](const PPDriverEvent* event, void* context) {
    Heard* heard = static_cast<Heard*>(context);
    heard->kinds.push_back(event->kind);
    heard->size = event->size;
    for (const char* text : {event->text, event->operatorInterface, event->path, event->programName,
                             event->partReference, event->call, event->reason})
      heard->textsSet = heard->textsSet && text != nullptr;
  };
  Heard events, outcomes;
  PPDriverSetEventSink(record, &events);
  PPDriverSetOutcomeSink(record, &outcomes);
  for (int32_t kind = PPDRIVER_EVENT_MESSAGE_BOX; kind <= PPDRIVER_EVENT_FAILURE; ++kind) {
    // Just the kind is set, so the texts left alone must still arrive as "".
    pp::Event event;
    event.kind = kind;
    pp::Notify(event);
  }
  // The sinks were given pointers to events and outcomes, which are locals, so they must be
  // removed before the test returns.
  PPDriverSetEventSink(nullptr, nullptr);
  PPDriverSetOutcomeSink(nullptr, nullptr);
  pp::NotifyEvent(PPDRIVER_EVENT_PROGRAM_WRITTEN, 0, 0, "/out/OTHER.PRG");  // no sink: nothing happens
  EXPECT_EQ(events.kinds, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(outcomes.kinds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(events.size, static_cast<int32_t>(sizeof(PPDriverEvent)));
  EXPECT_TRUE(events.textsSet && outcomes.textsSet);
}

TEST(FolderBrowser, PathThatIsNoFolderComesBackEmpty) {
  pp::test::TempDir dir;
  std::ofstream(dir.File("file.txt")) << "x";
  pp::test::RecordingOperatorInterface ui;
  pp::test::ScopedPlatform platform;
  platform.Use(ui);
  // The answer nullopt stands for a cancelled browser, while an empty string is an answer that
  // names no folder.
  struct Case {
    std::optional<std::string> answer;
    bool chosen;
    std::string path;
  };
  const Case cases[] = {
      {dir.path(), true, dir.path()},
      {dir.File("missing"), true, ""},
      {dir.File("file.txt"), true, ""},
      {std::string(), true, ""},
      {std::nullopt, false, "unchanged"},
  };
  for (const Case& c : cases) {
    ui.AddBrowseAnswer(c.answer);
    // Set anew for each case: a cancel must leave it alone, and an answer that is no folder must
    // overwrite it with an empty path.
    CString path("unchanged");
    EXPECT_EQ(pp::BrowseForFolder("Select Folder:", "/start", &path), c.chosen) << c.answer.value_or("(cancel)");
    EXPECT_EQ(path, c.path.c_str()) << c.answer.value_or("(cancel)");
  }
  ASSERT_EQ(ui.browseRequests.size(), 5u);
  EXPECT_EQ(ui.browseRequests[0].title, "Select Folder:");
  EXPECT_EQ(ui.browseRequests[0].initialFolder, "/start");
}

}  // namespace
