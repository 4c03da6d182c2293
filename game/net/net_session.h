// The co-op session over a store lobby: roles, members, player bases and the
// queues and packet layer of the co-op lines.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/network_base.h"
#include "game/net/chunk_service.h"
#include "game/net/match_lobby.h"

// The notices the session raises in netNotice; the main loop opens a page for
// each. A pending kNetNoticeLeftLobby is never replaced by a later one.
inline constexpr std::int32_t kNetNoticeJoinClosed = 4;  // a store join request while joining is not open
inline constexpr std::int32_t kNetNoticeAlone = 5;       // the other member left: alone in the lobby
inline constexpr std::int32_t kNetNoticeHostLeft = 7;
inline constexpr std::int32_t kNetNoticeLeftLobby = 9;  // this machine left the lobby

// A lobby member as the session keeps it.
struct NetPeer {
  // Its status.
  static constexpr int kInLobby = 9;  // in the lobby, not ready; again once a level has started
  static constexpr int kReady = 1;
  static constexpr int kLevelLoaded = 8;

  std::uint64_t userId = 0;
  std::u16string name;
  int status = kInLobby;
  bool isOwner = false;
  bool matched = false;  // scratch of the member and roster matching
  bool atBossGate = false;
  bool choseOdd = false, choseMore = false;
  // The host refused this member's arrival; on a client, any member but the host.
  bool rejected = false;
  int playerBase = 1000;  // 1000 unknown, 2000 a client's provisional value
  bool acknowledged = false;
};

// One entry of listPeerNames.
struct PeerName {
  std::uint64_t userId = 0;
  std::u16string name;
  bool ready = false;
};

// One sent packet, kept until the other side acknowledges it.
struct NetMessage {
  std::int32_t packetNumber = 0;
  std::int32_t messageNumber = 0;
  std::int32_t packetKind = 0;
  double sentTime = 0;  // real clock, ms
  std::string text;
  std::int32_t stream = 0;
};

// The sequence space of one stream: what was sent and what arrived.
struct NetStream {
  std::uint32_t sentPackets = 100, sentMessages = 100;
  std::uint32_t highestPacket = 100, highestMessage = 100;
  std::vector<std::uint32_t> missingPackets, missingMessages;
};

// The co-op session: the store lobby both machines share, the roles (the
// lobby owner hosts), the members with their player bases and flags, and the
// queues of command lines. Game thread only; there is one, netSession.
class NetSession {
 public:
  // The store services root; null when the store did not start.
  NetworkBase* network = nullptr;
  std::map<std::uint64_t, std::int32_t> playerBases;
  std::vector<NetPeer> peers;
  // Members who left during a level and may rejoin it.
  std::vector<NetPeer> keptPeers;
  std::int32_t nextPlayerBase = 0;
  // The lobby events, each turned into a menu page by the pump. The session
  // raises none of 3, 4, 8 and 9; the pump still knows their pages.
  static constexpr std::int32_t kEventCreateFailed = 1;
  static constexpr std::int32_t kEventJoinFailed = 2;
  static constexpr std::int32_t kEventPlayMenu = 3;  // back to the play menu
  static constexpr std::int32_t kEventLobbyFull = 4;
  static constexpr std::int32_t kEventHosting = 5;      // a lobby was created: this machine hosts
  static constexpr std::int32_t kEventJoined = 6;       // a lobby was joined: this machine is a client
  static constexpr std::int32_t kEventJoinRequest = 7;  // a store join request is being acted on
  static constexpr std::int32_t kEventLobbyNotFound = 8;
  static constexpr std::int32_t kEventWaitingEnded = 9;  // back to the play menu from the lobby waiting pages
  static constexpr std::int32_t kEventOtherVersion = 10;  // the lobby joined runs another version
  static constexpr std::int32_t kEventNetError = 11;      // the session ended on a network error
  // The last lobby event for the pump, 0 none.
  std::int32_t event = 0;
  std::shared_ptr<MatchLobby> lobby;
  std::vector<std::shared_ptr<MatchQuery>> queries;
  std::uint64_t hostUserId = 0;
  // 1 host with a remote member, 2 client with a remote member.
  std::int32_t remotePeerRole = 0;
  bool peerNamesChanged = false, peerStatesChanged = false;
  bool hostDirty = true, hostCached = false, clientDirty = true, clientCached = false;
  // The level-synchronisation phases. A client in the hub toggles its
  // readiness between kSyncRunning and kSyncReady; the level runs in both.
  static constexpr std::int32_t kSyncIdle = 0;
  static constexpr std::int32_t kSyncReady = 1;
  static constexpr std::int32_t kSyncRunStarting = 2;    // the host started a run: its loading screen is up
  static constexpr std::int32_t kSyncRebuilding = 6;     // a client rebuilds the level from the skeleton
  static constexpr std::int32_t kSyncSkeletonAgain = 7;  // a client asked for the skeleton again
  static constexpr std::int32_t kSyncAwaitingStart =
      8;                                           // the skeleton is out or built: waiting for the start
  static constexpr std::int32_t kSyncRunning = 9;  // the co-op world runs
  std::int32_t syncPhase = kSyncIdle;
  // Every phase change goes through here: the loading pages' overlay shows the
  // phase as the load state.
  void setSyncPhase(std::int32_t phase);
  bool resetPending = false;
  bool leftLobby = false;
  bool rejoinPending = false;
  bool lobbySearchFailed = false;
  std::int32_t skeletonSerial = 500;
  bool createdAsHost = false, joinedAsClient = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> pendingItemSyncs;
  bool searching = false;
  bool candidatesReady = false;
  std::deque<LobbyEntry> lobbyCandidates;
  static constexpr std::uint64_t kNoLobby = ~std::uint64_t{0};
  bool invitePending = false;
  std::uint64_t inviteLobbyId = kNoLobby;
  // The text of a text-table key for the notices; the game sets it.
  std::u16string (*noticeText)(std::string_view key) = nullptr;

