#include "platform/store/broker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <set>

#include "platform/store/broker_wire.h"

namespace store {

namespace {
constexpr std::uint64_t kLobbyBase = (1ull << 56) | (8ull << 52) | (0x40000ull << 32);

std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// SipHash-2-4 of whole 64-bit words: a keyed hash that whoever lacks the key
// cannot forge.
std::uint64_t sipHash(const std::uint64_t key[2], std::initializer_list<std::uint64_t> words) {
  std::uint64_t v0 = key[0] ^ 0x736f6d6570736575ull, v1 = key[1] ^ 0x646f72616e646f6dull;
  std::uint64_t v2 = key[0] ^ 0x6c7967656e657261ull, v3 = key[1] ^ 0x7465646279746573ull;
  const auto round = [&] {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  };
  const auto take = [&](std::uint64_t m) {
    v3 ^= m;
    round();
    round();
    v0 ^= m;
  };
  for (const std::uint64_t m : words) take(m);
  take(static_cast<std::uint64_t>(words.size() * 8) << 56);
  v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) round();
  return v0 ^ v1 ^ v2 ^ v3;
}
}  // namespace

bool isLobbyId(std::uint64_t id) { return ((id >> 52) & 0xF) == 8 && ((id >> 32) & 0x40000) != 0; }

Broker::Broker(BrokerOptions options) : options_(options), random_(options.seed) {
  std::random_device device;
  for (std::uint64_t& k : key_) k = (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

Broker::~Broker() {
  stop();
  if (socket_ >= 0) ::close(socket_);
}

bool Broker::open(std::string* error) {
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(options_.port);
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    if (error) *error = std::strerror(errno);
    // Tried again on a port that frees later, it would leak one each time.
    ::close(socket_);
    socket_ = -1;
    return false;
  }
  socklen_t length = sizeof at;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&at), &length);
  port_ = ntohs(at.sin_port);
  return true;
}

void Broker::serve(int timeoutMs) {
  if (socket_ < 0) return;
  pollfd p{socket_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) > 0) {
    // Enough for one peer packet of too many bytes to be seen as such.
    char buffer[4096];
    for (int n = 0; n < 256; ++n) {
      sockaddr_in from{};
      socklen_t length = sizeof from;
      // MSG_TRUNC: the datagram's own length, so that a cut one is seen.
      const ssize_t got = ::recvfrom(socket_, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC,
                                     reinterpret_cast<sockaddr*>(&from), &length);
      if (got < 0) break;
      // Only this machine meets here.
      if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
      ++in_;
      bytesIn_ += static_cast<std::uint64_t>(got);
      if (static_cast<std::size_t>(got) > sizeof buffer) continue;
      handle(Address{from.sin_addr.s_addr, from.sin_port},
             std::string(buffer, static_cast<std::size_t>(got)));
      // Before the next datagram: what a user hears next already has it.
      flushRoster(now());
    }
  }
  const std::int64_t at = now();
  expireSilent(at);
  flushRoster(at);
}

void Broker::start() {
  running_ = true;
  thread_ = std::thread([this] {
    while (running_) serve(50);
  });
}

void Broker::stop() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
}

void Broker::handleDatagram(std::uint16_t fromPort, const std::string& datagram) {
  ++in_;
  bytesIn_ += datagram.size();
  handle(Address{htonl(INADDR_LOOPBACK), htons(fromPort)}, datagram);
  flushRoster(now());
}

std::string Broker::challengeFor(std::uint16_t fromPort, std::uint64_t user) const {
  return challenge(Address{htonl(INADDR_LOOPBACK), htons(fromPort)}, user, now() / kChallengeEpochMs);
}

std::string Broker::challenge(const Address& from, std::uint64_t user, std::int64_t epoch) const {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(
                    sipHash(key_, {from.host, from.port, user, static_cast<std::uint64_t>(epoch)})));
  return text;
}

Broker::Counts Broker::counts() const { return {in_, out_, bytesIn_, bytesOut_}; }

void Broker::send(const Address& to, const std::string& datagram) {
  ++out_;
  bytesOut_ += datagram.size();
  if (socket_ < 0) return;
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = to.host;
  at.sin_port = to.port;
  ::sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&at), sizeof at);
}

void Broker::sendToUser(std::uint64_t user, const std::string& datagram) {
  const auto it = userAddress_.find(user);
  if (it != userAddress_.end()) send(it->second, datagram);
}

