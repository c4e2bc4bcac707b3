/*
 * Delivers events to two sinks held in file-wide state, one for the early kinds and one for every
 * kind. Notify fills a PPDriverEvent from the library's Event, adds the current run where none is
 * given, and calls the sinks in turn on the caller's stack.
 */
#include "platform/Events.h"

namespace pp {

namespace {

struct Sink {
  PPDriverEventSink sink = nullptr;
  void* context = nullptr;

  void Set(PPDriverEventSink s, void* c) {
    sink = s;
    // Dropping the context with the sink keeps GetOutcomeSink from returning a context that
    // belongs to no sink.
    context = s == nullptr ? nullptr : c;
  }
};

Sink g_events;    // the first three kinds
Sink g_outcomes;  // every kind
int32_t g_run = -1;

// Depends on the numbering of the kinds: those above PROGRAM_WRITTEN go to the outcome sink only.
bool IsOutcomeKind(int32_t kind) { return kind > PPDRIVER_EVENT_PROGRAM_WRITTEN; }

}  // namespace

void Notify(const Event& e) {
  const bool toEvents = g_events.sink != nullptr && !IsOutcomeKind(e.kind);
  if (!toEvents && g_outcomes.sink == nullptr) return;
  PPDriverEvent event = {};
  event.kind = e.kind;
  event.value = e.value;
  event.controlId = e.controlId;
  // This and the other text pointers borrow from `e`, so they are good only during the sink call;
  // a sink that keeps text must copy it.
  event.text = e.text.GetString();
  event.size = static_cast<int32_t>(sizeof event);
  // With run 5 in progress, an event with run 3 keeps 3 and one with -1 gets 5.
  event.run = e.run >= 0 ? e.run : g_run;
  event.setupIndex = e.setupIndex;
  event.firstStep = e.firstStep;
  event.lastStep = e.lastStep;
  event.step = e.step;
  event.messageId = e.messageId;
  event.steps = e.steps;
  event.records = e.records;
  event.systemError = e.systemError;
  event.operatorInterface = e.operatorInterface.GetString();
  event.path = e.path.GetString();
  event.programName = e.programName.GetString();
  event.partReference = e.partReference.GetString();
  event.call = e.call.GetString();
  event.reason = e.reason.GetString();
  // Each sink is asked afresh: the first may have replaced the second.
  if (toEvents) g_events.sink(&event, g_events.context);
  if (g_outcomes.sink != nullptr) g_outcomes.sink(&event, g_outcomes.context);
}

void NotifyEvent(int32_t kind, int32_t value, int32_t controlId, const CString& text) {
  Event event;
  event.kind = kind;
  event.value = value;
  event.controlId = controlId;
  event.text = text;
  Notify(event);
}

bool WantsOutcomes() { return g_outcomes.sink != nullptr; }

void SetCurrentRun(int32_t run) { g_run = run; }

void SetEventSink(PPDriverEventSink sink, void* context) { g_events.Set(sink, context); }

void SetOutcomeSink(PPDriverEventSink sink, void* context) { g_outcomes.Set(sink, context); }

void GetOutcomeSink(PPDriverEventSink* sink, void** context) {
  *sink = g_outcomes.sink;
  *context = g_outcomes.context;
}

}  // namespace pp
