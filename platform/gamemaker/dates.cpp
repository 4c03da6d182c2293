/*
 * Turns calendar fields into a count of days with the time of day as its fraction. Both the clock
 * reading and the created dates end in fromFields, which gets whole days from daysFromCivil and
 * moves them to the 1899 epoch. The shared flag useUtc decides which clock date_current_datetime
 * reads, while created dates take their fields as given.
 */
#include "platform/gamemaker/dates.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/gamemaker/error.h"

namespace gm {

namespace {

bool useUtc = false;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Years are counted from March, so a leap day comes last: January and February belong to the
  // year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date-time epoch, 1899-12-30, counted from 1970-01-01.
constexpr std::int64_t kEpochDays = -25569;

bool leapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int64_t daysInMonth(std::int64_t y, std::int64_t m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

double fromFields(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi,
                  double s) {
  const double days = static_cast<double>(daysFromCivil(y, mo, d) - kEpochDays);
  return days + (static_cast<double>(h * 3600 + mi * 60) + s) / 86400;
}

std::int64_t field(double v) {
  // The -1 for NaN, infinite or huge values fails each range check in date_create_datetime. The
  // bound also keeps the cast defined.
  return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<std::int64_t>(v) : -1;
}

}  // namespace

void date_set_timezone(double zone) { useUtc = zone == timezone_utc; }

double date_get_timezone() { return useUtc ? timezone_utc : timezone_local; }

double date_current_datetime() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  if (useUtc) {
    gmtime_r(&secs, &tm);
  } else {
    localtime_r(&secs, &tm);
  }
  return fromFields(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec + static_cast<double>(ms % 1000) / 1000);
}

double date_create_datetime(double year, double month, double day, double hour, double minute,
                            double second) {
  const std::int64_t y = field(year), mo = field(month), d = field(day);
  const std::int64_t h = field(hour), mi = field(minute), s = field(second);
  // The month is checked before daysInMonth uses it as an array index.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h < 0 || h > 23 ||
      mi < 0 || mi > 59 || s < 0 || s > 59) {
    throwError("date_create_datetime: invalid date or time");
  }
  return fromFields(y, mo, d, h, mi, static_cast<double>(s));
}

double date_minute_span(double from, double to) { return (to - from) * 1440; }

}  // namespace gm
