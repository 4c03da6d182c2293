/*
 * Drives the menu's page requests and score uploads against a real Leaderboard object, with the
 * answers written by hand. A test lets MenuContainer send a query, sets the state, rows or total
 * on the shared query object, then calls pollLeaderboard to see what the menu takes over. In these
 * queries state 2 is done and state 3 is failed. The fixture plays mode 7, a dated mode, so a
 * submission goes to the run's board and to the all-time board as well.
 */
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/core/test_support.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/net/leaderboard.h"
#include "game/run/run_values.h"

namespace {

LeaderboardRow rowAt(int rank) {
  LeaderboardRow r;
  r.rank = rank;
  return r;
}
BoardSpec boardOf(int kind, int extra = 0) {
  BoardSpec b;
  b.kind = kind;
  b.extra = extra;
  return b;
}

// A network object with a leaderboard service and a server time.
class TestNetwork : public NetworkBase {
 public:
  bool getServerTime(std::int64_t& out) override {
    // The time is written even when the call returns false, so a caller has to go by the result
    // and not by the value.
    out = 1000;
    return hasTime;
  }
  Leaderboard* getLeaderboard() override { return withService ? &service : nullptr; }
  Leaderboard service;
  bool hasTime = true, withService = true;
};

class MenuLeaderboard : public menu_testing::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The platform has to exist before it can take the network. TearDown detaches the network
    // again before the base fixture is taken down, and puts the global mode back to 0 for later
    // tests.
    game.testPlatform().setNetwork(&network);
    playMode.gameMode = 7;
  }
  void TearDown() override {
    game.testPlatform().setNetwork(nullptr);
    playMode.gameMode = 0;
    MenuTest::TearDown();
  }
  zarn::testing::GameFolderOf<zarn::testing::CorePlatform> game;
  TestNetwork network;
};

TEST_F(MenuLeaderboard, PagesOfRowsByMode) {
  const BoardSpec board = boardOf(6);
  struct Case {
    int mode;
    bool friends;
    int operation;
  };
  // Mode 2 is paired with the friends flag on purpose: operation 4 shows that the mode is looked
  // at before the filter, which counts for mode 0 only.
  for (const Case& c : {Case{1, false, 3}, Case{2, true, 4}, Case{0, true, 2}, Case{0, false, 1}}) {
    menu().friendsOnly = c.friends;
    menu().requestLeaderboardPage(board, 21, c.mode);
    ASSERT_TRUE(menu().pageQuery);
    EXPECT_EQ(menu().pageQuery->operation, c.operation);
    EXPECT_TRUE(menu().querying);
  }
  // The last case of the loop was the global page, the one request that passes the first rank on.
  EXPECT_EQ(network.service.pending.back()->rangeStart, 21);
  // An answer with rows takes the first rank; one without leaves it.
  auto& q = *menu().pageQuery;
  q.state = 2;
  q.totalEntries = 400;
  q.rows = {rowAt(31), rowAt(32)};
  menu().pollLeaderboard();
  EXPECT_FALSE(menu().querying);
  EXPECT_TRUE(menu().resultsArrived && menu().rowsChanged);
  EXPECT_EQ(menu().firstRank, 31);
  EXPECT_EQ(menu().totalEntries, 400);
  EXPECT_EQ(menu().rows.size(), 2u);
  menu().requestLeaderboardPage(board, 1, 0);
  // Done without rows: the old rows are cleared, while the first rank keeps the 31 of the answer
  // before.
  menu().pageQuery->state = 2;
  menu().pollLeaderboard();
  EXPECT_TRUE(menu().rows.empty());
  EXPECT_EQ(menu().firstRank, 31);
}

