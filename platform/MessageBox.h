// Message boxes, shown through the operator interface in force.
#ifndef PPDRIVER_PLATFORM_MESSAGEBOX_H
#define PPDRIVER_PLATFORM_MESSAGEBOX_H

#include <cstdint>

#include "ppdriver/CString.h"

// Box styles, and the results of message boxes and modal dialogs. The values
// are those of <windows.h>, which defines them as macros: when it came first,
// its definitions serve.
#ifndef MB_OK
constexpr uint32_t MB_OK = 0;           // OK button, no icon
#endif
#ifndef MB_ICONHAND
constexpr uint32_t MB_ICONHAND = 0x10;  // OK button, stop icon
#endif
#ifndef IDOK
constexpr int IDOK = 1;
#endif
#ifndef IDCANCEL
constexpr int IDCANCEL = 2;
#endif

// Shows `text` modally and returns IDOK once the operator closed the box.
// `help` is a help context number; no help is shown for it. The host's event
// sink hears of the box (PPDRIVER_EVENT_MESSAGE_BOX) before it is shown.
int AfxMessageBox(const CString& text, uint32_t style = MB_OK, uint32_t help = 0);

#endif
