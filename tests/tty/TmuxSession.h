// A program running in a pseudo-terminal of a private tmux server, for the
// tests of the terminal operator interface: type keys, read the screen and
// the cursor, resize the terminal.
#ifndef PPDRIVER_TESTS_TTY_TMUXSESSION_H
#define PPDRIVER_TESTS_TTY_TMUXSESSION_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pp::test {

// `text` in single quotes for sh.
std::string ShellQuote(const std::string& text);

class TmuxSession {
 public:
  using Screen = std::vector<std::string>;

  // Whether tmux can be run at all.
  static bool Available();

  TmuxSession();   // a server of its own (tmux -L NAME), not yet started
  ~TmuxSession();  // Stop()
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs the sh `command` in a detached `cols` x `rows` terminal, with the
  // extra environment `environment` ("NAME=VALUE"). False when tmux fails.
  bool Start(const std::string& command, int cols, int rows, const std::vector<std::string>& environment);

  // Presses tmux keys ("Tab", "BTab", "Enter", "Escape", "F4", "Space",
  // "Down", "C-u" ...), one after the other.
  void Keys(const std::vector<std::string>& keys);
  // Types `text` literally.
  void Type(const std::string& text);
  void Resize(int cols, int rows);
  // Kills the server, and with it the program, and removes its socket.
  void Stop();

  // The screen as it shows now, one text per row; empty once the program
  // and its terminal are gone.
  Screen Capture() const;
  // The cursor as (column, row); (-1, -1) when it cannot be read.
  std::pair<int, int> Cursor() const;
  // Polls the screen until `ready` holds or `timeout` passes; true when it
  // held. `last` (if given) receives the last screen read.
  bool WaitFor(const std::function<bool(const Screen&)>& ready, Screen* last = nullptr,
               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // WaitFor a screen that contains `text` somewhere.
  bool WaitForText(const std::string& text, Screen* last = nullptr) const;

 private:
  std::string Tmux() const;  // the command prefix for this server

  std::string m_socket;
  std::string m_socketPath;  // where the server listens, once started
  bool m_started = false;
};

// Polls until `ready` holds or `timeout` passes.
bool Eventually(const std::function<bool()>& ready, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The screen as one text, for failure messages.
std::string Show(const TmuxSession::Screen& screen);
bool Contains(const TmuxSession::Screen& screen, const std::string& text);
// The first row that contains `text`, or -1.
int RowOf(const TmuxSession::Screen& screen, const std::string& text);
// What stands right of `label` on its row: the next word; empty when the
// label is not on the screen.
std::string FieldAfter(const TmuxSession::Screen& screen, const std::string& label);

}  // namespace pp::test

#endif
