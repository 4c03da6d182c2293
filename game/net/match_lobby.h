// The store's lobbies as the co-op session uses them: the lobby service
// (create, join, list, join requests), the asynchronous query record through
// which each outcome arrives, and the joined lobby with its members, chat and
// the unreliable, unordered datagrams of at most 1200 bytes between members.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A store id (a lobby or a user) with a wide text: a display name, a lobby
// name or a chat text.
struct LobbyEntry {
  std::uint64_t id = 0;
  std::u16string name;
};

class MatchLobby;

// One create, join or list call. The service creates it and fills it when
// the store answers; the session polls it.
struct MatchQuery {
  static constexpr std::int32_t kCreate = 0, kJoin = 1, kList = 3;
  static constexpr std::int32_t kPending = 1, kDone = 2, kFailed = 3;
  std::int32_t kind = kCreate;
  std::int32_t state = kPending;
  std::int32_t result = 1;  // failures: 2 not created, 3 not entered, 4 no list, 12 another version
  std::shared_ptr<MatchLobby> lobby;
  std::deque<LobbyEntry> results;
};

class MatchLobby {
 public:
  virtual ~MatchLobby() = default;
  virtual std::uint64_t localUserId() const = 0;
  // The defaults of a lobby that has no store behind it: no owner, nothing
  // to leave or send, always joined.
  virtual std::uint64_t ownerId() const { return 0; }
  virtual bool isOwner(std::uint64_t userId) const { return userId != 0 && userId == ownerId(); }
  virtual void leave() {}
  // The oldest waiting chat message: its sender (id and current name) and
  // text, each only when asked for; false when none waits.
  virtual bool popChatMessage(LobbyEntry* /*sender*/, std::u16string* /*text*/) { return false; }
  virtual void sendChat(const std::string& /*text*/) {}
  virtual bool packetAvailable() = 0;
  virtual bool sendPacket(std::uint64_t to, const std::uint8_t* bytes, std::uint32_t length,
                          bool reliableHint) = 0;
  // Reads one waiting packet into `buffer` (cut to `capacity`), with its
  // length and the user who sent it where asked; false when none was read.
  virtual bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                          std::uint64_t* sender) = 0;
  virtual bool isJoined() const { return true; }

  // The members in the store's order; the session clears the flag once it
  // has read a change. A change that keeps every member in its place only
  // renames them.
  std::vector<LobbyEntry> members;
  bool membersChanged = false;
};

class Matching {
 public:
  virtual ~Matching() = default;
  virtual void idle() {}  // a matching without a store has nothing to wait for
  virtual std::shared_ptr<MatchQuery> createLobby(bool friendsOnly, int memberLimit, bool campaign,
                                                  const std::string& version) = 0;
  virtual std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry& lobby, int memberLimit, bool campaign,
                                                const std::string& version) = 0;
  virtual std::pair<std::uint32_t, std::uint32_t> emptyHandle() { return {0, 0}; }
  virtual std::shared_ptr<MatchQuery> listLobbies(bool friendsOnly, int memberLimit, bool campaign,
                                                  const std::string& version) = 0;
  // Takes the oldest lobby id of a join request the store delivered.
  virtual bool popJoinRequest(std::uint64_t* lobbyId) = 0;
};
