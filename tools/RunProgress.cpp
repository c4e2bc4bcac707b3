/*
 * Keeps a status line current on a terminal while a job runs. The constructor starts a thread that
 * redraws it from the activity and step counts the job sets; one mutex keeps redraws out of the
 * job's output. Without a terminal no thread starts, and output passes straight through.
 */
#include "RunProgress.h"

#include <unistd.h>

#include "RunInterruption.h"

namespace pp::tools {

namespace {

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

constexpr std::chrono::milliseconds kRefresh(200);

}  // namespace

RunProgress::RunProgress(int fd, std::chrono::milliseconds delay) : m_fd(-1), m_delay(delay) {
  if (fd < 0 || ::isatty(fd) != 1) return;
  m_fd = fd;
  // Interrupts go to the thread that runs the job (RunInterruption.h), never
  // to this one.
  WithInterruptsHeldBack([this] {
    m_thread = std::thread([this] {
      std::unique_lock<std::mutex> lock(m_mutex);
      // A run that ends within the delay leaves here with nothing drawn.
      if (m_wake.wait_for(lock, m_delay, [this] { return m_stop; })) return;
      while (!m_stop) {
        Show();
        m_wake.wait_for(lock, kRefresh, [this] { return m_stop; });
      }
    });
  });
}

RunProgress::~RunProgress() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
  // Needs no lock: the drawing thread has been joined.
  if (m_shown) WriteAll(m_fd, "\r\033[K");
}

void RunProgress::SetActivity(const std::string& activity) {
  if (!m_thread.joinable()) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_activity = activity;
}

void RunProgress::SetSteps(size_t done, size_t total) {
  m_done = done;
  m_total = total;
}

// `write` runs under m_mutex, so it must not call SetActivity or Output, which lock it again.
void RunProgress::Output(const std::function<void()>& write) {
  if (!m_thread.joinable()) {
    write();
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_shown) WriteAll(m_fd, "\r\033[K");
  m_shown = false;
  write();
}

// Called with m_mutex held.
void RunProgress::Show() {
  // Clearing first keeps a shorter line from leaving the tail of a longer one.
  std::string line = "\r\033[Kppdriver run: " + m_activity;
  if (m_total > 0) line += ": " + std::to_string(m_done.load()) + " of " + std::to_string(m_total.load()) + " steps done";
  WriteAll(m_fd, line);
  m_shown = true;
}

}  // namespace pp::tools
