// A key the operator pressed at the terminal, as the terminal forms tell
// keys apart. The terminal layer (TtyTerminal) turns the terminal's key codes
// into these, so the form logic never sees curses codes.
#ifndef PPDRIVER_OPERATOR_TTY_TTYKEY_H
#define PPDRIVER_OPERATOR_TTY_TTYKEY_H

#include <cstdint>

namespace pp::tty {

enum class KeyKind : uint8_t {
  kChar,  // a printable character, in Key::ch as its Latin-1 byte
  kTab,
  kBackTab,  // Shift-Tab
  kEnter,
  kEscape,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,  // also Ctrl-A
  kEnd,   // also Ctrl-E
  kPageUp,
  kPageDown,
  kF4,
  kClearToStart,  // Ctrl-U: delete everything before the cursor
  kClearToEnd,    // Ctrl-K: delete everything from the cursor on
  kResize,        // the terminal changed its size
  kClosed,        // the terminal is gone (end of input); no key will follow
  kOther,         // anything else; ignored
};

struct Key {
  KeyKind kind = KeyKind::kOther;
  char ch = 0;  // the character of a kChar key
};

inline Key MakeKey(KeyKind kind) { return Key{kind, 0}; }
inline Key CharKey(char ch) { return Key{KeyKind::kChar, ch}; }

}  // namespace pp::tty

#endif
