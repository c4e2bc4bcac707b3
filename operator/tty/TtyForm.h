// A modal dialog as a full-screen terminal form: the caption on top, every
// shown control of the template in its place and group, the key hints at the
// bottom. The form draws the dialog's control model and feeds the
// operator's keys back through pp::DialogOperator, so the dialog's own data
// exchange, checks and handlers do the work.
//
// Keys:
//   Tab, Down          next control (editable fields, lists and buttons, in
//                      template order; read-only fields are skipped)
//   Shift-Tab, Up      previous control
//   typing             edits the field, up to its input limit; a field that
//                      was just entered has its text selected, so typing
//                      replaces it. Left, Right, Home (Ctrl-A), End (Ctrl-E),
//                      Backspace, Delete, Ctrl-U (clear before the cursor),
//                      Ctrl-K (clear from the cursor)
//   Enter in a field   the default button ("Create...")
//   Enter, Space, F4   on a list: opens it; Up, Down, Home, End, PgUp, PgDn
//                      or an entry's first letter pick, Enter or Space
//                      chooses (a different entry runs the dialog's
//                      selection handler), Esc, F4 or Tab close unchanged
//   Enter, Space       on a button: presses it
//   Esc                "Cancel"
#ifndef PPDRIVER_OPERATOR_TTYFORM_H
#define PPDRIVER_OPERATOR_TTYFORM_H

#include <cstdint>
#include <vector>

#include "ppdriver/CString.h"
#include "platform/ControlModel.h"
#include "platform/DialogOperator.h"
#include "operator/tty/TtyKey.h"
#include "operator/tty/TtyLayout.h"
#include "operator/tty/TtyLineEditor.h"
#include "operator/tty/TtyTerminal.h"

namespace pp::tty {

// A control the operator can move to: shown, and an editable field, a list
// or a button.
bool IsTabStop(const ControlState& control);
// The tab stop after (`direction` 1) or before (-1) control `from` in
// template order, wrapping round; from a control that is not in the model,
// the first (or last) one. 0 when the dialog has none.
int32_t NextTabStop(const ControlModel& model, int32_t from, int direction);
// Where the focus goes when it rests on a control the operator cannot use
// (a read-only field, or none): the next editable field or list after
// `from`, else the next tab stop; 0 when there is none.
int32_t UsableFocus(const ControlModel& model, int32_t from);

class Form {
 public:
  Form(DialogOperator& dialog, Terminal& terminal) : m_dialog(dialog), m_terminal(terminal) {}

  // Shows the form and handles keys until the dialog ends. When the
  // terminal closes, the dialog is given up as Cancel.
  void Run();
  // Draws the form on the active terminal; `withCursor` puts the cursor on
  // the focused control. Message boxes draw it as their background.
  void Draw(bool withCursor);

 private:
  // Keeps the focus on a tab stop and the line editor on the focused field.
  void SyncFocus();
  void Handle(const Key& key);
  void Click(int32_t id);
  void Cancel();
  void PressDefault();
  void OpenList(int32_t id);
  int32_t IndexOf(int32_t id) const;

  void DrawControl(const ControlState& control, const ControlCells& cells, bool withCursor);
  void DrawHints();
  void DrawTooSmall();

  DialogOperator& m_dialog;
  Terminal& m_terminal;
  FormLayout m_layout;
  LineEditor m_editor;
  int32_t m_editing = 0;  // the control whose text m_editor holds; 0: none
};

}  // namespace pp::tty

#endif
