/*
 * Carries the co-op session's lobby work to the store: creating, joining and listing lobbies, then
 * the members, chat and packets of a joined one. A started call leaves a CallContext in calls_
 * under its handle and returns a pending MatchQuery; the store's callback takes the context out
 * and settles the query. A created or entered lobby is wrapped in a MatchLobby_Steam, which
 * filters lobby updates and chat by its own id and leaves the lobby when destroyed.
 */
#include "game/net/matching_steam.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/crt.h"

namespace {

std::u16string wideName(std::string bytes) {
  // The cut comes before the widening, so the limit counts bytes of the store's text, not wide
  // characters.
  if (bytes.size() > 255) bytes.resize(255);
  return crt::widen(bytes);
}

std::shared_ptr<MatchQuery> newQuery(int kind) {
  auto q = std::make_shared<MatchQuery>();
  q->kind = kind;
  return q;
}

void fail(MatchQuery& q, int result) {
  q.state = MatchQuery::kFailed;
  q.result = result;
}

}  // namespace

// The lobby must already be entered, since the member list is read right here. The broker's loss
// count is noted at this moment for isJoined to compare against later.
MatchLobby_Steam::MatchLobby_Steam(std::uint64_t lobbyId)
    : lobbyId_(lobbyId),
      brokerLosses_(store::brokerLosses()),
      onMembers_([this](const store::LobbyChatUpdate& u) {
        // leave sets the id to 0, and from then on updates are ignored, even one that names lobby
        // 0.
        if (lobbyId_ == 0 || u.lobby != lobbyId_) return;
        readMembers();
      }),
      onChat_([this](const store::LobbyChatMsg& m) {
        if (lobbyId_ == 0 || m.lobby != lobbyId_) return;
        char bytes[1024] = {};
        std::uint64_t sender = 0;
        const int n = store::lobbyChatEntry(lobbyId_, m.chatId, &sender, bytes, sizeof bytes);
        // The text ends at the first zero byte or after n bytes, whichever comes first. A negative
        // n is raised to 0 and gives an empty text.
        const std::string text(bytes, strnlen(bytes, static_cast<std::size_t>(std::max(n, 0))));
        // A full list gives up its oldest message to make room for the new one.
        if (chat_.size() >= kChatKept) chat_.pop_front();
        // The entry's name field holds the message text here; the sender's display name is looked
        // up only when the message is popped.
        chat_.push_back({sender, crt::widen(text)});
      }),
      onSessionRequest_([this](const store::P2PSessionRequest& r) {
        const bool member = std::any_of(members.begin(), members.end(),
                                        [&](const LobbyEntry& e) { return e.id == r.remote; });
        if (member) store::acceptP2PSessionWithUser(r.remote);
      }) {
  readMembers();
}

MatchLobby_Steam::~MatchLobby_Steam() { leave(); }

void MatchLobby_Steam::readMembers() {
  // The list is rebuilt whole on each update, and the flag is set even when the members come out
  // the same.
  membersChanged = true;
  members.clear();
  const int n = store::numLobbyMembers(lobbyId_);
  for (int i = 0; i < n; ++i) {
    const std::uint64_t id = store::lobbyMemberByIndex(lobbyId_, i);
    members.push_back({id, crt::widen(store::friendPersonaName(id))});
  }
}

bool MatchLobby_Steam::isJoined() const {
  // Being connected again is not enough: if the count was 2 at construction and is 3 now, the
  // broker was lost in between and this lobby no longer counts as joined.
  return joined_ && store::brokerConnected() && store::brokerLosses() == brokerLosses_;
}

std::uint64_t MatchLobby_Steam::localUserId() const { return store::userId(); }

std::uint64_t MatchLobby_Steam::ownerId() const {
  return store::isLobbyId(lobbyId_) ? store::lobbyOwner(lobbyId_) : 0;
}

void MatchLobby_Steam::leave() {
  if (store::isLobbyId(lobbyId_)) store::leaveLobby(lobbyId_);
  lobbyId_ = 0;
  joined_ = false;
}

bool MatchLobby_Steam::popChatMessage(LobbyEntry* sender, std::u16string* text) {
  if (chat_.empty()) return false;
  // Sender and text must both be copied before pop_front destroys the entry.
  if (sender) *sender = {chat_.front().id, crt::widen(store::friendPersonaName(chat_.front().id))};
  if (text) *text = chat_.front().name;
  chat_.pop_front();
  return true;
}

void MatchLobby_Steam::sendChat(const std::string& text) {
  // The cut at 1024 bytes matches the buffer that the chat callback reads into.
  if (store::isLobbyId(lobbyId_))
    store::sendLobbyChatMsg(lobbyId_, text.data(),
                            static_cast<int>(std::min<std::size_t>(text.size(), 1024)));
}

bool MatchLobby_Steam::packetAvailable() { return store::isP2PPacketAvailable(nullptr, 0); }

// Every packet goes unreliable: the co-op lines do their own resending.
bool MatchLobby_Steam::sendPacket(std::uint64_t to, const std::uint8_t* bytes, std::uint32_t length, bool) {
  return store::sendP2PPacket(to, bytes, length, 0, 0);
}

bool MatchLobby_Steam::readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                                  std::uint64_t* sender) {
  std::uint32_t size = 0;
  std::uint64_t from = 0;
  if (!store::readP2PPacket(buffer, capacity, &size, &from, 0)) return false;
  // The outputs are written only after a successful read, so a false return leaves the caller's
  // values as they were.
  if (length) *length = size;
  if (sender) *sender = from;
  return true;
}

