/*
 * Runs a dialog as a loop of settling the focus, drawing and handling one key. The dialog's
 * control model holds the real state: keys become clicks, typed text or selections on the
 * DialogOperator, and the next drawing reads the result back. The line editor only mirrors the
 * focused edit field, with m_editing telling which control it follows. Each drawing recomputes
 * m_layout, which key handling and the open list then rely on, so a drawing has to come before the
 * first key.
 */
#include "operator/tty/TtyForm.h"

#include <algorithm>
#include <cctype>

#include "platform/MessageBox.h"

namespace pp::tty {

using resources::ControlKind;

namespace {

// Gives the position of control `id` in the model's list, or -1. IDC_STATIC is never matched,
// because it is the common id of labels and does not single out one control.
int32_t IndexIn(const ControlModel& model, int32_t id) {
  const std::vector<ControlState>& controls = model.Controls();
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].id() == id && id != resources::IDC_STATIC) return static_cast<int32_t>(i);
  return -1;
}

CString Trimmed(const char* text) {
  CString trimmed(text != nullptr ? text : "");
  trimmed.Trim();
  return trimmed;
}

CString ButtonFace(const ControlState& c) { return CString("[") + c.text + "]"; }

// The caption of button `id` when it is shown, or `fallback`.
CString ButtonCaption(const ControlModel& model, int32_t id, const char* fallback) {
  const ControlState* c = model.Find(id);
  if (c == nullptr || !c->visible || !c->IsButton()) return CString(fallback);
  CString caption = c->text;
  caption.Trim();
  return caption;
}

// The first visible default button counts; 0 says that there is none, and callers then leave Enter
// without effect or out of the hints.
int32_t DefaultButton(const ControlModel& model) {
  for (const ControlState& c : model.Controls())
    if (c.kind() == ControlKind::kDefaultButton && c.visible && c.id() != resources::IDC_STATIC) return c.id();
  return 0;
}

}  // namespace

CString FieldName(const resources::DialogTemplate& dialog, int32_t id) {
  const resources::ControlTemplate* c = nullptr;
  // The loop stops at the first match. Like IndexIn, it refuses IDC_STATIC.
  for (int32_t i = 0; i < dialog.controlCount && c == nullptr; ++i)
    if (dialog.controls[i].id == id && id != resources::IDC_STATIC) c = &dialog.controls[i];
  CString name;
  if (c == nullptr) {
    name.Format("control %d", static_cast<int>(id));
    return name;
  }
  name = Trimmed(c->label);
  if (!name.IsEmpty()) return name;
  const resources::ControlTemplate* left = nullptr;
  for (int32_t i = 0; i < dialog.controlCount; ++i) {
    const resources::ControlTemplate& other = dialog.controls[i];
    // Only labels with exactly the same y count as being on the row, and the largest x still left
    // of the field wins. With labels at x 10 and 60 and the field at x 100, the one at 60 names
    // it.
    if (other.rect.y == c->rect.y && other.rect.x < c->rect.x && !Trimmed(other.label).IsEmpty() &&
        (left == nullptr || other.rect.x > left->rect.x))
      left = &other;
  }
  if (left != nullptr) return "the field right of " + Trimmed(left->label);
  name.Format("control %d", static_cast<int>(id));
  return name;
}

// The order matters: SyncFocus loads the line editor that Draw shows, and Draw sets the layout
// that Handle checks before it acts on a key. The end is tested after every key, since any of them
// may have closed the dialog.
void Form::Run() {
  while (!m_dialog.HasEnded()) {
    SyncFocus();
    Draw(true);
    Handle(m_terminal.ReadKey());
  }
}

int32_t Form::IndexOf(int32_t id) const { return IndexIn(m_dialog.Controls(), id); }

// Follows the focus after each key, whether the operator or one of the dialog's handlers moved it.
// Controls that are not editable are recorded in m_editing too, so that coming back to a field
// later counts as entering it anew and selects its text.
void Form::SyncFocus() {
  const int32_t focus = m_dialog.SettleFocus();
  const ControlState* c = m_dialog.Controls().Find(focus);
  if (c == nullptr || c->kind() != ControlKind::kEdit || c->source->readOnly) {
    m_editing = focus;
    return;
  }
  if (focus != m_editing) {
    m_editing = focus;
    m_editor.Reset(c->text, true);
  } else {
    // Same field as before: the editor only takes over the model's text, which a handler may have
    // changed, without starting over with a selection.
    m_editor.Sync(c->text);
  }
}

