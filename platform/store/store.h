// A small store client: the calls the game makes of the store it is sold
// through (start, build id, language, server clock, user statistics and
// achievements, the overlay). Answers that the store gives later come back
// as callbacks, which run only inside runCallbacks, on the caller's thread.
// By default no client is there and init answers false; tests put one on
// the machine with setClient. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/keep_alive.h"

namespace store {

// What a client on this machine reports.
struct ClientSettings {
  std::uint32_t appId = 1;
  int buildId = 0;
  std::string language = "english";  // the store's word for the game's language
  bool loggedOn = true;
  bool utilities = true;         // whether the utilities interface (app id, server clock) is there
  std::uint32_t serverTime = 0;  // the server's clock, seconds since 1970 (UTC); 0: this machine's
  int statsResult = 1;           // result code of the statistics answer (1 OK)
  bool storeStatsResult = true;  // answer of storeStats
  // The user and the broker that lobbies and peer packets go through (a
  // port on 127.0.0.1; 0 none: every lobby call then fails).
  std::uint64_t userId = 0;
  std::string personaName;
  std::uint16_t brokerPort = 0;
  // Milliseconds on a clock that only moves on, for the broker link's
  // keep-alives, hellos again and call timeouts; empty: the steady clock.
  std::function<std::int64_t()> clock;
  // The display attributes ("name", "desc") the store holds by achievement id.
  std::map<std::string, std::map<std::string, std::string>> achievementTexts;
};

// The client the environment describes: ZARN_STORE_USER (a user id),
// ZARN_STORE_NAME (the display name, UTF-8) and ZARN_STORE_BROKER (the
// broker's port); nullopt unless all three are there and valid.
std::optional<ClientSettings> settingsFromEnvironment();

// Puts a client on this machine, or takes it away (nullopt). Taking it away
// also ends a running session and drops its undelivered callbacks.
void setClient(std::optional<ClientSettings> settings);

// Starts the session: true when a client is there.
bool init();
void shutdown();
bool running();
// Delivers every callback queued so far to the handlers registered for it.
void runCallbacks();

// Apps: the installed build and the game's language; 0 and "" when not running.
int appBuildId();
std::string currentGameLanguage();

bool loggedOn();

// Utilities: false when the interface is not there (or not running).
bool utilitiesAvailable();
std::uint32_t appId();
std::uint32_t serverRealTime();

// User statistics and achievements. requestCurrentStats answers whether the
// request went out; the statistics come as a StatsReceived callback, and
// setAchievement works only once they did. storeStats queues StatsStored
// and one AchievementStored per achievement set since the last store.
bool requestCurrentStats();
bool setAchievement(std::string_view id);
bool achievement(std::string_view id, bool* achieved);
bool storeStats();
// An achievement's display attribute ("name", "desc"); "" when the store
// holds none or the statistics have not arrived.
std::string achievementDisplayAttribute(std::string_view id, std::string_view key);

struct StatsReceived {
  static constexpr int kId = 1101;
  std::uint64_t gameId = 0;
  int result = 0;
};
struct StatsStored {
  static constexpr int kId = 1102;
  std::uint64_t gameId = 0;
  int result = 0;
};
struct AchievementStored {
  static constexpr int kId = 1103;
  std::uint64_t gameId = 0;
};

// The overlay: requests are kept in order (there is no overlay to draw on
// this system, and nothing is ever opened outside the game).
struct OverlayRequest {
  bool webPage = false;  // false: a named dialog
  std::string target;    // the dialog's name or the page's address
  bool operator==(const OverlayRequest&) const = default;
};
void activateOverlay(std::string_view dialog);
void activateOverlayToWebPage(std::string_view url);
const std::vector<OverlayRequest>& overlayRequests();

// Users, friends and lobbies. Ids of lobbies pass isLobbyId, user ids fail it.
bool isLobbyId(std::uint64_t id);
// Whether the broker took this user; why not when it did not. A user not
// answered yet, refused at a full broker, or forgotten, pushed out or left
// by a broker that went away after it was taken, says hello again every
// keep-alive (kKeepAliveMs) until taken (brokerRetrying); one refused for
// another reason stays out.
bool brokerConnected();
std::string brokerError();
bool brokerRetrying();
// How often the broker forgot, pushed out or refused the user after it was
// taken, or went away, since the link opened: a loss and a new welcome
// between two looks at brokerConnected() still show here, as the end of
// every lobby the user was in. It never wraps, however long a flood runs.
std::uint64_t brokerLosses();
std::uint64_t userId();
std::string personaName();
// A known user's display name (UTF-8); "" for an unknown one.
std::string friendPersonaName(std::uint64_t user);
// The other users the broker knows, as the user's friends.
int friendCount();
std::uint64_t friendByIndex(int index);
// Whether the friend plays: its lobby (0 none) and its game's id.
bool friendGamePlayed(std::uint64_t user, std::uint64_t* lobby, std::uint32_t* gameAppId);
void setPlayedWith(std::uint64_t user);
const std::vector<std::uint64_t>& playedWith();

// A call's handle (0: the call could not be made); its result arrives as a
// callback carrying the same handle.
using CallHandle = std::uint64_t;
CallHandle createLobby(int type, int maxMembers);  // type 1 friends only, 2 public
CallHandle joinLobby(std::uint64_t lobby);
// Filters of the next requestLobbyList; they are used up by it.
void addLobbyListNumericalFilter(const std::string& key, int value);
void addLobbyListStringFilter(const std::string& key, const std::string& value);
CallHandle requestLobbyList();
std::uint64_t lobbyByIndex(int index);  // of the last list answer
void leaveLobby(std::uint64_t lobby);
// Whether the user is in this lobby: a create or join the broker answered put
// it there, and it has not left it nor lost it with the broker since.
bool inLobby(std::uint64_t lobby);
std::string lobbyData(std::uint64_t lobby, const std::string& key);
bool setLobbyData(std::uint64_t lobby, const std::string& key, const std::string& value);
int numLobbyMembers(std::uint64_t lobby);
std::uint64_t lobbyMemberByIndex(std::uint64_t lobby, int index);
std::uint64_t lobbyOwner(std::uint64_t lobby);
bool sendLobbyChatMsg(std::uint64_t lobby, const void* bytes, int length);
// Copies a received chat entry; its length, 0 when it is not known.
int lobbyChatEntry(std::uint64_t lobby, int chatId, std::uint64_t* sender, void* buffer, int capacity);
// Asks the broker to pass a join request for the lobby to another user.
bool inviteUserToLobby(std::uint64_t lobby, std::uint64_t user);

// Peer packets (unreliable, at most 1200 bytes). Packets from a user who is
// neither accepted nor sent to raise a P2PSessionRequest and wait, hidden,
// until the user is accepted (the oldest go past a bound).
bool sendP2PPacket(std::uint64_t to, const void* bytes, std::uint32_t length, int sendType, int channel);
bool isP2PPacketAvailable(std::uint32_t* size, int channel);
bool readP2PPacket(void* buffer, std::uint32_t capacity, std::uint32_t* size, std::uint64_t* from,
                   int channel);
bool acceptP2PSessionWithUser(std::uint64_t user);

struct LobbyCreated {
  static constexpr int kId = 513;
  CallHandle handle = 0;
  bool ioFailure = false;
  int result = 0;  // 1 OK
  std::uint64_t lobby = 0;
};
struct LobbyEnter {
  static constexpr int kId = 504;
  CallHandle handle = 0;
  bool ioFailure = false;
  std::uint64_t lobby = 0;
  int response = 0;  // 1 entered
};
struct LobbyMatchList {
  static constexpr int kId = 510;
  CallHandle handle = 0;
  bool ioFailure = false;
  int count = 0;
};
struct LobbyChatUpdate {
  static constexpr int kId = 506;
  std::uint64_t lobby = 0;
};
struct LobbyChatMsg {
  static constexpr int kId = 507;
  std::uint64_t lobby = 0;
  int chatId = 0;  // the sender comes with the entry (lobbyChatEntry)
};
struct P2PSessionRequest {
  static constexpr int kId = 1202;
  std::uint64_t remote = 0;
};
struct GameLobbyJoinRequested {
  static constexpr int kId = 333;
  std::uint64_t lobby = 0;
};

// Leaderboards, kept by the store for the life of the process (until the
// client is taken away; another user's client keeps them). Boards are found by name, or made by the find
// call; ranks count from 1 in the board's sort order.
using BoardHandle = std::uint64_t;
using EntriesHandle = std::uint64_t;
// sortMethod 1 ascending (lower is better), 2 descending; displayType 1
// numeric, 2 time in seconds.
CallHandle findOrCreateLeaderboard(const std::string& name, int sortMethod, int displayType);
std::string leaderboardName(BoardHandle board);
int leaderboardEntryCount(BoardHandle board);
// method 1 keeps the better of the old and new score, 2 replaces it; at
// most 64 details are kept.
CallHandle uploadLeaderboardScore(BoardHandle board, int method, int score, const int* details,
                                  int detailCount);
// requestType 0 global ranks start..end, 1 around the user (start..end
// relative to the user's rank; nothing when the user has no entry), 2 the
// user and the friends (the range is not used).
CallHandle downloadLeaderboardEntries(BoardHandle board, int requestType, int start, int end);
struct LeaderboardEntry {
  std::uint64_t user = 0;
  int globalRank = 0;
  int score = 0;
};
// Copies one downloaded entry and up to maxDetails of its details; false
// for an unknown set or index.
bool downloadedLeaderboardEntry(EntriesHandle entries, int index, LeaderboardEntry* entry, int* details,
                                int maxDetails);

struct LeaderboardFindResult {
  static constexpr int kId = 1104;
  CallHandle handle = 0;
  bool ioFailure = false;
  BoardHandle board = 0;
  bool found = false;
};
struct LeaderboardScoresDownloaded {
  static constexpr int kId = 1105;
  CallHandle handle = 0;
  bool ioFailure = false;
  BoardHandle board = 0;
  EntriesHandle entries = 0;
  int count = 0;
};
struct LeaderboardScoreUploaded {
  static constexpr int kId = 1106;
  CallHandle handle = 0;
  bool ioFailure = false;
  bool success = false;
  BoardHandle board = 0;
};

namespace detail {
void subscribe(int id, const void* owner, std::function<void(const std::any&)> handler);
void unsubscribe(const void* owner);
void post(int id, std::any payload);
// Forgets every board (the client was taken away).
void clearLeaderboards();
// The broker link, kept by the session: opened by init, read by
// runCallbacks, closed when the session ends.
void connectBroker(const ClientSettings& settings);
void pumpBroker();
void disconnectBroker();
// Takes one datagram as if the broker had sent it (the fuzz target's way in).
void handleBrokerDatagram(const std::string& datagram);
// Waits until the broker has sent something, at most `timeoutMs`.
bool waitForBroker(int timeoutMs);
}  // namespace detail

// Runs `handler` for every T delivered while the object lives.
template <class T>
class Callback {
 public:
  explicit Callback(std::function<void(const T&)> handler) {
    detail::subscribe(T::kId, this,
                      [h = std::move(handler)](const std::any& a) { h(std::any_cast<const T&>(a)); });
  }
  ~Callback() { detail::unsubscribe(this); }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
};

}  // namespace store
