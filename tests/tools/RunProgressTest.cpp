// The progress line of long runs: on a terminal only, only after the delay,
// wiped at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "RunProgress.h"

namespace {

using namespace std::chrono_literals;

// Everything readable from `fd` now (non-blocking).
std::string Drain(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // Ends on 0, the end of a pipe whose write end is closed, as well as on -1, which a
    // non-blocking read gives once nothing is left.
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  return text;
}

// Holds a pseudo-terminal pair: the progress line is written to terminal_, and what a screen would
// receive is read back from master_.
class RunProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::openpty(&master_, &terminal_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    ::close(master_);
    ::close(terminal_);
  }
  int master_ = -1;
  int terminal_ = -1;
};

TEST_F(RunProgressTest, ShowsWhatAndHowFarOnATerminalAfterTheDelayAndWipesIt) {
  {
    // The inner scope destroys the object before Drain reads, so the final wipe is in the text
    // too.
    pp::tools::RunProgress progress(terminal_, 20ms);
    progress.SetActivity("writing run 2 of 3 (setup 1, steps 5 to 6)");
    progress.SetSteps(4, 6);
    std::this_thread::sleep_for(400ms);
  }
  const std::string shown = Drain(master_);
  EXPECT_NE(shown.find("ppdriver run: writing run 2 of 3 (setup 1, steps 5 to 6): 4 of 6 steps done"),
            std::string::npos)
      << shown;
  // Four bytes: carriage return, ESC, "[" and "K", which erase the line from its start.
  EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K") << shown;
}

TEST_F(RunProgressTest, ShowsNothingForShortWorkOrWithoutATerminal) {
  {
    // The scope ends long before the 5 s delay does.
    pp::tools::RunProgress progress(terminal_, 5s);
    progress.SetActivity("reading job.json");
  }
  EXPECT_EQ(Drain(master_), "");

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  {
    // With a delay of zero, only the pipe not being a terminal can account for the silence.
    pp::tools::RunProgress progress(pipeFds[1], 0ms);
    progress.SetActivity("reading job.json");
    std::this_thread::sleep_for(100ms);
  }
  ::close(pipeFds[1]);
  EXPECT_EQ(Drain(pipeFds[0]), "");
  ::close(pipeFds[0]);
}

}  // namespace
