/*
 * Exercises the leaderboards through the store's public calls, against a client put on the machine
 * for each test. The fixture's helpers make a call, run the callbacks and hand back the answer, so
 * the tests read as plain sequences of finds, uploads and downloads. Uploads and around-the-user
 * downloads act for whoever signed in last, which makes the order of signIn calls part of each
 * test. Taking the client away at the end forgets the boards, so no test sees another's scores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/store/store.h"

namespace {

class StoreLeaderboard : public ::testing::Test {
 protected:
  void SetUp() override { signIn(100); }
  void TearDown() override { store::setClient(std::nullopt); }
  // Signs in as another user; the boards stay with the store.
  void signIn(std::uint64_t user) {
    store::ClientSettings c;
    c.userId = user;
    c.personaName = "user";
    store::setClient(c);
    ASSERT_TRUE(store::init());
  }
  store::BoardHandle find(const std::string& name, int sort) {
    store::LeaderboardFindResult got;
    // The callback captures the local got by reference; it unsubscribes when it goes out of scope
    // at the end of the helper.
    store::Callback<store::LeaderboardFindResult> cb([&](const store::LeaderboardFindResult& r) { got = r; });
    const auto call = store::findOrCreateLeaderboard(name, sort, 1);
    EXPECT_NE(call, 0u);
    EXPECT_EQ(got.handle, 0u) << "the answer waits for runCallbacks";
    store::runCallbacks();
    EXPECT_EQ(got.handle, call);
    EXPECT_TRUE(got.found);
    return got.board;
  }
  void upload(store::BoardHandle b, int method, int score, int detail = 0) {
    const int details[2] = {detail, detail + 1};
    ASSERT_NE(store::uploadLeaderboardScore(b, method, score, details, 2), 0u);
    store::runCallbacks();
  }
  // The (user, rank, score) triples a download gives.
  std::vector<std::vector<long long>> download(store::BoardHandle b, int type, int start, int end) {
    store::LeaderboardScoresDownloaded got;
    store::Callback<store::LeaderboardScoresDownloaded> cb(
        [&](const store::LeaderboardScoresDownloaded& r) { got = r; });
    EXPECT_NE(store::downloadLeaderboardEntries(b, type, start, end), 0u);
    store::runCallbacks();
    std::vector<std::vector<long long>> rows;
    for (int i = 0; i < got.count; ++i) {
      store::LeaderboardEntry e;
      int details[2] = {-1, -1};
      EXPECT_TRUE(store::downloadedLeaderboardEntry(got.entries, i, &e, details, 2));
      rows.push_back({static_cast<long long>(e.user), e.globalRank, e.score});
    }
    // One past the last index must be refused, and an empty download is checked this way too.
    EXPECT_FALSE(store::downloadedLeaderboardEntry(got.entries, got.count, nullptr, nullptr, 0));
    return rows;
  }
};

TEST_F(StoreLeaderboard, FindMakesABoardOnceAndKeepsItsName) {
  const auto a = find("HIGHSCORE", 2);
  EXPECT_EQ(find("HIGHSCORE", 2), a);
  EXPECT_NE(find("SPEEDRUN", 1), a);
  EXPECT_EQ(store::leaderboardName(a), "HIGHSCORE");
  EXPECT_EQ(store::leaderboardEntryCount(a), 0);
  EXPECT_EQ(store::leaderboardName(999), "");
}

TEST_F(StoreLeaderboard, ScoresRankInTheBoardsOrderAndKeepTheBest) {
  const auto high = find("HIGHSCORE", 2), fast = find("SPEEDRUN", 1);
  // Both boards get 1010, 1020 and 1030, so the descending one puts user 103 first and the
  // ascending one user 101.
  for (std::uint64_t user : {101, 102, 103}) {
    signIn(user);
    upload(high, 1, static_cast<int>(user) * 10);
    upload(fast, 1, static_cast<int>(user) * 10);
  }
  EXPECT_EQ(download(high, 0, 1, 10),
            (std::vector<std::vector<long long>>{{103, 1, 1030}, {102, 2, 1020}, {101, 3, 1010}}));
  EXPECT_EQ(download(fast, 0, 2, 3), (std::vector<std::vector<long long>>{{102, 2, 1020}, {103, 3, 1030}}));
  // Keep-best leaves a worse score; replacing takes it.
  upload(high, 1, 5);
  // User 103 signed in last, so the 5 was offered for its entry and lost to 1030.
  EXPECT_EQ(download(high, 0, 1, 1).front(), (std::vector<long long>{103, 1, 1030}));
  upload(high, 2, 5);
  // Method 2 takes the 5, which drops user 103 below 1020 and 1010 to rank 3; the entry is
  // replaced, so the count stays at 3.
  EXPECT_EQ(download(high, 0, 3, 3).front(), (std::vector<long long>{103, 3, 5}));
  EXPECT_EQ(store::leaderboardEntryCount(high), 3);
}

TEST_F(StoreLeaderboard, AroundTheUserIsRelativeToItsRankAndEmptyWithoutAnEntry) {
  const auto b = find("MOSTNUTS", 2);
  for (std::uint64_t user = 1; user <= 12; ++user) {
    signIn(user);
    upload(b, 1, 1000 - static_cast<int>(user));  // user n holds rank n
  }
  signIn(3);
  const auto around = download(b, 1, -4, 5);
  // Rank 3 with -4..5 asks for -1..8, and the part below 1 is cut off.
  ASSERT_EQ(around.size(), 8u);  // ranks 1 to 8: nothing above the top
  EXPECT_EQ(around.front()[1], 1);
  EXPECT_EQ(around.back()[1], 8);
  // Offsets 0..0 give just the user's own row, with score 1000 - 3 = 997.
  EXPECT_EQ(download(b, 1, 0, 0), (std::vector<std::vector<long long>>{{3, 3, 997}}));
  signIn(50);
  // User 50 never uploaded, so there is no rank to be relative to.
  EXPECT_TRUE(download(b, 1, -4, 5).empty());
  // Only 12 entries exist, so a range that starts at 20 is empty rather than an error.
  EXPECT_TRUE(download(b, 0, 20, 30).empty());
}

TEST_F(StoreLeaderboard, CallsFailWithoutASessionOrABoard) {
  store::shutdown();
  EXPECT_EQ(store::findOrCreateLeaderboard("HIGHSCORE", 2, 1), 0u);
  signIn(100);
  EXPECT_EQ(store::findOrCreateLeaderboard("", 2, 1), 0u);
  // No board was made in this test, so 42 is unknown, and a failed call shows as handle 0.
  EXPECT_EQ(store::uploadLeaderboardScore(42, 1, 1, nullptr, 0), 0u);
  EXPECT_EQ(store::downloadLeaderboardEntries(42, 0, 1, 10), 0u);
}

}  // namespace
