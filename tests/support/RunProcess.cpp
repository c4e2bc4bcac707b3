/*
 * Starts child processes with posix_spawn, their standard streams redirected to files, and turns
 * the way they end into one number. The RunProcess forms start a child, wait for it and then read
 * its captured output; the StartProcess forms return the process id, which the caller passes to
 * WaitForProcess.
 */
#include "support/RunProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/FileBytes.h"
#include "support/TestPaths.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace pp::test {

namespace {

// Starts `program` with standard input from `input` and its standard output
// and error going to `outPath` and `errPath`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, const std::string& input, const std::string& outPath,
            const std::string& errPath) {
  // The given entries go in first, then those of the test's own environment that none of them
  // replaces.
  std::vector<std::string> variables(environment);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    // The name keeps its "=", so a given "PATH=/x" replaces PATH but leaves PATHEXT alone.
    const std::string name = variable.substr(0, variable.find('=') + 1);
    bool replaced = false;
    for (const std::string& given : environment) replaced = replaced || given.compare(0, name.size(), name) == 0;
    if (!replaced) variables.push_back(variable);
  }
  std::vector<char*> envp;
  // These pointers lead into `variables`, which must not change from here until the spawn.
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  // Takes a path and does not search PATH. An error comes back as the return value, not in errno,
  // which is why the message is made from `spawned`.
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  // Released before the check, so a failed start frees it too.
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  return pid;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  return RunProcess(program, args, {});
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
  return RunProcessWithInput(program, args, environment, "/dev/null");
}

ProcessResult RunProcessWithInput(const std::string& program, const std::vector<std::string>& args,
                                  const std::vector<std::string>& environment, const std::string& input) {
  // Output goes to files and not pipes, so a child that prints a lot cannot block on a full pipe
  // while this process waits for it.
  TempDir capture;
  const std::string outPath = capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  const pid_t pid = Spawn(program, args, environment, input, outPath, errPath);
  ProcessResult result;
  // Waits before reading, so the files hold all that the child itself wrote.
  result.status = WaitForProcess(pid);
  result.out = ReadFileText(outPath);
  result.err = ReadFileText(errPath);
  return result;
}

int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment) {
  // The caller has to wait for the process, or it remains as a zombie once it ends.
  return Spawn(program, args, environment, "/dev/null", "/dev/null", "/dev/null");
}

int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::string& outPath, const std::string& errPath) {
  return Spawn(program, args, environment, "/dev/null", outPath, errPath);
}

int WaitForProcess(int pid) {
  int wstatus = 0;
  // A signal handled here can interrupt the wait, which is then simply repeated. A process can be
  // waited for once: a second call for the same id fails and throws.
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for process " + std::to_string(pid));
  }
  if (WIFEXITED(wstatus)) return WEXITSTATUS(wstatus);
  // As shells report it: a child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(wstatus)) return 128 + WTERMSIG(wstatus);
  return -1;
}

}  // namespace pp::test
