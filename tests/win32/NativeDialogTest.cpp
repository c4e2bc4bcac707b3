// The native dialog under Wine: the test generates the shipped inch job
// (examples/panel-inch.json, one BandR program) on the "win32" interface,
// and a second thread works the real dialog window as an operator would:
// it finds the window by its caption, sets texts with WM_SETTEXT, chooses
// list entries with CB_SETCURSEL and CBN_SELCHANGE, and presses buttons by
// posting WM_COMMAND (a handler may open a modal box, so the press must not
// wait for it). Message boxes are found with EnumWindows, read and dismissed.
// Runs under the Xvfb that tests/winhost/with-xvfb starts.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "jobfile/JobFile.h"
#include "operator/win32/Win32Interface.h"
#include "platform/windows/RegistryStore.h"
#include "progfile/ProgramFileReader.h"
#include "progfile/TextField.h"
#include "support/DialogCaseJob.h"
#include "support/DialogCases.h"
#include "support/FakeClock.h"
#include "support/FileBytes.h"
#include "support/ScopedPlatform.h"
#include "support/TestPaths.h"

namespace pp::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kCaption = "Postprocessor Program Creation Dialog:";
constexpr const char* kCounterKey = "Software\\Grendavik\\QuarnelixCommon\\Default";
constexpr const char* kCreated = "The program is created, you can now use Tarvoline to send it to the control.";
constexpr auto kPatience = 20s;

std::string WindowText(HWND window) {
  char buffer[1024] = {};
  ::SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

std::string ClassName(HWND window) {
  char buffer[64] = {};
  ::GetClassNameA(window, buffer, sizeof buffer);
  return buffer;
}

// The visible dialog-class windows of this process other than the program
// dialog: message boxes and the folder browser.
std::vector<HWND> OtherBoxes() {
  struct Search {
    std::vector<HWND> found;
  } search;
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) && ClassName(window) == "#32770" &&
            WindowText(window) != kCaption)
          reinterpret_cast<Search*>(data)->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The message text of a message box (its static 0xFFFF); empty for other windows.
std::string BoxMessage(HWND box) {
  const HWND text = ::GetDlgItem(box, 0xFFFF);
  return text != nullptr ? WindowText(text) : std::string();
}

template <class Condition>
bool WaitFor(Condition condition) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < until) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

// The operator's side, on the test's second thread.
class Operator {
 public:
  explicit Operator(DWORD dialogThread) : m_dialogThread(dialogThread) {}

  // Waits for the program dialog; false when it did not come.
  bool FindDialog() {
    m_dialog = nullptr;
    return WaitFor([&] {
      m_dialog = ::FindWindowA("#32770", kCaption);
      return m_dialog != nullptr && ::IsWindowVisible(m_dialog);
    });
  }
  HWND Dialog() const { return m_dialog; }
  HWND Control(int id) const { return ::GetDlgItem(m_dialog, id); }

  std::string Text(int id) const { return WindowText(Control(id)); }
  bool Visible(int id) const { return ::IsWindowVisible(Control(id)) != FALSE; }
  // What a program sets; the edit's input limit does not stop it.
  void SetText(int id, const char* text) {
    ::SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  void Choose(int id, int index) {
    ::SendMessageA(Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Control(id)));
  }
  void Press(int id) {
    ::PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
  }
  bool WaitForText(int id, const std::string& text) {
    return WaitFor([&] { return Text(id) == text; });
  }
  // The control of the dialog that has the keyboard focus; 0 when none has.
  int Focus() const {
    const HWND focused = FocusedWindow();
    return focused != nullptr ? ::GetDlgCtrlID(focused) : 0;
  }
  HWND FocusedWindow() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(m_dialogThread, &info) ? info.hwndFocus : nullptr;
  }
  // A key pressed on the focused control, as the keyboard sends it: the
  // dialog's own loop gives Tab, Enter and Esc to the dialog manager.
  void Key(WPARAM key) {
    const HWND target = FocusedWindow();
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
  // Tab until `control` has the focus, `tabs` times; false when it did not get there.
  bool TabTo(int control, int tabs) {
    for (int i = 0; i < tabs; ++i) {
      const int from = Focus();
      Key(VK_TAB);
      if (!WaitFor([&] { return Focus() != from; })) return false;
    }
    return Focus() == control;
  }
  // Characters typed into the focused control.
  void Type(const std::string& text) {
    for (const char c : text) ::PostMessageA(FocusedWindow(), WM_CHAR, static_cast<unsigned char>(c), 1);
  }

  // Waits for a message box, returns its text and dismisses it.
  std::string DismissMessage() {
    HWND box = nullptr;
    if (!WaitFor([&] {
          for (HWND window : OtherBoxes())
            if (!BoxMessage(window).empty()) box = window;
          return box != nullptr;
        }))
      return "(no message box)";
    const std::string text = BoxMessage(box);
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    WaitFor([&] { return !::IsWindow(box) || !::IsWindowVisible(box); });
    return text;
  }

  // The folder browser: the dialog window with the instruction `title`.
  HWND WaitForBrowser(const std::string& title) {
    HWND browser = nullptr;
    WaitFor([&] {
      for (HWND window : OtherBoxes()) {
        bool hasTitle = false;
        for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
          hasTitle = hasTitle || WindowText(child) == title;
        if (hasTitle) browser = window;
      }
      return browser != nullptr;
    });
    return browser;
  }

  bool WaitUntilClosed() {
    return WaitFor([&] { return !::IsWindow(m_dialog); });
  }

 private:
  DWORD m_dialogThread;
  HWND m_dialog = nullptr;
};

