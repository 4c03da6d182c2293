/*
 * Runs leaderboard queries against the store one at a time. submit appends to storeQueue,
 * startNext starts the front query, and a store callback later writes the outcome into that query
 * and calls startNext again. A query whose board handle is not cached takes two rounds: the find
 * answer sets it back to kNew, and the next pass uploads or downloads. The awaited kind and call
 * handle tie an answer to the front query, which stays queued until startNext sees it finished or
 * cancelled.
 */
#include "game/net/leaderboard_steam.h"

#include <utility>

Leaderboard_Steam::Leaderboard_Steam()
    : onFind_([this](const store::LeaderboardFindResult& r) {
        if (!awaited(store::LeaderboardFindResult::kId, r.handle)) return;
        LeaderboardQuery& q = *storeQueue.front();
        if (r.ioFailure || !r.found) {
          q.state = LeaderboardQuery::kFailed;
        } else {
          // The key is the store's own name for the board, while startNext looks up the name built
          // from the spec. The two must agree for the second round to find the handle.
          boardCache[store::leaderboardName(r.board)] = r.board;
          q.totalEntries = store::leaderboardEntryCount(r.board);
          q.state = LeaderboardQuery::kNew;  // runs again, now with the board's handle
        }
        startNext();
      }),
      onUploaded_([this](const store::LeaderboardScoreUploaded& r) {
        if (!awaited(store::LeaderboardScoreUploaded::kId, r.handle)) return;
        LeaderboardQuery& q = *storeQueue.front();
        if (r.ioFailure || !r.success) {
          q.state = LeaderboardQuery::kFailed;
        } else {
          q.totalEntries = store::leaderboardEntryCount(r.board);
          q.state = LeaderboardQuery::kDone;
        }
        startNext();
      }),
      onDownloaded_([this](const store::LeaderboardScoresDownloaded& r) {
        if (!awaited(store::LeaderboardScoresDownloaded::kId, r.handle)) return;
        LeaderboardQuery& q = *storeQueue.front();
        if (r.ioFailure) {
          q.state = LeaderboardQuery::kFailed;
        } else {
          // A negative count is taken as zero; cast directly to size_t it would become a huge
          // size.
          q.rows.resize(static_cast<std::size_t>(r.count > 0 ? r.count : 0));
          for (int i = 0; i < r.count; ++i) {
            store::LeaderboardEntry e;
            int details[2] = {0, 0};
            store::downloadedLeaderboardEntry(r.entries, i, &e, details, 2);
            LeaderboardRow& row = q.rows[static_cast<std::size_t>(i)];
            row.detail1 = details[0];
            row.detail2 = details[1];
            row.name = store::friendPersonaName(e.user);
            row.score = e.score;
            row.rank = e.globalRank;
          }
          q.totalEntries = store::leaderboardEntryCount(r.board);
          q.state = LeaderboardQuery::kDone;
        }
        startNext();
      }) {}

bool Leaderboard_Steam::submit(LeaderboardQueryPtr query) {
  storeQueue.push_back(std::move(query));
  // startNext leaves the queue non-empty only while the front query is out at the store. With more
  // than one entry, that query's answer will start the next.
  if (storeQueue.size() == 1) startNext();
  return true;
}

void Leaderboard_Steam::await(int kind, store::CallHandle call) {
  awaitedKind_ = kind;
  awaitedCall_ = call;
}

bool Leaderboard_Steam::awaited(int kind, store::CallHandle call) const {
  // Zero means that nothing is awaited, so a zero handle must not match the cleared values. An
  // answer to another call is ignored.
  return call != 0 && kind == awaitedKind_ && call == awaitedCall_ && !storeQueue.empty() &&
         storeQueue.front();
}

void Leaderboard_Steam::startNext() {
  // Clears the wait first, so a repeated answer to the finished call cannot touch the query that
  // is now in front.
  await(0, 0);
  // A zero call handle fails the front query and the next one starts.
  while (!storeQueue.empty()) {
    const LeaderboardQueryPtr& front = storeQueue.front();
    if (!front || front->cancelled ||
        (front->state != LeaderboardQuery::kNew && front->state != LeaderboardQuery::kRunning)) {
      storeQueue.pop_front();
      continue;
    }
    LeaderboardQuery& q = *front;
    if (q.state == LeaderboardQuery::kRunning) return;  // a result is awaited
    const std::string name = leaderboardName(q.spec);
    const auto cached = boardCache.find(name);
    if (cached == boardCache.end()) {
      const bool speed = q.spec.metric == 1;
      const store::CallHandle call = store::findOrCreateLeaderboard(name, speed ? 1 : 2, speed ? 2 : 1);
      if (call == 0) {
        q.state = LeaderboardQuery::kFailed;
        continue;
      }
      q.state = LeaderboardQuery::kRunning;
      await(store::LeaderboardFindResult::kId, call);
      return;
    }
    const std::uint64_t board = cached->second;
    store::CallHandle call = 0;
    int kind = 0;
    if (q.operation == LeaderboardQuery::kUpload) {
      if (q.rows.empty()) q.rows.emplace_back();
      LeaderboardRow& row = q.rows.front();
      // This fills in the record for whoever reads it; the upload call below does not send the
      // name.
      if (row.name.empty()) row.name = store::friendPersonaName(store::userId());
      const int details[2] = {row.detail1, row.detail2};
      call = store::uploadLeaderboardScore(board, 1, row.score, details, 2);
      kind = store::LeaderboardScoreUploaded::kId;
    } else {
      // The end is inclusive: start 11 with count 10 asks for 11 to 20, and -4 with 10 asks for -4
      // to 5.
      int type = 0, start = q.rangeStart, end = q.rangeStart + q.rangeCount - 1;
      if (q.operation == LeaderboardQuery::kFriends) {
        type = 2;
      } else if (q.operation == LeaderboardQuery::kOwnEntry) {
        type = 1;
        // The record holds 1 and 1, but this type counts from the user's own place, so 0 to 0 is
        // the user's entry alone.
        start = end = 0;
      } else if (q.operation == LeaderboardQuery::kAroundUser) {
        type = 1;
      }
      call = store::downloadLeaderboardEntries(board, type, start, end);
      kind = store::LeaderboardScoresDownloaded::kId;
    }
    if (call == 0) {
      q.state = LeaderboardQuery::kFailed;
      continue;
    }
    q.state = LeaderboardQuery::kRunning;
    await(kind, call);
    return;
  }
}