void Form::Click(int32_t id) {
  // The flag is up only during the click, because the failing check shows its message box from
  // inside that call and FieldOfMessage is asked then. Setting m_editing to 0 afterwards makes the
  // next SyncFocus see a newly entered field and select its text.
  m_creating = id == IDOK;
  m_dialog.Click(id);
  m_creating = false;
  // A check that failed puts the focus on its field with the text selected,
  // even when that field had the focus already.
  if (id == IDOK && !m_dialog.HasEnded() && m_dialog.LastFailedCheck() != nullptr) m_editing = 0;
}

CString Form::FieldOfMessage(const CString& text) const {
  const FailedCheck* failed = m_dialog.LastFailedCheck();
  // The text is compared as well, so that another message shown during the same click is not put
  // down to the field of a failed check.
  if (!m_creating || failed == nullptr || failed->text != text) return CString();
  return FieldName(m_dialog.Template(), failed->controlId);
}

void Form::Cancel() {
  // If the click on Cancel is not carried out, the dialog is abandoned instead, so Esc does not
  // depend on the dialog having a usable Cancel button.
  if (m_dialog.Click(IDCANCEL) != ActionStatus::kDone) m_dialog.Abandon(0, "cancelled at the terminal");
}

void Form::PressDefault() {
  const int32_t id = DefaultButton(m_dialog.Controls());
  if (id != 0) Click(id);
}

// Sorts a key in stages: terminal events first, then the keys that mean the same on every control,
// then those that depend on the focused control. Each stage returns once it has dealt with the
// key, so the later ones can assume that the earlier cases are gone.
void Form::Handle(const Key& key) {
  if (key.kind == KeyKind::kClosed) {
    m_dialog.Abandon(0, "the terminal was closed");
    return;
  }
  // Nothing to do, as Run draws again with a fresh layout. Returning before the notice is cleared
  // keeps it readable across a resize.
  if (key.kind == KeyKind::kResize) return;
  m_notice.Empty();
  // With the form not on screen, only Esc works; any other key would change controls the operator
  // cannot see.
  if (!m_layout.fits) {
    if (key.kind == KeyKind::kEscape) Cancel();
    return;
  }
  const ControlModel& model = m_dialog.Controls();
  const int32_t focus = model.Focus();
  switch (key.kind) {
    case KeyKind::kEscape: Cancel(); return;
    case KeyKind::kTab:
    case KeyKind::kDown:
    case KeyKind::kBackTab:
    case KeyKind::kUp: {
      const int direction = key.kind == KeyKind::kTab || key.kind == KeyKind::kDown ? 1 : -1;
      // A result of 0 means there is no stop to move to, and the focus stays.
      const int32_t next = model.NextTabStop(focus, direction);
      if (next != 0) m_dialog.SetFocus(next);
      return;
    }
    default: break;
  }
  const ControlState* c = model.Find(focus);
  if (c == nullptr) return;
  const bool space = key.kind == KeyKind::kChar && key.ch == ' ';
  if (c->kind() == ControlKind::kDropDownList) {
    // Enter presses the default button here too, as in a Windows dialog.
    if (key.kind == KeyKind::kF4 || space) OpenList(focus);
    if (key.kind == KeyKind::kEnter) PressDefault();
    return;
  }
  if (c->IsButton()) {
    if (key.kind == KeyKind::kEnter || space) Click(focus);
    return;
  }
  if (c->kind() != ControlKind::kEdit) return;
  if (key.kind == KeyKind::kEnter) {
    PressDefault();
    return;
  }
  if (c->source->readOnly) {
    // Shown, and passed on Tab, but not typed into.
    LineEditor probe;
    // Tries the key on a throwaway editor holding the same text. Only a key that would have
    // changed the text is refused aloud; cursor keys pass without a bell.
    probe.Reset(c->text, false);
    if (probe.Handle(key, 0) == LineEditor::Result::kChanged) {
      m_terminal.Beep();
      m_notice = FieldName(m_dialog.Template(), focus) + " is read-only";
    }
    return;
  }
  // Taken before the key is handled, so the test below sees the length at which the key was
  // refused. With a limit of 8 and 8 characters present, a typed letter brings up the notice;
  // other refusals only ring.
  const int32_t length = m_editor.Text().GetLength();
  const LineEditor::Result result = m_editor.Handle(key, c->limit);
  if (result == LineEditor::Result::kChanged) {
    // The whole text goes to the dialog after each change, so the model is up to date before the
    // next key or click.
    m_dialog.TypeText(focus, m_editor.Text());
  } else if (result == LineEditor::Result::kRefused) {
    m_terminal.Beep();
    // The input limit stops the typing: said, not only rung.
    if (key.kind == KeyKind::kChar && c->limit > 0 && length >= c->limit)
      m_notice.Format("%s: at most %d characters", FieldName(m_dialog.Template(), focus).GetString(),
                      static_cast<int>(c->limit));
  }
}

