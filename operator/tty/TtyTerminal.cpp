#include "operator/tty/TtyTerminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include <locale.h>

// The wide-character curses: texts are shown and read in the terminal's
// own encoding (UTF-8 or other), whatever the library's 8-bit texts use.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace pp::tty {

namespace {

// The one curses screen of the process, made at the first Enter and kept:
// later sessions return to it after endwin.
SCREEN* g_screen = nullptr;

// The process's controlling terminal, opened once and kept open for the
// screen: the forms talk to the operator there even when standard input or
// output go elsewhere (a pipe to `tee`, a log file).
int g_terminal = -1;
std::FILE* g_input = nullptr;
std::FILE* g_output = nullptr;

// Opens the controlling terminal; -1 with `error` when the process has none.
int OpenControllingTerminal(std::string* error) {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) *error = std::string("the process has no terminal (/dev/tty: ") + std::strerror(errno) + ")";
  return fd;
}

// True when the process is in the foreground of terminal `fd`; a background
// job that drew on it would be stopped by the terminal driver.
bool InForeground(int fd, std::string* error) {
  const pid_t foreground = ::tcgetpgrp(fd);
  if (foreground < 0 || foreground == ::getpgrp()) return true;
  *error = "the process runs in the background of its terminal";
  return false;
}

