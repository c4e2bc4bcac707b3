// Records every event the library sends to a sink of PPDriverSetOutcomeSink,
// every field copied, while it lives.
#ifndef PPDRIVER_TESTS_SUPPORT_OUTCOMERECORDER_H
#define PPDRIVER_TESTS_SUPPORT_OUTCOMERECORDER_H

#include <cstdint>
#include <string>
#include <vector>

namespace pp::test {

class OutcomeRecorder {
 public:
  struct Event {
    int32_t kind = 0;
    int32_t value = 0;
    int32_t controlId = 0;
    std::string text;
    int32_t size = 0;
    int32_t run = 0;
    int32_t setupIndex = 0;
    int32_t firstStep = 0;
    int32_t lastStep = 0;
    int32_t step = 0;
    int32_t messageId = 0;
    int32_t steps = 0;
    int32_t records = 0;
    int32_t systemError = 0;
    std::string operatorInterface;
    std::string path;
    std::string programName;
    std::string partReference;
    std::string call;
    std::string reason;
  };

  OutcomeRecorder();   // becomes the outcome sink
  ~OutcomeRecorder();  // removes it
  OutcomeRecorder(const OutcomeRecorder&) = delete;
  OutcomeRecorder& operator=(const OutcomeRecorder&) = delete;

  // The events of kind `kind` (PPDRIVER_EVENT_...), in order.
  std::vector<Event> OfKind(int32_t kind) const;
  // The kinds of all events, in order.
  std::vector<int32_t> Kinds() const;

  std::vector<Event> events;
};

}  // namespace pp::test

#endif
