// The Windows clock against the system's own figures.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/windows/WindowsClock.h"

namespace pp::test {
namespace {

// Reads `read` between two readings of the system's date, so that a change
// of day in between is noticed and the reading taken again.
template <class Read>
void AtAStableMoment(Read read, void (*now)(LPSYSTEMTIME), SYSTEMTIME* at) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    SYSTEMTIME before, after;
    now(&before);
    read();
    now(&after);
    if (before.wDay == after.wDay && before.wMonth == after.wMonth && before.wYear == after.wYear) {
      *at = after;
      return;
    }
  }
  FAIL() << "the date kept changing";
}

TEST(WindowsClock, TheUtcDateIsTheSystemTimesDate) {
  WindowsClock clock;
  CalendarDate date{};
  SYSTEMTIME utc = {};
  AtAStableMoment([&] { date = clock.UtcDate(); }, &::GetSystemTime, &utc);
  EXPECT_EQ(date.year, utc.wYear);
  EXPECT_EQ(date.month, utc.wMonth);
  EXPECT_EQ(date.day, utc.wDay);
}

TEST(WindowsClock, FormatsTheLocalTime) {
  WindowsClock clock;
  CString shown, year;
  SYSTEMTIME local = {};
  AtAStableMoment([&] { shown = clock.FormatLocalTime("%m/%d/%y"); year = clock.FormatLocalTime("%Y %j"); },
                  &::GetLocalTime, &local);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%02u/%02u/%02u", local.wMonth, local.wDay, local.wYear % 100u);
  EXPECT_EQ(std::string(shown.GetString()), expected);
  EXPECT_EQ(std::string(year.GetString()).substr(0, 4), std::to_string(local.wYear));
  EXPECT_EQ(std::string(clock.FormatLocalTime(std::string(300, 'x').c_str()).GetString()), "");
  EXPECT_EQ(std::string(clock.FormatLocalTime(nullptr).GetString()), "");
}

}  // namespace
}  // namespace pp::test
