// The meeting point of the store's lobbies on this machine: a small UDP
// server on 127.0.0.1 that keeps the lobbies (members, owner, data, chat)
// and relays peer packets between the users it registered. Every relayed
// packet carries the sender the broker registered for its address, so
// nobody speaks for another user. Peer packets over 1200 bytes are dropped;
// the others may be lost, duplicated or reordered from a seed, as a real
// network would. Lobby ids pass isLobbyId; user ids must fail it.
//
// A hello is answered with a challenge that only a reader at the hello's
// address learns; the user is registered once it says hello again with it,
// so a flood of hellos from ports that never read holds no place. A user
// that sends nothing for the expiry time is forgotten, as after "bye" (a
// game that was killed says nothing). A user counts only once it has sent
// something after its hello: until then it is not in the roster and is the
// first to give way when the broker is full, before a counted user in no
// lobby; a counted user admitted within kAdmittedHoldMs does not give way,
// nor does one heard at every keep-alive for that long, until it has sat in
// no lobby for kSteadyHoldMs: a flood of users that answer their challenge
// and speak once pushes out only its own, and one that keeps talking and
// sits in no lobby holds a place for a minute at a time. A user in a lobby
// is never pushed out (a host waits there for its client however long), and
// leaving one starts the minute again, so a flood that keeps lobbies, or
// makes and leaves one each minute, holds its places: a game then waits for
// a place to free. A user pushed out lately takes only a free place when it
// says hello again, for kPushedOutHoldMs: were it to push out the next, it
// would push out the newcomer that took its place before that one has said
// its first word, or each pushed-out user the next in a chain. A lobby's
// state names its members, so that a member's name comes with its arrival
// however late the roster is. The roster goes out in numbered
// parts, each small enough for any reader to take whole: at once for its
// first few changes, then at most once a second however often it changes.
// What one datagram in sends out is bounded: a lobby holds two members, a
// list answer names at most 16 lobbies and a user gets few of them a second.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/store/keep_alive.h"

namespace store {

// Whether a 64-bit id names a lobby: account type 8 (chat) with the lobby
// instance flag set.
bool isLobbyId(std::uint64_t id);

// The most users the broker keeps, and the most bytes of one datagram it
// sends (a store client reads 4096 at a time).
inline constexpr std::size_t kMaxBrokerUsers = 256;
inline constexpr std::size_t kMaxBrokerDatagram = 4000;
inline constexpr std::int64_t kDefaultUserExpiryMs = 60000;
// A lobby holds the host and one client.
inline constexpr int kMaxLobbyMembers = 2;
inline constexpr std::size_t kMaxListedLobbies = 16;
// Rosters: a burst of this many at once, then one an interval, each with
// every change since the last.
inline constexpr int kRosterBurst = 4;
inline constexpr std::int64_t kRosterIntervalMs = 1000;
// A user's list answers: a burst of this many, then one a second.
inline constexpr int kListBurst = 4;
inline constexpr std::int64_t kListRefillMs = 1000;
// A challenge stays good for one to two of these.
inline constexpr std::int64_t kChallengeEpochMs = 10000;
// A user that spoke and was admitted this recently does not give way to a
// newcomer at a full broker: time to make or join a lobby, past a store
// client's keep-alive, so that two users in no lobby do not push each other
// out at every hello. A user that never spoke is never held.
inline constexpr std::int64_t kAdmittedHoldMs = 10000;
// A store client says something at least this often. A user heard with no
// longer gap than kSteadyGapMs for kAdmittedHoldMs up to now is a game that
// runs: it keeps its place as one just admitted does, since a game that
// falls silent is the one to give way. The gap allows for keep-alives late
// from a loaded machine. Nothing tells a game from a copy of one that talks
// as well, so the hold lasts until the user has sat in no lobby for
// kSteadyHoldMs; past it, the one whose time ran out first gives way, and a
// newcomer waits about so long for a place that users in no lobby hold.
inline constexpr std::int64_t kSteadyGapMs = kKeepAliveMs * 3;
inline constexpr std::int64_t kSteadyHoldMs = kDefaultUserExpiryMs;
// How long, and how many, users pushed out of a full broker are kept in
// mind: time enough for the newcomer that took a place to speak and then be
// held for being new.
inline constexpr std::int64_t kPushedOutHoldMs = kAdmittedHoldMs;
inline constexpr std::size_t kMaxPushedOut = kMaxBrokerUsers;

struct BrokerOptions {
  std::uint16_t port = 0;  // 0: a free port the system picks
  std::uint32_t seed = 1;
  double loss = 0, duplicate = 0, reorder = 0;  // chances per peer packet
  std::int64_t expiryMs = kDefaultUserExpiryMs;
  // Milliseconds on a clock that only moves on; empty: the steady clock.
  std::function<std::int64_t()> clock;
};

class Broker {
 public:
  explicit Broker(BrokerOptions options);
  ~Broker();
  Broker(const Broker&) = delete;
  Broker& operator=(const Broker&) = delete;

