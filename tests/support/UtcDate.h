// Today's date by the system clock in UTC, as the program names count it.
#ifndef PPDRIVER_TESTS_SUPPORT_UTCDATE_H
#define PPDRIVER_TESTS_SUPPORT_UTCDATE_H

#include <string>

namespace pp::test {

struct UtcToday {
  int month;  // 1 to 12
  int day;    // 1 to 31
};

UtcToday TodayInUtc();

// The month and the day, two digits each: the first four characters of a
// program name proposed today ("1219").
std::string UtcMonthDay();

}  // namespace pp::test

#endif
