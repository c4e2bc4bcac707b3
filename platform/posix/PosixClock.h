// The system clock of a POSIX system.
#ifndef PPDRIVER_PLATFORM_POSIX_POSIXCLOCK_H
#define PPDRIVER_PLATFORM_POSIX_POSIXCLOCK_H

#include "platform/Clock.h"

namespace pp {

class PosixClock : public Clock {
 public:
  CalendarDate UtcDate() override;
  // strftime on the local time (TZ); empty when the result would exceed 255
  // characters.
  CString FormatLocalTime(const char* format) override;
};

}  // namespace pp

#endif