  // Without a lobby, the role a local set-up gives this machine (0 none,
  // 1 host, 2 client); with a lobby the lobby decides.
  int role = 0;

  // The per-frame step: finished queries, store join requests, member
  // changes and lobby chat.
  void update();
  void hostLobby(bool open, bool campaign);
  void joinLobby(const LobbyEntry& entry);
  void findLobby(bool open);
  void acceptInvite(std::uint64_t lobbyId);
  void reset(bool leave);
  bool isHost();
  bool isClient();
  void markRolesDirty() {
    hostDirty = clientDirty = true;
    hostCached = clientCached = false;
  }
  // A lobby exists or a query is pending.
  bool isActive() { return lobby != nullptr || !queries.empty(); }
  std::uint64_t localUserId() { return lobby ? lobby->localUserId() : 0; }
  void announceStart();
  void listPeerNames(std::vector<PeerName>* out);
  void sendPlayerBases();
  void sendJoinCancel(std::uint64_t userId);
  void setPeerReady(std::uint64_t userId, bool ready);
  void setPeerChoices(std::uint64_t userId, std::int32_t n);
  void setPeerAtBossGate(std::uint64_t userId, bool atGate);
  void setPeerLevelLoaded(std::uint64_t userId);
  void resetPeerStatuses();
  // The host's loading page shows its partner's status from the member list;
  // called wherever a status or the list changes.
  void followPeerLoadState();
  bool allPeersReady();
  bool allPeersAtBossGate();
  bool allClientsLoaded();
  bool allPeersChose(std::int32_t kind);
  bool anyOtherPeerUnacknowledged(std::uint64_t userId);
  // The member's machine answered: its first peer record is known.
  void acknowledgePeer(std::uint64_t userId);
  void setPlayerBase(std::uint64_t userId, std::int32_t base);
  bool takeKeptPeer(std::int32_t base);
  // Host only: queues the level's skeleton lines ("lskel ...") and keeps
  // them for a client that asks again.
  void sendLevelSkeleton(const std::vector<std::string>& lines);
  std::vector<std::string> lastSkeleton;
  void sendStartTime(double gameTime);
  void addPendingItemSync(std::int32_t a, std::int32_t b);
  void ackItemSync(std::int32_t a, std::int32_t b);
  void sendPendingItemSyncs();
  std::int32_t nextSkeletonSerial() { return ++skeletonSerial; }

  // The run machines' other session questions. The session keeps no record
  // of a member that left or of what a peer's daily runs allow, so they
  // answer that every member is here and every peer may play. (Whether the
  // peer is ready is `allPeersReady`.)
  static bool memberMissing(std::int64_t /*networkId*/) { return false; }
  static bool peerMayPlayDaily(int /*kind*/) { return true; }
  // Called when a session starts (a lobby is opened or joined) or ends, so
  // that what the last session left behind goes with it.
  void (*sessionChanged)() = nullptr;
  void resetFrameBytes() { frameBytes[0] = 1, frameBytes[1] = 0, frameBytes[2] = 1, frameBytes[3] = 0; }
  // Queues a co-op line for the peers on the main channel; the network pump
  // sends it.
  void queueMessage(std::string line) { queueOn(outgoingLines, std::move(line)); }
  void queueMessage(const char* line) { queueOn(outgoingLines, line ? line : ""); }
  void queueText(const char* line) { queueMessage(line); }
  void queueMessageCopy(const std::string& line) { queueOn(outgoingLines, line); }
  void queueReliable(std::string line) { queueOn(outgoingReliable, std::move(line)); }
  // Frequent state lines: sent unreliably, never repeated.
  void queueState(const char* line) { queueOn(outgoingUnreliable, line ? line : ""); }
  void queueStateString(const std::string& line) { queueOn(outgoingUnreliable, line); }
  // Queues a message that carries raw bytes (a chunk segment); the pump
  // sends these after the lines.
  void queueData(std::string bytes) { queueOn(outgoingData, std::move(bytes)); }
  std::vector<std::string> outgoingData;
  // Queues a line on the skeleton list ("lskel", "rh"), sent only while
  // skeletonSendAllowed is set.
  void queueSkeletonLine(std::string line) { queueOn(outgoingLinesB, std::move(line)); }
  // Two counters of the co-op start that a single-player set-up clears.
  int coopCounters[2] = {};
  std::vector<std::string> outgoingLines, outgoingLinesB;
  // The reliable and the unreliable queues.
  std::vector<std::string> outgoingReliable, outgoingUnreliable;
  std::uint8_t frameBytes[4] = {1, 0, 1, 0};

