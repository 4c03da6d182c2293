// The store's leaderboard service as the menus use it: every request gives a
// shared query record that the service finishes later and the menu polls.
// The store-independent part lives here (the pending list, a 30-second cache
// of recent downloads, one hand-over a frame); the store's own service runs
// what it is handed.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// Which board; copied into every request.
struct BoardSpec {
  int kind = 0;    // the game mode; 6-9 the dated boards
  int metric = 0;  // 1 speed run (lower is better), else score
  bool twoPlayer = false;
  int date1 = 0, date2 = 0, date3 = 0;  // a dated board's date, printed 2, 2 and 4 digits wide
  int extra = 0;                        // tells cached requests apart; not in the name
};

struct LeaderboardRow {
  std::string name;
  int score = 0;                 // seconds on the speed boards
  int detail1 = 0, detail2 = 0;  // the run's level reached and character, as uploaded
  int rank = -1;                 // global rank, -1 until known
  bool own = false;
};
using LeaderboardRows = std::vector<LeaderboardRow>;

struct LeaderboardQuery {
  static constexpr int kNew = 0, kRunning = 1, kDone = 2, kFailed = 3;  // kRunning: at the store
  static constexpr int kUpload = 0, kGlobalPage = 1, kFriends = 2, kOwnEntry = 3, kAroundUser = 4;
  int state = kNew;
  bool cancelled = false;
  int operation = kUpload;
  BoardSpec spec;
  LeaderboardRows rows;  // an upload's one row, or the rows received
  int rangeStart = 0, rangeCount = 0;
  int totalEntries = 0;
};
using LeaderboardQueryPtr = std::shared_ptr<LeaderboardQuery>;

// The board's name: its family by kind and metric, "2P" for two players,
// then a dated board's date.
std::string leaderboardName(const BoardSpec& spec);

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  // Takes a query handed over by update. The base keeps it where it is: a
  // service without a store leaves its queries for whoever drives it.
  virtual bool submit(LeaderboardQueryPtr query) {
    (void)query;
    return true;
  }

  LeaderboardQueryPtr requestOwnRank(const BoardSpec& spec) {
    return download(LeaderboardQuery::kOwnEntry, spec, 1, 1);
  }
  LeaderboardQueryPtr requestAroundUser(const BoardSpec& spec) {
    return download(LeaderboardQuery::kAroundUser, spec, -4, 10);
  }
  LeaderboardQueryPtr requestGlobalPage(const BoardSpec& spec, int start) {
    return download(LeaderboardQuery::kGlobalPage, spec, start, 10);
  }
  LeaderboardQueryPtr requestFriends(const BoardSpec& spec) {
    return download(LeaderboardQuery::kFriends, spec, 0, 10);
  }
  LeaderboardQueryPtr requestUpload(const BoardSpec& spec, int score, int detail1, int detail2,
                                    const std::string& playerName);

  // Per frame: drops cache entries past 30000 ms, then hands the oldest
  // pending query to submit (at most one a frame).
  void update();

  // Waiting for the hand-over, oldest first.
  std::deque<LeaderboardQueryPtr> pending;
  // Hand-over times (real clock, ms) and the limit over them; nothing sets
  // a limit, so none applies.
  std::deque<std::int64_t> handOvers;
  int rateWindowMs = 0;
  int rateMaxCount = -1;
  struct Cached {
    std::int32_t createdMs = 0;
    LeaderboardQueryPtr query;
  };
  std::deque<Cached> cache;

 private:
  LeaderboardQueryPtr download(int operation, const BoardSpec& spec, int start, int count);
  bool rateAllows(std::int64_t now);
};
