// Records the events the library sends to the host's sink while it lives.
#ifndef PPDRIVER_TESTS_SUPPORT_EVENTRECORDER_H
#define PPDRIVER_TESTS_SUPPORT_EVENTRECORDER_H

#include <cstdint>
#include <string>
#include <vector>

namespace pp::test {

class EventRecorder {
 public:
  struct Event {
    int32_t kind;
    int32_t value;
    int32_t controlId;
    std::string text;
  };

  EventRecorder();   // becomes the sink
  ~EventRecorder();  // removes the sink
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  // The events of kind `kind` (PPDRIVER_EVENT_...), in order.
  std::vector<Event> OfKind(int32_t kind) const;

  std::vector<Event> events;
};

}  // namespace pp::test

#endif
