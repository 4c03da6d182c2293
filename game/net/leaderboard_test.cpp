/*
 * Tests the board names alone, then the base class with a recording submit, then Leaderboard_Steam
 * against the store client. The cache tests step the clock by hand, and the store tests drive
 * whole frames, so a query's progress can be checked frame by frame. The literal states 0, 1, 2
 * and 3 are kNew, kRunning, kDone and kFailed.
 */
#include "game/net/leaderboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/platform.h"
#include "game/net/leaderboard_steam.h"
#include "platform/store/store.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"

namespace {

BoardSpec spec(int kind, int metric = 0, bool twoPlayer = false, int d1 = 0, int d2 = 0, int d3 = 0) {
  BoardSpec s;
  s.kind = kind;
  s.metric = metric;
  s.twoPlayer = twoPlayer;
  s.date1 = d1;
  s.date2 = d2;
  s.date3 = d3;
  return s;
}

TEST(LeaderboardNames, FamilyPlayersAndPaddedDate) {
  struct Case {
    BoardSpec spec;
    const char* name;
  };
  // The cases cover zero padding (999 becomes 0999), a date left at zero, and kinds outside 6 to
  // 9, whose date stays out of the name even when it is set.
  for (const Case& c :
       {Case{spec(8, 0, true, 3, 4, 2025), "MOSTNUTSWEEKLY2P03042025"},
        Case{spec(6, 1, false, 1, 12, 999), "SPEEDRUN01120999"}, Case{spec(7, 0), "MOSTNUTSHARD00000000"},
        Case{spec(9, 1, true, 10, 11, 2026), "SPEEDRUNWEEKLYHARD2P10112026"},
        Case{spec(9, 0), "MOSTNUTSWEEKLYHARD00000000"}, Case{spec(0, 0, false, 5, 5, 2025), "HIGHSCORE"},
        Case{spec(4, 1, true, 5, 5, 2025), "SPEEDRUN2P"}})
    EXPECT_EQ(leaderboardName(c.spec), c.name);
}

// The base service keeps what it is handed; time moves 1 ms a frame.
class LeaderboardCache : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::processClock().useSteppedTime(1000);
    FrameClock::restart();
  }
  static void wait(int ms) {
    for (int i = 0; i < ms; ++i) win32::processClock().endFrame();
  }
  // Records what update hands over, and in which order. It never changes a query's state, so the
  // records stay new and remain shareable through the cache.
  struct Recording : Leaderboard {
    bool submit(LeaderboardQueryPtr q) override {
      handed.push_back(q);
      return true;
    }
    std::vector<LeaderboardQueryPtr> handed;
  } board;
  win32::testing::ProcessClockRestore clock_;  // the stepped time goes with the test
};

TEST_F(LeaderboardCache, ASameDownloadWithinThirtySecondsIsTheSameQuery) {
  const auto first = board.requestGlobalPage(spec(0), 11);
  EXPECT_EQ(first->operation, 1);
  EXPECT_EQ(first->rangeStart, 11);
  EXPECT_EQ(first->rangeCount, 10);
  EXPECT_EQ(board.requestGlobalPage(spec(0), 11), first);
  EXPECT_NE(board.requestGlobalPage(spec(0), 21), first) << "another start";
  BoardSpec other = spec(0);
  other.extra = 1;
  EXPECT_NE(board.requestGlobalPage(other, 11), first) << "another extra";
  // The first record was cached before any waiting, so 30000 frames of 1 ms bring it exactly to
  // the limit and one more takes it past. Entries are dropped by update, not by a request, hence
  // the update after each wait.
  wait(30000);
  board.update();
  EXPECT_EQ(board.requestGlobalPage(spec(0), 11), first) << "exactly 30000 ms stays";
  wait(1);
  board.update();
  const auto later = board.requestGlobalPage(spec(0), 11);
  EXPECT_NE(later, first);
  // A failed query is asked anew.
  later->state = 3;
  EXPECT_NE(board.requestGlobalPage(spec(0), 11), later);
}

TEST_F(LeaderboardCache, BuildersRangesAndOneHandOverAFrame) {
  const auto own = board.requestOwnRank(spec(6));
  const auto around = board.requestAroundUser(spec(6));
  const auto friends = board.requestFriends(spec(6));
  const auto up = board.requestUpload(spec(6), 500, 7, 8, "");
  // This repeat comes from the cache and adds nothing to pending, while the second upload below is
  // queued as a record of its own.
  EXPECT_EQ(board.requestOwnRank(spec(6)), own);
  EXPECT_NE(board.requestUpload(spec(6), 500, 7, 8, ""), up) << "uploads are never cached";
  struct Want {
    LeaderboardQueryPtr q;
    int op, start, count;
  };
  for (const Want& w :
       {Want{own, 3, 1, 1}, Want{around, 4, -4, 10}, Want{friends, 2, 0, 10}, Want{up, 0, 0, -1}}) {
    EXPECT_EQ(w.q->operation, w.op);
    EXPECT_EQ(w.q->rangeStart, w.start);
    EXPECT_EQ(w.q->rangeCount, w.count);
    EXPECT_EQ(w.q->state, 0);
  }
  ASSERT_EQ(up->rows.size(), 1u);
  EXPECT_EQ(up->rows[0].score, 500);
  EXPECT_EQ(up->rows[0].rank, -1);
  // Five records wait: own, around, friends and two uploads. Each update hands over one, so the
  // count equals the frame number, and a sixth update finds nothing left.
  for (std::size_t frame = 1; frame <= 5; ++frame) {
    board.update();
    EXPECT_EQ(board.handed.size(), frame);
  }
  EXPECT_EQ(board.handed[0], own);
  EXPECT_EQ(board.handed[3], up);
  board.update();
  EXPECT_EQ(board.handed.size(), 5u);
}

