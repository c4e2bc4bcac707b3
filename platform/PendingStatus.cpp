#include "platform/PendingStatus.h"

#include <new>

namespace pp {

PendingStatus::PendingStatus(Status settled) : m_settled(std::move(settled)) {}

PendingStatus::PendingStatus(PendingStatus&& other) noexcept
    : m_state(std::move(other.m_state)), m_settled(std::move(other.m_settled)), m_thread(std::move(other.m_thread)) {
  other.m_settled = Status();
}

PendingStatus& PendingStatus::operator=(PendingStatus&& other) noexcept {
  if (this != &other) {
    Wait();
    m_state = std::move(other.m_state);
    m_settled = std::move(other.m_settled);
    m_thread = std::move(other.m_thread);
    other.m_settled = Status();
  }
  return *this;
}

PendingStatus::~PendingStatus() { Wait(); }

void PendingStatus::State::RunAndSettle() noexcept {
  try {
    status = Run();
  } catch (const std::bad_alloc&) {
    status = Status::OutOfMemory();
  } catch (...) {
    status = Status::FailureOrOutOfMemory("The work could not be done.");
  }
  done.store(true, std::memory_order_release);
}

void PendingStatus::Launch(std::unique_ptr<State> state) noexcept {
  State* work = state.get();
  m_state = std::move(state);
  try {
    m_thread = std::thread([work] { work->RunAndSettle(); });
  } catch (const std::bad_alloc&) {
    // Out of memory, as anything else that finds none.
    m_state.reset();
    m_settled = Status::OutOfMemory();
  } catch (...) {
    // No thread to be had (the system's limit): the work is done here, now.
    work->RunAndSettle();
  }
}

const Status& PendingStatus::Wait() noexcept {
  if (!m_state) return m_settled;
  if (m_thread.joinable()) m_thread.join();
  // The work is done and its thread gone: what it came to is the outcome.
  m_settled = std::move(m_state->status);
  m_state.reset();
  return m_settled;
}

}  // namespace pp