  // The packet layer. The lobby carries the packets; peers are the lobby's
  // members, this machine's user included; hostUserId is the lobby owner.
  bool skeletonSendAllowed = false;
  // Received lines: the main list for the dispatcher, the side list for the
  // pump ("lskel").
  std::vector<std::string> incomingLines, sideLines;
  std::vector<NetMessage> sentHistory, resendList;
  NetStream streams[2];
  bool holdOffStarted = false;
  double holdOffStart = 0;
  double startDelay = 500;
  // The real-clock time the history first stood full, below 0 while it is not.
  double historyFullSince = -1;
  // Packets of stream 0 read since this machine last sent one, and whether a
  // bulk packet was among them: a file's segments are acknowledged as they
  // come, whether or not this machine has lines of its own to send.
  std::uint32_t unacknowledgedPackets = 0;
  bool bulkUnacknowledged = false;
  // Commands are handled only once startDelay has passed since the pump
  // first ran after a reset.
  bool dispatchDelayStarted = false;
  double dispatchDelayStart = 0;
  bool dispatchEnabled = false;

  // Packs and sends one channel: 0 unreliable, 1 main, 2 reliable, 3 bulk.
  void flushChannel(int kind);
  void sendPacket(const std::string& text, std::uint32_t length, int channelKind, bool resend,
                  std::uint32_t messageNumber, std::uint8_t packetKind);
  void buildPacket(const std::string& text, std::uint32_t length, bool resend, std::uint32_t messageNumber,
                   std::uint8_t packetKind, int stream);
  void resendExpired();
  // Whether the user is a member the host refused; nothing of the game goes
  // to it or comes from it.
  bool refusedMember(std::uint64_t userId) const;
  // Whether somebody besides this machine is a member it may send to.
  bool partnerInLobby() const;
  // Sends each refused member its "jcancel" line, to it alone.
  void sendJoinCancels();
  // The refused members whose "jcancel" waits for the reliable flush.
  std::vector<std::uint64_t> joinCancelsDue;
  void ackPacket(std::uint32_t packetNumber, int stream);
  // A packet of stream 0 with no lines, only the header's acknowledgements;
  // it is not recorded, so nothing acknowledges it in turn.
  void sendAcknowledgement();
  // How many more bulk lines may be queued now: a file's segments go out as
  // the peer acknowledges those before them, within the history's limit.
  std::size_t bulkRoom() const;
  void receivePackets();
  void readPacket(std::int32_t startMs);
  bool acceptHeader(int stream);
  void discardPackets();
  // Restarts the packet layer: counters, lists, history, hold-off, queues
  // (the skeleton queue and the incoming lists keep their lines).
  void resetPackets();

  static constexpr std::size_t kPacketBytes = 1200, kHeaderBytes = 17;
  static constexpr std::size_t kMaxText = kPacketBytes - kHeaderBytes;  // 1183
  // Bounds against a peer that floods or never acknowledges.
  static constexpr std::size_t kQueueLimit = 4096;
  static constexpr std::size_t kIncomingLimit = 4096;
  static constexpr std::size_t kHistoryLimit = 2000;
  static constexpr int kPacketsPerPass = 256;
  static constexpr double kHistoryFullMs = 10000;
  // Bulk packets sent and not yet acknowledged, at most; a receiver
  // acknowledges every kAcknowledgeEvery packets it reads, which one
  // header's acknowledgement bits can still name.
  static constexpr std::size_t kBulkInFlight = 64;
  static constexpr std::uint32_t kAcknowledgeEvery = 32;
  // A gap adds only its newest numbers: acknowledgement bits reach 32 back,
  // and no sender holds more unacknowledged messages than its history.
  static constexpr std::uint32_t kPacketGapKept = 64;
  static constexpr std::size_t kMissingPacketsLimit = 256;
  static constexpr std::uint32_t kMessageGapKept = kHistoryLimit;
  static constexpr std::size_t kMissingMessagesLimit = kHistoryLimit;

