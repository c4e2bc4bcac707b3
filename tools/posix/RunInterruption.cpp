/*
 * Prints a prepared last line to standard error when SIGINT or SIGTERM ends the process. The
 * constructor installs the handler and the destructor puts the former actions back. SetLastLine
 * fills the global buffers that the handler reads, with both signals blocked during the copy. The
 * same blocking is offered to callers through Guard and WithInterruptsHeldBack.
 */
#include "RunInterruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pp::tools {

namespace {

// What the handler writes: set only while the signals are held back, so the
// handler never sees half of it.
constexpr size_t kPartSize = 2000;
struct LastLine {
  char before[kPartSize];
  size_t beforeLength = 0;
  char after[kPartSize];
  size_t afterLength = 0;
};
LastLine g_line;
int g_errorFd = -1;
bool g_terminal = false;
struct sigaction g_savedInterrupt, g_savedTerminate;

// Uses only write, which is allowed inside a signal handler, where stdio and allocation are not.
void WriteAll(int fd, const char* text, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    size -= static_cast<size_t>(n);
  }
}

void OnSignal(int signal) {
  if (g_errorFd >= 0) {
    // A progress line on the terminal is wiped first.
    if (g_terminal) WriteAll(g_errorFd, "\r\033[K", 4);
    WriteAll(g_errorFd, g_line.before, g_line.beforeLength);
    const char* name = signal == SIGINT ? " by SIGINT" : " by SIGTERM";
    WriteAll(g_errorFd, name, std::strlen(name));
    WriteAll(g_errorFd, g_line.after, g_line.afterLength);
    WriteAll(g_errorFd, "\n", 1);
  }
  ::_exit(128 + signal);
}

sigset_t HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  return held;
}

// Cuts text beyond kPartSize bytes and adds no terminating zero; the returned length marks the
// end.
size_t Copy(const std::string& text, char* to) {
  const size_t length = std::min(text.size(), kPartSize);
  std::memcpy(to, text.data(), length);
  return length;
}

}  // namespace

RunInterruption::RunInterruption() {
  // A private duplicate, numbered 3 or higher, keeps reaching the original standard error if
  // descriptor 2 is redirected later. If it fails, the handler exits without a message.
  g_errorFd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  g_terminal = g_errorFd >= 0 && ::isatty(g_errorFd) == 1;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Each signal blocks the other while the handler runs, so a second one cannot mix its line into
  // the first.
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  ::sigaction(SIGINT, &action, &g_savedInterrupt);
  ::sigaction(SIGTERM, &action, &g_savedTerminate);
}

RunInterruption::~RunInterruption() {
  ::sigaction(SIGINT, &g_savedInterrupt, nullptr);
  ::sigaction(SIGTERM, &g_savedTerminate, nullptr);
  if (g_errorFd >= 0) ::close(g_errorFd);
  g_errorFd = -1;
}

void RunInterruption::SetLastLine(const std::string& before, const std::string& after) {
  Guard([&] {
    g_line.beforeLength = Copy(before, g_line.before);
    g_line.afterLength = Copy(after, g_line.after);
  });
}

void RunInterruption::Guard(const std::function<void()>& write) { WithInterruptsHeldBack(write); }

// The mask is changed for the calling thread only. A signal arriving meanwhile stays pending until
// the mask is restored. Putting back the saved mask, not just unblocking, lets calls nest: an
// inner call leaves the signals blocked for the outer one.
void WithInterruptsHeldBack(const std::function<void()>& run) {
  const sigset_t held = HeldSignals();
  sigset_t saved;
  ::pthread_sigmask(SIG_BLOCK, &held, &saved);
  try {
    run();
  } catch (...) {
    ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    throw;
  }
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

}  // namespace pp::tools
