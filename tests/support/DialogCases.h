// One table of what an operator does in the program creation dialog and
// what must come of it, shared by the tests of every operator interface:
// the script and the terminal (tests/tty/DialogCasesTest.cpp), the window
// (GuiJob.TheSharedCases, tests/gui/GuiJobTest.cpp) and the native Windows
// dialog (NativeDialog.TheSharedCases, tests/win32/NativeDialogTest.cpp). The
// window's tab stops are checked in its own process too
// (tests/gui/DialogLayoutTest.cpp), and the model's in
// tests/platform/TabOrderTest.cpp. Each of them carries the actions
// out its own way (keys, script actions, window messages) on the job of
// DialogCaseJob.h, and checks what it can read; so a difference between the
// interfaces fails a test.
#ifndef PPDRIVER_TESTS_SUPPORT_DIALOGCASES_H
#define PPDRIVER_TESTS_SUPPORT_DIALOGCASES_H

#include <cstdint>
#include <string>
#include <vector>

namespace pp::test::dialogcases {

// Stands for the program name the dialog proposes (its date and serial),
// which each test knows for its own clock and counter.
extern const char* const kProposed;

struct Action {
  enum class Kind {
    kTypeInto,  // moves the focus to `control` as the operator does (Tab), then types `text` over its text
    kTypeHere,  // types `text` where the focus is, without moving it
    kChoose,    // moves to the list `control` and chooses the entry `entry` places below the one it shows (the
                // lists of the cases show their entry 0 then), whose text is `text`
    kCreate,    // presses "Create..." (Enter)
    kCancel,    // presses "Cancel" (Esc)
  };
  Kind kind;
  int32_t control = 0;
  std::string text;
  int32_t entry = 0;
};

// A control's text as the dialog shows it.
struct Shown {
  int32_t control;
  std::string text;
};

struct Step {
  Action action;
  // The message boxes that open after the action, in order; the operator
  // closes each with OK.
  std::vector<std::string> messages;
  // What the dialog shows then, where the test can read it.
  std::vector<Shown> shows;
  // The control with the focus then; 0: not checked.
  int32_t focus = 0;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // A program written; otherwise the dialog was cancelled and nothing is.
  bool created;
  // The written program's name (kProposed: the proposal), hardness value
  // and material name.
  std::string programName;
  int32_t hardness;
  std::string material;
};

// The cases, on the job of DialogCaseJob.h.
const std::vector<Case>& Cases();

// The focus as the dialog opens, then after each Tab, round to the start:
// the template's tab stops in its order, read-only fields included, the
// hidden ones left out.
const std::vector<int32_t>& TabOrder();

// How many times Tab moves the focus from `from` to `to` along TabOrder().
int TabsFromTo(int32_t from, int32_t to);

// `text`, or `proposed` where it is kProposed.
std::string Expected(const std::string& text, const std::string& proposed);

// Every message box of the case, in order.
std::vector<std::string> Messages(const Case& c);

// Checks (gtest) what the case left: the program at `program` with its
// name, hardness and material, or no program when the case cancels.
void ExpectOutcome(const Case& c, const std::string& program, const std::string& proposed);

}  // namespace pp::test::dialogcases

#endif
