/*
 * Splits the system clock's time into a UTC month and day and prints them as four digits.
 */
#include "support/UtcDate.h"

#include <cstdio>
#include <ctime>

namespace pp::test {

UtcToday TodayInUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#if defined(_WIN32)
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  // tm_mon counts from 0: December's 11 becomes 12.
  return {utc.tm_mon + 1, utc.tm_mday};
}

std::string UtcMonthDay() {
  const UtcToday today = TodayInUtc();
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d", today.month % 100, today.day % 100);
  return text;
}

}  // namespace pp::test
