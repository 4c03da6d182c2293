#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/broker.h"
#include "platform/store/broker_peer.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"

namespace {

using store::deliverUntil;

constexpr std::uint64_t kMe = 1001, kOther = 1002;

class StoreLobby : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(broker.open(&error)) << error;
    broker.start();
    store::ClientSettings client;
    client.appId = 7;
    client.userId = kMe;
    client.personaName = "Zo\xc3\xab";
    client.brokerPort = broker.port();
    store::setClient(client);
    ASSERT_TRUE(store::init());
    ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  }
  void TearDown() override {
    store::setClient(std::nullopt);
    broker.stop();
  }
  std::uint64_t hostLobby() {
    std::uint64_t lobby = 0;
    store::Callback<store::LobbyCreated> created([&](const store::LobbyCreated& c) { lobby = c.lobby; });
    EXPECT_NE(store::createLobby(2, 2), 0u);
    EXPECT_TRUE(deliverUntil([&] { return lobby != 0; }));
    return lobby;
  }

  // The broker's clock runs with the steady clock until a test stops it.
  static std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  std::atomic<std::int64_t> stoppedAt{-1};
  store::BrokerOptions options() {
    store::BrokerOptions o;
    o.clock = [this] {
      const std::int64_t at = stoppedAt.load();
      return at >= 0 ? at : steadyMs();
    };
    return o;
  }

  store::Broker broker{options()};
};

TEST_F(StoreLobby, IdsOfLobbiesAndUsersAreToldApart) {
  const std::uint64_t lobby = hostLobby();
  EXPECT_TRUE(store::isLobbyId(lobby));
  EXPECT_FALSE(store::isLobbyId(kMe));
  EXPECT_EQ(store::lobbyOwner(lobby), kMe);
  EXPECT_EQ(store::numLobbyMembers(lobby), 1);
  EXPECT_EQ(store::lobbyMemberByIndex(lobby, 0), kMe);
  EXPECT_EQ(store::personaName(), "Zo\xc3\xab");
}

// The user is in a lobby from the answer that put it there until it leaves
// it or loses it with the broker, a welcome again bringing none back.
TEST_F(StoreLobby, ALobbyIsHeldFromItsAnswerUntilLeftOrLost) {
  for (const bool leave : {true, false}) {
    SCOPED_TRACE(leave ? "left" : "lost");
    const std::uint64_t lobby = hostLobby();
    ASSERT_NE(lobby, 0u);
    EXPECT_TRUE(store::inLobby(lobby));
    if (leave) {
      store::leaveLobby(lobby);
    } else {
      store::detail::handleBrokerDatagram("expired");
      ASSERT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    }
    EXPECT_FALSE(store::inLobby(lobby));
  }
}

TEST_F(StoreLobby, AnotherUserListsJoinsAndIsSeenArriving) {
  const std::uint64_t lobby = hostLobby();
  ASSERT_TRUE(store::setLobbyData(lobby, "gameVersion", "0.17.0"));
  store::BrokerPeer other(broker.port());
  ASSERT_EQ(other.hello(kOther, "Ann", 7), "welcome");
  int updates = 0;
  store::Callback<store::LobbyChatUpdate> update([&](const store::LobbyChatUpdate& u) {
    if (u.lobby == lobby) ++updates;
  });
  other.send("list\n5\ngameVersion\t0.17.0");
  EXPECT_EQ(store::wire::field(other.waitForOp("listed"), 2), std::to_string(lobby));
  other.send("list\n6\ngameVersion\t0.16.0");
  EXPECT_EQ(store::wire::field(other.waitForOp("listed"), 2), "");
  other.send("join\n7\n" + std::to_string(lobby));
  EXPECT_EQ(store::wire::field(other.waitForOp("entered"), 3), "1");
  ASSERT_TRUE(deliverUntil([&] { return updates == 1; }));
  EXPECT_EQ(store::numLobbyMembers(lobby), 2);
  EXPECT_EQ(store::lobbyMemberByIndex(lobby, 1), kOther);
  // The roster follows within its interval.
  EXPECT_TRUE(deliverUntil([&] { return store::friendPersonaName(kOther) == "Ann"; }));
  // A full lobby takes nobody more and is no longer listed.
  store::BrokerPeer third(broker.port());
  ASSERT_EQ(third.hello(1003, "Bo", 7), "welcome");
  third.send("join\n1\n" + std::to_string(lobby));
  EXPECT_EQ(store::wire::field(third.waitForOp("entered"), 3), "4");
  third.send("list\n2");
  EXPECT_EQ(store::wire::field(third.waitForOp("listed"), 2), "");
}