class NativeDialog : public ::testing::Test {
 protected:
  NativeDialog() {
    std::random_device random;
    m_rootPath = "Software\\ppdriver-tests\\" + std::to_string(random());
    ::RegCreateKeyExA(HKEY_CURRENT_USER, m_rootPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_root, nullptr);
    m_store = std::make_unique<RegistryStore>(m_root);
    m_store->CreateKey(kCounterKey);
    m_platform.Use(m_clock).Use(*m_store).Use(m_ui);
    pp::ReadJobFile(SourceDir() + "/examples/panel-inch.json", &m_job);
    // A folder on the prefix's drive C:, which the folder browser shows and
    // can preselect (the whole of Z:, the build machine's root, it cannot).
    m_outputFolder = "C:\\ppdriver-tests-" + std::to_string(random());
    fs::create_directory(m_outputFolder);
    m_job.partFile = m_outputFolder + "\\panel.kvt";
    PPDriverSetEventSink(
        [](const PPDriverEvent* event, void* context) {
          if (event->kind == PPDRIVER_EVENT_MESSAGE_BOX)
            static_cast<std::vector<std::string>*>(context)->push_back(event->text);
        },
        &m_messages);
  }
  ~NativeDialog() override {
    PPDriverSetEventSink(nullptr, nullptr);
    DestroyPPDBInstance();
    ::RegCloseKey(m_root);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootPath.c_str());
    std::error_code ignored;
    fs::remove_all(m_outputFolder, ignored);
  }

  // Generates the job on this thread while `operate` works the dialog on
  // another. Whatever `operate` leaves open is cancelled, so a failing test
  // never hangs.
  bool Generate(const std::function<void(Operator&)>& operate) {
    return GenerateLoaded(operate, [this] {
      SetUnit(m_job.unit);
      SetMaterial_2(m_job.material.thickness, m_job.material.tensile, CString(m_job.material.name.c_str()));
      SetPathNames(CString(m_job.partFile.c_str()), CString(m_job.tableFolder.c_str()),
                   CString(m_job.toolNameFile.c_str()));
      InitPPSequence(&m_job.steps);
      InitToolInfo(&m_job.tools);
      InitSetupInfo(&m_job.setups);
      InitMachineInfo(&m_job.machines);
      InitBkGaugeInfo(&m_job.backGauges);
    });
  }
  // The same with the job `load` loads.
  bool GenerateLoaded(const std::function<void(Operator&)>& operate, const std::function<void()>& load) {
    std::atomic<bool> done{false};
    std::thread operatorThread([&, dialogThread = ::GetCurrentThreadId()] {
      Operator op(dialogThread);
      if (!op.FindDialog()) {
        ADD_FAILURE() << "the program dialog did not appear";
      } else {
        operate(op);
      }
      while (!done) {
        for (HWND box : OtherBoxes()) ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (HWND dialog = ::FindWindowA("#32770", kCaption))
          ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        std::this_thread::sleep_for(50ms);
      }
    });
    load();
    const bool generated = GenerateMachineCodeFile(m_returned);
    done = true;
    operatorThread.join();
    return generated;
  }

  std::string Program() const { return m_outputFolder + "\\panel.PRG"; }
  bool ProgramWritten() const { return fs::exists(Program()); }
  progfile::ProgramHeader Header() const {
    const std::vector<uint8_t> bytes = ReadFileBytes(Program());
    progfile::ProgramFile file;
    CString problem;
    EXPECT_TRUE(progfile::ReadProgramFile(bytes.data(), bytes.size(), &file, &problem)) << problem.GetString();
    return file.header;
  }
  // The serial number the registry holds; "(none)" when it holds none.
  std::string StoredSerial() {
    auto key = m_store->OpenKey(kCounterKey, false);
    std::string bytes;
    return key && key->Read("Serial Number", &bytes) ? bytes : "(none)";
  }

  FakeClock m_clock;  // 9 April 2024
  HKEY m_root = nullptr;
  std::string m_rootPath;
  std::unique_ptr<RegistryStore> m_store;
  Win32Interface m_ui;
  ScopedPlatform m_platform;
  std::string m_outputFolder;
  pp::Job m_job;
  std::vector<std::string> m_messages;
  char m_returned[260] = {};
};

