#include "platform/SerialCounterKey.h"

#include <exception>

#include "ppdriver/OperatorApi.h"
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
    return store.CreateKey(pp::SerialCounterKeyPath(store.IsWow64())) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
