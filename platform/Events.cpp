#include "platform/Events.h"

namespace pp {

namespace {

PPDriverEventSink g_sink = nullptr;
void* g_context = nullptr;

}  // namespace

void NotifyEvent(int32_t kind, int32_t value, int32_t controlId, const CString& text) {
  if (g_sink == nullptr) return;
  const PPDriverEvent event = {kind, value, controlId, text.GetString()};
  g_sink(&event, g_context);
}

void NotifyProgramWritten(const CString& path) { NotifyEvent(PPDRIVER_EVENT_PROGRAM_WRITTEN, 0, 0, path); }

void SetEventSink(PPDriverEventSink sink, void* context) {
  g_sink = sink;
  g_context = sink == nullptr ? nullptr : context;
}

}  // namespace pp
