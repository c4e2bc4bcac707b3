// A clock whose UTC date and local time the test sets.
#ifndef PPDRIVER_TESTS_SUPPORT_FAKECLOCK_H
#define PPDRIVER_TESTS_SUPPORT_FAKECLOCK_H

#include <ctime>

#include "platform/Clock.h"

namespace pp::test {

class FakeClock : public Clock {
 public:
  // Starts at 9 April 2024, 10:30:00, the same day in UTC and local time.
  FakeClock();

  void SetUtcDate(CalendarDate date) { m_utc = date; }
  void SetLocalTime(CalendarDate date, int hour = 10, int minute = 30, int second = 0);

  CalendarDate UtcDate() override { return m_utc; }
  // strftime of the set local time.
  CString FormatLocalTime(const char* format) override;

 private:
  CalendarDate m_utc;
  std::tm m_local;
};

}  // namespace pp::test

#endif
