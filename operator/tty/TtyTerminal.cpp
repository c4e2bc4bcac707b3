#include "operator/tty/TtyTerminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <curses.h>

namespace pp::tty {

namespace {

// The one curses screen of the process, made at the first Enter and kept:
// later sessions return to it after endwin.
SCREEN* g_screen = nullptr;

// How long a lone Esc waits for the rest of a key sequence, unless the
// operator set ESCDELAY. Long enough that an arrow key arriving in parts over
// a slow connection is not taken for Esc, which cancels the dialog.
constexpr int kEscapeDelayMs = 100;

constexpr int kEscape = 27;
constexpr int kDeleteChar = 127;
constexpr int kControl(char letter) { return letter & 0x1f; }

attr_t CursesAttributes(uint32_t attributes) {
  attr_t result = A_NORMAL;
  if (attributes & kBold) result |= A_BOLD;
  if (attributes & kDim) result |= A_DIM;
  if (attributes & kReverse) result |= A_REVERSE;
  if (attributes & kUnderline) result |= A_UNDERLINE;
  return result;
}

// The terminal may have been resized while curses was not listening.
void MatchWindowSize() {
  struct winsize size = {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

void PutCell(int32_t row, int32_t col, chtype ch) {
  if (row >= 0 && row < LINES && col >= 0 && col < COLS) mvaddch(row, col, ch);
}

bool ProbeTerminalType(const char* type, std::string* error);

}  // namespace

bool Terminal::Usable(std::string* error) {
  if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) {
    *error = "standard input and standard output are not both terminals";
    return false;
  }
  if (g_screen != nullptr) return true;
  const char* type = std::getenv("TERM");
  if (type == nullptr || type[0] == '\0') {
    *error = "the terminal type is not set (TERM is empty)";
    return false;
  }
  return ProbeTerminalType(type, error);
}

Terminal& Terminal::Get() {
  static Terminal terminal;
  return terminal;
}

bool Terminal::Enter() {
  if (m_depth > 0) {
    ++m_depth;
    return true;
  }
  std::fflush(stdout);
  if (g_screen == nullptr) {
    g_screen = newterm(nullptr, stdout, stdin);
    if (g_screen == nullptr) return false;
  }
  set_term(g_screen);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMs);
  MatchWindowSize();
  clearok(curscr, TRUE);  // the first refresh repaints everything
  m_depth = 1;
  m_cursorShown = false;
  return true;
}

void Terminal::Leave() {
  if (m_depth <= 0 || --m_depth > 0) return;
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

int32_t Terminal::Rows() const { return Active() ? LINES : 0; }
int32_t Terminal::Cols() const { return Active() ? COLS : 0; }

void Terminal::Clear() {
  erase();
  m_cursorShown = false;
}

void Terminal::Put(int32_t row, int32_t col, const char* text, int32_t width, uint32_t attributes) {
  if (row < 0 || row >= LINES || text == nullptr) return;
  if (width < 0) width = COLS - col;
  std::string shown;
  for (int32_t i = 0; text[i] != '\0' && i < width; ++i) {
    const int32_t at = col + i;
    if (at < 0) continue;
    if (at >= COLS) break;
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    shown += ch >= 0x20 && ch < 0x7f ? static_cast<char>(ch) : '?';
  }
  if (shown.empty()) return;
  attrset(CursesAttributes(attributes));
  mvaddnstr(row, col < 0 ? 0 : col, shown.c_str(), static_cast<int>(shown.size()));
  attrset(A_NORMAL);
}

void Terminal::Fill(int32_t row, int32_t col, int32_t width, uint32_t attributes) {
  if (width <= 0) return;
  Put(row, col, std::string(static_cast<size_t>(width), ' ').c_str(), width, attributes);
}

void Terminal::Box(int32_t row, int32_t col, int32_t height, int32_t width, uint32_t attributes) {
  for (int32_t r = row; r < row + height; ++r) Fill(r, col, width, attributes);
  Frame(row, col, height, width, attributes);
}

void Terminal::Frame(int32_t row, int32_t col, int32_t height, int32_t width, uint32_t attributes) {
  if (height < 2 || width < 2) return;
  attrset(CursesAttributes(attributes));
  const int32_t bottom = row + height - 1;
  const int32_t right = col + width - 1;
  for (int32_t c = col + 1; c < right; ++c) {
    PutCell(row, c, ACS_HLINE);
    PutCell(bottom, c, ACS_HLINE);
  }
  for (int32_t r = row + 1; r < bottom; ++r) {
    PutCell(r, col, ACS_VLINE);
    PutCell(r, right, ACS_VLINE);
  }
  PutCell(row, col, ACS_ULCORNER);
  PutCell(row, right, ACS_URCORNER);
  PutCell(bottom, col, ACS_LLCORNER);
  PutCell(bottom, right, ACS_LRCORNER);
  attrset(A_NORMAL);
}

void Terminal::PlaceCursor(int32_t row, int32_t col) {
  m_cursorShown = true;
  m_cursorRow = row;
  m_cursorCol = col;
}

void Terminal::HideCursor() { m_cursorShown = false; }

void Terminal::Present() {
  if (m_cursorShown && m_cursorRow >= 0 && m_cursorRow < LINES && m_cursorCol >= 0 && m_cursorCol < COLS) {
    curs_set(1);
    move(m_cursorRow, m_cursorCol);
  } else {
    curs_set(0);
  }
  refresh();
}

Key Terminal::ReadKey() {
  for (;;) {
    errno = 0;
    const int c = wgetch(stdscr);
    if (c == ERR) {
      if (errno == EINTR) continue;
      return MakeKey(KeyKind::kClosed);
    }
    switch (c) {
      case KEY_RESIZE: return MakeKey(KeyKind::kResize);
      case '\t': return MakeKey(KeyKind::kTab);
      case KEY_BTAB: return MakeKey(KeyKind::kBackTab);
      case '\r':
      case '\n':
      case KEY_ENTER: return MakeKey(KeyKind::kEnter);
      case KEY_BACKSPACE:
      case kDeleteChar:
      case kControl('H'): return MakeKey(KeyKind::kBackspace);
      case KEY_DC: return MakeKey(KeyKind::kDelete);
      case KEY_LEFT: return MakeKey(KeyKind::kLeft);
      case KEY_RIGHT: return MakeKey(KeyKind::kRight);
      case KEY_UP: return MakeKey(KeyKind::kUp);
      case KEY_DOWN: return MakeKey(KeyKind::kDown);
      case KEY_HOME:
      case kControl('A'): return MakeKey(KeyKind::kHome);
      case KEY_END:
      case kControl('E'): return MakeKey(KeyKind::kEnd);
      case KEY_PPAGE: return MakeKey(KeyKind::kPageUp);
      case KEY_NPAGE: return MakeKey(KeyKind::kPageDown);
      case KEY_F(4): return MakeKey(KeyKind::kF4);
      case kControl('U'): return MakeKey(KeyKind::kClearToStart);
      case kControl('K'): return MakeKey(KeyKind::kClearToEnd);
      case kEscape: {
        // A lone Esc; Esc followed at once by another key is Alt with that
        // key, which the forms do not use.
        nodelay(stdscr, TRUE);
        const int next = wgetch(stdscr);
        nodelay(stdscr, FALSE);
        return MakeKey(next == ERR ? KeyKind::kEscape : KeyKind::kOther);
      }
      default:
        if (c >= 0x20 && c < 0x7f) return CharKey(static_cast<char>(c));
        return MakeKey(KeyKind::kOther);
    }
  }
}

void Terminal::Beep() { beep(); }

}  // namespace pp::tty

// The terminal description's header defines many short macros (lines,
// columns, tab ...), so it comes last, after all code that could clash.
#include <term.h>

namespace pp::tty {
namespace {

bool ProbeTerminalType(const char* type, std::string* error) {
  TERMINAL* const saved = cur_term;
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) {
    set_curterm(saved);
    *error = std::string("the terminal type \"") + type + "\" is unknown";
    return false;
  }
  TERMINAL* const probe = cur_term;
  const char* const moveCursor = tigetstr("cup");
  const bool canMove = moveCursor != nullptr && moveCursor != reinterpret_cast<char*>(-1);
  set_curterm(saved);
  del_curterm(probe);
  if (!canMove) *error = std::string("the terminal type \"") + type + "\" cannot place the cursor";
  return canMove;
}

}  // namespace
}  // namespace pp::tty