// Streams on the controlling terminal for curses; false when it cannot be opened.
bool OpenStreams() {
  if (g_input != nullptr) return true;
  std::string ignored;
  const int fd = g_terminal >= 0 ? g_terminal : OpenControllingTerminal(&ignored);
  if (fd < 0) return false;
  g_terminal = fd;
  const int outFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  std::FILE* in = ::fdopen(fd, "r");
  std::FILE* out = outFd >= 0 ? ::fdopen(outFd, "w") : nullptr;
  if (in == nullptr || out == nullptr) {
    if (in != nullptr) std::fclose(in); else ::close(fd);
    if (out != nullptr) std::fclose(out); else if (outFd >= 0) ::close(outFd);
    g_terminal = -1;
    return false;
  }
  g_input = in;
  g_output = out;
  return true;
}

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
  if (::ioctl(g_terminal, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

// The terminal's encoding comes from the environment (LANG, LC_ALL,
// LC_CTYPE), as for any program on it. A host need not have called
// setlocale: while a session is active the library's thread uses that
// locale for its character conversions, and the host's own locale is left
// as it was.
locale_t g_terminalLocale = nullptr;
locale_t g_savedLocale = nullptr;

void UseTerminalLocale() {
  if (g_terminalLocale == nullptr) g_terminalLocale = ::newlocale(LC_CTYPE_MASK, "", nullptr);
  if (g_terminalLocale == nullptr) g_terminalLocale = ::newlocale(LC_CTYPE_MASK, "C", nullptr);
  if (g_terminalLocale != nullptr) g_savedLocale = ::uselocale(g_terminalLocale);
}

void RestoreLocale() {
  if (g_savedLocale != nullptr) ::uselocale(g_savedLocale);
  g_savedLocale = nullptr;
}

// The character that shows the library's 8-bit (Latin-1) character `ch`:
// itself where the terminal's encoding has it, "?" for control characters
// and for what the terminal cannot show.
wchar_t Shown(unsigned char ch) {
  if (ch < 0x20 || (ch >= 0x7f && ch < 0xa0)) return L'?';
  if (ch < 0x7f) return static_cast<wchar_t>(ch);
  // Latin-1 is the first block of Unicode, so the byte is the code point.
  const wchar_t wide = static_cast<wchar_t>(ch);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, wide, &state) != static_cast<size_t>(-1) ? wide : L'?';
}

// The library's 8-bit character for a typed character; 0 when it has none.
char Latin1(wint_t typed) {
  if (typed >= 0x20 && typed < 0x7f) return static_cast<char>(typed);
  if (typed >= 0xa0 && typed <= 0xff) return static_cast<char>(static_cast<unsigned char>(typed));
  return 0;
}

void PutCell(int32_t row, int32_t col, chtype ch) {
  if (row >= 0 && row < LINES && col >= 0 && col < COLS) mvaddch(row, col, ch);
}

bool ProbeTerminalType(const char* type, int fd, std::string* error);
// The terminal's control sequence for a capability ("rmcup"); empty when it
// has none.
std::string Capability(const char* name);

// An interrupt (Ctrl-C) or a termination signal while the forms show: the
// terminal is put back as the shell had it, and the signal then goes where it
// would have gone without the forms (the host's handler, or the end of the
// process with that signal), so that a host ends as it does at any other
// moment. Should the host's handler return, the form takes the terminal again.
struct SignalState {
  struct termios shell;     // the terminal as the shell had it
  struct termios program;   // as the forms set it
  char leave[256];          // sequences that leave the forms' screen
  size_t leaveLength = 0;
  char enter[256];          // and that come back to it
  size_t enterLength = 0;
  struct sigaction earlier[2];  // SIGINT, SIGTERM as the host had them
  bool caught[2] = {false, false};
};
SignalState g_signals;
volatile sig_atomic_t g_repaint = 0;  // the screen was left meanwhile
constexpr int kCaughtSignals[2] = {SIGINT, SIGTERM};

void WriteTerminal(const char* text, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(g_terminal, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    size -= static_cast<size_t>(n);
  }
}

void OnSignal(int signal) {
  const int slot = signal == SIGINT ? 0 : 1;
  const int saved = errno;
  WriteTerminal(g_signals.leave, g_signals.leaveLength);
  ::tcsetattr(g_terminal, TCSANOW, &g_signals.shell);
  // The signal once more, as the host would have had it.
  struct sigaction ours;
  ::sigaction(signal, &g_signals.earlier[slot], &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // The host's handler returned: the forms go on.
  ::sigaction(signal, &ours, nullptr);
  ::tcsetattr(g_terminal, TCSANOW, &g_signals.program);
  WriteTerminal(g_signals.enter, g_signals.enterLength);
  g_repaint = 1;
  errno = saved;
}

size_t CopySequences(std::initializer_list<const char*> names, char* to, size_t room) {
  size_t used = 0;
  for (const char* name : names) {
    const std::string sequence = Capability(name);
    if (used + sequence.size() > room) break;
    std::memcpy(to + used, sequence.data(), sequence.size());
    used += sequence.size();
  }
  return used;
}

// Called by the outermost Enter before curses starts, which then leaves
// these signals alone; `shell` is the terminal as the shell has it.
void CatchSignals(const struct termios& shell) {
  g_signals.shell = shell;
  g_signals.program = shell;
  g_signals.leaveLength = g_signals.enterLength = 0;
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(kCaughtSignals[i], nullptr, &g_signals.earlier[i]);
    // A signal the host ignores stays ignored.
    g_signals.caught[i] = g_signals.earlier[i].sa_handler != SIG_IGN;
    if (g_signals.caught[i]) ::sigaction(kCaughtSignals[i], &action, nullptr);
  }
}

// Called once curses has set the terminal up: what the handler restores.
void KeepTerminalModes() {
  sigset_t held, saved;
  sigemptyset(&held);
  for (int signal : kCaughtSignals) sigaddset(&held, signal);
  ::sigprocmask(SIG_BLOCK, &held, &saved);
  ::tcgetattr(g_terminal, &g_signals.program);
  g_signals.leaveLength = CopySequences({"sgr0", "cnorm", "rmkx", "rmcup"}, g_signals.leave, sizeof g_signals.leave);
  g_signals.enterLength = CopySequences({"smcup", "smkx"}, g_signals.enter, sizeof g_signals.enter);
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// Called by the outermost Leave: the host's handling again.
void ReleaseSignals() {
  for (int i = 0; i < 2; ++i) {
    if (g_signals.caught[i]) ::sigaction(kCaughtSignals[i], &g_signals.earlier[i], nullptr);
    g_signals.caught[i] = false;
  }
}

}  // namespace

bool Terminal::Usable(std::string* error) {
  const int fd = g_terminal >= 0 ? g_terminal : OpenControllingTerminal(error);
  if (fd < 0) return false;
  const bool usable = [&] {
    if (!InForeground(fd, error)) return false;
    if (g_screen != nullptr) return true;
    const char* type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0') {
      *error = "the terminal type is not set (TERM is empty)";
      return false;
    }
    return ProbeTerminalType(type, fd, error);
  }();
  if (fd != g_terminal) ::close(fd);
  return usable;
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
  std::fflush(stderr);
  UseTerminalLocale();
  struct termios shell {};
  const bool known = OpenStreams() && ::tcgetattr(g_terminal, &shell) == 0;
  if (known) CatchSignals(shell);
  if (g_screen == nullptr) {
    if (OpenStreams()) g_screen = newterm(nullptr, g_output, g_input);
    if (g_screen == nullptr) {
      ReleaseSignals();
      RestoreLocale();
      return false;
    }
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
  if (known) KeepTerminalModes();
  m_depth = 1;
  m_cursorShown = false;
  return true;
}

void Terminal::Leave() {
  if (m_depth <= 0 || --m_depth > 0) return;
  curs_set(1);
  endwin();
  ReleaseSignals();
  std::fflush(g_output);
  RestoreLocale();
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
  std::wstring shown;
  for (int32_t i = 0; text[i] != '\0' && i < width; ++i) {
    const int32_t at = col + i;
    if (at < 0) continue;
    if (at >= COLS) break;
    shown += Shown(static_cast<unsigned char>(text[i]));
  }
  if (shown.empty()) return;
  attrset(CursesAttributes(attributes));
  mvaddnwstr(row, col < 0 ? 0 : col, shown.c_str(), static_cast<int>(shown.size()));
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
  if (g_repaint) {
    g_repaint = 0;
    clearok(curscr, TRUE);
  }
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
    wint_t c = 0;
    const int got = wget_wch(stdscr, &c);
    if (got == ERR) {
      if (errno == EINTR) continue;
      return MakeKey(KeyKind::kClosed);
    }
    if (got == KEY_CODE_YES) {
      switch (c) {
        case KEY_RESIZE: return MakeKey(KeyKind::kResize);
        case KEY_BTAB: return MakeKey(KeyKind::kBackTab);
        case KEY_ENTER: return MakeKey(KeyKind::kEnter);
        case KEY_BACKSPACE: return MakeKey(KeyKind::kBackspace);
        case KEY_DC: return MakeKey(KeyKind::kDelete);
        case KEY_LEFT: return MakeKey(KeyKind::kLeft);
        case KEY_RIGHT: return MakeKey(KeyKind::kRight);
        case KEY_UP: return MakeKey(KeyKind::kUp);
        case KEY_DOWN: return MakeKey(KeyKind::kDown);
        case KEY_HOME: return MakeKey(KeyKind::kHome);
        case KEY_END: return MakeKey(KeyKind::kEnd);
        case KEY_PPAGE: return MakeKey(KeyKind::kPageUp);
        case KEY_NPAGE: return MakeKey(KeyKind::kPageDown);
        case KEY_F(4): return MakeKey(KeyKind::kF4);
        default: return MakeKey(KeyKind::kOther);
      }
    }
    switch (c) {
      case '\t': return MakeKey(KeyKind::kTab);
      case '\r':
      case '\n': return MakeKey(KeyKind::kEnter);
      case kDeleteChar:
      case kControl('H'): return MakeKey(KeyKind::kBackspace);
      case kControl('A'): return MakeKey(KeyKind::kHome);
      case kControl('E'): return MakeKey(KeyKind::kEnd);
      case kControl('U'): return MakeKey(KeyKind::kClearToStart);
      case kControl('K'): return MakeKey(KeyKind::kClearToEnd);
      case kEscape: {
        // A lone Esc; Esc followed at once by another key is Alt with that
        // key, which the forms do not use.
        nodelay(stdscr, TRUE);
        wint_t next = 0;
        const int more = wget_wch(stdscr, &next);
        nodelay(stdscr, FALSE);
        return MakeKey(more == ERR ? KeyKind::kEscape : KeyKind::kOther);
      }
      default: {
        // A character the library's 8-bit texts cannot hold (beyond Latin-1)
        // is refused like any other key the form does not use.
        const char ch = Latin1(c);
        return ch != 0 ? CharKey(ch) : MakeKey(KeyKind::kOther);
      }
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

bool ProbeTerminalType(const char* type, int fd, std::string* error) {
  TERMINAL* const saved = cur_term;
  int status = 0;
  if (setupterm(type, fd, &status) != OK) {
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

std::string Capability(const char* name) {
  const char* sequence = tigetstr(name);
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return std::string();
  return sequence;
}

}  // namespace
}  // namespace pp::tty
