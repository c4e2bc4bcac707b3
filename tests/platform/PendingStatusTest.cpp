#include "platform/PendingStatus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace pp {
namespace {

using namespace std::chrono_literals;

// A work that takes a while, so that whoever does not wait for it would see
// it unfinished.
Status SlowWork(std::atomic<bool>* done, Status outcome) {
  std::this_thread::sleep_for(50ms);
  done->store(true);
  return outcome;
}

TEST(PendingStatus, GivesTheWorksOutcomeOnlyOnceItIsDone) {
  struct Case {
    const char* what;
    Status outcome;
  };
  const Case cases[] = {{"success", Status()}, {"a failure", Status::Failure("The disk is full.", 51041)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> done{false};
    PendingStatus pending = PendingStatus::Start([&done, outcome = c.outcome] { return SlowWork(&done, outcome); });
    const Status& outcome = pending.Wait();
    EXPECT_TRUE(done.load()) << "Wait returned before the work was done";
    EXPECT_TRUE(pending.Settled());
    EXPECT_EQ(outcome.Ok(), c.outcome.Ok());
    EXPECT_EQ(std::string(outcome.Text()), std::string(c.outcome.Text()));
    EXPECT_EQ(outcome.MessageId(), c.outcome.MessageId());
  }
}

// Whatever the work holds (the counter's lock, say) is let go on its
// thread as soon as it is done, not when its owner waits.
TEST(PendingStatus, LetsGoOfWhatTheWorkHoldsOnceItIsDone) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  PendingStatus pending = PendingStatus::Start([kept = std::move(held)] { return Status(); });
  for (int i = 0; i < 200 && !pending.Settled(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(pending.Settled());
  EXPECT_TRUE(watch.expired()) << "the work outlived its end";
}

// No work outlives its owner: going away, being replaced or moved, the
// pending status waits for its work first.
TEST(PendingStatus, NeverLeavesItsWorkRunning) {
  {
    std::atomic<bool> done{false};
    { PendingStatus pending = PendingStatus::Start([&done] { return SlowWork(&done, Status()); }); }
    EXPECT_TRUE(done.load()) << "destroyed while its work ran";
  }
  {
    std::atomic<bool> done{false};
    PendingStatus pending = PendingStatus::Start([&done] { return SlowWork(&done, Status()); });
    pending = PendingStatus(Status::Failure("settled"));
    EXPECT_TRUE(done.load()) << "replaced while its work ran";
    EXPECT_EQ(std::string(pending.Wait().Text()), "settled");
  }
  {
    std::atomic<bool> done{false};
    PendingStatus first = PendingStatus::Start([&done] { return SlowWork(&done, Status::Failure("moved")); });
    PendingStatus second = std::move(first);
    EXPECT_TRUE(first.Settled());
    EXPECT_TRUE(first.Wait().Ok()) << "what is left after a move is a settled success";
    EXPECT_EQ(std::string(second.Wait().Text()), "moved");
    EXPECT_TRUE(done.load());
  }
}

TEST(PendingStatus, AWorkThatThrowsFails) {
  PendingStatus noMemory = PendingStatus::Start([]() -> Status { throw std::bad_alloc(); });
  EXPECT_EQ(std::string(noMemory.Wait().Text()), std::string(Status::OutOfMemory().Text()));
  PendingStatus other = PendingStatus::Start([]() -> Status { throw std::runtime_error("boom"); });
  EXPECT_FALSE(other.Wait().Ok());
}

}  // namespace
}  // namespace pp