TEST_F(StoreLobby, AMemberNamedByALateRosterIsReadAgain) {
  stoppedAt = steadyMs();
  // More changes than the roster's burst: the next roster waits for time.
  std::vector<std::unique_ptr<store::BrokerPeer>> others;
  for (std::uint64_t id = 2001; id < 2007; ++id) {
    others.push_back(std::make_unique<store::BrokerPeer>(broker.port()));
    ASSERT_EQ(others.back()->hello(id, "P" + std::to_string(id), 7), "welcome");
    others.back()->send("alive");
  }
  const std::uint64_t lobby = hostLobby();
  // What a member list reads at each change of its lobby.
  std::vector<std::string> readNames;
  store::Callback<store::LobbyChatUpdate> update([&](const store::LobbyChatUpdate& u) {
    if (u.lobby == lobby) readNames.push_back(store::friendPersonaName(kOther));
  });
  store::BrokerPeer guest(broker.port());
  ASSERT_EQ(guest.hello(kOther, "Ann", 7), "welcome");
  guest.send("join\n1\n" + std::to_string(lobby));
  EXPECT_EQ(store::wire::field(guest.waitForOp("entered"), 3), "1");
  ASSERT_TRUE(deliverUntil([&] { return !readNames.empty(); }));
  // The lobby's state names its members: the name is there at the change,
  // ahead of the roster.
  EXPECT_EQ(readNames.front(), "Ann");
  EXPECT_FALSE(store::friendGamePlayed(kOther, nullptr, nullptr)) << "the roster came early";
  stoppedAt = stoppedAt.load() + 5000;
  ASSERT_TRUE(deliverUntil([&] { return store::friendGamePlayed(kOther, nullptr, nullptr); }));
  EXPECT_EQ(store::friendPersonaName(kOther), "Ann");
  EXPECT_EQ(readNames.back(), "Ann");
  // A roster that names nobody new of the lobby is no change of its members.
  store::runCallbacks();
  EXPECT_EQ(readNames.size(), 1u);
}

TEST_F(StoreLobby, PeerPacketsComeFromTheRegisteredSenderOnceAccepted) {
  store::BrokerPeer other(broker.port());
  ASSERT_EQ(other.hello(kOther, "Ann", 7), "welcome");
  // Nobody speaks for a user registered elsewhere.
  store::BrokerPeer spoof(broker.port());
  EXPECT_EQ(store::wire::field(spoof.hello(kMe, "me too", 7), 0), "refused");
  std::vector<std::uint64_t> requests;
  store::Callback<store::P2PSessionRequest> request(
      [&](const store::P2PSessionRequest& r) { requests.push_back(r.remote); });
  other.send("p2p\n" + std::to_string(kMe) + "\nfirst");
  ASSERT_TRUE(deliverUntil([&] { return !requests.empty(); }));
  EXPECT_EQ(requests, std::vector<std::uint64_t>{kOther});
  EXPECT_FALSE(store::isP2PPacketAvailable(nullptr, 0));  // hidden until accepted
  ASSERT_TRUE(store::acceptP2PSessionWithUser(kOther));
  other.send("p2p\n" + std::to_string(kMe) + "\n" + std::string(1201, 'x'));  // over 1200: dropped
  other.send("p2p\n" + std::to_string(kMe) + "\n" + std::string("second\n\0zero", 12));
  std::uint32_t size = 0;
  ASSERT_TRUE(deliverUntil([&] { return store::isP2PPacketAvailable(&size, 0); }));
  char buffer[1200];
  std::uint64_t from = 0;
  ASSERT_TRUE(store::readP2PPacket(buffer, sizeof buffer, &size, &from, 0));
  EXPECT_EQ(std::string(buffer, size), "first");
  ASSERT_TRUE(deliverUntil([&] { return store::isP2PPacketAvailable(&size, 0); }));
  ASSERT_TRUE(store::readP2PPacket(buffer, sizeof buffer, &size, &from, 0));
  EXPECT_EQ(std::string(buffer, size), std::string("second\n\0zero", 12));
  EXPECT_EQ(from, kOther);
  EXPECT_FALSE(store::isP2PPacketAvailable(nullptr, 0));
  // And the other way: the broker stamps this user.
  ASSERT_TRUE(store::sendP2PPacket(kOther, "hi", 2, 0, 0));
  EXPECT_EQ(other.waitForOp("p2p"), "p2p\n" + std::to_string(kMe) + "\nhi");
  EXPECT_FALSE(store::sendP2PPacket(kOther, buffer, 1201, 0, 0));
}