 private:
  void queueOn(std::vector<std::string>& queue, std::string line);
  void packAndSend(std::vector<std::string>& queue, int channelKind, std::uint8_t packetKind);
  // Sends the packet in the send buffer to the other side.
  void deliver(std::uint32_t length, int stream);
  bool holdOffPassed() const;
  std::uint8_t sendBuffer_[kPacketBytes] = {};
  std::uint8_t receiveBuffer_[2400] = {};
  std::uint8_t receivedHeader_[kHeaderBytes] = {};

  void announceSessionChange() {
    if (sessionChanged) sessionChanged();
  }
  void onLobbyCreated(const MatchQuery& query);
  void onLobbyJoined(const MatchQuery& query);
  void onLobbyList(const MatchQuery& query);
  void onMembersChanged();
  void onChatMessage(const LobbyEntry& sender);
};
// The one co-op session; defined in net_session.cpp.
extern NetSession netSession;

// The co-op network pump, once a frame: reads the waiting packets and runs
// their commands on the host or the client, at most every 50 ms, and sends
// what was queued.
void updateNetwork();
// What other layers leave for the network pump.
struct NetPumpRequests {
  // Lines other subsystems leave for the peers (the chunk transfer, the room
  // code); the pump moves them into the main queue every call, and into the
  // bulk queue as many as the session has room for (NetSession::bulkRoom).
  std::vector<std::string> levelOutbox;
  std::vector<std::string> levelBulkOutbox;
  // Raised by a return to the hub; the network pump takes it.
  bool coopPumpFlag = false;
};
// The pump's time stamps: the last flush (real clock, ms) and the number of
// host blocks run so far; and what other layers leave for it.
struct NetPumpState {
  double lastFlushTime = 0;
  double lastSlowBlockTime = 0;
  double lastWaitLineTime = 0;  // the client's last "wlv"
  std::int32_t stateLineCounter = 0;
  // Set by a session reset in a level, for the rest of that call: the host
  // or client block runs once more with the last role, so a waiting level
  // starts on the host and a client without one starts a new game.
  bool soloContinue = false;
  NetPumpRequests requests;
};
inline NetPumpState netPump;

// The level-progress record ("updl"): level, score, seconds, end flag,
// character, two-player flag, received.
void sendLevelUpdate(int level, int score, int seconds, int end, int character, int twoPlayers, int received);

// A member of the co-op lobby: its peer id and its ready flag.
struct CoopMember {
  std::int64_t peerId = 0;
  bool ready = false;
};
inline std::vector<CoopMember> coopMembers;

// How the co-op level load stands, for the loading pages' overlays: the
// client's load state (6 loading, 7 retrying, 8 waiting), whether the level
// flag message has arrived, its piece counts and retries, and on the host
// the peer's load state.
struct StageLoadStatus {
  int state = 0;  // the session's sync phase, set with it
  bool levelFlagReceived = false;
  // The skeleton pieces received and the piece count, the collection's as
  // the last piece or the host's new level left them.
  int processed = 0, total = 0;
  int retries = 0;
  // How long a client waits for missing skeleton pieces before asking again.
  double retryTime = 0, retryDelay = 60000;  // real clock ms
  int peerState = 0;  // the partner's status in the session's member list, 0 without one
};
inline StageLoadStatus stageLoadStatus;
// A started level's flag record: its retry count back to 0.
inline void clearFlagRecord(StageLoadStatus& record) { record.retries = 0; }

// The lobby as the version overlay follows it beside the session's members:
// a join request waiting and the join state (1 or 2 asked, 3 or 4 joined,
// the higher number on a client).
// Where the co-op lobby's joining stands; the wait notice shows the same number as its kind.
inline constexpr int kJoinHostWaiting = 1;
inline constexpr int kJoinClientWaiting = 2;
inline constexpr int kJoinHostPartnerJoining = 3;
inline constexpr int kJoinClientPartnerJoining = 4;
struct CoopLobby {
  bool joinRequestPending = false;
  int joinState = 0;
  bool partnerJoined = false;  // latched once a second player has joined
};
inline CoopLobby coopLobby;
// The notice shown while the co-op partner is down and a local player lives.
inline constexpr std::u16string_view kPartnerNoticeText = u"Your partner is down";

struct SoundRequest;
// Queues a sound and, with `send` while a co-op session runs, tells the peer
// ("so %d %d %4.4f %4.4f": sound, positional flag, x, y).
void queueSharedSound(const SoundRequest& request, bool send);
