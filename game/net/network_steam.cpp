#include "game/net/network_steam.h"

#include "game/core/log.h"

Achievements_Steam::Achievements_Steam()
    : gameId_(store::appId()),
      onReceived_([this](const store::StatsReceived& a) {
        if (a.gameId != gameId_) return;
        if (a.result == 1) {
          logLine("Received stats and achievements from Steam\n");
          received_ = true;
        } else {
          logf("RequestStats - failed, %d\n", a.result);
        }
      }),
      onStored_([this](const store::StatsStored& a) {
        if (a.gameId != gameId_) return;
        if (a.result == 1) {
          logLine("Stored stats for Steam\n");
        } else {
          logf("StatsStored - failed, %d\n", a.result);
        }
      }),
      onAchievementStored_([this](const store::AchievementStored& a) {
        if (a.gameId == gameId_) logLine("Stored Achievement for Steam\n");
      }) {
  // Without a logged-on user the statistics never arrive in this process.
  if (store::loggedOn()) store::requestCurrentStats();
}

bool Achievements_Steam::unlock(const std::string& id, int) {
  if (!received_) return false;
  store::setAchievement(id);
  return store::storeStats();
}

Network_Steam::Network_Steam() {
  achievements_ = std::make_unique<Achievements_Steam>();
  leaderboard_ = std::make_unique<Leaderboard_Steam>();
  matching_ = std::make_unique<Matching_Steam>();
}

Network_Steam::~Network_Steam() {
  matching_.reset();
  leaderboard_.reset();
  achievements_.reset();
}

bool Network_Steam::isLeaderboardBusy() {
  leaderboard_->update();
  return false;
}

bool Network_Steam::getServerTime(std::int64_t& out) {
  if (!store::utilitiesAvailable()) return false;
  // An unsigned 32-bit count moved to UTC-8; the high half stays 0.
  out = static_cast<std::uint32_t>(store::serverRealTime() - 28800u);
  return true;
}
