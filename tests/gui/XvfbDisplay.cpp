/*
 * Runs a headless X server and the programs under test as child processes, and drives windows by
 * running command-line tools and parsing their text output. Starting the server yields a display
 * name, which every later tool run receives as DISPLAY, so a successful Start() has to come before
 * any window call. The waiting methods poll one shared search that tells "no match" apart from "no
 * answer". Both classes own one child through a pid that is -1 when there is none, and end it
 * through the same helper.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "support/RunProcess.h"

extern char** environ;

namespace pp::test {

namespace {

using Clock = std::chrono::steady_clock;

// The full path of `program` on PATH; empty when it is not there.
std::string Which(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + program;
    // Empty entries, as in "/usr/bin::/bin", are skipped; they would otherwise turn into a
    // candidate in the root folder.
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

// The environment with `extra` ("NAME=value") put in, replacing the same names.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> variables(extra);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    // The name keeps its '=', so a given "DISPLAY=:5" drops an inherited "DISPLAY=:0" but not
    // "DISPLAYS=x".
    const std::string name = variable.substr(0, variable.find('=') + 1);
    bool replaced = false;
    for (const std::string& given : extra) replaced = replaced || given.compare(0, name.size(), name) == 0;
    if (!replaced) variables.push_back(variable);
  }
  return variables;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& extra,
            posix_spawn_file_actions_t* actions) {
  std::vector<std::string> variables = Environment(extra);
  std::vector<char*> envp;
  // The pointers borrow from `variables`, which must neither change nor go away before posix_spawn
  // returns.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so `program` has to be a path. It returns an error number on
  // failure, which becomes -1 here.
  if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Asks with SIGTERM, polls for about 2 seconds (100 times 20 ms), then forces the end with
// SIGKILL. Both ways out reap the child, so no zombie stays behind.
void EndProcess(pid_t pid) {
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

bool XvfbDisplay::Available(std::string* missing) {
  for (const char* program : {"Xvfb", "xdotool", "import"}) {
    if (Which(program).empty()) {
      *missing = program;
      return false;
    }
  }
  return true;
}

XvfbDisplay::~XvfbDisplay() { Stop(); }

bool XvfbDisplay::Start() {
  Stop();
  const std::string server = Which("Xvfb");
  int fds[2];
  if (server.empty() || ::pipe(fds) != 0) return false;
  // -displayfd: the server takes the first free display number and writes
  // it to descriptor 3 once it accepts connections. -noreset: the server
  // does not reset when its last client leaves, which would hang a client
  // that connects meanwhile.
  const char* const argv[] = {server.c_str(), "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                              nullptr};
  // The path and the argument array are built before the fork, so the child only makes system
  // calls until execv; allocating there could deadlock if another thread held the heap lock.
  m_server = ::fork();
  if (m_server == 0) {
    // The server ends with the test process, however that ends: a window
    // toolkit in the process keeps its connection to the end.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    // With the usual pipe ends 3 (read) and 4 (write), dup2 replaces 3 by the write end and 4 is
    // closed. Descriptor 3 must then stay open, hence the test on fds[0] below. If the write end
    // is already 3, closing it would cut the server off.
    if (fds[1] != 3) {
      ::dup2(fds[1], 3);
      ::close(fds[1]);
    }
    if (fds[0] != 3) ::close(fds[0]);
    ::execv(server.c_str(), const_cast<char* const*>(argv));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent has closed its own write end by now; otherwise read would never see end of file
  // when the server dies without writing a number.
  std::string number;
  if (m_server > 0) {
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  }
  ::close(fds[0]);
  // No number means that fork or execv failed or the server quit early; Stop() reaps a child that
  // was started.
  if (number.empty()) {
    Stop();
    return false;
  }
  m_name = ":" + number;
  return true;
}

void XvfbDisplay::Stop() {
  // The test matters beyond saving work: kill with pid -1 would signal every process the user may
  // signal.
  if (m_server > 0) EndProcess(m_server);
  m_server = -1;
  m_name.clear();
}

std::string XvfbDisplay::Xdotool(const std::vector<std::string>& args) const {
  const ProcessResult result = RunProcess(Which("xdotool"), args, {"DISPLAY=" + m_name});
  return result.status == 0 ? result.out : std::string();
}

// On false `windows` is left as it was; true with an empty list means that nothing matched.
bool XvfbDisplay::Search(const std::vector<std::string>& args, std::vector<unsigned long>* windows) const {
  std::vector<std::string> search = {"search", "--onlyvisible"};
  search.insert(search.end(), args.begin(), args.end());
  const ProcessResult result = RunProcess(Which("xdotool"), search, {"DISPLAY=" + m_name});
  // xdotool exits with 1 when it found nothing; an X error on a window that
  // went away while it looked (it writes the error) leaves no answer.
  if (!result.err.empty() || (result.status != 0 && result.status != 1)) return false;
  windows->clear();
  std::istringstream lines(result.out);
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty()) windows->push_back(std::strtoul(line.c_str(), nullptr, 10));
  return true;
}

unsigned long XvfbDisplay::WaitForWindow(const std::string& title, double seconds) const {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  for (int attempt = 0;; ++attempt) {
    std::vector<unsigned long> found;
    // The anchors make the pattern cover the whole title, so "Open" does not find "Open file".
    const bool answered = Search({"--name", "^" + title + "$"}, &found);
    if (answered && !found.empty()) return found.front();
    // At least one answer, however short the wait.
    if (Clock::now() >= end && (answered || attempt >= 20)) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::vector<unsigned long> XvfbDisplay::WindowsOf(const std::string& windowClass) const {
  std::vector<unsigned long> windows;
  // Stops at the first answer, even an empty one; only failed searches are repeated, and 20 of
  // them give an empty list.
  for (int attempt = 0; attempt < 20 && !Search({"--class", "^" + windowClass + "$"}, &windows); ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return windows;
}

std::string XvfbDisplay::Title(unsigned long id) const {
  std::string title = Xdotool({"getwindowname", std::to_string(id)});
  if (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

bool XvfbDisplay::WaitUntilGone(const std::string& title, double seconds) const {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    std::vector<unsigned long> found;
    // A failed search does not count as gone. The loop body runs at least once, even with
    // `seconds` at 0.
    if (Search({"--name", "^" + title + "$"}, &found) && found.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < end);
  return false;
}

bool XvfbDisplay::Focus(unsigned long id) const {
  const ProcessResult result =
      RunProcess(Which("xdotool"), {"windowfocus", "--sync", std::to_string(id)}, {"DISPLAY=" + m_name});
  // Let the toolkit hand the focus on to the window's own focused control.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return result.status == 0;
}

void XvfbDisplay::Keys(const std::vector<std::string>& keys) const {
  for (const std::string& key : keys) {
    // One xdotool run per key, with a pause after each so that the program can react before the
    // next key.
    RunProcess(Which("xdotool"), {"key", key}, {"DISPLAY=" + m_name});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

void XvfbDisplay::Type(const std::string& text) const {
  RunProcess(Which("xdotool"), {"type", "--delay", "20", text}, {"DISPLAY=" + m_name});
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

std::pair<int, int> XvfbDisplay::WindowSize(unsigned long id) const {
  std::istringstream lines(Xdotool({"getwindowgeometry", "--shell", std::to_string(id)}));
  std::string line;
  int width = 0;
  int height = 0;
  while (std::getline(lines, line)) {
    // rfind with position 0 is a prefix test, and 6 is the length of "WIDTH=". A failed run gives
    // no lines, which leaves both sizes 0.
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  return {width, height};
}

bool XvfbDisplay::Screenshot(unsigned long id, const std::string& path) const {
  return RunProcess(Which("import"), {"-window", std::to_string(id), path}, {"DISPLAY=" + m_name}).status == 0;
}

long XvfbDisplay::RedPixels(unsigned long id) const {
  // Raw 8-bit RGB triples, row by row.
  const ProcessResult result =
      RunProcess(Which("import"), {"-window", std::to_string(id), "-depth", "8", "rgb:-"}, {"DISPLAY=" + m_name});
  if (result.status != 0 || result.out.size() < 3) return -1;
  long red = 0;
  // An incomplete triple at the end is ignored: 7 bytes give two pixels.
  for (size_t i = 0; i + 2 < result.out.size(); i += 3) {
    // Plain char may be signed, and 200 would then read as -56 and fail the test for red.
    const auto r = static_cast<unsigned char>(result.out[i]);
    const auto g = static_cast<unsigned char>(result.out[i + 1]);
    const auto b = static_cast<unsigned char>(result.out[i + 2]);
    // (200, 30, 30) counts, while the paler (255, 100, 100) does not.
    if (r > 150 && g < 80 && b < 80) ++red;
  }
  return red;
}

BackgroundProgram::~BackgroundProgram() { Kill(); }

bool BackgroundProgram::Start(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& environment, const std::string& outPath,
                              const std::string& errPath) {
  Kill();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Output of an earlier run is cut off, and a new file is readable by its owner only.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  m_pid = Spawn(program, args, environment, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // Forgets the status of an earlier program, so Wait() after a failed start returns -1.
  m_status = -1;
  return m_pid > 0;
}

int BackgroundProgram::Wait(double seconds) {
  // Once the program was reaped, later calls return the stored status, since a pid can be waited
  // for only once.
  if (m_pid <= 0) return m_status;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    int wstatus = 0;
    if (::waitpid(m_pid, &wstatus, WNOHANG) == m_pid) {
      m_pid = -1;
      // An end by signal is reported as 128 plus its number, as shells do: SIGKILL (9) gives 137.
      m_status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
      return m_status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < end);
  return -1;
}

// Records no status: Wait() afterwards returns -1, unless an earlier Wait() had already seen the
// program end.
void BackgroundProgram::Kill() {
  if (m_pid > 0) EndProcess(m_pid);
  m_pid = -1;
}

}  // namespace pp::test
