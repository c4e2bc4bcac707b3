// Running another program from a benchmark, its output thrown away.
#ifndef PPDRIVER_BENCH_SUPPORT_QUIETPROCESS_H
#define PPDRIVER_BENCH_SUPPORT_QUIETPROCESS_H

#include <string>
#include <vector>

namespace bench {

// Runs `args` (the program's path first) with this process's environment and
// its standard output and error on /dev/null; whether it ended with status 0.
bool RunQuietly(std::vector<std::string> args);

}  // namespace bench

#endif