TEST_F(NativeDialog, AProgramNameStopsAtSixCharactersAndCreateWritesTheProgram) {
  std::string created;
  ASSERT_TRUE(Generate([&](Operator& op) {
    // The window shows the model: the setup, the proposed names, the hidden
    // material number, the shown folder button.
    EXPECT_EQ(op.Text(1000), "Panel");
    EXPECT_EQ(op.Text(1001), Program());
    EXPECT_EQ(op.Text(1080), "040900");
    EXPECT_EQ(op.Text(1081), "PANEL");
    EXPECT_EQ(op.Text(1089), "3");
    EXPECT_EQ(op.Text(1009), "S.S.");
    EXPECT_EQ(::SendMessageA(op.Control(1009), CB_GETCOUNT, 0, 0), 4);
    EXPECT_TRUE(op.Visible(1005));
    EXPECT_FALSE(op.Visible(1094));
    EXPECT_EQ(op.Focus(), 1000);

    op.SetText(1080, "abcdefgh");
    EXPECT_TRUE(op.WaitForText(1080, "abcdef")) << op.Text(1080);
    op.Press(IDOK);
    created = op.DismissMessage();
  }));
  EXPECT_EQ(created, kCreated);
  EXPECT_EQ(m_messages, std::vector<std::string>{kCreated});
  ASSERT_TRUE(ProgramWritten());
  EXPECT_EQ(std::string(progfile::TextFieldValue(Header().ProgramName).GetString()), "ABCDEF");
  EXPECT_EQ(StoredSerial(), std::string("1\0\0", 3));
  EXPECT_EQ(std::string(m_returned), m_outputFolder + "\\panel.kvt");
}

TEST_F(NativeDialog, ChoosingAL1SetsTheHardnessAndPutsTheProposedValuesBack) {
  ASSERT_TRUE(Generate([&](Operator& op) {
    EXPECT_EQ(op.Text(1084), "86.76");  // S.S. 60, shown in the inch job's units
    op.SetText(1080, "MINE");
    EXPECT_TRUE(op.WaitForText(1080, "MINE"));
    op.Choose(1009, 1);
    EXPECT_TRUE(op.WaitForText(1084, "47.718")) << op.Text(1084);
    EXPECT_EQ(op.Text(1009), "AL1");
    EXPECT_EQ(op.Text(1080), "040900");  // the member's value again
    op.Press(IDOK);
    EXPECT_EQ(op.DismissMessage(), kCreated);
  }));
  ASSERT_TRUE(ProgramWritten());
  const progfile::ProgramHeader header = Header();
  EXPECT_EQ(std::string(progfile::TextFieldValue(header.MaterialName).GetString()), "AL1");
  EXPECT_EQ(header.HardnessValue, 33);
}

TEST_F(NativeDialog, TheFolderBrowserStartsInTheProgramsFolderAndKeepsItWhenConfirmed) {
  ASSERT_TRUE(Generate([&](Operator& op) {
    op.Press(1005);
    const HWND browser = op.WaitForBrowser("Select Folder:");
    ASSERT_NE(browser, nullptr) << "no folder browser";
    ::PostMessageA(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(browser); }));
    EXPECT_TRUE(op.WaitForText(1001, Program())) << op.Text(1001);
    op.Press(IDOK);
    EXPECT_EQ(op.DismissMessage(), kCreated);
  }));
  EXPECT_TRUE(ProgramWritten());
  EXPECT_EQ(std::string(m_returned), m_outputFolder + "\\panel.kvt");
}

