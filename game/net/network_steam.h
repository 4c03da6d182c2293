// The store services root over the store client, made by the platform once
// the store API has started, and its achievements.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/net/leaderboard_steam.h"
#include "game/net/matching_steam.h"
#include "game/net/net_session.h"
#include "platform/store/store.h"

// One of the game's achievements as this process last heard of it from the store.
struct AchievementRecord {
  const char* id = "";
  char name[128] = {};
  char description[256] = {};
  bool achieved = false;
};
constexpr int kAchievementCount = 50;
// In index order; the names are English until the store's arrive.
extern AchievementRecord achievementTable[kAchievementCount];

class Achievements_Steam : public Achievements {
 public:
  // Registers the statistics callbacks and, when the user is logged on,
  // asks for the user's statistics.
  Achievements_Steam();
  bool unlock(const std::string& id, int argument) override;
  bool statisticsReceived() const { return received_; }

 private:
  std::uint64_t gameId_ = 0;
  AchievementRecord* table_ = achievementTable;
  int recordCount_ = kAchievementCount;
  bool received_ = false;
  store::Callback<store::StatsReceived> onReceived_;
  store::Callback<store::StatsStored> onStored_;
  store::Callback<store::AchievementStored> onAchievementStored_;
};

class Network_Steam : public NetworkBase {
 public:
  // Makes the achievements, the leaderboards and the lobby service, in that order.
  Network_Steam();
  // Ends them the other way round.
  ~Network_Steam() override;
  Network_Steam(const Network_Steam&) = delete;
  Network_Steam& operator=(const Network_Steam&) = delete;
  // The server's clock in seconds, less 8 hours, in the low 32 bits; false
  // without the store's utilities.
  bool getServerTime(std::int64_t& out) override;
  // Null answers true without writing anything.
  bool getServerTime(std::int64_t* out) override;
  // Runs the leaderboards' per-frame hand-over.
  void update() override;
  Achievements* getAchievements() override { return achievements_.get(); }
  Leaderboard* getLeaderboard() override { return leaderboard_.get(); }
  Matching* getMatching() override { return matching_.get(); }
  // The store stand-in always has its leaderboards and offers neither feature query.
  bool leaderboardsAvailable() override { return true; }
  bool featureQueryA() override { return false; }
  bool featureQueryB() override { return false; }
  bool leaderboardAccessA() override { return true; }
  bool leaderboardAccessB() override { return true; }
  void setPlayedWith(std::uint64_t userId) override { store::setPlayedWith(userId); }

 private:
  std::unique_ptr<Leaderboard_Steam> leaderboard_;
  std::unique_ptr<Achievements_Steam> achievements_;
  std::unique_ptr<Matching_Steam> matching_;
};
