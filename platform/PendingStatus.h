// A status that is still being worked out on a thread of its own, so that
// slow work which only has to be done by some later point (a store that
// waits for the disk) runs while the caller goes on. The work starts at once;
// Wait gives its outcome. A PendingStatus that goes away waits for its work
// first, so no work outlives its owner.
#ifndef PPDRIVER_PLATFORM_PENDINGSTATUS_H
#define PPDRIVER_PLATFORM_PENDINGSTATUS_H

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "platform/Status.h"

namespace pp {

class PendingStatus {
 public:
  PendingStatus() = default;  // settled: success
  explicit PendingStatus(Status settled);
  PendingStatus(PendingStatus&& other) noexcept;
  PendingStatus& operator=(PendingStatus&& other) noexcept;  // waits for this one's work first
  ~PendingStatus();

  // Runs `work` (a callable returning Status, moved in, and destroyed on the
  // thread once it has run, so whatever it holds is let go as soon as the
  // work is done) on a thread of its own. Where the system starts no more
  // threads, it runs here before Start returns; without the memory for it,
  // it is not run and fails, out of memory. A work that throws fails: out of
  // memory for std::bad_alloc.
  template <class Work>
  static PendingStatus Start(Work work);

  // True when Wait would not wait.
  bool Settled() const noexcept { return !m_state || m_state->done.load(std::memory_order_acquire); }
  // The work's outcome, once it is done.
  const Status& Wait() noexcept;

 private:
  struct State {
    virtual ~State() = default;
    virtual Status Run() = 0;
    void RunAndSettle() noexcept;
    Status status;
    std::atomic<bool> done{false};
  };
  template <class Work>
  struct StateOf : State {
    explicit StateOf(Work&& w) : work(std::move(w)) {}
    Status Run() override {
      Status result = (*work)();
      work.reset();
      return result;
    }
    std::optional<Work> work;
  };
  void Launch(std::unique_ptr<State> state) noexcept;

  std::unique_ptr<State> m_state;  // null: settled at construction
  Status m_settled;                // the outcome when m_state is null
  std::thread m_thread;
};

template <class Work>
PendingStatus PendingStatus::Start(Work work) {
  PendingStatus pending;
  std::unique_ptr<State> state;
  try {
    state = std::make_unique<StateOf<Work>>(std::move(work));
  } catch (...) {
    return PendingStatus(Status::OutOfMemory());
  }
  pending.Launch(std::move(state));
  return pending;
}

}  // namespace pp

#endif