// Runs its own key loop until the list closes. The highlighted `index` and the first visible entry
// `top` are local, so moving about changes nothing in the dialog; only Enter or Space hands a
// choice to SelectEntry.
void Form::OpenList(int32_t id) {
  int32_t index = -1;
  int32_t top = 0;
  for (;;) {
    const ControlState* c = m_dialog.Control(id);
    if (c == nullptr || m_dialog.HasEnded()) return;
    const int32_t count = static_cast<int32_t>(c->entries.size());
    // The first round starts on the current selection, or on entry 0 when the selection is outside
    // the list.
    if (index < 0) index = c->selection >= 0 && c->selection < count ? c->selection : 0;
    Draw(false);
    // A terminal shrunk below the form's minimum closes the list with nothing chosen; Run then
    // shows the notice about the size.
    if (!m_layout.fits) return;
    int32_t longest = 0;
    for (const CString& e : c->entries) longest = std::max(longest, e.GetLength());
    // The layout's controls stand in the same order as the model's, so an index into one serves
    // for the other.
    const CellRect field = m_layout.controls[static_cast<size_t>(IndexOf(id))].body;
    const CellRect box = PlaceListBox(field, count, longest, m_layout.rows, m_layout.cols);
    // Two rows of the box belong to its frame.
    const int32_t shown = std::max(1, box.height - 2);
    // Scrolls just far enough to keep the highlight visible. With 5 rows shown and top at 0,
    // moving to index 7 sets top to 3, which shows entries 3 to 7.
    if (index < top) top = index;
    if (index >= top + shown) top = index - shown + 1;
    m_terminal.Box(box.row, box.col, box.height, box.width, kPlain);
    if (count == 0) m_terminal.Put(box.row + 1, box.col + 2, "(no entries)", box.width - 3, kDim);
    for (int32_t r = 0; r < shown && top + r < count; ++r) {
      const uint32_t attributes = top + r == index ? kReverse : kPlain;
      m_terminal.Fill(box.row + 1 + r, box.col + 1, box.width - 2, attributes);
      m_terminal.Put(box.row + 1 + r, box.col + 2, c->entries[static_cast<size_t>(top + r)], box.width - 3, attributes);
    }
    if (count > 0)
      m_terminal.PlaceCursor(box.row + 1 + index - top, box.col + 2);
    else
      m_terminal.HideCursor();
    m_terminal.Present();

    const Key key = m_terminal.ReadKey();
    switch (key.kind) {
      // The next round lays out and draws everything at the new size, keeping the highlight.
      case KeyKind::kResize: break;
      case KeyKind::kUp: index = std::max(0, index - 1); break;
      case KeyKind::kDown: index = std::min(count - 1, index + 1); break;
      case KeyKind::kPageUp: index = std::max(0, index - shown); break;
      case KeyKind::kPageDown: index = std::min(count - 1, index + shown); break;
      case KeyKind::kHome: index = 0; break;
      case KeyKind::kEnd: index = count - 1; break;
      case KeyKind::kEnter:
        // Choosing the entry that is already selected only closes the list, so the dialog's
        // selection handler does not run for it.
        if (count > 0 && index != c->selection) m_dialog.SelectEntry(id, index);
        return;
      case KeyKind::kChar:
        if (key.ch == ' ') {
          if (count > 0 && index != c->selection) m_dialog.SelectEntry(id, index);
          return;
        }
        // The next entry whose text begins with the letter, wrapping round.
        for (int32_t step = 1; step <= count; ++step) {
          // The search starts after the highlight and comes to it last. With 4 entries and index 2
          // it tries 3, 0, 1 and 2, so repeating a letter walks through its entries.
          const int32_t at = (index + step) % count;
          const char first = c->entries[static_cast<size_t>(at)].GetAt(0);
          if (std::tolower(static_cast<unsigned char>(first)) == std::tolower(static_cast<unsigned char>(key.ch))) {
            index = at;
            break;
          }
        }
        break;
      case KeyKind::kEscape:
      case KeyKind::kF4:
      case KeyKind::kTab:
      case KeyKind::kBackTab:
      case KeyKind::kClosed: return;
      default: break;
    }
    // In an empty list, Down, PgDn and End give count - 1, which is -1; this brings the index back
    // to 0.
    if (index < 0) index = 0;
  }
}

