// How `ppdriver run` ends when it is interrupted (SIGINT, Ctrl-C) or asked
// to end (SIGTERM): at once, with the status 128 + the signal (130, 143). The
// program being written is then finished or not there (the file layer gives
// a file its name only once it is whole), the lines of the programs already
// written are on standard output (`run` prints each as it is written), and a
// last line on standard error says where the run stopped. The terminal
// interface restores the terminal first, then hands the signal on here.
//
// The line is prepared while the run goes on; a signal only writes it out.
// On Windows the process ends as the system ends it.
#ifndef PPDRIVER_TOOLS_RUNINTERRUPTION_H
#define PPDRIVER_TOOLS_RUNINTERRUPTION_H

#include <functional>
#include <string>

namespace pp::tools {

class RunInterruption {
 public:
  // Catches SIGINT and SIGTERM from now on; the last line goes to standard
  // error as it is now (later redirections of file descriptor 2 do not
  // matter). One at a time.
  RunInterruption();
  // Puts the handling of the two signals back as it was.
  ~RunInterruption();
  RunInterruption(const RunInterruption&) = delete;
  RunInterruption& operator=(const RunInterruption&) = delete;

  // The last line, should a signal come now: `before` + " by SIGINT" (or
  // SIGTERM) + `after` + a line end. Cut at 4,000 bytes.
  void SetLastLine(const std::string& before, const std::string& after);
  // Runs `write` with the signals held back, so that no signal cuts into
  // what it writes; one that comes meanwhile takes effect afterwards.
  void Guard(const std::function<void()>& write);
};

// Runs `run` with the two signals held back on this thread; a thread it
// starts keeps them held back for good, so that they reach the thread that
// runs the job and not it. (On Windows there are no such signals.)
void WithInterruptsHeldBack(const std::function<void()>& run);

}  // namespace pp::tools

#endif
