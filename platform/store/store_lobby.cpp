// The store client's users, lobbies and peer packets, over the broker on
// 127.0.0.1. The broker's answers are read by runCallbacks (and by the peer
// packet calls) and become callbacks and the client's copies of the
// lobbies it knows.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "platform/store/broker.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"

namespace store {
namespace {

struct LobbyCopy {
  std::uint64_t owner = 0;
  std::vector<std::uint64_t> members;
  std::vector<std::string> names;  // the members', in their order
  std::map<std::string, std::string> data;
};

struct Friend {
  std::uint64_t id = 0;
  std::uint32_t appId = 0;
  std::uint64_t lobby = 0;
  std::string name;
};

struct Chat {
  std::uint64_t lobby = 0;
  int id = 0;
  std::uint64_t sender = 0;
  std::string text;
};

struct Packet {
  std::uint64_t from = 0;
  std::string bytes;
};

struct PendingCall {
  CallHandle handle = 0;
  int kind = 0;  // a callback id
  std::int64_t sent = 0;
  std::uint64_t lobby = 0;  // the one a join names
};

// Bounds against a flood: what waits to be read, and answers never given.
constexpr std::size_t kPacketsKept = 1024, kHeldKept = 64, kChatsKept = 64, kLobbiesKept = 256;
constexpr std::int64_t kCallTimeoutMs = 5000;
// The broker forgets a user that stays silent; a quiet client says it is
// still there this often, far inside the broker's expiry. A user the broker
// has not taken yet (its hellos unanswered, or refused at a full broker)
// says hello again as often: a hello lost at a busy broker is said again,
// a place frees when a user leaves or its time runs out, and the game then
// has its lobbies.
constexpr std::int64_t kAliveIntervalMs = kKeepAliveMs;
// A roster comes in parts; more than a full broker's could be is refused.
constexpr std::size_t kMaxRosterParts = 256;

// The parts of one roster received so far.
struct RosterParts {
  std::uint64_t serial = 0;
  std::size_t parts = 0;
  std::map<std::size_t, std::vector<Friend>> got;
};

struct Link {
  int socket = -1;
  bool connected = false;
  std::string error = "no broker";
  std::uint64_t user = 0;
  std::string name;
  std::uint32_t appId = 0;
  std::string challenge;     // the broker's last, said back with every hello
  bool helloAgain = false;   // not taken yet, and not refused for good
  std::uint64_t losses = 0;  // forgotten, refused or left after a welcome
  std::function<std::int64_t()> clock;
  CallHandle nextHandle = 1;
  std::map<std::uint64_t, LobbyCopy> lobbies;
  std::vector<Friend> roster;
  RosterParts incoming;
  std::int64_t lastSent = 0;
  std::vector<std::pair<std::string, std::string>> filters;
  std::vector<std::uint64_t> lastList;
  std::deque<Chat> chats;
  std::deque<Packet> packets;
  std::deque<Packet> held;  // from users not accepted yet
  std::set<std::uint64_t> accepted, requested;
  std::vector<std::uint64_t> played;
  std::vector<PendingCall> calls;
  // Create and join calls that failed for want of an answer: one that comes
  // late still put the user in a lobby, which it then leaves.
  std::deque<PendingCall> timedOut;
  // Lobbies an answered create or join put the user in, until it leaves
  // them: the game holds them.
  std::set<std::uint64_t> entered;
};

Link& link() {
  static Link l;
  return l;
}

std::int64_t nowMs() {
  const Link& l = link();
  if (l.clock) return l.clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void brokerGone();

bool sendToBroker(const std::string& datagram) {
  Link& l = link();
  if (l.socket < 0) return false;
  l.lastSent = nowMs();
  const ssize_t sent = ::send(l.socket, datagram.data(), datagram.size(), 0);
  if (sent < 0 && errno == ECONNREFUSED) brokerGone();
  return sent == static_cast<ssize_t>(datagram.size());
}

std::string helloDatagram() {
  const Link& l = link();
  std::string hello =
      wire::join({"hello", std::to_string(l.user), wire::clean(l.name), std::to_string(l.appId)});
  if (!l.challenge.empty()) hello += "\n" + l.challenge;
  return hello;
}

// One part of a roster; the roster is replaced once every part of its
// serial is in, so a reader never keeps a cut one.
void takeRosterPart(const std::string& d) {
  Link& l = link();
  std::uint64_t serial = 0;
  std::size_t part = 0, parts = 0;
  if (!wire::number(wire::field(d, 1), serial) || !wire::number(wire::field(d, 2), part) ||
      !wire::number(wire::field(d, 3), parts) || parts == 0 || parts > kMaxRosterParts || part >= parts)
    return;
  RosterParts& in = l.incoming;
  if (in.serial != serial || in.parts != parts) in = RosterParts{serial, parts, {}};
  std::vector<Friend>& friends = in.got[part];
  friends.clear();
  for (std::size_t i = 4;; ++i) {
    const std::string line = wire::field(d, i);
    if (line.empty()) break;
    Friend f;
    const auto a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    if (a == std::string::npos || b == std::string::npos || c == std::string::npos) continue;
    if (!wire::number(line.substr(0, a), f.id) || !wire::number(line.substr(a + 1, b - a - 1), f.appId) ||
        !wire::number(line.substr(b + 1, c - b - 1), f.lobby))
      continue;
    f.name = line.substr(c + 1);
    friends.push_back(std::move(f));
  }
  if (in.got.size() < in.parts) return;
  l.roster.clear();
  for (auto& [index, some] : in.got)
    for (Friend& f : some) l.roster.push_back(std::move(f));
  in = RosterParts{};
}

CallHandle startCall(int kind, const std::string& op, const std::string& fields, std::uint64_t lobby = 0) {
  Link& l = link();
  if (!l.connected) return 0;
  const CallHandle handle = l.nextHandle++;
  if (!sendToBroker(op + "\n" + std::to_string(handle) + (fields.empty() ? "" : "\n" + fields))) return 0;
  l.calls.push_back({handle, kind, nowMs(), lobby});
  return handle;
}

// Whether the call is still awaited; it is not any more once answered.
bool takeCall(CallHandle handle) {
  auto& calls = link().calls;
  const auto it =
      std::find_if(calls.begin(), calls.end(), [&](const PendingCall& c) { return c.handle == handle; });
  if (it == calls.end()) return false;
  calls.erase(it);
  return true;
}

std::vector<std::uint64_t> idList(const std::string& text) {
  std::vector<std::uint64_t> ids;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::uint64_t id = 0;
    if (wire::number(text.substr(start, end - start), id)) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

void failCall(const PendingCall& c) {
  if (c.kind == LobbyCreated::kId) detail::post(c.kind, LobbyCreated{c.handle, true, 0, 0});
  if (c.kind == LobbyEnter::kId) detail::post(c.kind, LobbyEnter{c.handle, true, 0, 0});
  if (c.kind == LobbyMatchList::kId) detail::post(c.kind, LobbyMatchList{c.handle, true, 0});
}

// No longer at the broker: what it was asked waits for no answer, and the
// lobbies, the roster and the packets held for acceptance, which belonged
// to a session that ended with the user, go too. The lobbies go without a
// member change: the game learns of the loss from brokerLosses, and ends its
// session rather than read its lobby as one the host left.
void loseBroker() {
  Link& l = link();
  l.connected = false;
  ++l.losses;
  const std::vector<PendingCall> calls = std::move(l.calls);
  l.calls.clear();
  l.timedOut.clear();
  for (const PendingCall& c : calls) failCall(c);
  l.lobbies.clear();
  l.entered.clear();
  l.roster.clear();
  l.incoming = RosterParts{};
  l.held.clear();
  l.accepted.clear();
  l.requested.clear();
}

// A datagram to the broker came back refused: on this machine, nobody holds
// its port any more. Taken, the user has lost the broker and says hello
// again every keep-alive, for a broker that starts again there; not taken
// yet, it goes on as it was, though a broker that answered before (it was
// full, or forgot the user) is no longer why.
void brokerGone() {
  Link& l = link();
  if (!l.connected) {
    if (l.helloAgain && l.error != "the broker did not answer") l.error = "the broker went away";
    return;
  }
  loseBroker();
  l.error = "the broker went away";
  l.helloAgain = true;
}

// A late answer to a create or join that already failed: the broker put the
// user in the lobby, so it leaves it again, unless the game holds that lobby
// or asks for it again: the game would be out of the lobby it reads as its
// own. Handles are sequential, so a hostile sender may name any lobby here.
void leaveLateLobby(CallHandle handle, bool inLobby, std::uint64_t lobby) {
  Link& l = link();
  auto& late = l.timedOut;
  const auto it =
      std::find_if(late.begin(), late.end(), [&](const PendingCall& c) { return c.handle == handle; });
  if (it == late.end()) return;
  late.erase(it);
  if (!inLobby || l.entered.count(lobby)) return;
  const bool asked = std::any_of(l.calls.begin(), l.calls.end(), [&](const PendingCall& c) {
    return c.kind == LobbyEnter::kId && c.lobby == lobby;
  });
  if (!asked) leaveLobby(lobby);
}

// What a user not at the broker is still sent, or was sent before the
// broker went (the refusal is read before datagrams already queued), is
// from a session that ended: it would bring back lobbies, friends and
// packets the broker dropped.
bool sessionDatagram(const std::string& op) {
  return op == "state" || op == "roster" || op == "p2p" || op == "chatmsg" || op == "invite" ||
         op == "created" || op == "entered" || op == "listed";
}

void handleDatagram(const std::string& d) {
  Link& l = link();
  const std::string op = wire::field(d, 0);
  if (!l.connected && sessionDatagram(op)) return;
  if (op == "welcome") {
    l.connected = true;
    l.helloAgain = false;
    l.error.clear();
    // Only a user that speaks after its hello counts at the broker.
    sendToBroker("alive");
  } else if (op == "challenge") {
    // The broker takes a hello only with what it told this address.
    const std::string answer = wire::field(d, 1);
    if (answer.empty() || answer.size() > 64 || !std::all_of(answer.begin(), answer.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c));
        }))
      return;
    l.challenge = answer;
    sendToBroker(helloDatagram());
  } else if (op == "refused") {
    // A refusal answers a hello: the user is not at the broker, whatever it
    // was before. Only a full broker may take it later; the others refuse it
    // for good while its id or address is held.
    if (l.connected) loseBroker();
    l.error = "the broker refused the user: " + wire::field(d, 1);
    l.helloAgain = wire::field(d, 1) == "broker full";
  } else if (op == "roster") {
    takeRosterPart(d);
  } else if (op == "expired") {
    // Forgotten after a long silence, or pushed out of a full broker: the
    // same user joins again, and until then has no lobbies.
    if (!l.connected) return;
    loseBroker();
    l.error = "the broker forgot the user";
    l.helloAgain = true;
    sendToBroker(helloDatagram());
  } else if (op == "state") {
    std::uint64_t id = 0;
    if (!wire::number(wire::field(d, 1), id) || !isLobbyId(id)) return;
    LobbyCopy copy;
    wire::number(wire::field(d, 2), copy.owner);
    copy.members = idList(wire::field(d, 5));
    if (copy.members.size() > static_cast<std::size_t>(kMaxLobbyMembers)) return;
    // A name for each member, then the data lines. A state short of a name
    // would have a data line read as one and its key lost: it is not taken.
    if (static_cast<std::size_t>(std::count(d.begin(), d.end(), '\n')) < 5 + copy.members.size()) return;
    std::size_t i = 6;
    for (; i < 6 + copy.members.size(); ++i) {
      std::string name = wire::field(d, i);
      if (name.find('\t') != std::string::npos) return;
      copy.names.push_back(wire::clean(std::move(name)));
    }
    for (;; ++i) {
      const std::string line = wire::field(d, i);
      if (line.empty()) break;
      const auto tab = line.find('\t');
      if (tab != std::string::npos) copy.data[line.substr(0, tab)] = line.substr(tab + 1);
    }
    const auto old = l.lobbies.find(id);
    const bool known = old != l.lobbies.end();
    auto has = [&](const std::vector<std::uint64_t>& m) {
      return std::count(m.begin(), m.end(), l.user) > 0;
    };
    const bool changed =
        known && old->second.members != copy.members && (has(old->second.members) || has(copy.members));
    if (!known && l.lobbies.size() >= kLobbiesKept) l.lobbies.erase(l.lobbies.begin());
    l.lobbies[id] = std::move(copy);
    if (changed) detail::post(LobbyChatUpdate::kId, LobbyChatUpdate{id});
  } else if (op == "created") {
    CallHandle handle = 0;
    LobbyCreated answer;
    if (!wire::number(wire::field(d, 1), handle)) return;
    wire::number(wire::field(d, 2), answer.result);
    wire::number(wire::field(d, 3), answer.lobby);
    if (!takeCall(handle)) return leaveLateLobby(handle, answer.result == 1, answer.lobby);
    answer.handle = handle;
    if (answer.result == 1 && isLobbyId(answer.lobby)) l.entered.insert(answer.lobby);
    detail::post(LobbyCreated::kId, answer);
  } else if (op == "entered") {
    CallHandle handle = 0;
    LobbyEnter answer;
    if (!wire::number(wire::field(d, 1), handle)) return;
    wire::number(wire::field(d, 2), answer.lobby);
    wire::number(wire::field(d, 3), answer.response);
    if (!takeCall(handle)) return leaveLateLobby(handle, answer.response == 1, answer.lobby);
    answer.handle = handle;
    if (answer.response == 1 && isLobbyId(answer.lobby)) l.entered.insert(answer.lobby);
    detail::post(LobbyEnter::kId, answer);
  } else if (op == "listed") {
    CallHandle handle = 0;
    if (!wire::number(wire::field(d, 1), handle) || !takeCall(handle)) return;
    // "busy": the broker answers this user's lists no faster.
    if (wire::field(d, 3) == "busy") {
      detail::post(LobbyMatchList::kId, LobbyMatchList{handle, true, 0});
      return;
    }
    l.lastList = idList(wire::field(d, 2));
    detail::post(LobbyMatchList::kId, LobbyMatchList{handle, false, static_cast<int>(l.lastList.size())});
  } else if (op == "chatmsg") {
    Chat chat;
    if (!wire::number(wire::field(d, 1), chat.lobby) || !wire::number(wire::field(d, 2), chat.sender) ||
        !wire::number(wire::field(d, 3), chat.id))
      return;
    chat.text = wire::rest(d, 4).substr(0, 1024);
    if (l.chats.size() >= kChatsKept) l.chats.pop_front();
    l.chats.push_back(chat);
    detail::post(LobbyChatMsg::kId, LobbyChatMsg{chat.lobby, chat.id});
  } else if (op == "invite") {
    GameLobbyJoinRequested request;
    std::uint64_t from = 0;  // checked as the line must carry it; the game takes the lobby only
    if (!wire::number(wire::field(d, 1), request.lobby) || !wire::number(wire::field(d, 2), from)) return;
    detail::post(GameLobbyJoinRequested::kId, request);
  } else if (op == "p2p") {
    Packet packet;
    if (!wire::number(wire::field(d, 1), packet.from)) return;
    packet.bytes = wire::rest(d, 2);
    if (packet.bytes.size() > 1200) return;
    if (!l.accepted.count(packet.from)) {
      if (l.requested.insert(packet.from).second)
        detail::post(P2PSessionRequest::kId, P2PSessionRequest{packet.from});
      if (l.held.size() >= kHeldKept) l.held.pop_front();
      l.held.push_back(std::move(packet));
      return;
    }
    if (l.packets.size() >= kPacketsKept) l.packets.pop_front();
    l.packets.push_back(std::move(packet));
  }
}

void readBroker(int timeoutMs) {
  Link& l = link();
  if (l.socket < 0) return;
  pollfd p{l.socket, POLLIN, 0};
  if (timeoutMs > 0 && ::poll(&p, 1, timeoutMs) <= 0) return;
  char buffer[4096];
  for (int n = 0; n < 512; ++n) {
    // MSG_TRUNC gives the datagram's own length: a cut one is not read.
    const ssize_t got = ::recv(l.socket, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC);
    if (got < 0 && errno == ECONNREFUSED) {
      brokerGone();
      continue;
    }
    if (got < 0) break;
    if (static_cast<std::size_t>(got) > sizeof buffer) continue;
    handleDatagram(std::string(buffer, static_cast<std::size_t>(got)));
  }
}

// Calls the broker never answered fail rather than wait for ever.
void expireCalls() {
  Link& l = link();
  auto& calls = l.calls;
  const std::int64_t now = nowMs();
  for (auto it = calls.begin(); it != calls.end();) {
    if (now - it->sent < kCallTimeoutMs) {
      ++it;
      continue;
    }
    const PendingCall c = *it;
    it = calls.erase(it);
    if (c.kind == LobbyCreated::kId || c.kind == LobbyEnter::kId) {
      if (l.timedOut.size() >= kHeldKept) l.timedOut.pop_front();
      l.timedOut.push_back(c);
    }
    failCall(c);
  }
}

const LobbyCopy* lobbyCopy(std::uint64_t lobby) {
  const auto it = link().lobbies.find(lobby);
  return it == link().lobbies.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<ClientSettings> settingsFromEnvironment() {
  const char* user = std::getenv("ZARN_STORE_USER");
  const char* name = std::getenv("ZARN_STORE_NAME");
  const char* broker = std::getenv("ZARN_STORE_BROKER");
  if (!user || !name || !broker) return std::nullopt;
  ClientSettings settings;
  if (!wire::number(std::string(user), settings.userId) || settings.userId == 0 || isLobbyId(settings.userId))
    return std::nullopt;
  if (!wire::number(std::string(broker), settings.brokerPort) || settings.brokerPort == 0)
    return std::nullopt;
  settings.personaName = wire::clean(name);
  return settings;
}

bool brokerConnected() { return running() && link().connected; }
std::string brokerError() { return link().error; }
bool brokerRetrying() { return running() && !link().connected && link().helloAgain; }
std::uint64_t brokerLosses() { return link().losses; }
std::uint64_t userId() { return running() ? link().user : 0; }
std::string personaName() { return running() ? link().name : std::string(); }

std::string friendPersonaName(std::uint64_t user) {
  const Link& l = link();
  if (user == l.user) return l.name;
  // A lobby's state names its members as they arrive; the roster may come
  // later.
  for (const auto& [id, lobby] : l.lobbies) {
    const auto& m = lobby.members;
    if (std::find(m.begin(), m.end(), l.user) == m.end()) continue;
    const auto at = std::find(m.begin(), m.end(), user);
    const auto index = static_cast<std::size_t>(at - m.begin());
    if (at != m.end() && index < lobby.names.size() && !lobby.names[index].empty()) return lobby.names[index];
  }
  for (const Friend& f : l.roster)
    if (f.id == user) return f.name;
  return {};
}

int friendCount() {
  const Link& l = link();
  return static_cast<int>(
      std::count_if(l.roster.begin(), l.roster.end(), [&](const Friend& f) { return f.id != l.user; }));
}

std::uint64_t friendByIndex(int index) {
  const Link& l = link();
  int n = 0;
  for (const Friend& f : l.roster) {
    if (f.id == l.user) continue;
    if (n++ == index) return f.id;
  }
  return 0;
}

bool friendGamePlayed(std::uint64_t user, std::uint64_t* lobby, std::uint32_t* gameAppId) {
  for (const Friend& f : link().roster) {
    if (f.id != user) continue;
    if (lobby) *lobby = f.lobby;
    if (gameAppId) *gameAppId = f.appId;
    return true;
  }
  return false;
}

void setPlayedWith(std::uint64_t user) {
  auto& played = link().played;
  if (running() && std::find(played.begin(), played.end(), user) == played.end() && played.size() < 1024)
    played.push_back(user);
}

const std::vector<std::uint64_t>& playedWith() { return link().played; }

CallHandle createLobby(int type, int maxMembers) {
  return startCall(LobbyCreated::kId, "create", std::to_string(type) + "\n" + std::to_string(maxMembers));
}

CallHandle joinLobby(std::uint64_t lobby) {
  if (!isLobbyId(lobby)) return 0;
  return startCall(LobbyEnter::kId, "join", std::to_string(lobby), lobby);
}

void addLobbyListNumericalFilter(const std::string& key, int value) {
  link().filters.emplace_back(wire::clean(key), std::to_string(value));
}

void addLobbyListStringFilter(const std::string& key, const std::string& value) {
  link().filters.emplace_back(wire::clean(key), wire::clean(value));
}

CallHandle requestLobbyList() {
  Link& l = link();
  std::string fields;
  for (const auto& [key, value] : l.filters) fields += (fields.empty() ? "" : "\n") + key + "\t" + value;
  l.filters.clear();
  return startCall(LobbyMatchList::kId, "list", fields);
}

std::uint64_t lobbyByIndex(int index) {
  const auto& list = link().lastList;
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                     : 0;
}

void leaveLobby(std::uint64_t lobby) {
  if (!isLobbyId(lobby) || !link().connected) return;
  sendToBroker("leave\n" + std::to_string(lobby));
  link().lobbies.erase(lobby);
  link().entered.erase(lobby);
}

bool inLobby(std::uint64_t lobby) { return running() && link().entered.count(lobby) > 0; }

std::string lobbyData(std::uint64_t lobby, const std::string& key) {
  const LobbyCopy* copy = lobbyCopy(lobby);
  if (!copy) return {};
  const auto it = copy->data.find(key);
  return it == copy->data.end() ? std::string() : it->second;
}

bool setLobbyData(std::uint64_t lobby, const std::string& key, const std::string& value) {
  const LobbyCopy* copy = lobbyCopy(lobby);
  if (!copy || copy->owner != link().user) return false;
  // The owner's copy holds the value at once, as the broker will.
  link().lobbies[lobby].data[wire::clean(key)] = wire::clean(value);
  return sendToBroker("data\n" + std::to_string(lobby) + "\n" + wire::clean(key) + "\n" + wire::clean(value));
}

int numLobbyMembers(std::uint64_t lobby) {
  const LobbyCopy* copy = lobbyCopy(lobby);
  return copy ? static_cast<int>(copy->members.size()) : 0;
}

std::uint64_t lobbyMemberByIndex(std::uint64_t lobby, int index) {
  const LobbyCopy* copy = lobbyCopy(lobby);
  if (!copy || index < 0 || static_cast<std::size_t>(index) >= copy->members.size()) return 0;
  return copy->members[static_cast<std::size_t>(index)];
}

std::uint64_t lobbyOwner(std::uint64_t lobby) {
  const LobbyCopy* copy = lobbyCopy(lobby);
  return copy ? copy->owner : 0;
}

bool sendLobbyChatMsg(std::uint64_t lobby, const void* bytes, int length) {
  if (!link().connected || !bytes || length < 0 || length > 1024) return false;
  return sendToBroker("chat\n" + std::to_string(lobby) + "\n" +
                      std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

int lobbyChatEntry(std::uint64_t lobby, int chatId, std::uint64_t* sender, void* buffer, int capacity) {
  for (const Chat& c : link().chats) {
    if (c.lobby != lobby || c.id != chatId) continue;
    if (sender) *sender = c.sender;
    const int n = std::min(static_cast<int>(c.text.size()), std::max(capacity, 0));
    if (buffer && n > 0) std::memcpy(buffer, c.text.data(), static_cast<std::size_t>(n));
    return n;
  }
  return 0;
}

bool inviteUserToLobby(std::uint64_t lobby, std::uint64_t user) {
  if (!link().connected) return false;
  return sendToBroker("invite\n" + std::to_string(lobby) + "\n" + std::to_string(user));
}

bool sendP2PPacket(std::uint64_t to, const void* bytes, std::uint32_t length, int, int channel) {
  Link& l = link();
  if (!l.connected || channel != 0 || !bytes || length > 1200 || to == 0) return false;
  // Sending to a user is taking its packets too, those that wait included.
  if (!l.accepted.count(to)) acceptP2PSessionWithUser(to);
  return sendToBroker("p2p\n" + std::to_string(to) + "\n" +
                      std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

bool isP2PPacketAvailable(std::uint32_t* size, int channel) {
  if (!running() || channel != 0) return false;
  readBroker(0);
  const auto& packets = link().packets;
  if (packets.empty()) return false;
  if (size) *size = static_cast<std::uint32_t>(packets.front().bytes.size());
  return true;
}

bool readP2PPacket(void* buffer, std::uint32_t capacity, std::uint32_t* size, std::uint64_t* from,
                   int channel) {
  if (!running() || channel != 0 || !buffer) return false;
  auto& packets = link().packets;
  if (packets.empty()) readBroker(0);
  if (packets.empty()) return false;
  const Packet packet = std::move(packets.front());
  packets.pop_front();
  const auto n = std::min<std::uint32_t>(capacity, static_cast<std::uint32_t>(packet.bytes.size()));
  std::memcpy(buffer, packet.bytes.data(), n);
  if (size) *size = n;
  if (from) *from = packet.from;
  return true;
}

bool acceptP2PSessionWithUser(std::uint64_t user) {
  if (!running() || user == 0) return false;
  Link& l = link();
  l.accepted.insert(user);
  // What the user sent while it waited is read in its order.
  for (auto it = l.held.begin(); it != l.held.end();) {
    if (it->from != user) {
      ++it;
      continue;
    }
    if (l.packets.size() < kPacketsKept) l.packets.push_back(std::move(*it));
    it = l.held.erase(it);
  }
  return true;
}

namespace detail {

void connectBroker(const ClientSettings& settings) {
  disconnectBroker();
  Link& l = link();
  l.user = settings.userId;
  l.name = settings.personaName;
  l.appId = settings.appId;
  l.clock = settings.clock;
  if (settings.brokerPort == 0 || settings.userId == 0) return;
  l.socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (l.socket < 0) {
    l.error = std::strerror(errno);
    return;
  }
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(settings.brokerPort);
  if (::connect(l.socket, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    l.error = std::strerror(errno);
    return;
  }
  l.error = "the broker did not answer";
  // Until it is answered, the user says hello again every keep-alive.
  l.helloAgain = true;
  // The broker answers at once on this machine; the wait is only bounded,
  // on the real clock since it blocks.
  // A hello lost at a busy broker is said again.
  constexpr auto kHelloAgain = std::chrono::milliseconds(200);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
  auto nextHello = std::chrono::steady_clock::now();
  while (!l.connected && l.error == "the broker did not answer") {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) break;
    if (now >= nextHello) {
      sendToBroker(helloDatagram());
      nextHello = now + kHelloAgain;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(until, nextHello) - now);
    readBroker(static_cast<int>(std::max<long long>(left.count(), 1)));
  }
}

void pumpBroker() {
  readBroker(0);
  expireCalls();
  Link& l = link();
  if (nowMs() - l.lastSent < kAliveIntervalMs) return;
  // Nothing answers "alive": a broker that hangs but holds its port goes
  // unnoticed by a connected user.
  if (l.connected)
    sendToBroker("alive");
  else if (l.helloAgain)
    sendToBroker(helloDatagram());
}

void handleBrokerDatagram(const std::string& datagram) { handleDatagram(datagram); }

bool waitForBroker(int timeoutMs) {
  Link& l = link();
  if (l.socket < 0) return false;
  pollfd p{l.socket, POLLIN, 0};
  return ::poll(&p, 1, std::max(timeoutMs, 0)) > 0;
}

void disconnectBroker() {
  Link& l = link();
  if (l.socket >= 0) {
    // Straight to the socket: a broker gone by now changes nothing here.
    if (l.connected) ::send(l.socket, "bye", 3, 0);
    ::close(l.socket);
  }
  l = Link();
}

}  // namespace detail
}  // namespace store