TEST_F(StoreLobby, ChatReachesEveryMemberWithItsSender) {
  const std::uint64_t lobby = hostLobby();
  store::BrokerPeer other(broker.port());
  ASSERT_EQ(other.hello(kOther, "Ann", 7), "welcome");
  other.send("join\n7\n" + std::to_string(lobby));
  other.waitForOp("entered");
  std::vector<store::LobbyChatMsg> got;
  store::Callback<store::LobbyChatMsg> chat([&](const store::LobbyChatMsg& m) { got.push_back(m); });
  other.send("chat\n" + std::to_string(lobby) + "\nserver has sent start flag!");
  ASSERT_TRUE(deliverUntil([&] { return got.size() == 1; }));
  char text[1024] = {};
  std::uint64_t sender = 0;
  const int n = store::lobbyChatEntry(lobby, got[0].chatId, &sender, text, sizeof text);
  EXPECT_EQ(std::string(text, static_cast<std::size_t>(n)), "server has sent start flag!");
  EXPECT_EQ(sender, kOther);
}

TEST_F(StoreLobby, TheOwnerLeavingHandsTheLobbyOn) {
  const std::uint64_t lobby = hostLobby();
  store::BrokerPeer other(broker.port());
  ASSERT_EQ(other.hello(kOther, "Ann", 7), "welcome");
  other.send("join\n7\n" + std::to_string(lobby));
  other.waitForOp("entered");
  other.seen.clear();
  store::leaveLobby(lobby);
  const std::string state = other.waitFor([&](const std::string& d) {
    return store::wire::field(d, 0) == "state" && store::wire::field(d, 5) == std::to_string(kOther);
  });
  EXPECT_EQ(store::wire::field(state, 2), std::to_string(kOther));
}

TEST_F(StoreLobby, AnIssuedCallTheBrokerNeverAnswersFailsAfterFiveSeconds) {
  // The broker's socket stays bound but nobody serves it: the calls go out
  // and no answer ever comes.
  broker.stop();
  std::vector<store::CallHandle> failed;
  store::Callback<store::LobbyCreated> created([&](const store::LobbyCreated& c) {
    if (c.ioFailure && c.lobby == 0) failed.push_back(c.handle);
  });
  store::Callback<store::LobbyEnter> entered([&](const store::LobbyEnter& e) {
    if (e.ioFailure && e.response != 1) failed.push_back(e.handle);
  });
  store::Callback<store::LobbyMatchList> listed([&](const store::LobbyMatchList& l) {
    if (l.ioFailure && l.count == 0) failed.push_back(l.handle);
  });
  const auto issued = std::chrono::steady_clock::now();
  const std::vector<store::CallHandle> calls = {
      store::createLobby(2, 2), store::joinLobby(0x0184000000000001ull), store::requestLobbyList()};
  for (const store::CallHandle h : calls) ASSERT_NE(h, 0u) << "issued, not refused at once";
  store::runCallbacks();
  EXPECT_TRUE(failed.empty()) << "still awaited";

  const auto end = issued + std::chrono::seconds(60);
  while (failed.size() < calls.size() && std::chrono::steady_clock::now() < end) {
    store::detail::waitForBroker(100);
    store::runCallbacks();
  }
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - issued)
          .count();
  EXPECT_EQ(failed, calls);
  EXPECT_GE(waited, 5000);
}

