/*
 * Takes the system time afresh on each call, as a UTC date or as formatted local time.
 */
#include "platform/posix/PosixClock.h"

#include <ctime>

namespace pp {

CalendarDate PosixClock::UtcDate() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return CalendarDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

CString PosixClock::FormatLocalTime(const char* format) {
  if (format == nullptr) return CString();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::tzset();
  ::localtime_r(&now, &local);
  char buffer[256];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
  return CString(buffer, static_cast<int32_t>(n));
}

}  // namespace pp
