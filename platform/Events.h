// Events for the host program: the library reports what it shows and writes
// to the sink that the host registered with PPDriverSetEventSink.
#ifndef PPDRIVER_PLATFORM_EVENTS_H
#define PPDRIVER_PLATFORM_EVENTS_H

#include <cstdint>

#include "ppdriver/CString.h"
#include "ppdriver/OperatorApi.h"

namespace pp {

// Sends one event (kind PPDRIVER_EVENT_...) to the registered sink, if any.
void NotifyEvent(int32_t kind, int32_t value, int32_t controlId, const CString& text);

// Tells the host that the program file `path` is written and closed.
void NotifyProgramWritten(const CString& path);

// Replaces the sink; null stops the events.
void SetEventSink(PPDriverEventSink sink, void* context);

}  // namespace pp

#endif
