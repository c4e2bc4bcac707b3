/*
 * Keeps one line of text with a cursor, a whole-text selection and a scroll offset, and applies
 * keys to them. Handle turns each deleting or typing key into a range that Replace swaps out, so
 * text, cursor and selection change together there. The scroll offset is left alone by edits;
 * FirstVisible corrects it from the cursor and length when asked.
 */
#include "operator/tty/TtyLineEditor.h"

namespace pp::tty {

void LineEditor::Reset(const CString& text, bool selectAll) {
  m_text = text;
  m_cursor = m_text.GetLength();
  m_allSelected = selectAll && !m_text.IsEmpty();
  m_first = 0;
}

void LineEditor::Sync(const CString& text) {
  if (text == m_text) return;
  m_text = text;
  if (m_cursor > m_text.GetLength()) m_cursor = m_text.GetLength();
  m_allSelected = false;
}

// Needs 0 <= from <= to <= length; Handle checks this before calling. An empty range inserts, an
// empty `with` deletes.
void LineEditor::Replace(int32_t from, int32_t to, const CString& with) {
  m_text = m_text.Left(from) + with + m_text.Mid(to);
  m_cursor = from + with.GetLength();
  m_allSelected = false;
}

LineEditor::Result LineEditor::Handle(const Key& key, int32_t limit) {
  const int32_t length = m_text.GetLength();
  switch (key.kind) {
    case KeyKind::kChar: {
      const char typed[2] = {key.ch, '\0'};
      // Tested before the limit, so typing over a selection works even in a full field.
      if (m_allSelected) {
        Replace(0, length, typed);
        return Result::kChanged;
      }
      if (limit > 0 && length >= limit) return Result::kRefused;
      Replace(m_cursor, m_cursor, typed);
      return Result::kChanged;
    }
    case KeyKind::kBackspace:
    case KeyKind::kDelete:
    case KeyKind::kClearToStart:
    case KeyKind::kClearToEnd: {
      if (m_allSelected) {
        Replace(0, length, CString());
        return Result::kChanged;
      }
      int32_t from = m_cursor;
      int32_t to = m_cursor;
      if (key.kind == KeyKind::kBackspace) from = m_cursor - 1;
      if (key.kind == KeyKind::kDelete) to = m_cursor + 1;
      if (key.kind == KeyKind::kClearToStart) from = 0;
      if (key.kind == KeyKind::kClearToEnd) to = length;
      // Backspace at the start gives from = -1, Delete at the end gives to = length + 1, and
      // Ctrl-U or Ctrl-K with nothing to remove gives an empty range.
      if (from < 0 || to > length || from == to) return Result::kRefused;
      Replace(from, to, CString());
      return Result::kChanged;
    }
    case KeyKind::kLeft:
    case KeyKind::kRight:
    case KeyKind::kHome:
    case KeyKind::kEnd: {
      if (m_allSelected) {
        // Like a text field: the selection goes, the cursor lands at the
        // side the key points to.
        m_allSelected = false;
        m_cursor = key.kind == KeyKind::kLeft || key.kind == KeyKind::kHome ? 0 : length;
        return Result::kMoved;
      }
      int32_t cursor = m_cursor;
      if (key.kind == KeyKind::kLeft) cursor = cursor > 0 ? cursor - 1 : 0;
      if (key.kind == KeyKind::kRight) cursor = cursor < length ? cursor + 1 : length;
      if (key.kind == KeyKind::kHome) cursor = 0;
      if (key.kind == KeyKind::kEnd) cursor = length;
      if (cursor == m_cursor) return Result::kIgnored;
      m_cursor = cursor;
      return Result::kMoved;
    }
    default: return Result::kIgnored;
  }
}

int32_t LineEditor::FirstVisible(int32_t width) {
  if (width < 1) width = 1;
  if (m_first > m_cursor) m_first = m_cursor;
  // With width 10 and the cursor at 10, the offset goes from 0 to 1, putting the cursor in the
  // last cell.
  if (m_cursor >= m_first + width) m_first = m_cursor - width + 1;
  // Show as much text as fits once the end of the text is in view.
  const int32_t tail = m_text.GetLength() + 1 - width;
  // The extra cell is for the cursor after the text: 12 characters in width 10 give at most offset
  // 3.
  if (m_first > tail) m_first = tail > 0 ? tail : 0;
  return m_first;
}

}  // namespace pp::tty
