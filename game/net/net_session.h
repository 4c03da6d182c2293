// The co-op session and the store's network object, as the rest of the game
// sees them while no session can be opened: always local.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/network_base.h"
#include "game/net/chunk_service.h"

class NetSession {
 public:
  // 0 local play, 1 the host of a lobby, 2 a client in another's lobby.
  static inline int role = 0;
  static bool isClient() { return role == 2; }
  static bool isHost() { return role == 1; }
  static bool isActive() { return false; }
  // The session's readiness answers and its run value.
  static bool peerReady() { return true; }
  static bool memberMissing(std::int64_t /*networkId*/) { return false; }
  static bool peerMayPlayDaily(int /*kind*/) { return true; }
  static int runValue() { return 0; }
  static void reset(int) { announceSessionChange(); }
  // Called when a session starts (a lobby is opened or joined) or ends, so
  // that what the last session left behind goes with it.
  static inline void (*sessionChanged)() = nullptr;
  static void resetFrameBytes() {
    frameBytes[0] = 1, frameBytes[1] = 0, frameBytes[2] = 1, frameBytes[3] = 0;
  }
  // Queues a co-op line for the peers; the network pump sends it.
  static void queueLine(std::string line) {
    if (!line.empty()) outgoingLines.push_back(std::move(line));
  }
  // The session's message list: the lines of the world update.
  static void queueMessage(std::string line) { queueLine(std::move(line)); }
  static void queueMessageCopy(const std::string& line) { queueLine(line); }
  // The sequence number and time of the co-op message being read.
  static inline std::uint32_t messageKey = 0;
  static inline double messageTime = 0;
  // Queues a message that carries raw bytes (a chunk segment); the pump
  // sends these after the lines.
  static void queueData(std::string bytes) {
    if (!bytes.empty()) outgoingData.push_back(std::move(bytes));
  }
  static inline std::vector<std::string> outgoingData;
  // The same for the second outgoing list (the result lines).
  static void queueLineB(std::string line) {
    if (!line.empty()) outgoingLinesB.push_back(std::move(line));
  }
  // Host only: sends the level's skeleton ("lskel ...") to the peers.
  static void sendLevelSkeleton(const std::string& chunkName) {
    if (isHost()) lastSkeletonChunk = chunkName;
  }
  // Lobby operations of the menu; without a store nothing opens.
  static void createLobby(bool publicLobby, bool campaign) {
    lobbyRequests.push_back(std::string("create ") + (publicLobby ? "public" : "private") +
                            (campaign ? " campaign" : ""));
    announceSessionChange();
  }
  static void joinLobby(int entry) {
    lobbyRequests.push_back("join " + std::to_string(entry));
    announceSessionChange();
  }
  static void requestLobbyList(bool publicLobbies) {
    lobbyRequests.push_back(publicLobbies ? "list public" : "list");
  }
  static inline std::vector<std::string> lobbyRequests;
  // Two counters of the co-op start that a single-player set-up clears.
  static inline int coopCounters[2] = {};
  static inline std::vector<std::string> outgoingLines, outgoingLinesB;
  // Lines the main loop sends to the peers when the party returns to the hub.
  static inline std::vector<std::string> hubReturnLines;
  static inline std::string lastSkeletonChunk;
  static inline NetworkBase* network = nullptr;
  static inline int coopState = 0;
  static inline std::uint8_t frameBytes[4] = {1, 0, 1, 0};

 private:
  static void announceSessionChange() {
    if (sessionChanged) sessionChanged();
  }
};

// The chunk service's base address (a setting) and its two endpoints.
inline std::string chunkServiceBase = "http://127.0.0.1:8088";
inline std::string chunkQueryEndpoint = chunkServiceBase + "/chunk/query";
inline std::string chunkPlaythroughEndpoint = chunkServiceBase + "/chunk/playthrough";

// Without a session there is nobody to send the queued lines to.
inline void pumpNetwork() {
  if (NetSession::isActive()) return;
  NetSession::outgoingLines.clear();
  NetSession::outgoingData.clear();
}
// Raised by a return to the hub; the network pump takes it.
inline bool coopPumpFlag = false;
// Asks the peers for the item pool ("gci", "dci", "qci").
inline void requestItemPool(int, int) {}

// Sends the full game state ("gseri" lines) for a resync.
inline void sendFullState() {}
inline void sendLevelUpdate(int, int, int, int, int, int, int) {}

// A member of the co-op lobby: its peer id, its ready flag and its state
// (9 playing).
struct CoopMember {
  std::int64_t peerId = 0;
  bool ready = false;
  int state = 0;
};
inline std::vector<CoopMember> coopMembers;

// How the co-op level load stands, for the loading pages' overlays: the
// client's load state (6 loading, 7 retrying, 8 waiting), whether the level
// flag message has arrived, its piece counts and retries, and on the host
// the peer's load state.
struct StageLoadStatus {
  int state = 0;
  bool levelFlagReceived = false;
  int processed = 0, total = 0;
  int retries = 0;
  double retryTime = 0, retryDelay = 0;  // real clock ms
  int peerState = 0;
};
inline StageLoadStatus stageLoadStatus;

// The lobby as the version overlay follows it: a join request waiting, the
// members (with the one of this machine's first player) and the join state
// (1 or 2 asked, 3 or 4 joined, the higher number on a client).
struct LobbyMember {
  std::int64_t id = 0;
  bool left = false;
};
struct CoopLobby {
  bool exists = false;
  bool joinRequestPending = false;
  std::int64_t ownMemberId = 0;  // 0 while the first player has none
  std::vector<LobbyMember> members;
  int joinState = 0;
  bool partnerJoined = false;  // latched once a second player has joined
  int joinNotices = 0;         // times the join notice was shown
};
inline CoopLobby coopLobby;
// One lobby of a lobby search answer.
struct LobbyEntry {
  std::u16string hostName;
};
// The notice shown while the co-op partner is down and a local player lives.
inline std::u16string partnerNoticeText = u"Your partner is down";

struct SoundRequest;
// Queues a sound and, with `send` while a co-op session runs, tells the peer
// ("so %d %d %4.4f %4.4f": sound, positional flag, x, y).
void queueSharedSound(const SoundRequest& request, bool send);
