#include "game/net/network_steam.h"

#include <cstring>

#include "game/core/log.h"

AchievementRecord achievementTable[kAchievementCount] = {
    {0, "ACH_PAYDAY", "Payday", "", false, 0},
    {1, "ACH_LONGWEEKEND", "Longweekend", "", false, 0},
    {2, "ACH_GETEQUIPPED", "Getequipped", "", false, 0},
    {3, "ACH_ARSENAL", "Arsenal", "", false, 0},
    {4, "ACH_PERSISTENCE", "Persistence", "", false, 0},
    {5, "ACH_CYCLE", "Cycle", "", false, 0},
    {6, "ACH_SURVIVOR", "Survivor", "", false, 0},
    {7, "ACH_SORRYJET", "Sorryjet", "", false, 0},
    {8, "ACH_REVERIES", "Reveries", "", false, 0},
    {9, "ACH_RAINBOW", "Rainbow", "", false, 0},
    {10, "ACH_HONOR", "Honor", "", false, 0},
    {11, "ACH_POWERFUL", "Powerful", "", false, 0},
    {12, "ACH_REINCARNATE", "Reincarnate", "", false, 0},
    {13, "ACH_CHALLENGER", "Challenger", "", false, 0},
    {14, "ACH_CONTENDER", "Contender", "", false, 0},
    {15, "ACH_QUADRA", "Quadra", "", false, 0},
    {16, "ACH_OVERGROWTH", "Overgrowth", "", false, 0},
    {17, "ACH_HARDHAT", "Hardhat", "", false, 0},
    {18, "ACH_DEVICE", "Device", "", false, 0},
    {19, "ACH_MOVELIKE", "Movelike", "", false, 0},
    {20, "ACH_PROVOKE", "Provoke", "", false, 0},
    {21, "ACH_HEAVYMETAL", "Heavymetal", "", false, 0},
    {22, "ACH_NOTCOOL", "Notcool", "", false, 0},
    {23, "ACH_THUNDER", "Thunder", "", false, 0},
    {24, "ACH_ARMORED", "Armored", "", false, 0},
    {25, "ACH_VANILLA", "Vanilla", "", false, 0},
    {26, "ACH_LUCKY", "Lucky", "", false, 0},
    {27, "ACH_RUNNER", "Runner", "", false, 0},
    {28, "ACH_LASTBREATH", "Lastbreath", "", false, 0},
    {29, "ACH_LABRAT", "Labrat", "", false, 0},
    {30, "ACH_ANCESTOR", "Ancestor", "", false, 0},
    {31, "ACH_FERVOR", "Fervor", "", false, 0},
    {32, "ACH_JOURNEY", "Journey", "", false, 0},
    {33, "ACH_BRITTLE", "Brittle", "", false, 0},
    {34, "ACH_FOX", "Fox", "", false, 0},
    {35, "ACH_BOLD", "Bold", "", false, 0},
    {36, "ACH_CHEATING", "Cheating", "", false, 0},
    {37, "ACH_UNTOUCHABLE", "Untouchable", "", false, 0},
    {38, "ACH_MIGHT", "Might", "", false, 0},
    {39, "ACH_NUTZERO", "Nutzero", "", false, 0},
    {40, "ACH_GOLIATH", "Goliath", "", false, 0},
    {41, "ACH_PERFECTSTORM", "Perfectstorm", "", false, 0},
    {42, "ACH_UNSTOPPABLE", "Unstoppable", "", false, 0},
    {43, "ACH_SCROOGE", "Scrooge", "", false, 0},
    {44, "ACH_ETERNAL", "Eternal", "", false, 0},
    {45, "ACH_EVERLASTING", "Everlasting", "", false, 0},
    {46, "ACH_EXTENDED", "Extended", "", false, 0},
    {47, "ACH_HEARTLESS", "Heartless", "", false, 0},
    {48, "ACH_AIRTIME", "Airtime", "", false, 0},
    {49, "ACH_CANDY", "Free Candy!", "", false, 0},
};

namespace {
// Copies at most capacity - 1 bytes and ends them with a zero byte.
template <std::size_t N>
void copyText(char (&to)[N], const std::string& from) {
  const std::size_t n = std::min(from.size(), N - 1);
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}
}  // namespace

Achievements_Steam::Achievements_Steam()
    : gameId_(store::appId()),
      onReceived_([this](const store::StatsReceived& a) {
        if (a.gameId != gameId_) return;
        if (a.result == 1) {
          logLine("Received stats and achievements from Steam\n");
          received_ = true;
          for (int i = 0; i < recordCount_; ++i) {
            AchievementRecord& r = table_[i];
            bool achieved = false;
            if (store::achievement(r.id, &achieved)) r.achieved = achieved;
            copyText(r.name, store::achievementDisplayAttribute(r.id, "name"));
            copyText(r.description, store::achievementDisplayAttribute(r.id, "desc"));
          }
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

void Network_Steam::update() { leaderboard_->update(); }

bool Network_Steam::getServerTime(std::int64_t& out) { return getServerTime(&out); }

bool Network_Steam::getServerTime(std::int64_t* out) {
  if (!store::utilitiesAvailable()) return false;
  // An unsigned 32-bit count moved to UTC-8; the high half stays 0.
  if (out) *out = static_cast<std::uint32_t>(store::serverRealTime() - 28800u);
  return true;
}
