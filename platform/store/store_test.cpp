/*
 * Exercises the store's free functions from client set-up to delivered answers. A test gives
 * settings through setClient, calls init, makes requests and then calls runCallbacks, which is
 * where the handlers held by Callback objects run. The client is state shared by the whole
 * process, so the fixture takes it away after each test.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>

namespace {

class StoreTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test body early, so the next test starts with no client
  // set.
  void TearDown() override { store::setClient(std::nullopt); }
};

TEST_F(StoreTest, WithoutAClientNothingStartsOrAnswers) {
  EXPECT_FALSE(store::init());
  EXPECT_FALSE(store::running());
  EXPECT_EQ(store::appBuildId(), 0);
  EXPECT_EQ(store::currentGameLanguage(), "");
  EXPECT_FALSE(store::utilitiesAvailable());
  EXPECT_FALSE(store::requestCurrentStats());
  store::activateOverlayToWebPage("http://127.0.0.1/");
  EXPECT_TRUE(store::overlayRequests().empty());
}

TEST_F(StoreTest, AnswersComeOnlyInsideRunCallbacksAndOnlyToLiveHandlers) {
  store::ClientSettings client;
  client.appId = 77;
  store::setClient(client);
  ASSERT_TRUE(store::init());
  std::vector<int> seen;
  auto kept = std::make_unique<store::Callback<store::StatsReceived>>(
      [&](const store::StatsReceived& a) { seen.push_back(static_cast<int>(a.gameId)); });
  ASSERT_TRUE(store::requestCurrentStats());
  EXPECT_TRUE(seen.empty());
  // Achievements wait for the statistics' answer to be delivered.
  EXPECT_FALSE(store::setAchievement("ACH_PAYDAY"));
  store::runCallbacks();
  EXPECT_EQ(seen, std::vector<int>{77});
  EXPECT_TRUE(store::setAchievement("ACH_PAYDAY"));
  bool achieved = false;
  EXPECT_TRUE(store::achievement("ACH_PAYDAY", &achieved));
  EXPECT_TRUE(achieved);

  store::requestCurrentStats();
  // The handler goes between the second request and its delivery, so seen must keep its single
  // entry.
  kept.reset();
  store::runCallbacks();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(StoreTest, StoringSendsOneNoticePerNewlySetAchievement) {
  store::setClient(store::ClientSettings{});
  store::init();
  store::requestCurrentStats();
  store::runCallbacks();
  int stored = 0;
  std::vector<std::uint64_t> notices;  // the game id of each
  // Adds up the results: 2 stands for two storeStats calls answered with 1 each, while notices
  // gets one entry because ACH_CANDY was already set the second time.
  store::Callback<store::StatsStored> a([&](const store::StatsStored& s) { stored += s.result; });
  store::Callback<store::AchievementStored> b(
      [&](const store::AchievementStored& s) { notices.push_back(s.gameId); });
  store::setAchievement("ACH_CANDY");
  EXPECT_TRUE(store::storeStats());
  store::setAchievement("ACH_CANDY");
  EXPECT_TRUE(store::storeStats());
  store::runCallbacks();
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(notices, std::vector<std::uint64_t>{store::ClientSettings{}.appId});
}

TEST_F(StoreTest, ShutdownDropsUndeliveredAnswers) {
  store::setClient(store::ClientSettings{});
  store::init();
  int calls = 0;
  store::Callback<store::StatsReceived> c([&](const store::StatsReceived&) { ++calls; });
  store::requestCurrentStats();
  // The request is still undelivered here, and c stays alive across the restart, so a leftover
  // answer would be counted.
  store::shutdown();
  store::init();
  store::runCallbacks();
  EXPECT_EQ(calls, 0);
}

}  // namespace
