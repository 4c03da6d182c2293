/*
 * Checks how the online service client starts: which configured base addresses it accepts and what
 * state initServerVariables leaves in the shared serverSession. The first test hands addresses
 * straight to serviceBaseUrl. The fixture tests set or unset the environment variable, run the
 * start-up while a console sink collects its lines, and then inspect the session and those lines.
 * Session, environment and sink outlive a single test, so the fixture unsets the variable, removes
 * the sink and destroys the error map at the end.
 */
#include "editor/service/server.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/common/ds_helpers.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"

namespace morvick {
namespace {

TEST(ServiceBaseUrl, OnlyHttpsOrThisMachine) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://chunks.example.org/api/", "https://chunks.example.org/api/"},
      {"https://chunks.example.org/api", "https://chunks.example.org/api/"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
      {"http://localhost/", "http://localhost/"},
      {"http://LOCALHOST:9/x", "http://LOCALHOST:9/x/"},
      {"http://[::1]:8080/", "http://[::1]:8080/"},
      {"http://chunks.example.org/", ""},
      {"http://127.0.0.1.example.org/", ""},
      {"http://127.0.0.1@example.org/", ""},
      {"http://localhostx/", ""},
      {"ftp://127.0.0.1/", ""},
      {"chunks.example.org/", ""},
      {"", ""},
  };
  for (auto [configured, expected] : cases) {
    SCOPED_TRACE(configured);
    EXPECT_EQ(serviceBaseUrl(configured), expected);
  }
}

class ServerVariablesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ::unsetenv(kServiceUrlSetting);
    // The session holds the map only as a number, so no destructor would free what
    // initServerVariables created.
    dsMapDestroySafe(serverSession.accountErrorMappings);
    gm::setConsoleSink({});
  }
  // Runs the start-up with the given address, or with the variable unset when url is null, and
  // returns the console lines it wrote.
  std::vector<std::string> start(const char* url) {
    std::vector<std::string> log;
    if (url) {
      ::setenv(kServiceUrlSetting, url, 1);
    } else {
      ::unsetenv(kServiceUrlSetting);
    }
    gm::setConsoleSink([&](const std::string& line) { log.push_back(line); });
    initServerVariables();
    // The sink refers to the local log, so it has to go before this function returns.
    gm::setConsoleSink({});
    return log;
  }
};

TEST_F(ServerVariablesTest, StartUpValues) {
  // Leftovers of an earlier session, set so that the checks below see a real reset and not just
  // the struct's defaults.
  serverSession.password = "old";
  serverSession.accessToken = "old";
  serverSession.retryingAuthorization = true;
  EXPECT_TRUE(start("https://chunks.example.org/api/").empty());
  EXPECT_EQ(serverSession.server, "https://chunks.example.org/api/");
  EXPECT_EQ(serverSession.passwordMinLength, 8);
  ASSERT_EQ(serverSession.apiEndpointsWithoutResponse.arrayLength(), 1u);
  EXPECT_EQ(serverSession.apiEndpointsWithoutResponse.at(std::size_t{0}), gm::Value(13));
  EXPECT_EQ(serverSession.password, "");
  EXPECT_EQ(serverSession.accessToken, "");
  EXPECT_FALSE(serverSession.retryingAuthorization);
  EXPECT_EQ(serverSession.afterRetryingAuthorizationEndpoint, -1);
  EXPECT_EQ(serverSession.afterRetryingAuthorizationMethod, "");
  EXPECT_TRUE(serverSession.afterRetryingAuthorizationCallback.isUndefined());
  EXPECT_EQ(serverSession.afterRetryingAuthorizationParameterTuples.arrayLength(), 0u);

  const std::pair<const char*, double> table[] = {
      {"user.signup.email.invalid", 4},       {"user.signup.email.missing", 6},
      {"user.signup.email.blank", 6},         {"user.signup.username.missing", 2},
      {"user.signup.username.blank", 2},      {"user.signup.username.too-long", 1},
      {"user.user-name-forbidden", 3},        {"user.signup.password.missing", 9},
      {"user.signup.password.blank", 9},      {"user.signup.password.too-short", 8},
      {"user.login.username.blank", 2},       {"user.login.username.missing", 2},
      {"user.profile.email.invalid", 4},      {"user.profile.email.missing", 6},
      {"user.profile.email.blank", 6},        {"user.profile.username.missing", 2},
      {"user.profile.username.blank", 2},     {"user.profile.username.too-long", 1},
      {"user.profile.password.missing", 9},   {"user.profile.password.blank", 9},
      {"user.profile.password.too-short", 8},
  };
  // The count equals the rows of the table, so together with the look-ups it also rules out a
  // surplus key.
  EXPECT_EQ(gm::ds_map_size(serverSession.accountErrorMappings), 21);
  for (auto [key, code] : table) {
    SCOPED_TRACE(key);
    EXPECT_EQ(gm::ds_map_find_value(serverSession.accountErrorMappings, key), gm::Value(code));
  }
  // Keys are case-sensitive: "Blank" does not find "blank".
  EXPECT_TRUE(
      gm::ds_map_find_value(serverSession.accountErrorMappings, "user.signup.email.Blank").isUndefined());

  // A map iterates by key bucket and, within one bucket, in the order the
  // keys went in: the keys come in table order wherever two share a bucket.
  std::vector<std::string> want;
  for (auto [key, code] : table) want.emplace_back(key);
  // The sort has to be stable: keys with equal buckets then keep their table order, which is the
  // order expected of the map.
  std::stable_sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
    return gm::keyBucket(a) < gm::keyBucket(b);
  });
  std::vector<std::string> seen;
  for (gm::Value k = gm::ds_map_find_first(serverSession.accountErrorMappings); !k.isUndefined();
       k = gm::ds_map_find_next(serverSession.accountErrorMappings, k))
    seen.push_back(gm::string(k));
  EXPECT_EQ(seen, want);
  // At least one pair shares a bucket, so the order is seen.
  std::vector<int> buckets;
  for (const std::string& key : want) buckets.push_back(gm::keyBucket(key));
  EXPECT_NE(std::adjacent_find(buckets.begin(), buckets.end()), buckets.end());
}

TEST_F(ServerVariablesTest, RefusedOrMissingAddressTurnsTheServiceOffWithOneLine) {
  // The first address is plain http to a foreign host and carries a password, which the log line
  // must not repeat. The cast gives both list elements one type, without which the loop does not
  // compile.
  for (const char* url : {"http://user:pw@chunks.example.org/", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(url ? url : "(unset)");
    const std::vector<std::string> log = start(url);
    EXPECT_EQ(serverSession.server, "");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(kServiceUrlSetting), std::string::npos);
    EXPECT_EQ(log[0].find("pw@"), std::string::npos) << "the address is not shown";
    // The next pass stores a new map number over this one, so the map is destroyed first.
    dsMapDestroySafe(serverSession.accountErrorMappings);
  }
}

}  // namespace
}  // namespace morvick
