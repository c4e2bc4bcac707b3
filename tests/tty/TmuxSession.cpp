/*
 * Drives a program in a terminal by composing tmux command lines, quoting their variable text for
 * sh and running each through popen. Start must come first, since key presses, resizes and screen
 * reads address the session named "form" that it creates. Keys return without waiting for the
 * program to react, so a test follows them with WaitFor, which captures the screen again and again
 * through Eventually. The free functions at the end search a captured screen and format it.
 */
#include "TmuxSession.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace pp::test {

namespace {

// Runs the sh `command`; returns its exit status and its standard output.
int Run(const std::string& command, std::string* output = nullptr) {
  std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  // This is a wait status, not a bare exit code: exit code 1 comes back as 256. Callers therefore
  // compare it only with zero.
  const int status = ::pclose(pipe);
  if (output != nullptr) *output = text;
  return status;
}

}  // namespace

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

bool TmuxSession::Available() { return Run("tmux -V") == 0; }

TmuxSession::TmuxSession() {
  // The process id separates test processes running at the same time, the counter separates
  // sessions within one process.
  static std::atomic<int> counter{0};
  m_socket = "ppdriver-tty-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

TmuxSession::~TmuxSession() { Stop(); }

void TmuxSession::Stop() {
  if (!m_started) return;
  // Cleared first, so the destructor does nothing after an explicit Stop.
  m_started = false;
  Run(Tmux() + " kill-server");
  if (!m_socketPath.empty()) ::unlink(m_socketPath.c_str());
}

std::string TmuxSession::Tmux() const {
  // TMUX is emptied so that the tests also run inside a tmux session.
  return "TMUX= tmux -L " + ShellQuote(m_socket) + " -f /dev/null";
}

bool TmuxSession::Start(const std::string& command, int cols, int rows, const std::vector<std::string>& environment) {
  std::string line = Tmux() + " new-session -d -s form -x " + std::to_string(cols) + " -y " + std::to_string(rows);
  for (const std::string& variable : environment) line += " -e " + ShellQuote(variable);
  line += " " + ShellQuote(command);
  // Set before tmux runs, so that Stop also kills a server left behind by a failed start.
  m_started = true;
  if (Run(line) != 0) return false;
  std::string path;
  // Failure here does not fail Start; the path stays empty and Stop skips the unlink.
  if (Run(Tmux() + " display-message -p '#{socket_path}'", &path) == 0) {
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    m_socketPath = path;
  }
  return true;
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
  std::string line = Tmux() + " send-keys -t form";
  for (const std::string& key : keys) line += " " + ShellQuote(key);
  Run(line);
}

// With -l tmux does not look up key names, so "Enter" is typed as five letters.
void TmuxSession::Type(const std::string& text) { Run(Tmux() + " send-keys -t form -l " + ShellQuote(text)); }

void TmuxSession::Resize(int cols, int rows) {
  Run(Tmux() + " resize-window -t form -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

TmuxSession::Screen TmuxSession::Capture() const {
  std::string text;
  Screen screen;
  if (Run(Tmux() + " capture-pane -p -t form", &text) != 0) return screen;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) screen.push_back(line);
  return screen;
}

std::pair<int, int> TmuxSession::Cursor() const {
  std::string text;
  int x = -1;
  int y = -1;
  if (Run(Tmux() + " display-message -p -t form '#{cursor_x} #{cursor_y}'", &text) != 0 ||
      std::sscanf(text.c_str(), "%d %d", &x, &y) != 2)
    return {-1, -1};
  return {x, y};
}

bool TmuxSession::WaitFor(const std::function<bool(const Screen&)>& ready, Screen* last,
                          std::chrono::milliseconds timeout) const {
  Screen screen;
  // The lambda fills the outer variable, so the caller gets the very screen that was judged last,
  // also after a timeout.
  const bool held = Eventually(
      [&] {
        screen = Capture();
        return ready(screen);
      },
      timeout);
  if (last != nullptr) *last = screen;
  return held;
}

bool TmuxSession::WaitForText(const std::string& text, Screen* last) const {
  return WaitFor([&](const Screen& screen) { return Contains(screen, text); }, last);
}

bool Eventually(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so even a zero timeout tests the condition once.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string Show(const TmuxSession::Screen& screen) {
  std::string text = "\n";
  for (const std::string& line : screen) text += "|" + line + "\n";
  return text;
}

bool Contains(const TmuxSession::Screen& screen, const std::string& text) { return RowOf(screen, text) >= 0; }

int RowOf(const TmuxSession::Screen& screen, const std::string& text) {
  for (size_t i = 0; i < screen.size(); ++i)
    if (screen[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

std::string FieldAfter(const TmuxSession::Screen& screen, const std::string& label) {
  const int row = RowOf(screen, label);
  if (row < 0) return std::string();
  const std::string& line = screen[static_cast<size_t>(row)];
  // Reading stops at white space: from "Hardness  40  mm" the label "Hardness" yields "40".
  // Nothing after the label yields an empty string.
  std::istringstream rest(line.substr(line.find(label) + label.size()));
  std::string word;
  rest >> word;
  return word;
}

}  // namespace pp::test
