// Holds back what the process writes to standard error for a while, so that
// the command-line host can pass it on filtered: the library's headless and
// script interfaces write every message box text there, which for a large job
// means one warning per step.
#ifndef PPDRIVER_TOOLS_STDERRCAPTURE_H
#define PPDRIVER_TOOLS_STDERRCAPTURE_H

#include <string>

namespace pp::tools {

class StderrCapture {
 public:
  // Sends standard error into an anonymous file (removed when the process
  // ends, whatever happens). When that is not possible nothing is held back.
  StderrCapture();
  // Gives standard error back (if Release was not called).
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  bool active() const { return m_saved >= 0; }
  // Standard error as it was before: where the progress display writes
  // while the capture holds fd 2.
  int original() const { return m_saved >= 0 ? m_saved : 2; }

  // Gives standard error back and returns what was written meanwhile.
  std::string Release();

 private:
  int m_saved = -1;  // the original standard error
  int m_file = -1;   // the anonymous file
};

}  // namespace pp::tools

#endif
