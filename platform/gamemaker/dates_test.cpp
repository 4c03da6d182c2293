/*
 * Checks date arithmetic against known day numbers and the two clocks against each other. Tests
 * that change the process-wide TZ variable or the zone setting rely on TearDown to put both back,
 * so that later tests see the original zone.
 */
#include "platform/gamemaker/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/gamemaker/error.h"
#include "platform/gamemaker/maths.h"

namespace gm {
namespace {

// Runs the test in a fixed local zone and restores the zone and the setting.
class DatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because a later setenv may invalidate the pointer from getenv.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      // A variable that was not set at the start is removed, not left empty.
      unsetenv("TZ");
    }
    tzset();
    date_set_timezone(timezone_local);
  }
  static void useZone(const char* tz) {
    setenv("TZ", tz, 1);
    // Makes the C library take up the new TZ value.
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(DatesTest, CreatedDatesCountDaysFromTheEpoch) {
  EXPECT_EQ(date_create_datetime(1899, 12, 30, 0, 0, 0), 0);
  EXPECT_EQ(date_create_datetime(1970, 1, 1, 0, 0, 0), 25569);
  // 2000-01-01 is day 36526; 31 days of January and 29 of February make 36586, and noon adds a
  // half.
  EXPECT_EQ(date_create_datetime(2000, 3, 1, 12, 0, 0), 36586.5);
  EXPECT_EQ(date_create_datetime(2024, 2, 29, 0, 0, 0) - date_create_datetime(2024, 2, 28, 0, 0, 0), 1);
  EXPECT_THROW(date_create_datetime(2023, 2, 29, 0, 0, 0), RuntimeError);
  EXPECT_THROW(date_create_datetime(2023, 13, 1, 0, 0, 0), RuntimeError);
  EXPECT_THROW(date_create_datetime(2023, 1, 1, 24, 0, 0), RuntimeError);
}

TEST_F(DatesTest, MinuteSpansIncludeTheFraction) {
  const double a = date_create_datetime(2021, 3, 31, 23, 30, 0);
  const double b = date_create_datetime(2021, 4, 1, 0, 45, 30);
  EXPECT_NEAR(date_minute_span(a, b), 75.5, 1e-6);
  EXPECT_NEAR(date_minute_span(b, a), -75.5, 1e-6);
  EXPECT_NEAR(
      date_minute_span(date_create_datetime(2021, 1, 1, 0, 0, 0), date_create_datetime(2021, 1, 2, 0, 0, 1)),
      1440 + 1.0 / 60, 1e-6);
}

TEST_F(DatesTest, ZoneOffsetFromTheTwoClocks) {
  // Positive east of UTC; POSIX zone strings count the other way.
  const struct {
    const char* tz;
    double minutes;
  } cases[] = {{"UTC0", 0}, {"XYZ-5:30", 330}, {"XYZ8", -480}, {"XYZ-13:45", 825}};
  for (const auto& c : cases) {
    useZone(c.tz);
    const double saved = date_get_timezone();
    date_set_timezone(timezone_utc);
    EXPECT_EQ(date_get_timezone(), timezone_utc);
    const double a = date_minute_span(date_create_datetime(1970, 1, 2, 0, 0, 1), date_current_datetime());
    date_set_timezone(timezone_local);
    const double b = date_minute_span(date_create_datetime(1970, 1, 2, 0, 0, 1), date_current_datetime());
    date_set_timezone(saved);
    // Both spans start from the same date, so it cancels out and leaves local time minus UTC.
    // Rounding to 15 minutes removes the moment that passes between the two clock readings.
    EXPECT_EQ(round((b - a) / 15) * 15, c.minutes) << c.tz;
  }
}

TEST_F(DatesTest, CurrentDateReadsTheClock) {
  date_set_timezone(timezone_utc);
  const double now = date_current_datetime();
  const double unixDays = static_cast<double>(std::time(nullptr)) / 86400 + 25569;
  // Two seconds of tolerance, since std::time drops the fraction and the clock moves on between
  // the calls.
  EXPECT_NEAR(now, unixDays, 2.0 / 86400);
}

}  // namespace
}  // namespace gm
