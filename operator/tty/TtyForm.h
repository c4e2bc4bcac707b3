// A modal dialog as a full-screen terminal form: the caption on top, every
// shown control of the template in its place and group, the key hints at the
// bottom. The form draws the dialog's control model and feeds the
// operator's keys back through pp::DialogOperator, so the dialog's own data
// exchange, checks and handlers do the work.
//
// The focus starts at the first control and moves as on every operator
// interface (ControlModel::NextTabStop: fields, read-only ones too, lists
// and buttons, in template order). The bottom line names the focused field
// and its input limit; a key that is refused (a character past the limit,
// typing into a read-only field) rings the bell and says why there.
//
// Keys:
//   Tab, Down          next control
//   Shift-Tab, Up      previous control
//   typing             edits the field, up to its input limit; a field that
//                      was just entered has its text selected, so typing
//                      replaces it, and so has a field whose check failed.
//                      Left, Right, Home (Ctrl-A), End (Ctrl-E), Backspace,
//                      Delete, Ctrl-U (clear before the cursor), Ctrl-K
//                      (clear from the cursor)
//   Enter in a field   the default button ("Create..."), on a list too
//   Space, F4          on a list: opens it; Up, Down, Home, End, PgUp, PgDn
//                      or an entry's first letter pick, Enter or Space
//                      chooses (a different entry runs the dialog's
//                      selection handler), Esc, F4 or Tab close unchanged
//   Enter, Space       on a button: presses it
//   Esc                "Cancel"
#ifndef PPDRIVER_OPERATOR_TTY_TTYFORM_H
#define PPDRIVER_OPERATOR_TTY_TTYFORM_H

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

// What the form calls control `id` of `dialog` where it names it to the
// operator: its label without surrounding blanks; for a field without one,
// "the field right of" the label nearest to its left on its row; else its
// number.
CString FieldName(const resources::DialogTemplate& dialog, int32_t id);

class Form {
 public:
  Form(DialogOperator& dialog, Terminal& terminal) : m_dialog(dialog), m_terminal(terminal) {}

  // Shows the form and handles keys until the dialog ends. When the
  // terminal closes, the dialog is given up as Cancel.
  void Run();
  // Draws the form on the active terminal; `withCursor` puts the cursor on
  // the focused control. Message boxes draw it as their background.
  void Draw(bool withCursor);
  // The name (FieldName) of the field a message box is about while it is
  // shown: the control whose check failed with `text` while "Create..." is
  // being pressed; empty for any other message.
  CString FieldOfMessage(const CString& text) const;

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
  bool m_creating = false;  // "Create..." is being pressed
  CString m_notice;         // why the last key was refused, until the next key
};

}  // namespace pp::tty

#endif