// What the browser hands back is no folder: a folder that was replaced by a
// file of the same name while the browser was open, or a shell folder
// without a path (My Computer). The operator is told, the program keeps its
// folder, and the dialog goes on to create it there.
TEST_F(NativeDialog, AChoiceThatIsNoFolderIsNotValidAndKeepsTheProgramsFolder) {
  const std::string replaced = m_outputFolder + "\\replaced";
  PIDLIST_ABSOLUTE computer = nullptr;
  ASSERT_EQ(::SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
  // The subfolder is picked in the tree the way an operator clicks it: the
  // browser's own selection by path compares the tree's item lists with
  // fresh ones, file times included, and misses a folder whose times moved
  // since the tree listed it.
  struct Case {
    const char* what;
    PCIDLIST_ABSOLUTE item;  // selected by BFFM_SETSELECTION; null: the subfolder below
    const char* shown;       // the name the browser's tree shows for it
    bool replaceByFile;      // the folder is replaced by a file once it is selected
  };
  const Case cases[] = {
      {"a folder replaced by a file", nullptr, "replaced", true},
      {"My Computer", computer, "My Computer", false},
  };
  const std::string startName = m_outputFolder.substr(m_outputFolder.rfind('\\') + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(replaced, ignored);
    fs::remove(Program(), ignored);
    fs::create_directory(replaced);  // there when the browser lists the folder
    m_messages.clear();
    std::string notValid;
    ASSERT_TRUE(Generate([&](Operator& op) {
      op.Press(1005);
      const HWND browser = op.WaitForBrowser("Select Folder:");
      ASSERT_NE(browser, nullptr) << "no folder browser";
      // Selected again until the tree shows it: the browser's own selection
      // of the starting folder may come after the first.
      const HWND tree = ::FindWindowExA(browser, nullptr, "SysTreeView32", nullptr);
      ASSERT_NE(tree, nullptr);
      // The text of a tree item; "" for none.
      auto textOf = [&](LPARAM handle) {
        char text[MAX_PATH] = {};
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(handle);
        item.pszText = text;
        item.cchTextMax = sizeof text;
        if (handle != 0) ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return std::string(text);
      };
      auto caret = [&] { return ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0); };
      auto selected = [&] { return textOf(caret()); };
      auto selectChildOfCaret = [&](const std::string& name) {
        const LPARAM parent = caret();
        if (parent == 0) return;
        ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, parent);
        for (LPARAM child = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, parent); child != 0;
             child = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, child)) {
          if (textOf(child) == name) {
            ::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, child);
            return;
          }
        }
      };
      if (c.item == nullptr) {
        EXPECT_TRUE(WaitFor([&] { return selected() == startName; })) << "the browser shows " << selected();
      }
      EXPECT_TRUE(WaitFor([&] {
        if (c.item != nullptr) {
          ::SendMessageA(browser, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(c.item));
        } else if (selected() != c.shown) {
          selectChildOfCaret(c.shown);
        }
        return selected() == c.shown;
      })) << "the browser shows " << selected();
      if (c.replaceByFile) {
        fs::remove(replaced);
        std::vector<uint8_t> bytes{'f'};
        WriteFileBytes(replaced, bytes);
      }
      ::PostMessageA(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      notValid = op.DismissMessage();
      EXPECT_TRUE(::IsWindowVisible(op.Dialog()));
      EXPECT_EQ(op.Text(1001), Program());
      op.Press(IDOK);
      EXPECT_EQ(op.DismissMessage(), kCreated);
    }));
    EXPECT_EQ(notValid, "Folder name chosen is not valid.");
    EXPECT_EQ(m_messages, (std::vector<std::string>{"Folder name chosen is not valid.", kCreated}));
    EXPECT_TRUE(ProgramWritten());
    EXPECT_EQ(std::string(m_returned), m_outputFolder + "\\panel.kvt");
  }
  ::CoTaskMemFree(computer);
}

TEST_F(NativeDialog, CancelWritesNothingAndShowsNoMessage) {
  EXPECT_TRUE(Generate([&](Operator& op) {
    op.Press(IDCANCEL);
    EXPECT_TRUE(op.WaitUntilClosed());
  }));
  EXPECT_TRUE(m_messages.empty());
  EXPECT_FALSE(ProgramWritten());
  EXPECT_EQ(StoredSerial(), "(none)");
  EXPECT_EQ(std::string(m_returned), "");
}

