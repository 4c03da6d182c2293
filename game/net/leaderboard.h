// The store's leaderboard service as the menus use it: every request gives a
// shared query record that the service finishes later. This least service
// only records its requests; the code that drives it (the tests) finishes them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Which board: its kind (the run mode it scores), variant, then the
// service's further fields.
struct BoardDescription {
  int kind = 0;
  int variant = 0;
  int twoPlayers = 0;
  int day = 0, month = 0, year = 0;
  int periodsBack = 0;
};

struct LeaderboardRow {
  int rank = 0;
  int score = 0;  // seconds on the speed boards
  std::int64_t detail = 0;
  std::string name;
  int level = 0, character = 0;
  bool own = false;  // the local player's entry
};

struct LeaderboardQuery {
  int state = 0;  // 0 pending, 2 done, 3 failed
  std::vector<LeaderboardRow> rows;
  int total = 0;
  // What was asked: 1 own entry, 2 around the player, 3 friends, 4 global
  // rows, 5 an upload; and the request's arguments.
  int kind = 0;
  BoardDescription board;
  int fromRank = 0;
  int score = 0, detail1 = 0, detail2 = 0;
};

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  std::shared_ptr<LeaderboardQuery> ownEntry(const BoardDescription& b) { return make(1, b); }
  std::shared_ptr<LeaderboardQuery> aroundPlayer(const BoardDescription& b) { return make(2, b); }
  std::shared_ptr<LeaderboardQuery> friends(const BoardDescription& b) { return make(3, b); }
  std::shared_ptr<LeaderboardQuery> globalRows(const BoardDescription& b, int fromRank) {
    auto q = make(4, b);
    q->fromRank = fromRank;
    return q;
  }
  std::shared_ptr<LeaderboardQuery> upload(const BoardDescription& b, int score, int detail1, int detail2,
                                           const std::string& name) {
    (void)name;
    auto q = make(5, b);
    q->score = score;
    q->detail1 = detail1;
    q->detail2 = detail2;
    return q;
  }
  // Every request made, in order; the service keeps them until it answers.
  std::vector<std::shared_ptr<LeaderboardQuery>> requests;

 private:
  std::shared_ptr<LeaderboardQuery> make(int kind, const BoardDescription& b) {
    auto q = std::make_shared<LeaderboardQuery>();
    q->kind = kind;
    q->board = b;
    requests.push_back(q);
    return q;
  }
};
