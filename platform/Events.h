// Events for the host program: the library reports what it shows and writes
// to the sinks that the host registered, PPDriverSetEventSink (the first three
// kinds) and PPDriverSetOutcomeSink (every kind).
#ifndef PPDRIVER_PLATFORM_EVENTS_H
#define PPDRIVER_PLATFORM_EVENTS_H

#include <cstdint>

#include "ppdriver/CString.h"
#include "ppdriver/OperatorApi.h"

namespace pp {

// One event as the library forms it; Notify hands it to the sinks as a
// PPDriverEvent. The fields mean what that struct's fields of the same name
// mean for the kind; a `run` of -1 stands for the run in progress
// (SetCurrentRun), or for none outside a run.
struct Event {
  int32_t kind = 0;
  int32_t value = 0;
  int32_t controlId = 0;
  CString text;
  int32_t run = -1;
  int32_t setupIndex = 0;
  int32_t firstStep = 0;
  int32_t lastStep = 0;
  int32_t step = 0;
  int32_t messageId = 0;
  int32_t steps = 0;
  int32_t records = 0;
  int32_t systemError = 0;
  CString operatorInterface;
  CString path;
  CString programName;
  CString partReference;
  CString call;
  CString reason;
};

// Sends `event` to the sinks that take its kind.
void Notify(const Event& event);

// Whether a sink of the outcome kinds is registered: what is formed only for
// it need not be formed otherwise.
bool WantsOutcomes();

// Sends one event (kind PPDRIVER_EVENT_...) with only its first fields set.
void NotifyEvent(int32_t kind, int32_t value, int32_t controlId, const CString& text);

// The run whose dialog, warnings, program and failure the events of the
// moment belong to; -1: none.
void SetCurrentRun(int32_t run);

// Replace a sink; null stops its events.
void SetEventSink(PPDriverEventSink sink, void* context);
void SetOutcomeSink(PPDriverEventSink sink, void* context);
// The outcome sink in force and its context (null when none), so that a
// part of the library that needs the outcomes for a while can put it back.
void GetOutcomeSink(PPDriverEventSink* sink, void** context);

}  // namespace pp

#endif