  // Binds the socket; false with a reason when it cannot.
  bool open(std::string* error);
  std::uint16_t port() const { return port_; }
  // Handles the datagrams that arrive within `timeoutMs`.
  void serve(int timeoutMs);
  // Serves on a thread of its own until stop() or destruction.
  void start();
  void stop();

  // Every datagram (and its bytes) taken in and sent out so far.
  struct Counts {
    std::uint64_t in = 0, out = 0, bytesIn = 0, bytesOut = 0;
  };
  Counts counts() const;
  // Users registered now, counted or not yet (safe from any thread).
  std::size_t users() const { return userCount_; }

  // Handles one datagram as if it came from the loopback port `fromPort`
  // (the fuzz target's way in; serve() reads the socket).
  void handleDatagram(std::uint16_t fromPort, const std::string& datagram);
  // The challenge a hello of `user` from the loopback port `fromPort` gets
  // now (for the fuzz target, which reads no answers).
  std::string challengeFor(std::uint16_t fromPort, std::uint64_t user) const;

 private:
  struct Address {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    bool operator<(const Address& o) const { return host != o.host ? host < o.host : port < o.port; }
    bool operator==(const Address& o) const = default;
  };
  // So many things at once, then one every so often.
  struct Allowance {
    int left;
    std::int64_t since = 0;  // when the last was given back
    explicit Allowance(int burst) : left(burst) {}
    bool take(std::int64_t now, int burst, std::int64_t everyMs);
  };
  struct User {
    std::uint64_t id = 0;
    std::string name;
    std::uint32_t appId = 0;
    std::int64_t heard = 0;  // when it last sent anything
    bool counted = false;    // it sent something after its hello
    Allowance lists{kListBurst};
    std::int64_t admitted = 0;     // when its hello was welcomed as a new user
    std::int64_t steadySince = 0;  // heard with no gap over kSteadyGapMs since
    std::int64_t freeSince = 0;    // in no lobby since (its admission, or leaving one)
  };
  struct Lobby {
    std::uint64_t id = 0;
    std::uint64_t owner = 0;
    int type = 2;
    int maxMembers = 2;
    std::uint32_t appId = 0;
    std::vector<std::uint64_t> members;
    std::map<std::string, std::string> data;
    int nextChat = 0;
  };

  void handle(const Address& from, const std::string& datagram);
  void send(const Address& to, const std::string& datagram);
  void sendToUser(std::uint64_t user, const std::string& datagram);
  void relay(const Address& to, const std::string& datagram);
  // The lobby's state with its members' names; with `longestNames`, as long
  // as it could grow when every place holds a user of the longest name.
  std::string stateDatagram(const Lobby& lobby, bool longestNames = false) const;
  void pushState(const Lobby& lobby);
  void pushRoster();
  // Sends the roster when it changed and its interval has passed.
  void flushRoster(std::int64_t now);
  std::string challenge(const Address& from, std::uint64_t user, std::int64_t epoch) const;
  void dropUser(std::map<Address, User>::iterator user);
  void expireSilent(std::int64_t now);
  bool makeRoom(std::int64_t now);
  // Whether `user` at `from` was pushed out within kPushedOutHoldMs.
  bool pushedOutLately(const Address& from, std::uint64_t user, std::int64_t now);
  // What `user` said at `now`: when it was heard, and how steadily.
  static void hear(User& user, std::int64_t now);
  // Whether `user` has been heard at every keep-alive for kAdmittedHoldMs.
  static bool steady(const User& user, std::int64_t now);
  // How readily `user` gives way at a full broker: the lowest first, then
  // the earliest time; nothing when it keeps its place.
  static std::optional<std::pair<int, std::int64_t>> giveWay(const User& user, bool inLobby,
                                                             std::int64_t now);
  std::int64_t now() const;
  void removeMember(std::uint64_t user, std::uint64_t lobbyId);
  std::uint64_t lobbyOf(std::uint64_t user) const;
  Lobby* findLobby(std::uint64_t id);

  BrokerOptions options_;
  int socket_ = -1;
  std::uint16_t port_ = 0;
  std::map<Address, User> users_;
  std::map<std::uint64_t, Address> userAddress_;
  std::map<std::uint64_t, Lobby> lobbies_;
  struct PushedOut {
    Address address;
    std::uint64_t user = 0;
    std::int64_t at = 0;
  };
  std::deque<PushedOut> pushedOut_;  // the oldest first
  std::uint32_t nextLobby_ = 1;
  std::uint64_t rosterSerial_ = 0;
  bool rosterDirty_ = false;
  Allowance rosters_{kRosterBurst};
  std::uint64_t key_[2] = {0, 0};  // of the challenges
  std::int64_t nextSweep_ = 0;
  std::mt19937 random_;
  bool holding_ = false;
  Address heldTo_;
  std::string held_;
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::atomic<std::uint64_t> in_{0}, out_{0}, bytesIn_{0}, bytesOut_{0};
  std::atomic<std::size_t> userCount_{0};
};

}  // namespace store
