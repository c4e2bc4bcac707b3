// A progress line for long runs of `ppdriver run`: shown on a terminal only,
// and only once the work has taken more than about a second. It names what is
// being done (reading the job, which run is being written) and how many steps
// are done; it is rewritten in place and wiped when the work ends.
#ifndef PPDRIVER_TOOLS_RUNPROGRESS_H
#define PPDRIVER_TOOLS_RUNPROGRESS_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace pp::tools {

class RunProgress {
 public:
  // Shows progress on `fd` when it is a terminal; otherwise does nothing.
  explicit RunProgress(int fd, std::chrono::milliseconds delay = std::chrono::milliseconds(1000));
  // Wipes the line (if shown) and stops.
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // What is being done now ("reading job.json", "run 2 of 3 (...)").
  void SetActivity(const std::string& activity);
  // Steps done of all steps.
  void SetSteps(size_t done, size_t total);
  // Runs `write`, which writes to the terminal the line may be shown on,
  // with the line wiped; the line is drawn again at its next refresh.
  void Output(const std::function<void()>& write);

 private:
  void Show();

  int m_fd;
  std::chrono::milliseconds m_delay;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  bool m_shown = false;
  std::string m_activity;
  std::atomic<size_t> m_done{0};
  std::atomic<size_t> m_total{0};
  std::thread m_thread;
};

}  // namespace pp::tools

#endif
