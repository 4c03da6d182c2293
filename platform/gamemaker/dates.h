// Dates of the editor's runtime. A date-time is a number of days since
// 1899-12-30 00:00, the fraction being the time of day, read on the clock of
// the current time zone: local time, or UTC after date_set_timezone(
// timezone_utc). So a date made under UTC holds its fields as UTC, and the
// present read under each zone differs by the zone's offset.
#pragma once

namespace gm {

inline constexpr double timezone_local = 0;
inline constexpr double timezone_utc = 1;

// Any value other than timezone_utc selects local time.
void date_set_timezone(double zone);
double date_get_timezone();

// The present, to the millisecond, on the current zone's clock.
double date_current_datetime();
// The date-time of the given fields (each truncated toward zero); a field out
// of its range (month 13, 31 April, hour 24, ...) is a runtime error.
double date_create_datetime(double year, double month, double day, double hour, double minute, double second);
// Minutes from `from` to `to`, fraction included; negative when `to` is earlier.
double date_minute_span(double from, double to);

}  // namespace gm