Matching_Steam::Matching_Steam()
    : onJoinRequest_([this](const store::GameLobbyJoinRequested& r) {
        // Once the list is full, new requests are dropped and the older ones kept, the reverse of
        // the chat list.
        if (joinRequests_.size() < kJoinRequestsKept) joinRequests_.push_back(r.lobby);
      }),
      onCreated_([this](const store::LobbyCreated& c) {
        CallContext call = take(c.handle);
        if (!call.query) return;
        MatchQuery& q = *call.query;
        // An answer read in the same batch as the loss of the broker names
        // a lobby the store no longer holds: the create failed with it.
        if (c.ioFailure || c.result != 1 || !store::inLobby(c.lobby)) return fail(q, 2);
        q.lobby = std::make_shared<MatchLobby_Steam>(c.lobby);
        q.state = MatchQuery::kDone;
        // listLobbies filters on gameType and gameVersion and shows the name, and a joining player
        // compares gameVersion, so the keys and values here must stay in step with those places.
        store::setLobbyData(c.lobby, "name", store::personaName());
        store::setLobbyData(c.lobby, "gameType", call.campaign ? "2" : "1");
        store::setLobbyData(c.lobby, "gameVersion", call.version);
      }),
      onEntered_([this](const store::LobbyEnter& e) {
        CallContext call = take(e.handle);
        if (!call.query) return;
        MatchQuery& q = *call.query;
        if (e.ioFailure || e.response != 1 || !store::inLobby(e.lobby)) return fail(q, 3);
        // The version is checked after entering. On a mismatch no MatchLobby_Steam exists whose
        // destructor would leave the lobby, so it is left explicitly.
        if (store::lobbyData(e.lobby, "gameVersion") != call.version) {
          fail(q, 12);
          store::leaveLobby(e.lobby);
          return;
        }
        q.lobby = std::make_shared<MatchLobby_Steam>(e.lobby);
        q.state = MatchQuery::kDone;
      }),
      onList_([this](const store::LobbyMatchList& l) {
        CallContext call = take(l.handle);
        if (!call.query) return;
        MatchQuery& q = *call.query;
        if (l.ioFailure) return fail(q, 4);
        // A count of 0 still ends as done with empty results; only an I/O failure fails the query.
        for (int i = 0; i < l.count; ++i) {
          const std::uint64_t id = store::lobbyByIndex(i);
          q.results.push_back({id, wideName(store::lobbyData(id, "name"))});
        }
        q.state = MatchQuery::kDone;
      }) {}

// Removes the context as it hands it out, so an answer settles its query once. An unknown handle
// gives an empty context, whose null query the callbacks test for.
Matching_Steam::CallContext Matching_Steam::take(store::CallHandle handle) {
  const auto it =
      std::find_if(calls_.begin(), calls_.end(), [&](const CallContext& c) { return c.handle == handle; });
  if (it == calls_.end()) return {};
  CallContext call = std::move(*it);
  calls_.erase(it);
  return call;
}

// A call the store refuses to start fails at once rather than stay pending.
std::shared_ptr<MatchQuery> Matching_Steam::createLobby(bool friendsOnly, int, bool campaign,
                                                        const std::string& version) {
  auto q = newQuery(MatchQuery::kCreate);
  // The store is always given 2 here; the caller's member limit is not used.
  const store::CallHandle handle = store::createLobby(friendsOnly ? 1 : 2, 2);
  if (handle == 0) {
    fail(*q, 2);
  } else {
    calls_.push_back({handle, q, campaign, version});
  }
  return q;
}

std::shared_ptr<MatchQuery> Matching_Steam::joinLobby(const LobbyEntry& lobby, int, bool,
                                                      const std::string& version) {
  auto q = newQuery(MatchQuery::kJoin);
  const store::CallHandle handle = store::joinLobby(lobby.id);
  if (handle == 0) {
    fail(*q, 3);
  } else {
    // The false is only a filler for campaign: the enter callback reads just the query and the
    // version.
    calls_.push_back({handle, q, false, version});
  }
  return q;
}

std::shared_ptr<MatchQuery> Matching_Steam::listLobbies(bool friendsOnly, int, bool campaign,
                                                        const std::string& version) {
  auto q = newQuery(MatchQuery::kList);
  // Friends' lobbies are read directly without a call handle, so the query returns already done.
  // Neither campaign nor version is checked on this path; joining a lobby of another version then
  // fails with result 12.
  if (friendsOnly) {
    const int n = store::friendCount();
    for (int i = 0; i < n; ++i) {
      const std::uint64_t user = store::friendByIndex(i);
      std::uint64_t lobby = 0;
      std::uint32_t app = 0;
      if (!store::friendGamePlayed(user, &lobby, &app)) continue;
      // The mask compares only the low 24 bits of the app id: 0x010001F4 counts as 0x1F4, which is
      // 500.
      if (lobby == 0 || !store::isLobbyId(lobby) || (app & 0xFFFFFF) != store::appId()) continue;
      // The entry carries the friend's name, whereas the general list shows the lobby's own.
      q->results.push_back({lobby, crt::widen(store::friendPersonaName(user))});
    }
    q->state = MatchQuery::kDone;
    return q;
  }
  // The numbers must match the "2" and "1" that the create callback stores as gameType, and both
  // filters have to be set before the list is requested.
  store::addLobbyListNumericalFilter("gameType", campaign ? 2 : 1);
  store::addLobbyListStringFilter("gameVersion", version);
  const store::CallHandle handle = store::requestLobbyList();
  if (handle == 0) {
    fail(*q, 4);
  } else {
    calls_.push_back({handle, q, campaign, version});
  }
  return q;
}

bool Matching_Steam::popJoinRequest(std::uint64_t* lobbyId) {
  // A null pointer also returns false and leaves the request waiting.
  if (joinRequests_.empty() || !lobbyId) return false;
  *lobbyId = joinRequests_.front();
  joinRequests_.pop_front();
  return true;
}
