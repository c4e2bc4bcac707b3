// Where the daily serial counter of the program names lives in the per-user
// store: the key "Software\Grendavik\QuarnelixCommon\Default", or
// "Software\Wow6432Node\Grendavik\QuarnelixCommon\Default" for a 32-bit
// process on 64-bit Windows.
#ifndef PPDRIVER_PLATFORM_SERIALCOUNTERKEY_H
#define PPDRIVER_PLATFORM_SERIALCOUNTERKEY_H

#include "ppdriver/CString.h"

namespace pp {

// The key path; `wow64` is what UserStore::IsWow64 reports.
CString SerialCounterKeyPath(bool wow64);

}  // namespace pp

#endif
