/*
 * Rewrites service date-times purely as text, so no zone conversion takes place, and works out the
 * local offset by reading the clock under two timezone settings. The two functions are
 * independent, but the second changes the runtime's timezone setting while it runs and must put it
 * back before returning.
 */
#include "editor/service/service_dates.h"

#include <cmath>

#include "platform/gamemaker/dates.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {

std::string parseISODateTime(std::string_view text) {
  const double t = gm::string_pos("T", text);
  if (t == 0) return std::string(text);
  const std::string date = gm::string_replace_all(gm::string_copy(text, 1, t - 1), "-", "/");
  std::string time = gm::string_copy(text, t + 1, gm::string_length(text) - t);
  const double period = gm::string_pos(".", time);
  gm::show_debug_message("Period pos: " + gm::string(period));
  // The cut takes a zone suffix behind the fraction with it; without a period, "17:05:25Z" keeps
  // its "Z".
  if (period > 0) time = gm::string_copy(time, 1, period - 1);
  return date + " " + time;
}

std::string getTimeZoneString() {
  const double saved = gm::date_get_timezone();
  gm::date_set_timezone(gm::timezone_utc);
  const double a =
      gm::date_minute_span(gm::date_create_datetime(1970, 1, 2, 0, 0, 1), gm::date_current_datetime());
  gm::date_set_timezone(gm::timezone_local);
  const double b =
      gm::date_minute_span(gm::date_create_datetime(1970, 1, 2, 0, 0, 1), gm::date_current_datetime());
  gm::date_set_timezone(saved);
  // Rounds to whole quarter hours: 330 minutes give 22 quarters, so 5.5; 20 minutes give 0.25.
  const double offset = gm::round((b - a) / 15) / 4;
  const std::string sign = offset < 0 ? "-" : "+";
  const double absolute = std::fabs(offset);
  double hours = std::floor(absolute);
  const double minutes = (absolute - hours) * 60;
  if (hours == 13 && minutes == 45) hours = 12;
  const auto twoDigits = [](double v) { return (v < 10 ? "0" : "") + gm::string(v); };
  return sign + twoDigits(hours) + ":" + twoDigits(minutes);
}

}  // namespace morvick
