/* Compiled as C: the host-facing operator header must stay plain C. */
#include "ppdriver/OperatorApi.h"
#include "ppdriver/Version.h"

static void Sink(const PPDriverEvent* event, void* context) {
  (void)event;
  (void)context;
}

void PPDriverOperatorApiIsC(void) {
  PPDriverSetEventSink(Sink, 0);
  PPDriverSetOutcomeSink(Sink, 0);
  (void)PPDriverSetOperatorInterface("headless");
  (void)PPDriverLastError();
}