// Told it was forgotten, the client fails what it awaits at once rather
// than after the calls' five seconds, takes no call until it is welcomed
// again, and is welcomed again at its hello.
TEST_F(StoreLobby, CallsAwaitedWhenTheBrokerForgetsTheUserFailAtOnce) {
  broker.stop();  // nothing answered until the client has lost the broker
  std::vector<store::CallHandle> failed;
  store::Callback<store::LobbyMatchList> listed([&](const store::LobbyMatchList& l) {
    if (l.ioFailure) failed.push_back(l.handle);
  });
  const store::CallHandle call = store::requestLobbyList();
  ASSERT_NE(call, 0u);
  store::detail::handleBrokerDatagram("expired");
  EXPECT_FALSE(store::brokerConnected());
  EXPECT_EQ(store::requestLobbyList(), 0u);
  store::runCallbacks();
  EXPECT_EQ(failed, std::vector<store::CallHandle>{call});
  broker.start();
  EXPECT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
  EXPECT_EQ(store::brokerLosses(), 1u);
}

TEST_F(StoreLobby, WithoutABrokerEveryCallFailsAtOnce) {
  store::ClientSettings client;
  client.userId = kMe;
  store::setClient(client);
  ASSERT_TRUE(store::init());
  EXPECT_FALSE(store::brokerConnected());
  EXPECT_EQ(store::createLobby(2, 2), 0u);
  EXPECT_EQ(store::joinLobby(0x0184000000000001ull), 0u);
  EXPECT_EQ(store::requestLobbyList(), 0u);
  EXPECT_FALSE(store::sendP2PPacket(kOther, "x", 1, 0, 0));
}

// A broker that says welcome, then sends a lobby state longer than a read
// takes and a short one after it: the client keeps only the whole one.
TEST(StoreLobbyReads, ACutDatagramIsNotRead) {
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(socket, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t length = sizeof at;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&at), &length);
  constexpr std::uint64_t kCut = 0x0184000000000001ull, kWhole = 0x0184000000000002ull;
  struct Guard {
    int socket;
    std::thread broker;
    ~Guard() {
      store::setClient(std::nullopt);
      if (broker.joinable()) broker.join();
      ::close(socket);
    }
  } guard{
      socket, std::thread([socket] {
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) return;
        char buffer[4096];
        sockaddr_in from{};
        socklen_t n = sizeof from;
        if (::recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &n) < 0) return;
        const auto answer = [&](const std::string& d) {
          ::sendto(socket, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        };
        answer("welcome");
        // Whole up to its members and their names, cut in the middle of its data.
        answer("state\n" + std::to_string(kCut) + "\n1001\n2\n2\n1001\nZo\nname\t" + std::string(5000, 'x'));
        answer("state\n" + std::to_string(kWhole) + "\n1001\n2\n2\n1001\nZo\nname\tz");
      })};
  store::ClientSettings client;
  client.userId = kMe;
  client.personaName = "Zo";
  client.brokerPort = ntohs(at.sin_port);
  store::setClient(client);
  ASSERT_TRUE(store::init());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (store::numLobbyMembers(kWhole) == 0 && std::chrono::steady_clock::now() < end) {
    store::detail::waitForBroker(100);
    store::runCallbacks();
  }
  EXPECT_EQ(store::lobbyData(kWhole, "name"), "z");
  EXPECT_EQ(store::numLobbyMembers(kCut), 0);
  EXPECT_EQ(store::lobbyData(kCut, "name"), "");
}

