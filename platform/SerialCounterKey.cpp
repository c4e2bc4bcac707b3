#include "platform/SerialCounterKey.h"

#include <exception>

#include "ppdriver/OperatorApi.h"
#include "platform/LastError.h"
#include "platform/Platform.h"

namespace pp {

CString SerialCounterKeyPath(bool wow64) {
  CString path(wow64 ? "Software\\Wow6432Node\\" : "Software\\");
  path += "Grendavik\\QuarnelixCommon\\Default";
  return path;
}

}  // namespace pp

extern "C" {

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

}  // extern "C"
