// What the units that include <windows.h> before and after the library's
// headers got from the library.
#ifndef PPDRIVER_TESTS_WINDOWS_WINDOWSHEADERUSE_H
#define PPDRIVER_TESTS_WINDOWS_WINDOWSHEADERUSE_H

#include <cstdint>

#include "ppdriver/CString.h"

namespace pp::test {

struct HeaderUse {
  bool loaded = false;      // LoadString found the text
  CString text;             // the text it loaded
  CString controlText;      // what GetWindowText gave after SetWindowText
  bool shown = false;       // ShowWindow's answer: the edit was visible before
  bool comboError = false;  // GetCurSel on an empty list gave CB_ERR
};

HeaderUse UseWithWindowsHeaderFirst(uint32_t stringId);
HeaderUse UseWithWindowsHeaderAfter(uint32_t stringId);

}  // namespace pp::test

#endif
