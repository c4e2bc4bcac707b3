// Runs a program as a child process and collects what it prints.
#ifndef PPDRIVER_TESTS_SUPPORT_RUNPROCESS_H
#define PPDRIVER_TESTS_SUPPORT_RUNPROCESS_H

#include <string>
#include <vector>

namespace pp::test {

struct ProcessResult {
  int status = -1;  // exit status, or 128 + signal number when a signal ended it
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `args` (not counting the program name), standard input
// from /dev/null; waits for it to end. Throws when it cannot be started.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

// The same with the entries "NAME=value" of `environment` added to the test's
// environment, replacing a variable of the same name.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment);

// The same with standard input read from the file `input`.
ProcessResult RunProcessWithInput(const std::string& program, const std::vector<std::string>& args,
                                  const std::vector<std::string>& environment, const std::string& input);

// Starts `program` as RunProcess does, with standard input, output and error
// on /dev/null, and returns at once with its process id, for the caller to
// signal and wait for. Throws when it cannot be started.
int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment);

// The same with standard output and error going to the files `outPath` and
// `errPath`, which the caller can read while the program runs.
int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::string& outPath, const std::string& errPath);

// Waits for process `pid`: its exit status, or 128 + the signal that ended it.
int WaitForProcess(int pid);

}  // namespace pp::test

#endif
