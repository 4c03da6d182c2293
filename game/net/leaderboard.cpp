/*
 * Builds board names and turns menu requests into shared query records. A request appends a record
 * to the pending list and returns it at once; update later moves one record per call from there to
 * the virtual submit, which decides how it is run. Downloads also go into the cache, so repeating
 * one gives back the same record unless it failed, while an upload makes a new record each time.
 */
#include "game/net/leaderboard.h"

#include <cstdio>

#include "game/core/game_globals.h"
#include "game/core/platform.h"

std::string leaderboardName(const BoardSpec& spec) {
  const bool speed = spec.metric == 1;
  std::string name;
  bool dated = true;
  switch (spec.kind) {
    case 6: name = speed ? "SPEEDRUN" : "MOSTNUTS"; break;
    case 7: name = speed ? "SPEEDRUNHARD" : "MOSTNUTSHARD"; break;
    case 8: name = speed ? "SPEEDRUNWEEKLY" : "MOSTNUTSWEEKLY"; break;
    case 9: name = speed ? "SPEEDRUNWEEKLYHARD" : "MOSTNUTSWEEKLYHARD"; break;
    default:
      name = speed ? "SPEEDRUN" : "HIGHSCORE";
      dated = false;
      break;
  }
  if (spec.twoPlayer) name += "2P";
  if (dated) {
    char date[48];
    // The widths are minimums padded with zeros, so 1, 12, 999 gives 01120999. Three ints of at
    // most 11 characters each still fit the 48 bytes.
    std::snprintf(date, sizeof date, "%02d%02d%04d", spec.date1, spec.date2, spec.date3);
    name += date;
  }
  return name;
}

LeaderboardQueryPtr Leaderboard::download(int operation, const BoardSpec& spec, int start, int count) {
  for (const Cached& c : cache) {
    const LeaderboardQuery& q = *c.query;
    // New, running and finished records are all shared; a failed one is passed over so that asking
    // again makes a fresh attempt.
    if (q.state == LeaderboardQuery::kFailed || q.operation != operation) continue;
    const BoardSpec& s = q.spec;
    if (s.kind != spec.kind || s.metric != spec.metric || s.twoPlayer != spec.twoPlayer ||
        s.date1 != spec.date1 || s.date2 != spec.date2 || s.date3 != spec.date3 || s.extra != spec.extra)
      continue;
    // Only the global page takes its start from the caller. The other downloads use fixed ranges,
    // so operation and spec already identify them.
    if (operation == LeaderboardQuery::kGlobalPage && (q.rangeStart != start || q.rangeCount != count))
      continue;
    return c.query;
  }
  auto q = std::make_shared<LeaderboardQuery>();
  q->operation = operation;
  q->spec = spec;
  q->rangeStart = start;
  q->rangeCount = count;
  cache.push_back({FrameClock::nowMs(), q});
  pending.push_back(q);
  return q;
}

LeaderboardQueryPtr Leaderboard::requestUpload(const BoardSpec& spec, int score, int detail1, int detail2,
                                               const std::string& playerName) {
  auto q = std::make_shared<LeaderboardQuery>();
  q->operation = LeaderboardQuery::kUpload;
  q->spec = spec;
  q->rangeStart = 0;
  q->rangeCount = -1;
  LeaderboardRow row;
  row.name = playerName;
  row.score = score;
  row.detail1 = detail1;
  row.detail2 = detail2;
  q->rows.push_back(row);
  pending.push_back(q);
  return q;
}

// Trims times older than the window from the front, which relies on handOvers being in ascending
// order, then counts the rest. A negative limit returns before any trimming, so update bounds the
// list itself in that case.
bool Leaderboard::rateAllows(std::int64_t now) {
  if (rateMaxCount < 0) return true;
  while (!handOvers.empty() && now - handOvers.front() > rateWindowMs) handOvers.pop_front();
  return static_cast<int>(handOvers.size()) < rateMaxCount;
}

void Leaderboard::update() {
  const std::int32_t now = FrameClock::nowMs();
  // An entry exactly 30000 ms old stays.
  while (!cache.empty() && static_cast<std::int64_t>(now) - cache.front().createdMs > 30000)
    cache.pop_front();
  const auto real = static_cast<std::int64_t>(gameClocks.realClock);
  if (pending.empty() || !rateAllows(real)) return;
  LeaderboardQueryPtr q = pending.front();
  pending.pop_front();
  handOvers.push_back(real);
  // Nothing sets a limit; without one the times need not pile up.
  if (rateMaxCount < 0 && handOvers.size() > 64) handOvers.pop_front();
  submit(std::move(q));
}
