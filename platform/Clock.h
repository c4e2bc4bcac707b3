// The clock, behind an interface so that tests can set the date.
#ifndef PPDRIVER_PLATFORM_CLOCK_H
#define PPDRIVER_PLATFORM_CLOCK_H

#include "ppdriver/CString.h"

namespace pp {

struct CalendarDate {
  int year;   // e.g. 2026
  int month;  // 1..12
  int day;    // 1..31
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date in UTC.
  virtual CalendarDate UtcDate() = 0;
  // The current local date and time formatted with strftime's `format`.
  virtual CString FormatLocalTime(const char* format) = 0;
};

}  // namespace pp

#endif
