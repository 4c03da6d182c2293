// The store's lobby service and joined lobby over the store client: create,
// join and list calls whose answers fill MatchQuery records, the join
// requests the store delivers, and a lobby's members, chat and packets.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/net/match_lobby.h"
#include "platform/store/store.h"

class MatchLobby_Steam : public MatchLobby {
 public:
  explicit MatchLobby_Steam(std::uint64_t lobbyId);
  ~MatchLobby_Steam() override;
  std::uint64_t localUserId() const override;
  std::uint64_t ownerId() const override;
  void leave() override;
  bool popChatMessage(LobbyEntry* sender, std::u16string* text) override;
  void sendChat(const std::string& text) override;
  bool packetAvailable() override;
  bool sendPacket(std::uint64_t to, const std::uint8_t* bytes, std::uint32_t length,
                  bool reliableHint) override;
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override;
  // Joined until left, or until the store loses the broker, which drops the
  // user from every lobby it was in.
  bool isJoined() const override;
  std::uint64_t lobbyId() const { return lobbyId_; }

  // A member that floods the chat loses its oldest lines, not the game its memory.
  static constexpr std::size_t kChatKept = 256;

 private:
  void readMembers();

  std::uint64_t lobbyId_ = 0;
  std::deque<LobbyEntry> chat_;  // sender id and text
  bool joined_ = true;
  std::uint64_t brokerLosses_ = 0;  // the store's count when the lobby was taken
  store::Callback<store::LobbyChatUpdate> onMembers_;
  store::Callback<store::LobbyChatMsg> onChat_;
  store::Callback<store::P2PSessionRequest> onSessionRequest_;
};

class Matching_Steam : public Matching {
 public:
  Matching_Steam();
  std::shared_ptr<MatchQuery> createLobby(bool friendsOnly, int memberLimit, bool campaign,
                                          const std::string& version) override;
  std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry& lobby, int memberLimit, bool campaign,
                                        const std::string& version) override;
  std::shared_ptr<MatchQuery> listLobbies(bool friendsOnly, int memberLimit, bool campaign,
                                          const std::string& version) override;
  bool popJoinRequest(std::uint64_t* lobbyId) override;

  static constexpr std::size_t kJoinRequestsKept = 16;

 private:
  // One call awaiting the store's answer; dropped once it is handled.
  struct CallContext {
    store::CallHandle handle = 0;
    std::shared_ptr<MatchQuery> query;
    bool campaign = false;
    std::string version;
  };
  CallContext take(store::CallHandle handle);

  std::vector<CallContext> calls_;
  std::deque<std::uint64_t> joinRequests_;
  store::Callback<store::GameLobbyJoinRequested> onJoinRequest_;
  store::Callback<store::LobbyCreated> onCreated_;
  store::Callback<store::LobbyEnter> onEntered_;
  store::Callback<store::LobbyMatchList> onList_;
};
