/*
 * Keeps the UTC date and the local time as two independent settings; formatting reads only the
 * local one.
 */
#include "support/FakeClock.h"

namespace pp::test {

FakeClock::FakeClock() : m_utc{2024, 4, 9}, m_local{} { SetLocalTime(m_utc); }

void FakeClock::SetLocalTime(CalendarDate date, int hour, int minute, int second) {
  m_local = std::tm{};
  m_local.tm_year = date.year - 1900;
  m_local.tm_mon = date.month - 1;
  m_local.tm_mday = date.day;
  m_local.tm_hour = hour;
  m_local.tm_min = minute;
  m_local.tm_sec = second;
  m_local.tm_isdst = -1;
  // Normalising a copy keeps the fields as set, even where mktime would shift them. For 9 April
  // 2024 it yields weekday 2 (Tuesday) and day of the year 99.
  std::tm normalised = m_local;
  std::mktime(&normalised);  // fills the weekday and day of the year for %a, %j ...
  m_local.tm_wday = normalised.tm_wday;
  m_local.tm_yday = normalised.tm_yday;
}

CString FakeClock::FormatLocalTime(const char* format) {
  char buffer[256];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &m_local);
  return CString(buffer, static_cast<int32_t>(n));
}

}  // namespace pp::test
