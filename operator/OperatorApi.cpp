#include "ppdriver/OperatorApi.h"

#include <exception>
#include <string>

#include "platform/Events.h"
#include "platform/LastError.h"
#include "platform/Platform.h"
#include "operator/HeadlessInterface.h"
#include "operator/OperatorInterfaceFactory.h"

extern "C" {

PPDRIVER_API int32_t PPDRIVER_CALL PPDriverSetOperatorInterface(const char* choice) {
  try {
    pp::ClearLastErrorText();
    const std::string text =
        choice != nullptr && choice[0] != '\0' ? std::string(choice) : pp::OperatorInterfaceChoiceFromEnvironment();
    std::string error;
    std::unique_ptr<pp::OperatorInterface> ui = pp::MakeOperatorInterface(text, &error);
    if (!ui) {
      const std::string why = error.empty() ? "operator interface \"" + text + "\" cannot be used" : error;
      pp::SetLastErrorText(why.c_str());
      if (pp::IsAutomaticChoice(text)) {
        // Nobody to ask: from now on every dialog is cancelled, whatever was
        // in force before. The host has the reason; the operator reads it
        // on standard error with the first dialog cancelled.
        pp::SelectOperatorInterface(pp::HeadlessInterface::Refusing(CString(pp::LastErrorText())));
      }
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

PPDRIVER_API void PPDRIVER_CALL PPDriverSetOutcomeSink(PPDriverEventSink sink, void* context) {
  pp::SetOutcomeSink(sink, context);
}

}  // extern "C"