// The store's service against the store stand-in.
class LeaderboardStore : public ::testing::Test {
 protected:
  void SetUp() override { signIn(501, "Ann"); }
  void TearDown() override { store::setClient(std::nullopt); }
  // Returns void because ASSERT_TRUE needs it; a failed assertion ends this helper, not the test
  // that called it.
  static void signIn(std::uint64_t user, const std::string& name) {
    store::ClientSettings c;
    c.userId = user;
    c.personaName = name;
    store::setClient(c);
    ASSERT_TRUE(store::init());
  }
  // One frame as the platform runs it: the store's answers, then the hand-over.
  void frame() {
    // Answers come before the hand-over, so a query that finishes here frees the queue and the
    // next pending one can start in the same frame.
    store::runCallbacks();
    service.update();
  }
  // Gives up after 20 frames, so a query that never finishes shows up in the caller's state check
  // instead of hanging the test.
  void until(const LeaderboardQueryPtr& q) {
    for (int i = 0; i < 20 && (q->state == 0 || q->state == 1); ++i) frame();
  }
  Leaderboard_Steam service;
};

TEST_F(LeaderboardStore, AnUnknownBoardIsMadeThenTheRequestRunsAndAnEmptyNameIsTheUsers) {
  const BoardSpec weekly = spec(8, 0, true, 3, 4, 2025);
  // The first frame hands the upload over and asks for the board. The second brings the handle and
  // starts the upload from within that callback, so the state reads 1 again. The third brings the
  // upload's answer.
  const auto up = service.requestUpload(weekly, 4200, 3, 9, "");
  frame();
  EXPECT_EQ(up->state, 1) << "finding the board";
  frame();
  ASSERT_EQ(service.boardCache.count("MOSTNUTSWEEKLY2P03042025"), 1u);
  EXPECT_EQ(up->state, 1) << "now uploading with the found board";
  frame();
  EXPECT_EQ(up->state, 2);
  EXPECT_EQ(up->totalEntries, 1);
  EXPECT_EQ(up->rows[0].name, "Ann");

  const auto own = service.requestOwnRank(weekly);
  until(own);
  ASSERT_EQ(own->state, 2);
  ASSERT_EQ(own->rows.size(), 1u);
  const LeaderboardRow& r = own->rows[0];
  EXPECT_EQ(r.name, "Ann");
  EXPECT_EQ(r.score, 4200);
  EXPECT_EQ(r.detail1, 3);
  EXPECT_EQ(r.detail2, 9);
  EXPECT_EQ(r.rank, 1);
  EXPECT_EQ(service.boardCache.size(), 1u) << "the board is found once";
}

TEST_F(LeaderboardStore, RequestsRunOneAtATimeInHandOverOrder) {
  // Three users on one speed board: lower times rank first.
  for (auto [user, time] : {std::pair{601, 90}, std::pair{602, 70}, std::pair{603, 80}}) {
    // Each upload is finished before the next sign-in, because the empty name is filled in from
    // whoever is signed in when the query starts.
    signIn(static_cast<std::uint64_t>(user), "u" + std::to_string(user));
    const auto up = service.requestUpload(spec(0, 1), time, 0, 0, "");
    until(up);
    ASSERT_EQ(up->state, 2);
  }
  const auto page = service.requestGlobalPage(spec(0, 1), 1);
  const auto around = service.requestAroundUser(spec(0, 1));
  // The uploads have already cached this board, so each download needs a single store call. Only
  // one record is handed over per frame, so around still sits in pending and storeQueue holds the
  // page alone.
  frame();
  EXPECT_EQ(page->state, 1);
  EXPECT_EQ(around->state, 0);
  EXPECT_EQ(service.storeQueue.size(), 1u);
  frame();  // the page's answer; the second is handed over behind it and starts at once
  EXPECT_EQ(page->state, 2);
  EXPECT_EQ(around->state, 1);
  frame();
  EXPECT_EQ(around->state, 2);
  std::vector<int> ranks, times;
  for (const auto& row : page->rows) {
    ranks.push_back(row.rank);
    times.push_back(row.score);
  }
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(times, (std::vector<int>{70, 80, 90}));
  EXPECT_EQ(page->totalEntries, 3);
  ASSERT_EQ(around->rows.size(), 3u);  // 603 is second: ranks -4..5 around it are 1..3
  EXPECT_EQ(around->rows[1].name, "u603");
}

TEST_F(LeaderboardStore, FailuresEndInStateThreeAndTheNextRuns) {
  const auto cancelled = service.requestFriends(spec(1));
  // Set while the query still waits in pending. update hands it over all the same, which uses up
  // the first frame, and startNext then pops it without touching its state; the second frame
  // brings the next query.
  cancelled->cancelled = true;
  const auto next = service.requestFriends(spec(2));
  frame();
  frame();
  EXPECT_EQ(cancelled->state, 0) << "dropped without running";
  until(next);
  EXPECT_EQ(next->state, 2);
  // Without the store every call has a zero handle.
  store::shutdown();
  // Kinds 1, 2 and 3 all give the name HIGHSCORE, so the board's handle is already cached and it
  // is the download call that returns zero. startNext marks the query failed and pops it in the
  // same pass, which leaves the queue empty.
  const auto lost = service.requestGlobalPage(spec(3), 1);
  frame();
  EXPECT_EQ(lost->state, 3);
  EXPECT_TRUE(service.storeQueue.empty());
}

}  // namespace
