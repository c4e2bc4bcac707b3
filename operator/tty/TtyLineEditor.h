// Editing one line of text at the terminal: the text, the cursor, and
// whether the whole text is selected (as it is when the operator tabs into a
// field, so that typing replaces it). Used by the form's edit fields and by
// the folder prompt.
#ifndef PPDRIVER_OPERATOR_TTY_TTYLINEEDITOR_H
#define PPDRIVER_OPERATOR_TTY_TTYLINEEDITOR_H

#include <cstdint>

#include "ppdriver/CString.h"
#include "operator/tty/TtyKey.h"

namespace pp::tty {

class LineEditor {
 public:
  enum class Result {
    kIgnored,  // not an editing key
    kMoved,    // the cursor moved or the selection was dropped; text unchanged
    kChanged,  // the text changed
    kRefused,  // an editing key that cannot apply: the field is full, nothing to delete
  };

  // Starts editing `text` with the cursor after its last character.
  // `selectAll`: the whole text is selected, so the next typed character
  // replaces it and Backspace or Delete empty the field.
  void Reset(const CString& text, bool selectAll);
  // Takes `text` when the program changed the field behind the editor's back:
  // the cursor stays where it was (at most at the end), the selection is
  // dropped. Nothing happens when `text` is what the editor holds.
  void Sync(const CString& text);

  // Applies `key`. Printable characters are inserted at the cursor as long
  // as the text has fewer than `limit` characters (0: no limit); Backspace,
  // Delete, Ctrl-U and Ctrl-K delete; Left, Right, Home and End move.
  Result Handle(const Key& key, int32_t limit);

  const CString& Text() const { return m_text; }
  int32_t Cursor() const { return m_cursor; }
  bool AllSelected() const { return m_allSelected; }

  // The first character to show in a field `width` cells wide, so that the
  // cursor cell stays in view; it moves only as far as needed.
  int32_t FirstVisible(int32_t width);

 private:
  void Replace(int32_t from, int32_t to, const CString& with);

  CString m_text;
  int32_t m_cursor = 0;
  bool m_allSelected = false;
  int32_t m_first = 0;
};

}  // namespace pp::tty

#endif