Broker::Lobby* Broker::findLobby(std::uint64_t id) {
  const auto it = lobbies_.find(id);
  return it == lobbies_.end() ? nullptr : &it->second;
}

std::uint64_t Broker::lobbyOf(std::uint64_t user) const {
  for (const auto& [id, lobby] : lobbies_)
    if (std::find(lobby.members.begin(), lobby.members.end(), user) != lobby.members.end()) return id;
  return 0;
}

std::string Broker::stateDatagram(const Lobby& lobby, bool longestNames) const {
  std::string members;
  for (std::uint64_t m : lobby.members) members += (members.empty() ? "" : ",") + std::to_string(m);
  std::string datagram = wire::join({"state", std::to_string(lobby.id), std::to_string(lobby.owner),
                                     std::to_string(lobby.type), std::to_string(lobby.maxMembers), members});
  // One field per member, in the members' order, before the data lines.
  for (std::uint64_t m : lobby.members) {
    std::string name;
    if (longestNames) {
      name.assign(255, 'n');
    } else if (const auto at = userAddress_.find(m); at != userAddress_.end()) {
      if (const auto user = users_.find(at->second); user != users_.end()) name = user->second.name;
    }
    datagram += "\n" + name;
  }
  for (const auto& [key, value] : lobby.data) datagram += "\n" + key + "\t" + value;
  return datagram;
}

void Broker::pushState(const Lobby& lobby) {
  const std::string datagram = stateDatagram(lobby);
  for (std::uint64_t m : lobby.members) sendToUser(m, datagram);
}

