// The operator's terminal in full-screen mode, for the terminal forms. The
// only place that talks to curses.
//
// There is one terminal per process: its controlling terminal. Enter switches it to full-screen mode
// and Leave restores it as it was (curses' endwin); the calls nest, and only
// the outermost pair switches. TerminalSession does the pair for a scope, so
// the terminal is restored however the scope ends, an exception included.
// While curses is active, an interrupt (Ctrl-C) or termination signal
// restores the terminal and then goes on as the host would have it without
// the forms: to the host's own handler (`ppdriver run` ends with 130 or 143
// and says where it stopped), or to the end of the process by that signal. A
// resize arrives as a KeyKind::kResize key.
#ifndef PPDRIVER_OPERATOR_TTY_TTYTERMINAL_H
#define PPDRIVER_OPERATOR_TTY_TTYTERMINAL_H

#include <cstdint>
#include <string>

#include "operator/tty/TtyKey.h"

namespace pp::tty {

// Display attributes, combined with |.
enum Attribute : uint32_t {
  kPlain = 0,
  kBold = 1,
  kDim = 2,
  kReverse = 4,
  kUnderline = 8,
};

class Terminal {
 public:
  // True when the process has a controlling terminal (/dev/tty), runs in its
  // foreground, and the terminal's type (TERM) is known and can place the
  // cursor; false with `error` saying why. The forms use that terminal
  // whatever standard input and output are connected to.
  static bool Usable(std::string* error);
  // The process's terminal.
  static Terminal& Get();

  // Switches to full-screen mode (outermost call only); false when the
  // terminal cannot be set up, and then Leave must not be called.
  bool Enter();
  // Ends the matching Enter; the outermost one restores the terminal.
  void Leave();
  bool Active() const { return m_depth > 0; }

  // The screen size in cells; 0 while not active.
  int32_t Rows() const;
  int32_t Cols() const;

  // Blanks the whole screen.
  void Clear();
  // `text` from (row, col) in at most `width` cells (-1: up to the right
  // edge), clipped to the screen. `text` is the library's 8-bit text
  // (Latin-1), one cell per byte, shown in the terminal's encoding; control
  // characters, and characters the terminal's encoding lacks, show as "?".
  void Put(int32_t row, int32_t col, const char* text, int32_t width, uint32_t attributes);
  // `width` blanks from (row, col).
  void Fill(int32_t row, int32_t col, int32_t width, uint32_t attributes);
  // Blanks the rectangle and draws a line frame on its edge.
  void Box(int32_t row, int32_t col, int32_t height, int32_t width, uint32_t attributes);
  // A frame on the rectangle's edge, leaving its inside as it is.
  void Frame(int32_t row, int32_t col, int32_t height, int32_t width, uint32_t attributes);

  // Where the cursor shows after Present; hidden when not placed.
  void PlaceCursor(int32_t row, int32_t col);
  void HideCursor();
  // Brings the screen up to date.
  void Present();
  // Waits for the next key. A typed character comes as its Latin-1 byte;
  // one beyond Latin-1 comes as KeyKind::kOther.
  Key ReadKey();
  void Beep();

 private:
  Terminal() = default;

  int32_t m_depth = 0;
  bool m_cursorShown = false;
  int32_t m_cursorRow = 0;
  int32_t m_cursorCol = 0;
};

class TerminalSession {
 public:
  explicit TerminalSession(Terminal& terminal) : m_terminal(terminal), m_ok(terminal.Enter()) {}
  ~TerminalSession() {
    if (m_ok) m_terminal.Leave();
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  // False when the terminal could not be set up.
  bool ok() const { return m_ok; }

 private:
  Terminal& m_terminal;
  bool m_ok;
};

}  // namespace pp::tty

#endif
