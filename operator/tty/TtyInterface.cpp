/*
 * Shows message boxes, dialogs and a folder prompt on a text terminal. Each entry point opens a
 * TerminalSession first and has its own answer when that fails. Boxes and the prompt loop over
 * drawing everything and reading one key, so a resize needs only another round. m_form points to
 * the innermost running form, which serves as the background and tells which field a message is
 * about.
 */
#include "operator/tty/TtyInterface.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/DialogOperator.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "operator/tty/TtyForm.h"
#include "operator/tty/TtyLayout.h"
#include "operator/tty/TtyLineEditor.h"

namespace pp {

using tty::Key;
using tty::KeyKind;

namespace {

// Message texts wrap at this width even on a wide terminal.
constexpr int32_t kMessageWidth = 72;
constexpr const char* kOkFace = "[ OK ]";

// Puts a pointer back when the scope ends.
class Restore {
 public:
  // Dialogs can nest when a handler opens another one, so the earlier form is saved and becomes
  // the background again afterwards.
  Restore(tty::Form*& slot, tty::Form* value) : m_slot(slot), m_saved(slot) { m_slot = value; }
  ~Restore() { m_slot = m_saved; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  tty::Form*& m_slot;
  tty::Form* m_saved;
};

}  // namespace

std::unique_ptr<TtyInterface> TtyInterface::Create(std::string* error) {
  // Usable gets `error` to fill in; nothing is constructed when it says no.
  if (!tty::Terminal::Usable(error)) return nullptr;
  return std::unique_ptr<TtyInterface>(new TtyInterface());
}

void TtyInterface::DrawBackground() {
  if (m_form != nullptr) {
    m_form->Draw(false);
  } else {
    m_terminal.Clear();
  }
}

void TtyInterface::ShowMessage(const CString& text, uint32_t style) {
  tty::TerminalSession session(m_terminal);
  // Without a terminal session the text still reaches the operator, on standard error, and the
  // call returns without waiting for a key.
  if (!session.ok()) {
    std::fprintf(stderr, "%s\n", text.GetString());
    std::fflush(stderr);
    return;
  }
  const char* const title = (style & MB_ICONHAND) != 0 ? " Error " : nullptr;
  // The box hides the form: a check's message names its field, which has
  // the focus once the box is closed.
  const CString field = m_form != nullptr ? m_form->FieldOfMessage(text) : CString();
  // The prefix is joined before wrapping, so it counts towards the line width.
  const CString shown = field.IsEmpty() ? text : field + ": " + text;
  int32_t top = 0;  // first line shown
  for (;;) {
    DrawBackground();
    const int32_t rows = m_terminal.Rows();
    const int32_t cols = m_terminal.Cols();
    // The 4 columns are the frame and a blank on each side: 80 columns give lines of 72, 40
    // columns give 36.
    const std::vector<CString> lines = tty::WrapText(shown, std::max(1, std::min(kMessageWidth, cols - 4)));
    int32_t longest = static_cast<int32_t>(std::char_traits<char>::length(kOkFace));
    for (const CString& line : lines) longest = std::max(longest, line.GetLength());
    const int32_t lineCount = static_cast<int32_t>(lines.size());
    const int32_t width = std::min(cols, longest + 4);
    const int32_t height = std::min(rows, lineCount + 4);  // frame, text, blank, button, frame
    // Text lines that fit in the box. With 24 rows and 30 lines, the height is 24 and 20 lines
    // show.
    const int32_t shown = std::max(0, height - 4);
    const int32_t row = (rows - height) / 2;
    const int32_t col = (cols - width) / 2;
    // Keys move `top` without checking, and a resize can change the range; this puts it right
    // before drawing. For 30 lines with 20 shown it stays within 0 to 10.
    top = std::clamp(top, 0, std::max(0, lineCount - shown));

    m_terminal.Box(row, col, height, width, tty::kPlain);
    if (title != nullptr) m_terminal.Put(row, col + 2, title, width - 4, tty::kBold);
    for (int32_t i = 0; i < shown && top + i < lineCount; ++i)
      m_terminal.Put(row + 1 + i, col + 2, lines[static_cast<size_t>(top + i)], width - 4, tty::kPlain);
    const bool scrolls = lineCount > shown;
    if (scrolls) m_terminal.Put(row + height - 1, col + 2, " Up/Down: more ", width - 4, tty::kDim);
    const int32_t okCol = col + (width - static_cast<int32_t>(std::char_traits<char>::length(kOkFace))) / 2;
    m_terminal.Put(row + height - 2, okCol, kOkFace, width - 2, tty::kReverse | tty::kBold);
    m_terminal.PlaceCursor(row + height - 2, okCol + 2);
    m_terminal.Present();

    const Key key = m_terminal.ReadKey();
    if (key.kind == KeyKind::kResize) continue;
    if (scrolls && (key.kind == KeyKind::kUp || key.kind == KeyKind::kDown || key.kind == KeyKind::kPageUp ||
                    key.kind == KeyKind::kPageDown)) {
      // A page is one line less than what is shown, so one line stays in view for orientation.
      const int32_t page = std::max(1, shown - 1);
      if (key.kind == KeyKind::kUp) top -= 1;
      if (key.kind == KeyKind::kDown) top += 1;
      if (key.kind == KeyKind::kPageUp) top -= page;
      if (key.kind == KeyKind::kPageDown) top += page;
      continue;
    }
    // Any other key closes the box, including the closing of the terminal. The scrolling keys do
    // so too when the whole text is visible.
    return;
  }
}

int TtyInterface::RunModal(CDialog& dialog) {
  DialogOperator op(dialog);
  // The dialog may have ended while the operator was being set up; its result is returned without
  // touching the terminal.
  if (op.HasEnded()) return op.Result();
  tty::TerminalSession session(m_terminal);
  if (!session.ok()) {
    // Ends the dialog properly, so that Result has an outcome to return.
    op.Abandon(0, "the terminal could not be set up for the dialog");
    return op.Result();
  }
  tty::Form form(op, m_terminal);
  // Declared after `form`, so it is destroyed first and m_form never points to a form that is
  // gone.
  const Restore shown(m_form, &form);
  form.Run();
  return op.Result();
}

bool TtyInterface::BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  tty::TerminalSession session(m_terminal);
  // False, here as on Esc, leaves `*path` untouched.
  if (!session.ok()) return false;
  tty::LineEditor editor;
  // The proposed folder is not selected, so typing adds to it instead of replacing it.
  editor.Reset(initialFolder, false);
  for (;;) {
    DrawBackground();
    const int32_t rows = m_terminal.Rows();
    const int32_t cols = m_terminal.Cols();
    // Leaves a margin of two columns on each side unless the terminal is very narrow: 80 columns
    // give a box of 76 and a field of 72.
    const int32_t width = cols > 8 ? cols - 4 : cols;
    const int32_t height = 5;  // frame, title, folder, hints, frame
    const int32_t row = std::max(0, (rows - height) / 2);
    const int32_t col = (cols - width) / 2;
    const int32_t fieldWidth = std::max(1, width - 4);
    m_terminal.Box(row, col, height, width, tty::kPlain);
    m_terminal.Put(row + 1, col + 2, title, fieldWidth, tty::kBold);
    // A path longer than the field scrolls; the text and the cursor are both shifted by `first`.
    const int32_t first = editor.FirstVisible(fieldWidth);
    m_terminal.Fill(row + 2, col + 2, fieldWidth, tty::kUnderline | tty::kBold);
    m_terminal.Put(row + 2, col + 2, editor.Text().Mid(first), fieldWidth, tty::kUnderline | tty::kBold);
    m_terminal.Put(row + 3, col + 2, "Enter: accept  Esc: cancel  Ctrl-U: clear", fieldWidth, tty::kDim);
    m_terminal.PlaceCursor(row + 2, col + 2 + editor.Cursor() - first);
    m_terminal.Present();

    const Key key = m_terminal.ReadKey();
    switch (key.kind) {
      case KeyKind::kEnter:
        // The prompt starts with the folder and its closing separator; a
        // browser names a folder without one, so accepting the folder as
        // proposed does not double the separator when a file name is joined.
        *path = path::WithoutTrailingSeparators(editor.Text());
        return true;
      case KeyKind::kEscape:
      case KeyKind::kClosed: return false;
      default:
        // Resize comes through here as well, and the next round redraws at the new size.
        if (editor.Handle(key, 0) == tty::LineEditor::Result::kRefused) m_terminal.Beep();
        break;
    }
  }
}

}  // namespace pp
