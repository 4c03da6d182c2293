/*
 * Table tests fix the exact texts of both date functions. The parser's debug line, caught through
 * a console sink, counts as part of its result. The zone tests change the process's TZ variable,
 * which the fixture puts back after each test.
 */
#include "editor/service/service_dates.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gamemaker/dates.h"
#include "platform/gamemaker/error.h"

namespace morvick {
namespace {

TEST(ParseISODateTime, Table) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"2021-03-31T17:05:25.000Z", "2021/03/31 17:05:25", "Period pos: 9"},
      {"2021-03-31T17:05:25.5+02:00", "2021/03/31 17:05:25", "Period pos: 9"},
      {"2021-03-31T17:05:25Z", "2021/03/31 17:05:25Z", "Period pos: 0"},
      {"2021-03-31T17:05:25+02:00", "2021/03/31 17:05:25+02:00", "Period pos: 0"},
      {"2021-03-31", "2021-03-31", nullptr},
      {"2021-03-31T", "2021/03/31 ", "Period pos: 0"},
      {"T12:00", " 12:00", "Period pos: 0"},
      {"", "", nullptr},
  };
  for (auto [in, out, line] : cases) {
    SCOPED_TRACE(in);
    std::vector<std::string> log;
    gm::setConsoleSink([&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(parseISODateTime(in), out);
    // Must come before the iteration ends, because the sink holds a reference to this round's log.
    gm::setConsoleSink({});
    // A null line marks input without "T", which returns before anything is logged.
    if (line) {
      EXPECT_EQ(log, std::vector<std::string>{line});
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // Empty means TZ was not set at all, so TearDown removes it instead of setting an empty text.
  std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, OffsetsToTheQuarterHour) {
  // POSIX zones count west of UTC as positive: "ABC-5:30" is +05:30.
  const std::pair<const char*, const char*> cases[] = {
      {"UTC0", "+00:00"},      {"ABC-1", "+01:00"},    {"ABC+5", "-05:00"},    {"ABC-5:30", "+05:30"},
      {"ABC-5:45", "+05:45"},  {"ABC+3:30", "-03:30"}, {"ABC-10", "+10:00"},   {"ABC-12:45", "+12:45"},
      {"ABC-13:45", "+12:45"}, {"ABC-14", "+14:00"},   {"ABC-0:20", "+00:15"},
  };
  for (auto [zone, expected] : cases) {
    SCOPED_TRACE(zone);
    ::setenv("TZ", zone, 1);
    ::tzset();
    // Each zone runs under both settings, since the result must not depend on the one the caller
    // had.
    gm::date_set_timezone(gm::timezone_utc);
    EXPECT_EQ(getTimeZoneString(), expected);
    EXPECT_EQ(gm::date_get_timezone(), gm::timezone_utc) << "the setting is restored";
    // The second run also shows that restoring is not simply a return to UTC.
    gm::date_set_timezone(gm::timezone_local);
    EXPECT_EQ(getTimeZoneString(), expected);
    EXPECT_EQ(gm::date_get_timezone(), gm::timezone_local);
  }
}

}  // namespace
}  // namespace morvick
