// The co-op session and the store's network object, as the rest of the game
// sees them while no session can be opened: always local.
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

class NetworkBase {
 public:
  virtual ~NetworkBase() = default;
  // The per-frame step of the store services, run by the platform's message
  // pump after the store callbacks: steps pending leaderboard queries.
  virtual bool isLeaderboardBusy() { return false; }
  // The store server's time in seconds, less 8 hours.
  virtual bool getServerTime(std::int64_t& out) {
    out = 0;
    return false;
  }
  // Null when there is none.
  virtual Achievements* getAchievements() { return nullptr; }
};

class NetSession {
 public:
  static bool isClient() { return false; }
  static bool isHost() { return false; }
  static bool isActive() { return false; }
  static void reset(int) {}
  static void resetFrameBytes() {
    frameBytes[0] = 1, frameBytes[1] = 0, frameBytes[2] = 1, frameBytes[3] = 0;
  }
  static inline NetworkBase* network = nullptr;
  static inline int coopState = 0;
  static inline std::uint8_t frameBytes[4] = {1, 0, 1, 0};
};

// The chunk service's base address (a setting) and its two endpoints.
inline std::string chunkServiceBase = "http://127.0.0.1:8088";
inline std::string chunkQueryEndpoint = chunkServiceBase + "/chunk/query";
inline std::string chunkPlaythroughEndpoint = chunkServiceBase + "/chunk/playthrough";

inline void pumpNetwork() {}
inline void pollService() {}
inline void sendLevelUpdate(int, int, int, int, int, int, int) {}