void Form::Draw(bool withCursor) {
  // Computed anew on every drawing, which is how a changed terminal size takes effect.
  m_layout = LayoutForm(m_dialog.Template(), m_terminal.Rows(), m_terminal.Cols());
  m_terminal.Clear();
  if (!m_layout.fits) {
    DrawTooSmall();
    m_terminal.Present();
    return;
  }
  const CString caption(m_dialog.Template().caption);
  m_terminal.Fill(m_layout.titleRow, 0, m_layout.cols, kReverse);
  // Centres the caption: 20 characters on 80 columns start at column 30. One wider than the
  // terminal starts at 0.
  const int32_t captionCol = std::max(0, (m_layout.cols - caption.GetLength()) / 2);
  m_terminal.Put(m_layout.titleRow, captionCol, caption, m_layout.cols, kReverse | kBold);

  const std::vector<ControlState>& controls = m_dialog.Controls().Controls();
  // Frames first, so that no control disappears under one.
  for (int pass = 0; pass < 2; ++pass) {
    // Bounded by both lists, as each control is drawn into the cells at its own index.
    for (size_t i = 0; i < controls.size() && i < m_layout.controls.size(); ++i) {
      const bool frame = controls[i].kind() == ControlKind::kGroupBox;
      if (frame == (pass == 0) && controls[i].visible) DrawControl(controls[i], m_layout.controls[i], withCursor);
    }
  }
  DrawHints();
  if (!withCursor) m_terminal.HideCursor();
  m_terminal.Present();
}

void Form::DrawControl(const ControlState& c, const ControlCells& cells, bool withCursor) {
  const CellRect& b = cells.body;
  // Without the IDC_STATIC test, labels sharing that id could all be taken for the focused
  // control.
  const bool focused = c.id() != resources::IDC_STATIC && c.id() == m_dialog.Focus();
  if (cells.label.width > 0)
    m_terminal.Put(cells.label.row, cells.label.col, cells.labelText, cells.label.width, kPlain);
  switch (c.kind()) {
    case ControlKind::kGroupBox: {
      m_terminal.Frame(b.row, b.col, b.height, b.width, kPlain);
      CString caption(c.text);
      caption.Trim();
      if (!caption.IsEmpty()) m_terminal.Put(b.row, b.col + 2, " " + caption + " ", b.width - 4, kBold);
      return;
    }
    case ControlKind::kStatic: m_terminal.Put(b.row, b.col, c.text, b.width, kPlain); return;
    case ControlKind::kButton:
    case ControlKind::kDefaultButton: {
      const CString face = ButtonFace(c);
      // Centres the face in its cells: "[OK]" in a width of 20 gets offset 8. The cursor goes one
      // cell further, past the bracket.
      const int32_t offset = std::max(0, (b.width - face.GetLength()) / 2);
      uint32_t attributes = c.kind() == ControlKind::kDefaultButton ? kBold : kPlain;
      if (focused) attributes = kReverse | kBold;
      m_terminal.Put(b.row, b.col + offset, face, b.width - offset, attributes);
      if (focused && withCursor) m_terminal.PlaceCursor(b.row, b.col + offset + 1);
      return;
    }
    case ControlKind::kDropDownList: {
      const uint32_t attributes = focused ? kReverse : kUnderline;
      m_terminal.Fill(b.row, b.col, b.width, attributes);
      // Keeps the last two cells free for a blank and the "v" that marks a list.
      m_terminal.Put(b.row, b.col, c.text, std::max(1, b.width - 2), attributes);
      if (b.width >= 3) m_terminal.Put(b.row, b.col + b.width - 1, "v", 1, attributes);
      if (focused && withCursor) m_terminal.PlaceCursor(b.row, b.col);
      return;
    }
    case ControlKind::kEdit: {
      // The line editor's text and cursor may be used only when it really holds this control;
      // otherwise the model's text is drawn.
      const bool editing = focused && c.id() == m_editing && !c.source->readOnly;
      if (focused && c.source->readOnly) {
        // A read-only field with the focus: marked, the cursor at its start.
        m_terminal.Fill(b.row, b.col, b.width, kReverse);
        m_terminal.Put(b.row, b.col, c.text, b.width, kReverse);
        if (withCursor) m_terminal.PlaceCursor(b.row, b.col);
        return;
      }
      const uint32_t field = c.source->readOnly ? kDim : (editing ? kBold | kUnderline : kUnderline);
      CString text = c.text;
      int32_t first = 0;
      if (editing) {
        // Needed here besides SyncFocus, because a message box can redraw the form in the middle
        // of a click, after a handler has changed the field.
        m_editor.Sync(c.text);
        text = m_editor.Text();
        first = m_editor.FirstVisible(b.width);
      }
      m_terminal.Fill(b.row, b.col, b.width, field);
      m_terminal.Put(b.row, b.col, text.Mid(first), b.width, editing && m_editor.AllSelected() ? kReverse : field);
      if (!editing && text.GetLength() > b.width && b.width > 1)
        m_terminal.Put(b.row, b.col + b.width - 1, ">", 1, field);  // more than the field shows
      // The cursor is placed relative to the scrolled text: with the cursor at 14 and the first
      // visible character at 5, it stands in cell 9 of the field.
      if (editing && withCursor) m_terminal.PlaceCursor(b.row, b.col + m_editor.Cursor() - first);
      return;
    }
  }
}