std::int64_t Broker::now() const {
  if (options_.clock) return options_.clock();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A change only marks the roster; flushRoster sends it, so that a burst of
// changes costs one roster.
void Broker::pushRoster() { rosterDirty_ = true; }

void Broker::flushRoster(std::int64_t at) {
  if (!rosterDirty_ || !rosters_.take(at, kRosterBurst, kRosterIntervalMs)) return;
  rosterDirty_ = false;
  // Parts of "roster", serial, part, parts, then one line per counted user;
  // a reader keeps a roster only once it holds every part of one serial.
  std::vector<std::string> lines;
  for (const auto& [address, user] : users_)
    if (user.counted)
      lines.push_back(std::to_string(user.id) + "\t" + std::to_string(user.appId) + "\t" +
                      std::to_string(lobbyOf(user.id)) + "\t" + user.name);
  const std::string serial = std::to_string(++rosterSerial_);
  // The head with room for the largest part numbers.
  const std::size_t head = std::string("roster\n").size() + serial.size() + 2 * 4 + 2;
  std::vector<std::string> parts(1);
  for (const std::string& line : lines) {
    if (!parts.back().empty() && head + parts.back().size() + 1 + line.size() > kMaxBrokerDatagram)
      parts.emplace_back();
    parts.back() += "\n" + line;
  }
  const std::string count = std::to_string(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string datagram = "roster\n" + serial + "\n" + std::to_string(i) + "\n" + count + parts[i];
    for (const auto& [address, user] : users_)
      if (user.counted) send(address, datagram);
  }
}

void Broker::dropUser(std::map<Address, User>::iterator it) {
  const User user = it->second;
  if (const std::uint64_t old = lobbyOf(user.id)) removeMember(user.id, old);
  userAddress_.erase(user.id);
  users_.erase(it);
  userCount_ = users_.size();
  if (user.counted) pushRoster();
}

void Broker::expireSilent(std::int64_t at) {
  if (at < nextSweep_) return;
  nextSweep_ = at + std::max<std::int64_t>(options_.expiryMs / 8, 1);
  for (auto it = users_.begin(); it != users_.end();) {
    const auto next = std::next(it);
    if (at - it->second.heard >= options_.expiryMs) dropUser(it);
    it = next;
  }
}

void Broker::hear(User& user, std::int64_t at) {
  if (at - user.heard > kSteadyGapMs) user.steadySince = at;
  user.heard = at;
}

bool Broker::steady(const User& user, std::int64_t at) {
  return at - user.heard <= kSteadyGapMs && at - user.steadySince >= kAdmittedHoldMs;
}

std::optional<std::pair<int, std::int64_t>> Broker::giveWay(const User& user, bool inLobby, std::int64_t at) {
  // One that never spoke after its hello goes first, even when new, so a
  // flood of hellos can push out only its own.
  if (!user.counted) return std::pair{0, user.heard};
  // One in a lobby holds what another user waits on; one just admitted has
  // time to make or join a lobby.
  if (inLobby || at - user.admitted < kAdmittedHoldMs) return std::nullopt;
  // One that fell silent, the one heard from longest ago first: it is told
  // it was forgotten, and says hello again.
  if (!steady(user, at)) return std::pair{1, user.heard};
  // One that keeps talking holds its place for so long in no lobby, then
  // goes in the order its time ran out, so a talking flood in no lobby
  // cannot hold a place for ever (one in lobbies can: see above).
  if (at - user.freeSince < kSteadyHoldMs) return std::nullopt;
  return std::pair{2, user.freeSince};
}

// Room for one more user, made by the user that gives way most readily.
// False when nobody may give way.
bool Broker::makeRoom(std::int64_t at) {
  if (users_.size() < kMaxBrokerUsers) return true;
  std::set<std::uint64_t> inLobbies;
  for (const auto& [id, lobby] : lobbies_) inLobbies.insert(lobby.members.begin(), lobby.members.end());
  auto first = users_.end();
  std::pair<int, std::int64_t> firstWay{};
  for (auto it = users_.begin(); it != users_.end(); ++it) {
    const auto way = giveWay(it->second, inLobbies.count(it->second.id) > 0, at);
    if (!way) continue;
    if (first == users_.end() || *way < firstWay) {
      first = it;
      firstWay = *way;
    }
  }
  if (first == users_.end()) return false;
  // Told, it says hello again at once rather than at its next keep-alive;
  // kept in mind, that hello takes no place from anyone.
  if (pushedOut_.size() >= kMaxPushedOut) pushedOut_.pop_front();
  pushedOut_.push_back({first->first, first->second.id, at});
  send(first->first, "expired");
  dropUser(first);
  return true;
}

bool Broker::pushedOutLately(const Address& from, std::uint64_t user, std::int64_t at) {
  while (!pushedOut_.empty() && at - pushedOut_.front().at >= kPushedOutHoldMs) pushedOut_.pop_front();
  return std::any_of(pushedOut_.begin(), pushedOut_.end(),
                     [&](const PushedOut& p) { return p.address == from || p.user == user; });
}

bool Broker::Allowance::take(std::int64_t now, int burst, std::int64_t everyMs) {
  const std::int64_t gained = (now - since) / everyMs;
  if (gained > 0) {
    left = static_cast<int>(std::min<std::int64_t>(burst, left + gained));
    since += gained * everyMs;
  }
  if (left >= burst) since = now;
  if (left == 0) return false;
  --left;
  return true;
}

void Broker::removeMember(std::uint64_t user, std::uint64_t lobbyId) {
  Lobby* lobby = findLobby(lobbyId);
  if (!lobby) return;
  auto& m = lobby->members;
  const auto it = std::find(m.begin(), m.end(), user);
  if (it == m.end()) return;
  m.erase(it);
  // Its time in no lobby starts again.
  if (const auto at = userAddress_.find(user); at != userAddress_.end())
    if (const auto left = users_.find(at->second); left != users_.end()) left->second.freeSince = now();
  if (m.empty()) {
    lobbies_.erase(lobbyId);
    return;
  }
  // The lobby passes to the member who joined first among those left.
  if (lobby->owner == user) lobby->owner = m.front();
  pushState(*lobby);
}

void Broker::relay(const Address& to, const std::string& datagram) {
  std::uniform_real_distribution<double> chance(0, 1);
  if (chance(random_) < options_.loss) return;
  const int copies = chance(random_) < options_.duplicate ? 2 : 1;
  for (int c = 0; c < copies; ++c) {
    if (!holding_ && chance(random_) < options_.reorder) {
      holding_ = true;
      heldTo_ = to;
      held_ = datagram;
      continue;
    }
    send(to, datagram);
    if (holding_) {
      holding_ = false;
      send(heldTo_, held_);
    }
  }
}

void Broker::handle(const Address& from, const std::string& datagram) {
  const std::string op = wire::field(datagram, 0);
  const std::int64_t at = now();
  // A user whose silence ended it makes way before anything is decided.
  expireSilent(at);
  if (op == "hello") {
    std::uint64_t id = 0;
    std::uint32_t appId = 0;
    if (!wire::number(wire::field(datagram, 1), id) || id == 0 || isLobbyId(id) ||
        !wire::number(wire::field(datagram, 3), appId)) {
      send(from, "refused\nbad user");
      return;
    }
    // Only a reader at this address knows the challenge: until it brings
    // it back, its hello changes nothing here.
    const std::int64_t epoch = at / kChallengeEpochMs;
    const std::string answer = wire::field(datagram, 4);
    if (answer.empty() ||
        (answer != challenge(from, id, epoch) && answer != challenge(from, id, epoch - 1))) {
      send(from, "challenge\n" + challenge(from, id, epoch));
      return;
    }
    // A holder of the id or of the address that has been silent for the
    // expiry time is gone: a game killed without "bye" comes back this way.
    const auto silent = [&](std::map<Address, User>::iterator it) {
      return it != users_.end() && at - it->second.heard >= options_.expiryMs;
    };
    if (const auto taken = userAddress_.find(id); taken != userAddress_.end() && !(taken->second == from)) {
      const auto holder = users_.find(taken->second);
      if (!silent(holder)) {
        send(from, "refused\nuser taken");
        return;
      }
      dropUser(holder);
    }
    // One that never spoke after its hello gives way, as when the broker is full.
    if (const auto other = users_.find(from); other != users_.end() && other->second.id != id) {
      if (other->second.counted && !silent(other)) {
        send(from, "refused\naddress taken");
        return;
      }
      dropUser(other);
    }
    const auto old = users_.find(from);
    if (old != users_.end()) {
      // The same user again: its place is kept, its name and game renewed.
      const std::string name = wire::clean(wire::field(datagram, 2));
      const bool renamed = old->second.name != name;
      old->second.name = name;
      old->second.appId = appId;
      hear(old->second, at);
      send(from, "welcome");
      if (old->second.counted) pushRoster();
      // Its lobby's members read the new name with the lobby's state.
      if (Lobby* lobby = renamed ? findLobby(lobbyOf(id)) : nullptr) pushState(*lobby);
      return;
    }
    // One pushed out lately waits for a free place.
    if (users_.size() >= kMaxBrokerUsers && pushedOutLately(from, id, at)) {
      send(from, "refused\nbroker full");
      return;
    }
    if (!makeRoom(at)) {
      send(from, "refused\nbroker full");
      return;
    }
    User user{id, wire::clean(wire::field(datagram, 2)), appId, at, false, Allowance(kListBurst), at, at, at};
    users_.emplace(from, std::move(user));
    userAddress_[id] = from;
    userCount_ = users_.size();
    send(from, "welcome");
    return;
  }
  const auto sender = users_.find(from);
  if (sender == users_.end()) {
    // A user that was forgotten learns it, and may say hello again.
    if (op == "alive") send(from, "expired");
    return;  // nobody speaks for an unknown address
  }
  if (op == "bye") {
    dropUser(sender);
    return;
  }
  User& user = sender->second;
  hear(user, at);
  if (!user.counted) {
    user.counted = true;
    pushRoster();
  }

  if (op == "p2p") {
    std::uint64_t to = 0;
    if (!wire::number(wire::field(datagram, 1), to)) return;
    const std::string payload = wire::rest(datagram, 2);
    if (payload.size() > 1200) return;
    const auto target = userAddress_.find(to);
    if (target == userAddress_.end()) return;
    relay(target->second, "p2p\n" + std::to_string(user.id) + "\n" + payload);
  } else if (op == "create") {
    const std::string handle = wire::field(datagram, 1);
    int type = 2, maxMembers = 2;
    wire::number(wire::field(datagram, 2), type);
    wire::number(wire::field(datagram, 3), maxMembers);
    if (const std::uint64_t old = lobbyOf(user.id)) removeMember(user.id, old);
    Lobby lobby;
    lobby.id = kLobbyBase | nextLobby_++;
    lobby.owner = user.id;
    lobby.type = type;
    lobby.maxMembers = std::clamp(maxMembers, 1, kMaxLobbyMembers);
    lobby.appId = user.appId;
    lobby.members = {user.id};
    lobbies_[lobby.id] = lobby;
    pushState(lobbies_[lobby.id]);
    send(from, wire::join({"created", handle, "1", std::to_string(lobby.id)}));
    pushRoster();
  } else if (op == "join") {
    const std::string handle = wire::field(datagram, 1);
    std::uint64_t id = 0;
    wire::number(wire::field(datagram, 2), id);
    Lobby* lobby = findLobby(id);
    // 1 entered, 2 no such lobby, 4 full
    int response = 1;
    if (!lobby) {
      response = 2;
    } else if (std::find(lobby->members.begin(), lobby->members.end(), user.id) == lobby->members.end()) {
      if (static_cast<int>(lobby->members.size()) >= lobby->maxMembers) {
        response = 4;
      } else {
        if (const std::uint64_t old = lobbyOf(user.id)) removeMember(user.id, old);
        lobby = findLobby(id);
        lobby->members.push_back(user.id);
      }
    }
    if (response == 1) pushState(*lobby);
    send(from, wire::join({"entered", handle, std::to_string(id), std::to_string(response)}));
    if (response == 1) pushRoster();
  } else if (op == "list") {
    const std::string handle = wire::field(datagram, 1);
    if (!user.lists.take(at, kListBurst, kListRefillMs)) {
      send(from, wire::join({"listed", handle, "", "busy"}));
      return;
    }
    std::vector<std::pair<std::string, std::string>> filters;
    for (std::size_t i = 2;; ++i) {
      const std::string f = wire::field(datagram, i);
      if (f.empty()) break;
      const auto tab = f.find('\t');
      if (tab != std::string::npos) filters.emplace_back(f.substr(0, tab), f.substr(tab + 1));
    }
    std::string ids;
    std::size_t listed = 0;
    for (const auto& entry : lobbies_) {
      // Named, not bound: lambdas may not capture structured bindings everywhere.
      const auto id = entry.first;
      const auto& lobby = entry.second;
      if (lobby.type != 2 || lobby.appId != user.appId) continue;
      if (static_cast<int>(lobby.members.size()) >= lobby.maxMembers) continue;
      const bool matches = std::all_of(filters.begin(), filters.end(), [&](const auto& f) {
        const auto it = lobby.data.find(f.first);
        return it != lobby.data.end() && it->second == f.second;
      });
      if (!matches) continue;
      if (++listed > kMaxListedLobbies) break;
      send(from, stateDatagram(lobby));
      ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    send(from, wire::join({"listed", handle, ids}));
  } else if (op == "leave") {
    std::uint64_t id = 0;
    wire::number(wire::field(datagram, 1), id);
    removeMember(user.id, id);
    pushRoster();
  } else if (op == "data") {
    std::uint64_t id = 0;
    wire::number(wire::field(datagram, 1), id);
    Lobby* lobby = findLobby(id);
    if (!lobby || lobby->owner != user.id) return;
    if (lobby->data.size() >= 64) return;
    // Room is kept for the members still to come, the longest ids there are,
    // and for every member's name at its longest.
    const std::size_t toCome = static_cast<std::size_t>(lobby->maxMembers) -
                               std::min<std::size_t>(lobby->members.size(), lobby->maxMembers);
    const std::size_t reserve = toCome * (1 + std::to_string(UINT64_MAX).size() + 1 + 255);
    const std::string key = wire::clean(wire::field(datagram, 2));
    const auto before = lobby->data.find(key);
    const std::optional<std::string> was =
        before == lobby->data.end() ? std::nullopt : std::optional<std::string>(before->second);
    lobby->data[key] = wire::clean(wire::rest(datagram, 3));
    // A state its members could not read whole is not made.
    if (stateDatagram(*lobby, true).size() + reserve > kMaxBrokerDatagram) {
      if (was)
        lobby->data[key] = *was;
      else
        lobby->data.erase(key);
      return;
    }
    pushState(*lobby);
  } else if (op == "chat") {
    std::uint64_t id = 0;
    wire::number(wire::field(datagram, 1), id);
    Lobby* lobby = findLobby(id);
    if (!lobby || std::find(lobby->members.begin(), lobby->members.end(), user.id) == lobby->members.end())
      return;
    const std::string text = wire::rest(datagram, 2).substr(0, 1024);
    const std::string out = wire::join(
        {"chatmsg", std::to_string(id), std::to_string(user.id), std::to_string(lobby->nextChat++), text});
    for (std::uint64_t m : lobby->members) sendToUser(m, out);
  } else if (op == "invite") {
    std::uint64_t id = 0, to = 0;
    wire::number(wire::field(datagram, 1), id);
    wire::number(wire::field(datagram, 2), to);
    if (lobbyOf(user.id) != id || !findLobby(id)) return;
    sendToUser(to, wire::join({"invite", std::to_string(id), std::to_string(user.id)}));
  }
}

}  // namespace store
