// A private X server for the tests of the window interface: Xvfb on a free
// display number, with xdotool to find windows, focus them and type into
// them as a person would, and ImageMagick's import for screenshots.
#ifndef PPDRIVER_TESTS_GUI_XVFBDISPLAY_H
#define PPDRIVER_TESTS_GUI_XVFBDISPLAY_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace pp::test {

class XvfbDisplay {
 public:
  // Whether Xvfb, xdotool and import are installed; `missing` names the first
  // one that is not.
  static bool Available(std::string* missing);

  XvfbDisplay() = default;
  ~XvfbDisplay();  // Stop()
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Starts the server; it picks a free display number itself. False when
  // it does not come up.
  bool Start();
  void Stop();
  // ":N" of the running server.
  const std::string& Name() const { return m_name; }

  // Runs xdotool with `args` on this display; its standard output, or the
  // empty text when it failed.
  std::string Xdotool(const std::vector<std::string>& args) const;
  // The visible window whose whole title is `title`, waiting up to
  // `seconds` for it; 0 when none appears.
  unsigned long WaitForWindow(const std::string& title, double seconds = 10) const;
  // The visible windows of the program whose window class is `windowClass`
  // (a GTK program's class is its name).
  std::vector<unsigned long> WindowsOf(const std::string& windowClass) const;
  std::string Title(unsigned long id) const;
  // Waits until no visible window has the title `title`.
  bool WaitUntilGone(const std::string& title, double seconds = 10) const;
  // Gives window `id` the keyboard focus, as a click on it does (the
  // server runs no window manager that would do it).
  bool Focus(unsigned long id) const;
  // Presses keys by their X names ("Tab", "shift+Tab", "Return", "Escape",
  // "ctrl+l", "Down") on the focused window, one after the other.
  void Keys(const std::vector<std::string>& keys) const;
  // Types `text` on the focused window.
  void Type(const std::string& text) const;
  // Width and height of window `id`; {0, 0} when unknown.
  std::pair<int, int> WindowSize(unsigned long id) const;
  // Writes a PNG of window `id` to `path`; false when it failed.
  bool Screenshot(unsigned long id, const std::string& path) const;
  // How many pixels of window `id` are of a strong red, as the desktop's
  // error icon is and nothing else in a message box; -1 when the window
  // cannot be read.
  long RedPixels(unsigned long id) const;

 private:
  // xdotool search --onlyvisible with `args`; false when it gave no answer.
  bool Search(const std::vector<std::string>& args, std::vector<unsigned long>* windows) const;

  pid_t m_server = -1;
  std::string m_name;
};

// A program started in the background with standard output and error to
// files, e.g. a host whose dialogs the test works on the display.
class BackgroundProgram {
 public:
  BackgroundProgram() = default;
  ~BackgroundProgram();  // Kill()
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // Starts `program` with `args` and the extra environment `environment`
  // ("NAME=value"); standard input from /dev/null.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& environment, const std::string& outPath, const std::string& errPath);
  // Waits up to `seconds` for the program to end; its exit status, or -1
  // when it is still running.
  int Wait(double seconds);
  void Kill();

 private:
  pid_t m_pid = -1;
  int m_status = -1;
};

}  // namespace pp::test

#endif