TEST_F(NativeDialog, AHardnessOutOfRangeIsRefusedAndKeepsTheFocus) {
  std::string refusal;
  Generate([&](Operator& op) {
    op.SetText(1084, "0");
    EXPECT_TRUE(op.WaitForText(1084, "0"));
    op.Press(IDOK);
    refusal = op.DismissMessage();
    EXPECT_TRUE(WaitFor([&] { return op.Focus() == 1084; })) << "focus on " << op.Focus();
    EXPECT_TRUE(::IsWindowVisible(op.Dialog()));
    op.Press(IDCANCEL);
    EXPECT_TRUE(op.WaitUntilClosed());
  });
  EXPECT_EQ(refusal, "Enter a number between 1 and 1446.");
  EXPECT_EQ(m_messages, std::vector<std::string>{"Enter a number between 1 and 1446."});
  EXPECT_FALSE(ProgramWritten());
  EXPECT_EQ(StoredSerial(), "(none)");
}

// The shared dialog cases (tests/support/DialogCases.h) with the keys an
// operator presses: Tab, characters, Enter, Esc and Down, posted to the
// focused control as the keyboard sends them, so the dialog manager of the
// template's own window moves the focus and presses the buttons.
TEST_F(NativeDialog, TheSharedCases) {
  namespace cases = dialogcases;
  using Kind = cases::Action::Kind;
  const std::string proposed = "040900";  // 9 April, a counter with nothing stored yet
  const std::string program = m_outputFolder + "\\bracket.PRG";
  for (const cases::Case& c : cases::Cases()) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(program, ignored);
    ::RegDeleteTreeA(m_root, "Software");
    m_store->CreateKey(kCounterKey);
    m_messages.clear();
    const bool generated = GenerateLoaded(
        [&](Operator& op) {
          EXPECT_EQ(op.Text(1080), proposed);
          for (const cases::Step& step : c.steps) {
            const cases::Action& a = step.action;
            switch (a.kind) {
              case Kind::kTypeInto:
                ASSERT_TRUE(op.TabTo(a.control, cases::TabsFromTo(op.Focus(), a.control))) << "on " << op.Focus();
                op.Type(a.text);
                break;
              case Kind::kTypeHere: op.Type(a.text); break;
              case Kind::kChoose:
                ASSERT_TRUE(op.TabTo(a.control, cases::TabsFromTo(op.Focus(), a.control))) << "on " << op.Focus();
                for (int32_t i = 0; i < a.entry; ++i) op.Key(VK_DOWN);
                break;
              case Kind::kCreate: op.Key(VK_RETURN); break;
              case Kind::kCancel: op.Key(VK_ESCAPE); break;
            }
            for (const std::string& message : step.messages) EXPECT_EQ(op.DismissMessage(), message);
            for (const cases::Shown& shown : step.shows) {
              const std::string text = cases::Expected(shown.text, proposed);
              EXPECT_TRUE(op.WaitForText(shown.control, text)) << shown.control << " shows " << op.Text(shown.control);
            }
            if (step.focus != 0) {
              EXPECT_TRUE(WaitFor([&] { return op.Focus() == step.focus; })) << "focus on " << op.Focus();
            }
          }
          if (!c.created) {
            EXPECT_TRUE(op.WaitUntilClosed());
          }
        },
        [&] {
          LoadDialogCaseJob(m_outputFolder + "\\bracket.kvt", SourceDir() + "/examples/tables",
                            SourceDir() + "/examples/tools.txt");
        });
    EXPECT_TRUE(generated);
    EXPECT_EQ(m_messages, cases::Messages(c));
    cases::ExpectOutcome(c, program, proposed);
  }
}

TEST_F(NativeDialog, TheFocusStartsAtTheFirstControlAndTabGoesTheTemplatesWay) {
  const std::vector<int32_t>& order = dialogcases::TabOrder();
  Generate([&](Operator& op) {
    EXPECT_EQ(op.Focus(), order.front());
    for (size_t i = 1; i <= order.size(); ++i) {
      const int from = op.Focus();
      op.Key(VK_TAB);
      EXPECT_TRUE(WaitFor([&] { return op.Focus() != from; }));
      EXPECT_EQ(op.Focus(), order[i % order.size()]) << "Tab " << i;
    }
    op.Key(VK_ESCAPE);
    EXPECT_TRUE(op.WaitUntilClosed());
  });
}

}  // namespace
}  // namespace pp::test
