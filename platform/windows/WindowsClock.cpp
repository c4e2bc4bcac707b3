/*
 * Turns the system's UTC and local time into a calendar date and formatted text, keeping no state
 * between calls.
 */
#include "platform/windows/WindowsClock.h"

#include <windows.h>

#include <ctime>

namespace pp {

CalendarDate WindowsClock::UtcDate() {
  SYSTEMTIME utc;
  ::GetSystemTime(&utc);
  return CalendarDate{utc.wYear, utc.wMonth, utc.wDay};
}

CString WindowsClock::FormatLocalTime(const char* format) {
  if (format == nullptr) return CString();
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = local.wYear - 1900;
  tm.tm_mon = local.wMonth - 1;
  tm.tm_mday = local.wDay;
  tm.tm_hour = local.wHour;
  tm.tm_min = local.wMinute;
  tm.tm_sec = local.wSecond;
  tm.tm_wday = local.wDayOfWeek;
  tm.tm_isdst = -1;
  // Day of the year, for %j and the week numbers.
  static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int year = local.wYear;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The leap day counts from March on (tm_mon 2): 1 March 2024 gives 59 + 1 - 1 + 1 = 60, with 1
  // January as 0.
  tm.tm_yday = kDaysBefore[tm.tm_mon] + tm.tm_mday - 1 + (leap && tm.tm_mon > 1 ? 1 : 0);
  char buffer[256];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return CString(buffer, static_cast<int32_t>(n));
}

}  // namespace pp