// Builds the hints from what Enter, Space and Esc do on the focused control, using the buttons'
// own captions where they are shown. Without a default button, the hint for Enter is left out.
void Form::DrawHints() {
  const ControlModel& model = m_dialog.Controls();
  const ControlState* c = model.Find(model.Focus());
  const CString cancel = ButtonCaption(model, IDCANCEL, "cancel");
  CString hint;
  if (c != nullptr && c->kind() == ControlKind::kDropDownList) {
    hint = "Space or F4: open the list  Tab/Shift-Tab: next/previous";
    const int32_t confirm = DefaultButton(model);
    if (confirm != 0) hint += "  Enter: " + ButtonCaption(model, confirm, "confirm");
    hint += "  Esc: " + cancel;
  } else if (c != nullptr && c->IsButton()) {
    CString caption(c->text);
    caption.Trim();
    hint = "Enter or Space: " + caption + "  Tab/Shift-Tab: next/previous  Esc: " + cancel;
  } else {
    hint = "Tab/Shift-Tab: next/previous";
    const int32_t confirm = DefaultButton(model);
    if (confirm != 0) hint += "  Enter: " + ButtonCaption(model, confirm, "confirm");
    hint += "  Esc: " + cancel;
  }
  m_terminal.Fill(m_layout.hintRow, 0, m_layout.cols, kReverse);
  // A notice takes the place of the hints until the next key clears it.
  if (!m_notice.IsEmpty()) {
    m_terminal.Put(m_layout.hintRow, 1, m_notice, m_layout.cols - 1, kReverse | kBold);
    return;
  }
  m_terminal.Put(m_layout.hintRow, 1, hint, m_layout.cols - 1, kReverse);
}

void Form::DrawTooSmall() {
  CString size;
  size.Format("The terminal has %d x %d cells; this form needs at least %d x %d.", static_cast<int>(m_layout.cols),
              static_cast<int>(m_layout.rows), static_cast<int>(kMinColumns), static_cast<int>(kMinRows));
  const CString lines[] = {CString(m_dialog.Template().caption), size,
                           CString("Enlarge the terminal, or press Esc to cancel.")};
  int32_t row = 0;
  for (const CString& text : lines) {
    // Wrapped to the actual width, as this text appears just when space is short; `row` runs on
    // across all three texts.
    for (const CString& line : WrapText(text, std::max(1, m_layout.cols)))
      m_terminal.Put(row++, 0, line, m_layout.cols, kPlain);
  }
  m_terminal.HideCursor();
}

}  // namespace pp::tty
