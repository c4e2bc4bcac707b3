// The exports of ppdriver/OperatorApi.h: the operator interface and the
// event sinks.
#include "ppdriver/OperatorApi.h"

#include <exception>

#include "operator/OperatorInterfaceFactory.h"
#include "platform/Events.h"
#include "platform/LastError.h"

extern "C" {

PPDRIVER_API int32_t PPDRIVER_CALL PPDriverSetOperatorInterface(const char* choice) {
  try {
    // Drops an earlier failure's text, so that it does not outlast a successful choice. Only the
    // last error is touched: a remembered load failure stays pending and still stops the next
    // generation.
    pp::ClearLastErrorText();
    const pp::Status chosen = pp::ChooseOperatorInterface(choice);
    if (chosen.Ok()) return 1;
    pp::SetLastErrorText(chosen.Text().GetString());
  } catch (const std::exception& e) {
    pp::SetLastErrorText(e.what());
  } catch (...) {
    pp::SetLastErrorText("unexpected failure");
  }
  // Reached from a refused choice and from both catches, each of which has set the last error
  // first.
  return 0;
}

PPDRIVER_API void PPDRIVER_CALL PPDriverSetEventSink(PPDriverEventSink sink, void* context) {
  pp::SetEventSink(sink, context);
}

PPDRIVER_API void PPDRIVER_CALL PPDriverSetOutcomeSink(PPDriverEventSink sink, void* context) {
  pp::SetOutcomeSink(sink, context);
}

}  // extern "C"
