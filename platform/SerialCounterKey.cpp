/*
 * Puts the prefix chosen by `wow64` before one fixed tail.
 */
#include "platform/SerialCounterKey.h"

namespace pp {

CString SerialCounterKeyPath(bool wow64) {
  CString path(wow64 ? "Software\\Wow6432Node\\" : "Software\\");
  path += "Grendavik\\QuarnelixCommon\\Default";
  return path;
}

}  // namespace pp
