/*
 * Tests Network_Steam and Achievements_Steam against a store client set up in the test process.
 * Each case describes the client with setClient, starts it with init, makes the object under test
 * and then checks what it does with the store's answers, which runCallbacks brings in. The fixture
 * clears and restores parts of the global achievementTable, which the cases share.
 */
#include "game/net/network_steam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/net/net_session_restore.h"
#include "platform/store/store.h"

namespace {

class StoreRoot : public ::testing::Test {
 protected:
  // Each case starts with nothing achieved or described.
  void SetUp() override {
    for (AchievementRecord& r : achievementTable) {
      r.achieved = false;
      r.description[0] = 0;
    }
  }
  void start(bool utilities = true) {
    store::ClientSettings c;
    c.appId = 33;
    c.userId = 700;
    c.personaName = "Ann";
    c.utilities = utilities;
    c.serverTime = 1'800'000'000u;
    // 300 characters are more than the 128 bytes of AchievementRecord::name, so this text shows
    // the cut.
    c.achievementTexts["ACH_CANDY"] = {{"name", std::string(300, 'n')}, {"desc", "Sweet"}};
    store::setClient(c);
    ASSERT_TRUE(store::init());
  }
  void TearDown() override { store::setClient(std::nullopt); }
  RestoreAtEnd<achievementTable> achievements_;  // what the store's answers fill in, as found
};

TEST_F(StoreRoot, ServerTimeIsEightHoursBackAndANullOutputOnlyAnswers) {
  start();
  Network_Steam net;
  std::int64_t t = -1;
  EXPECT_TRUE(net.getServerTime(&t));
  EXPECT_EQ(t, 1'800'000'000 - 28800);
  EXPECT_TRUE(net.getServerTime(nullptr));
  NetworkBase& base = net;
  t = -1;
  EXPECT_TRUE(base.getServerTime(t));
  EXPECT_EQ(t, 1'800'000'000 - 28800);
  // The first client is taken away before the one without utilities starts.
  store::setClient(std::nullopt);
  start(false);
  Network_Steam without;
  t = 5;
  EXPECT_FALSE(without.getServerTime(&t));
  EXPECT_EQ(t, 5) << "left unchanged";
}

TEST_F(StoreRoot, OwnsTheServicesAndStepsTheLeaderboards) {
  start();
  Network_Steam net;
  ASSERT_NE(net.getLeaderboard(), nullptr);
  ASSERT_NE(net.getAchievements(), nullptr);
  ASSERT_NE(net.getMatching(), nullptr);
  EXPECT_TRUE(net.leaderboardsAvailable() && net.leaderboardAccessA() && net.leaderboardAccessB());
  EXPECT_FALSE(net.featureQueryA() || net.featureQueryB());
  BoardSpec spec;
  const auto q = net.getLeaderboard()->requestGlobalPage(spec, 1);
  // State 0 is still waiting: the request reaches the store in update, not when it is made.
  EXPECT_EQ(q->state, 0);
  net.update();
  EXPECT_EQ(q->state, 1) << "handed to the store";
  // The answer needs callbacks and updates in turn; four rounds are enough for the page to reach
  // state 2.
  for (int i = 0; i < 4; ++i) {
    store::runCallbacks();
    net.update();
  }
  EXPECT_EQ(q->state, 2);
}

TEST_F(StoreRoot, AchievementsWaitForTheStatisticsAndCopyTheStoresTexts) {
  start();
  Achievements_Steam a;
  EXPECT_FALSE(a.unlock("ACH_CANDY", 0)) << "before the statistics";
  store::runCallbacks();
  ASSERT_TRUE(a.statisticsReceived());
  // Index 49 is the last of the 50 rows, so the copy loop must have run to its end.
  AchievementRecord& candy = achievementTable[49];
  EXPECT_STREQ(candy.id, "ACH_CANDY");
  EXPECT_EQ(std::strlen(candy.name), 127u);
  EXPECT_STREQ(candy.description, "Sweet");
  EXPECT_FALSE(candy.achieved);
  EXPECT_TRUE(a.unlock("ACH_CANDY", 0));
  EXPECT_TRUE(a.unlock("ACH_CANDY", 0)) << "set again, stored again";
  // unlock doesn't look the id up in achievementTable, so an unknown one gets the store's answer
  // too.
  EXPECT_TRUE(a.unlock("NOT_IN_THE_TABLE", 0));
}

TEST_F(StoreRoot, StatisticsOfAnotherGameChangeNothing) {
  store::ClientSettings c;
  c.appId = 33;
  c.loggedOn = false;  // nothing is asked for: only the answers below arrive
  store::setClient(c);
  ASSERT_TRUE(store::init());
  Achievements_Steam a;
  // Result 1 is a success, but game 34 isn't the client's 33, so the callback returns before it
  // reads the result.
  store::detail::post(store::StatsReceived::kId, store::StatsReceived{34, 1});
  store::runCallbacks();
  EXPECT_FALSE(a.statisticsReceived());
  store::detail::post(store::StatsReceived::kId, store::StatsReceived{33, 2});
  store::runCallbacks();
  EXPECT_FALSE(a.statisticsReceived()) << "a failed answer";
  store::detail::post(store::StatsReceived::kId, store::StatsReceived{33, 1});
  store::runCallbacks();
  EXPECT_TRUE(a.statisticsReceived());
}

}  // namespace
