// The export of ppdriver/SerialKey.h.
#include "ppdriver/SerialKey.h"

#include <exception>

#include "platform/LastError.h"
#include "platform/Platform.h"
#include "platform/SerialCounterKey.h"

// Both ways to fail, a Status that is not Ok and a thrown exception, end in 0 with the reason kept
// as the last-error text, so no C++ exception reaches a C caller.
PPDRIVER_API int32_t PPDRIVER_CALL PPDriverCreateSerialKey(void) {
  try {
    pp::UserStore& store = pp::GetUserStore();
    const pp::Status created = store.CreateKey(pp::SerialCounterKeyPath(store.IsWow64()));
    if (created.Ok()) return 1;
    pp::SetLastErrorText(created.Text().GetString());
  } catch (const std::exception& e) {
    pp::SetLastErrorText(e.what());
  } catch (...) {
    pp::SetLastErrorText("unexpected failure");
  }
  return 0;
}
