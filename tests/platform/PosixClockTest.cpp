/*
 * Runs the clock in UTC and then 14 hours ahead by changing TZ, checking that local time moves and
 * the UTC date does not.
 */
#include "platform/posix/PosixClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class TimeZone {
 public:
  TimeZone() {
    if (const char* tz = std::getenv("TZ")) m_saved = tz;
  }
  ~TimeZone() { m_saved ? ::setenv("TZ", m_saved->c_str(), 1) : ::unsetenv("TZ"); }
  void Set(const char* tz) { ::setenv("TZ", tz, 1); }

 private:
  // Empty when TZ was not set, so that the destructor unsets it instead of leaving a blank value.
  std::optional<std::string> m_saved;
};

TEST(PosixClock, LocalTimeFollowsTheTimeZoneAndTheDateIsUtc) {
  pp::PosixClock clock;
  TimeZone zone;
  for (int attempt = 0; attempt < 2; ++attempt) {  // a second try if an hour ends between the readings
    zone.Set("UTC0");
    const pp::CalendarDate utc = clock.UtcDate();
    const std::string utcDay(clock.FormatLocalTime("%m/%d/%y").GetString());
    const int utcHour = std::atoi(clock.FormatLocalTime("%H").GetString());
    // POSIX counts offsets westward, so -14 is ahead of UTC: hour 15 becomes (15 + 14) % 24 = 5.
    zone.Set("<+14>-14");
    const int localHour = std::atoi(clock.FormatLocalTime("%H").GetString());
    if (attempt == 0 && (utcHour + 14) % 24 != localHour) continue;
    EXPECT_EQ((utcHour + 14) % 24, localHour);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d/%02d/%02d", utc.month, utc.day, utc.year % 100);
    EXPECT_EQ(utcDay, expected);
    EXPECT_EQ(clock.UtcDate().day, utc.day) << "the UTC date ignores the time zone";
    break;
  }
}

}  // namespace