// A state that names fewer members than it lists is not taken, whether it
// ends early or goes on to its data: the copy read before it stays.
TEST(StoreLobbyReads, AStateShortOfItsMembersNamesIsNotTaken) {
  struct Guard {
    ~Guard() { store::setClient(std::nullopt); }
  } guard;
  store::ClientSettings client;
  client.userId = kMe;
  client.personaName = "Zo";
  store::setClient(client);
  ASSERT_TRUE(store::init());
  // Lobby states are read only from a broker that took the user.
  store::detail::handleBrokerDatagram("welcome");
  constexpr std::uint64_t kLobby = 0x0184000000000001ull;
  const std::string head = "state\n" + std::to_string(kLobby) + "\n1001\n2\n2\n1001,1002\n";
  store::detail::handleBrokerDatagram(head + "Zo\nAnn\nname\tHost");
  ASSERT_EQ(store::numLobbyMembers(kLobby), 2);
  for (const std::string& shortOfOne : {head + "Zo\nname\tOther", head + "Zo", head}) {
    store::detail::handleBrokerDatagram(shortOfOne);
    EXPECT_EQ(store::lobbyData(kLobby, "name"), "Host") << shortOfOne;
    EXPECT_EQ(store::friendPersonaName(kOther), "Ann") << shortOfOne;
  }
  // An empty name is a name: the member has one, and the data is read.
  store::detail::handleBrokerDatagram(head + "Zo\n\nname\tNext");
  EXPECT_EQ(store::lobbyData(kLobby, "name"), "Next");
  EXPECT_EQ(store::friendPersonaName(kOther), "");
}

// Every welcome and expiry of a flood is a loss, and the count has room for
// any flood: one that wrapped could come back to the count a lobby was taken
// at, and that lost lobby would read as joined again.
TEST(StoreLobbyReads, EveryLossOfAFloodCountsAndTheCountNeverWraps) {
  struct Guard {
    ~Guard() { store::setClient(std::nullopt); }
  } guard;
  using Count = decltype(store::brokerLosses());
  EXPECT_TRUE(std::numeric_limits<Count>::is_integer && !std::numeric_limits<Count>::is_signed);
  EXPECT_GE(std::numeric_limits<Count>::digits, 64);
  store::ClientSettings client;
  client.userId = kMe;
  client.personaName = "Zo";
  store::setClient(client);
  ASSERT_TRUE(store::init());
  for (int i = 0; i < 1000; ++i) {
    store::detail::handleBrokerDatagram("welcome");
    store::detail::handleBrokerDatagram("expired");
  }
  // An expiry while not taken is nobody's loss.
  store::detail::handleBrokerDatagram("expired");
  EXPECT_EQ(store::brokerLosses(), 1000u);
}

// Puts the named environment variables back as they were, set or unset,
// however the test ends.
class KeepEnvironment {
 public:
  explicit KeepEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      kept_.push_back({name, value != nullptr, value ? value : ""});
    }
  }
  ~KeepEnvironment() {
    for (const Kept& k : kept_) {
      if (k.set) {
        setenv(k.name.c_str(), k.value.c_str(), 1);
      } else {
        unsetenv(k.name.c_str());
      }
    }
  }
  KeepEnvironment(const KeepEnvironment&) = delete;
  KeepEnvironment& operator=(const KeepEnvironment&) = delete;

 private:
  struct Kept {
    std::string name;
    bool set;
    std::string value;
  };
  std::vector<Kept> kept_;
};

TEST(StoreEnvironment, SettingsNeedAValidUserNameAndPort) {
  const KeepEnvironment kept{"ZARN_STORE_USER", "ZARN_STORE_NAME", "ZARN_STORE_BROKER"};
  struct Case {
    const char *user, *name, *port;
    bool valid;
  };
  for (const Case c : {Case{"1001", "Zo\xc3\xab", "4000", true}, Case{"x", "a", "4000", false},
                       Case{"1001", "a", "0", false}, Case{"109212290963734529", "a", "4000", false},
                       Case{nullptr, "a", "4000", false}}) {
    if (c.user) {
      setenv("ZARN_STORE_USER", c.user, 1);
    } else {
      unsetenv("ZARN_STORE_USER");
    }
    setenv("ZARN_STORE_NAME", c.name, 1);
    setenv("ZARN_STORE_BROKER", c.port, 1);
    const auto settings = store::settingsFromEnvironment();
    EXPECT_EQ(settings.has_value(), c.valid) << (c.user ? c.user : "(none)");
    if (settings) {
      EXPECT_EQ(settings->personaName, "Zo\xc3\xab");
    }
  }
}

}  // namespace