TEST_F(MenuLeaderboard, ANewRequestDropsTheOldOne) {
  menu().requestLeaderboardPage({}, 1, 0);
  // This second owner keeps the first query alive after the menu has let go of it.
  auto old = menu().pageQuery;
  menu().requestLeaderboardPage({}, 11, 0);
  old->state = 3;  // the old query's late answer
  menu().pollLeaderboard();
  EXPECT_TRUE(menu().querying);
  EXPECT_FALSE(menu().queryFailed);
  // Without the service a request fails at once.
  network.withService = false;
  menu().requestLeaderboardPage({}, 1, 0);
  EXPECT_TRUE(menu().queryFailed);
  EXPECT_FALSE(menu().pageQuery);
}

TEST_F(MenuLeaderboard, UploadsOfAChallengeBoardAndTheirState) {
  // The page shown has extra 3; the uploads below must carry extra 0, because the submission
  // builds its board from the run.
  menu().setLeaderboard(boardOf(7, 3));
  menu().submitRunScores(5, 1200, 900, true, 6, false);
  ASSERT_EQ(menu().uploadQueries.size(), 4u);
  // Both scores go to the run's board first, then both go to board kind 0.
  const int kinds[] = {7, 7, 0, 0}, metrics[] = {0, 1, 0, 1}, scores[] = {1200, 900, 1200, 900};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menu().uploadQueries[i]->spec.kind, kinds[i]) << i;
    EXPECT_EQ(menu().uploadQueries[i]->spec.metric, metrics[i]) << i;
    EXPECT_EQ(menu().uploadQueries[i]->spec.extra, 0) << i;
    EXPECT_EQ(menu().uploadQueries[i]->rows.at(0).score, scores[i]) << i;
  }
  EXPECT_EQ(menu().board.kind, 7);  // back to the run mode
  EXPECT_EQ(menu().uploadState, 1);
  menu().pollLeaderboard();
  EXPECT_EQ(menu().uploadState, 1);  // pending
  menu().uploadQueries[0]->state = 2;
  // Queries 2 and 3 are still running here, so a failure is reported without waiting for the rest.
  menu().uploadQueries[1]->state = 3;  // a failure wins over done
  menu().pollLeaderboard();
  EXPECT_EQ(menu().uploadState, 3);
  EXPECT_EQ(menu().lastSubmission.score2, 900);
}

TEST_F(MenuLeaderboard, SubmissionsThatCannotBeMade) {
  playMode.gameMode = 4;
  menu().submitRunScores(1, 2, 3, false, 4, false);
  EXPECT_EQ(menu().uploadState, 0);
  playMode.gameMode = 7;
  runValues.uploadBlockCounter = 1;
  menu().submitRunScores(1, 2, 3, false, 4, false);
  EXPECT_EQ(menu().uploadState, 0);
  runValues.uploadBlockCounter = 0;
  network.hasTime = false;
  menu().submitRunScores(1, 2, 3, false, 4, false);
  EXPECT_EQ(menu().uploadState, 3);
  // The uploads are still made: the run's board and the all-time board.
  EXPECT_EQ(menu().uploadQueries.size(), 2u);
  network.hasTime = true;
  network.withService = false;
  menu().submitRunScores(1, 2, 3, false, 4, false);
  // Without a service the submission returns early with its state at 1 and its list empty; the
  // next poll turns that into a failure.
  EXPECT_EQ(menu().uploadState, 1);
  menu().pollLeaderboard();
  EXPECT_EQ(menu().uploadState, 3);  // no uploads to wait for
}

// Arrived rows rebuild the page at the next draw only where the network has
// a leaderboard; without one the rows stay waiting and the page stays.
TEST_F(MenuLeaderboard, ArrivedRowsRebuildThePageOnlyWithALeaderboard) {
  for (const bool withService : {true, false}) {
    SCOPED_TRACE(withService);
    network.withService = withService;
    menu().openPage(0, false, false);
    menu_testing::placePageMark();
    menu().rowsChanged = true;
    menu().draw(menu().lastOpenTime + 1000, false);
    EXPECT_EQ(menu_testing::pageMarkStands(), !withService);
    EXPECT_EQ(menu().rowsChanged, !withService);
  }
  menu().rowsChanged = false;
}

}  // namespace
