// The store's leaderboards for the game: runs handed-over queries one at a
// time, finding (or making) each board by name once, then uploading or
// downloading through it.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "game/net/leaderboard.h"
#include "platform/store/store.h"

class Leaderboard_Steam : public Leaderboard {
 public:
  Leaderboard_Steam();
  bool submit(LeaderboardQueryPtr query) override;

  // Board name to the store's handle, kept for the life of the object.
  std::map<std::string, std::uint64_t> boardCache;
  // The front query is the one running.
  std::deque<LeaderboardQueryPtr> storeQueue;

 private:
  void startNext();
  // The call whose answer the front query awaits, by kind; 0 none.
  void await(int kind, store::CallHandle call);
  bool awaited(int kind, store::CallHandle call) const;

  int awaitedKind_ = 0;
  store::CallHandle awaitedCall_ = 0;
  store::Callback<store::LeaderboardFindResult> onFind_;
  store::Callback<store::LeaderboardScoreUploaded> onUploaded_;
  store::Callback<store::LeaderboardScoresDownloaded> onDownloaded_;
};
