// The system clock of Windows: the UTC date from GetSystemTime, the local
// time from GetLocalTime.
#ifndef PPDRIVER_PLATFORM_WINDOWS_WINDOWSCLOCK_H
#define PPDRIVER_PLATFORM_WINDOWS_WINDOWSCLOCK_H

#include "platform/Clock.h"

namespace pp {

class WindowsClock : public Clock {
 public:
  CalendarDate UtcDate() override;
  // strftime on the local time; empty when the result would exceed 255
  // characters.
  CString FormatLocalTime(const char* format) override;
};

}  // namespace pp

#endif
