/*
 * Lets a C host choose the operator interface, read the last failure's text and set the event
 * sink. A choice is built first and put in force only on success, so a failed call leaves the
 * earlier interface selected.
 */
#include "ppdriver/OperatorApi.h"

#include <exception>
#include <string>

#include "platform/Events.h"
#include "platform/LastError.h"
#include "platform/Platform.h"
#include "operator/OperatorInterfaceFactory.h"

extern "C" {

PPDRIVER_API int32_t PPDRIVER_CALL PPDriverSetOperatorInterface(const char* choice) {
  // No exception may cross the C boundary; each one becomes a return of 0.
  try {
    pp::ClearLastErrorText();
    const std::string text =
        choice != nullptr && choice[0] != '\0' ? std::string(choice) : pp::OperatorInterfaceChoiceFromEnvironment();
    std::string error;
    std::unique_ptr<pp::OperatorInterface> ui = pp::MakeOperatorInterface(text, &error);
    if (!ui) {
      // The joined temporary lives until the call ends, and the text has been copied by then.
      pp::SetLastErrorText(error.empty() ? ("operator interface \"" + text + "\" cannot be used").c_str() : error.c_str());
      return 0;
    }
    pp::SelectOperatorInterface(std::move(ui));
    return 1;
  } catch (const std::exception& e) {
    pp::SetLastErrorText(e.what());
    return 0;
  } catch (...) {
    return 0;
  }
}

PPDRIVER_API const char* PPDRIVER_CALL PPDriverLastError(void) { return pp::LastErrorText(); }

PPDRIVER_API void PPDRIVER_CALL PPDriverSetEventSink(PPDriverEventSink sink, void* context) {
  pp::SetEventSink(sink, context);
}

}  // extern "C"
