/*
 * Routes the events of the process-wide sink into one recorder: construction installs `Record`
 * with `this` as the context, which appends a copy of each event to `events`. Destruction clears
 * the sink, whoever installed it last.
 */
#include "support/EventRecorder.h"

#include "ppdriver/OperatorApi.h"

namespace pp::test {

namespace {

void Record(const PPDriverEvent* event, void* context) {
  static_cast<EventRecorder*>(context)->events.push_back(
      {event->kind, event->value, event->controlId, event->text});
}

}  // namespace

EventRecorder::EventRecorder() { PPDriverSetEventSink(&Record, this); }

EventRecorder::~EventRecorder() { PPDriverSetEventSink(nullptr, nullptr); }

std::vector<EventRecorder::Event> EventRecorder::OfKind(int32_t kind) const {
  std::vector<Event> found;
  for (const Event& e : events)
    if (e.kind == kind) found.push_back(e);
  return found;
}

}  // namespace pp::test
