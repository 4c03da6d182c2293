// The menu's leaderboard queries: a page of rows at a time, the run's score
// uploads, and following both once a frame.
#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/core/platform.h"
#include "game/menus/menu_container.h"
#include "game/net/leaderboard.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/machine_request.h"

namespace {
NetworkBase* network() { return platform ? platform->getNetwork() : nullptr; }
Leaderboard* service() {
  NetworkBase* n = network();
  return n ? n->getLeaderboard() : nullptr;
}

// The board the run was played for: its mode, its players and, for a dated
// board, the day its start recorded (a weekly run's is the week's start).
// A run whose start recorded no date takes the server's day.
BoardSpec runBoard(bool haveTime, std::int64_t serverTime) {
  BoardSpec b;
  b.kind = playMode.gameMode;
  const RunDescriptor& run = runIdentity.runDescriptor;
  b.twoPlayer = run.set ? run.coop : runState.coop;
  if (b.kind < kGameModeDaily || b.kind > kGameModeWeeklyHard) return b;
  if (run.set) {
    b.date1 = run.day;
    b.date2 = run.month;
    b.date3 = run.year;
  } else if (haveTime) {
    std::tm d = gmtimeCopy(serverTime);
    const bool weekly = b.kind == kGameModeWeekly || b.kind == kGameModeWeeklyHard;
    for (int steps = 0; weekly && d.tm_wday != 3 && steps < 7; ++steps) d = gmtimeCopy(serverTime -= 86400);
    b.date1 = d.tm_mday;
    b.date2 = d.tm_mon + 1;
    b.date3 = d.tm_year + 1900;
  }
  return b;
}
}  // namespace

void MenuContainer::requestLeaderboardPage(const BoardSpec& description, int fromRank, int mode) {
  // The service may still finish the old query; its answer is ignored.
  pageQuery.reset();
  querying = true;
  resultsArrived = queryFailed = rowsChanged = false;
  Leaderboard* lb = service();
  if (!lb) {
    // Nothing went out: the page shows the failure, not a load that never ends.
    querying = false;
    queryFailed = true;
    return;
  }
  if (mode == 1)
    pageQuery = lb->requestOwnRank(description);
  else if (mode == 2)
    pageQuery = lb->requestAroundUser(description);
  else if (friendsOnly)
    pageQuery = lb->requestFriends(description);
  else
    pageQuery = lb->requestGlobalPage(description, fromRank);
}

void MenuContainer::pollLeaderboard() {
  if (querying && pageQuery &&
      (pageQuery->state == LeaderboardQuery::kDone || pageQuery->state == LeaderboardQuery::kFailed)) {
    querying = false;
    resultsArrived = true;
    queryFailed = pageQuery->state == LeaderboardQuery::kFailed;
    rows.clear();
    rowsChanged = true;
    if (!queryFailed) {
      totalEntries = pageQuery->totalEntries;
      rows = pageQuery->rows;
      if (!rows.empty()) firstRank = rows.front().rank;
    }
  }
  if (uploadState == kUploadSubmitting) {
    if (uploadQueries.empty()) {
      uploadState = 3;
    } else {
      bool pending = false, failed = false;
      for (const auto& q : uploadQueries) {
        if (q->state == LeaderboardQuery::kFailed) failed = true;
        if (q->state != LeaderboardQuery::kDone && q->state != LeaderboardQuery::kFailed) pending = true;
      }
      if (failed)
        uploadState = 3;
      else if (!pending)
        uploadState = 2;
    }
  }
}

void MenuContainer::submitRunScores(int detail1, int score1, int score2, bool hasSecondScore, int detail2,
                                    bool force) {
  if (playMode.gameMode == kGameModeCasual || runValues.uploadBlockCounter != 0) return;
  lastSubmission = {detail1, score1, score2, hasSecondScore, detail2, force};
  expiredBoard = false;
  uploadState = 1;
  NetworkBase* n = network();
  std::int64_t serverTime = 0;
  const bool haveTime = n && n->getServerTime(serverTime);
  if (!haveTime) {
    lastUploadState = 0;
    uploadState = 3;
  }
  uploadQueries.clear();
  // The run's own board, whichever board page was shown last.
  board = runBoard(haveTime, serverTime);
  Leaderboard* lb = service();
  if (!lb) return;
  auto uploadBoth = [&] {
    board.extra = 0;
    board.metric = 0;
    uploadQueries.push_back(lb->requestUpload(board, score1, detail1, detail2, {}));
    if (hasSecondScore) {
      board.metric = 1;
      uploadQueries.push_back(lb->requestUpload(board, score2, detail1, detail2, {}));
    }
  };
  uploadBoth();
  if (board.kind >= kGameModeDaily && board.kind <= kGameModeWeeklyHard) {
    board.kind = kGameModeStandard;
    uploadBoth();
    board.kind = playMode.gameMode;
  }
}

namespace {
// Sends a dated entry query through the board service; `result` follows it.
LeaderboardQueryPtr sendEntryQuery(const MenuContainer::Query& q, int fromRank, int mode, bool friendsOnly,
                                   MenuContainer::QueryResult& result, bool& busy) {
  result = {};
  Leaderboard* lb = service();
  if (!lb) {
    // Nothing went out: an answer without entries, at once.
    result.status = LeaderboardQuery::kFailed;
    busy = false;
    return nullptr;
  }
  BoardSpec board;
  board.kind = q.kind;
  board.twoPlayer = q.twoPlayers != 0;
  board.date1 = q.day;
  board.date2 = q.month;
  board.date3 = q.year;
  LeaderboardQueryPtr sent;
  if (mode == 1)
    sent = lb->requestOwnRank(board);
  else if (mode == 2)
    sent = lb->requestAroundUser(board);
  else if (friendsOnly)
    sent = lb->requestFriends(board);
  else
    sent = lb->requestGlobalPage(board, fromRank);
  result.status = LeaderboardQuery::kRunning;
  busy = true;
  return sent;
}

// Takes over a finished entry query; a failed one answers no entries.
void takeOver(LeaderboardQueryPtr& sent, MenuContainer::QueryResult& result, bool& busy) {
  if (!sent || (sent->state != LeaderboardQuery::kDone && sent->state != LeaderboardQuery::kFailed)) return;
  result.status = sent->state;
  result.entries = sent->state == LeaderboardQuery::kDone ? static_cast<int>(sent->rows.size()) : 0;
  busy = false;
  sent.reset();
}
}  // namespace

void MenuContainer::sendQuery(const Query& q, int fromRank, int mode) {
  query = q;
  challengeQuery = sendEntryQuery(q, fromRank, mode, friendsOnly, challengeResult, queryBusy);
  queryResult = &challengeResult;
}

void MenuContainer::startDailyLookup() {
  dailyLookup = sendEntryQuery(dailyQuery, 0, 1, false, dailyResult, dailyLookupBusy);
}

void MenuContainer::pollStoreQueries() {
  pollLeaderboard();
  takeOver(challengeQuery, challengeResult, queryBusy);
  takeOver(dailyLookup, dailyResult, dailyLookupBusy);
}
