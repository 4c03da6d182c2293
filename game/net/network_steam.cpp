/*
 * Connects the game's achievements, leaderboards and lobby service to the Steam store client.
 * Achievements_Steam asks for the user's statistics when it is made; the answer arrives later
 * through a store callback, which fills the global achievementTable and lets unlock through.
 * Network_Steam owns the three services, passes its per-frame update on to the leaderboards and
 * answers the server clock.
 */
#include "game/net/network_steam.h"

#include <cstring>

#include "game/core/log.h"

// The id is the key for the store's lookups, while name and description are overwritten when the
// statistics arrive. A row's position is its index, so a row put in the middle moves the later
// ones.
AchievementRecord achievementTable[kAchievementCount] = {
    {"ACH_PAYDAY", "Payday", "", false},
    {"ACH_LONGWEEKEND", "Longweekend", "", false},
    {"ACH_GETEQUIPPED", "Getequipped", "", false},
    {"ACH_ARSENAL", "Arsenal", "", false},
    {"ACH_PERSISTENCE", "Persistence", "", false},
    {"ACH_CYCLE", "Cycle", "", false},
    {"ACH_SURVIVOR", "Survivor", "", false},
    {"ACH_SORRYJET", "Sorryjet", "", false},
    {"ACH_REVERIES", "Reveries", "", false},
    {"ACH_RAINBOW", "Rainbow", "", false},
    {"ACH_HONOR", "Honor", "", false},
    {"ACH_POWERFUL", "Powerful", "", false},
    {"ACH_REINCARNATE", "Reincarnate", "", false},
    {"ACH_CHALLENGER", "Challenger", "", false},
    {"ACH_CONTENDER", "Contender", "", false},
    {"ACH_QUADRA", "Quadra", "", false},
    {"ACH_OVERGROWTH", "Overgrowth", "", false},
    {"ACH_HARDHAT", "Hardhat", "", false},
    {"ACH_DEVICE", "Device", "", false},
    {"ACH_MOVELIKE", "Movelike", "", false},
    {"ACH_PROVOKE", "Provoke", "", false},
    {"ACH_HEAVYMETAL", "Heavymetal", "", false},
    {"ACH_NOTCOOL", "Notcool", "", false},
    {"ACH_THUNDER", "Thunder", "", false},
    {"ACH_ARMORED", "Armored", "", false},
    {"ACH_VANILLA", "Vanilla", "", false},
    {"ACH_LUCKY", "Lucky", "", false},
    {"ACH_RUNNER", "Runner", "", false},
    {"ACH_LASTBREATH", "Lastbreath", "", false},
    {"ACH_LABRAT", "Labrat", "", false},
    {"ACH_ANCESTOR", "Ancestor", "", false},
    {"ACH_FERVOR", "Fervor", "", false},
    {"ACH_JOURNEY", "Journey", "", false},
    {"ACH_BRITTLE", "Brittle", "", false},
    {"ACH_FOX", "Fox", "", false},
    {"ACH_BOLD", "Bold", "", false},
    {"ACH_CHEATING", "Cheating", "", false},
    {"ACH_UNTOUCHABLE", "Untouchable", "", false},
    {"ACH_MIGHT", "Might", "", false},
    {"ACH_NUTZERO", "Nutzero", "", false},
    {"ACH_GOLIATH", "Goliath", "", false},
    {"ACH_PERFECTSTORM", "Perfectstorm", "", false},
    {"ACH_UNSTOPPABLE", "Unstoppable", "", false},
    {"ACH_SCROOGE", "Scrooge", "", false},
    {"ACH_ETERNAL", "Eternal", "", false},
    {"ACH_EVERLASTING", "Everlasting", "", false},
    {"ACH_EXTENDED", "Extended", "", false},
    {"ACH_HEARTLESS", "Heartless", "", false},
    {"ACH_AIRTIME", "Airtime", "", false},
    {"ACH_CANDY", "Free Candy!", "", false},
};

namespace {
// Copies at most capacity - 1 bytes and ends them with a zero byte.
template <std::size_t N>
void copyText(char (&to)[N], const std::string& from) {
  // A 300-character name for a 128-byte array gives n = 127, and the zero goes to index 127, the
  // last byte.
  const std::size_t n = std::min(from.size(), N - 1);
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}
}  // namespace

Achievements_Steam::Achievements_Steam()
    : gameId_(store::appId()),
      onReceived_([this](const store::StatsReceived& a) {
        // An answer for another game leaves the table and received_ alone.
        if (a.gameId != gameId_) return;
        if (a.result == 1) {
          logLine("Received stats and achievements from Steam\n");
          received_ = true;
          for (int i = 0; i < recordCount_; ++i) {
            AchievementRecord& r = table_[i];
            bool achieved = false;
            // If the lookup fails, the record keeps the flag it had.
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

// Until the statistics have arrived this answers false and sends nothing. The id goes to the store
// as given, with no look in achievementTable, and the record's achieved flag isn't touched here.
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
  // Left to themselves, the members would end in the reverse of their declaration, achievements
  // before leaderboards; the explicit resets put the leaderboards first.
  matching_.reset();
  leaderboard_.reset();
  achievements_.reset();
}

void Network_Steam::update() { leaderboard_->update(); }

bool Network_Steam::getServerTime(std::int64_t& out) { return getServerTime(&out); }

// The utilities are asked before out is looked at, so a false answer leaves *out as it was. A
// server time of 1800000000 becomes 1799971200.
bool Network_Steam::getServerTime(std::int64_t* out) {
  if (!store::utilitiesAvailable()) return false;
  // An unsigned 32-bit count moved to UTC-8; the high half stays 0.
  if (out) *out = static_cast<std::uint32_t>(store::serverRealTime() - 28800u);
  return true;
}
