// The store's network object and its achievements as the platform holds them;
// game/net makes the store's own.
#pragma once
#include <cstdint>
#include <string>

// The store's achievements.
class Achievements {
 public:
  virtual ~Achievements() = default;
  // Sets the achievement and stores the statistics; false (nothing done)
  // until the statistics have arrived from the store.
  virtual bool unlock(const std::string& id, int argument) = 0;
};

class Leaderboard;
class Matching;

class NetworkBase {
 public:
  virtual ~NetworkBase() = default;
  // The per-frame step of the store services, run by the platform's message
  // pump after the store callbacks: steps pending leaderboard queries.
  virtual void update() {}
  // The store server's time in seconds, less 8 hours.
  virtual bool getServerTime(std::int64_t& out) {
    out = 0;
    return false;
  }
  // The same time through a pointer that may be null: true (nothing written)
  // when the time is there.
  virtual bool getServerTime(std::int64_t* out) {
    std::int64_t time = 0;
    if (!getServerTime(time)) return false;
    if (out) *out = time;
    return true;
  }
  // Run by the co-op send path after each batch of packets.
  virtual void afterSend() {}
  // Whether the leaderboard pages may open: (A or B) and available.
  virtual bool leaderboardsAvailable() { return false; }
  // Without a store nothing may be reached.
  virtual bool leaderboardAccessA() { return false; }
  virtual bool leaderboardAccessB() { return false; }
  virtual bool featureQueryA() { return false; }
  virtual bool featureQueryB() { return false; }
  // Records that the user played with another store user.
  virtual void setPlayedWith(std::uint64_t /*userId*/) {}
  // Null when there is none.
  virtual Achievements* getAchievements() { return nullptr; }
  // The lobby service; null when there is none.
  virtual Matching* getMatching() { return nullptr; }
  // The leaderboard service; null when there is none.
  virtual Leaderboard* getLeaderboard() { return nullptr; }
};
