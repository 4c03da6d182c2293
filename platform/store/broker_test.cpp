#include "platform/store/broker.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/broker_peer.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"
#include "platform/testing/loopback_port.h"

namespace {

using store::deliverUntil;

using store::BrokerPeer;
using store::wire::field;

// A broker on its own thread whose clock the test steps.
class BrokerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(broker.open(&error)) << error;
    broker.start();
  }
  void TearDown() override {
    store::setClient(std::nullopt);
    broker.stop();
  }
  store::BrokerOptions options() {
    store::BrokerOptions o;
    o.expiryMs = kExpiry;
    o.clock = [this] { return clock.load(); };
    return o;
  }
  // A user that counts: its hello, then something said after it.
  static std::string join(BrokerPeer& peer, std::uint64_t id, const std::string& name) {
    const std::string answer = peer.hello(id, name);
    peer.send("alive");
    return answer;
  }
  // Hellos of ever new ids, in batches the broker answers before the next,
  // so that the socket's buffer drops none; the challenges `peer` got.
  static int floodHellos(BrokerPeer& peer, std::uint64_t firstId, int n) {
    int challenges = 0;
    for (int sent = 0; sent < n;) {
      const int batch = std::min(50, n - sent);
      for (int i = 0; i < batch; ++i, ++sent)
        peer.send("hello\n" + std::to_string(firstId + static_cast<std::uint64_t>(sent)) + "\nflood\n1");
      int got = 0;
      peer.waitFor([&](const std::string& d) { return field(d, 0) == "challenge" && ++got == batch; });
      challenges += got;
    }
    return challenges;
  }
  // Waits until the broker has handled everything `peer` sent before: the
  // answer to a hello of its own id from its own address comes after it.
  // The stepped clock to a millisecond before the client's next hello, where
  // it must still wait, then to the hello itself.
  void upToTheKeepAlive() {
    clock += store::kKeepAliveMs - 1;
    store::runCallbacks();
    store::detail::waitForBroker(200);
    store::runCallbacks();
    EXPECT_FALSE(store::brokerConnected()) << "said hello again before a keep-alive";
    clock += 1;
  }
  static void settle(BrokerPeer& peer, std::uint64_t id, const std::string& name) {
    ASSERT_EQ(peer.hello(id, name), "welcome");
  }
  // `n` users of ids from 1 on, each the host of a lobby of its own: places
  // that never give way.
  void hostLobbies(std::vector<std::unique_ptr<BrokerPeer>>& hosts, std::uint64_t n) {
    for (std::uint64_t id = 1; id <= n; ++id) {
      hosts.push_back(std::make_unique<BrokerPeer>(broker.port()));
      ASSERT_EQ(join(*hosts.back(), id, "host"), "welcome") << id;
      hosts.back()->send("create\n1\n2\n2");
      ASSERT_FALSE(hosts.back()->waitForOp("created").empty()) << id;
    }
  }
  // They speak, each heard before the next.
  static void hostsSpeak(const std::vector<std::unique_ptr<BrokerPeer>>& hosts) {
    for (std::size_t i = 0; i < hosts.size(); ++i) settle(*hosts[i], i + 1, "host");
  }
  // Names as long as the broker keeps them, each its own.
  static std::string longName(std::uint64_t id) {
    const std::string tail = std::to_string(10000 + id);
    return std::string(255 - tail.size(), 'n') + tail;
  }
  // A store client on the broker's clock.
  void connectClient(std::uint16_t port) {
    store::ClientSettings client;
    client.userId = 1001;
    client.personaName = "Zo";
    client.brokerPort = port;
    client.clock = [this] { return clock.load(); };
    store::setClient(client);
    ASSERT_TRUE(store::init());
  }

  static constexpr std::int64_t kExpiry = 30000;
  std::atomic<std::int64_t> clock{1000};
  store::Broker broker{options()};
};

TEST_F(BrokerTest, AKilledUsersIdJoinsAgainOnceItsSilenceExpires) {
  auto killed = std::make_unique<BrokerPeer>(broker.port());
  ASSERT_EQ(join(*killed, 5, "Ann"), "welcome");
  BrokerPeer talking(broker.port());
  ASSERT_EQ(join(talking, 6, "Bo"), "welcome");
  killed.reset();  // gone without "bye"

  BrokerPeer restarted(broker.port());
  EXPECT_EQ(restarted.hello(5, "Ann"), "refused\nuser taken");
  clock += kExpiry - 1;
  talking.send("alive");
  EXPECT_EQ(restarted.hello(5, "Ann"), "refused\nuser taken");
  clock += 1;
  EXPECT_EQ(restarted.hello(5, "Ann"), "welcome");
  // The one that kept talking kept its place.
  BrokerPeer impostor(broker.port());
  EXPECT_EQ(impostor.hello(6, "Bo"), "refused\nuser taken");
  // A hello of the same id from the same address takes its own place again.
  EXPECT_EQ(restarted.hello(5, "Ann B"), "welcome");
  EXPECT_EQ(broker.users(), 2u);

  // A user forgotten while it was silent learns it when it speaks again.
  clock += kExpiry;
  talking.send("alive");
  EXPECT_EQ(talking.waitForOp("expired"), "expired");
  EXPECT_EQ(join(talking, 6, "Bo"), "welcome");
}

TEST_F(BrokerTest, AKilledGamesIdJoinsAgainFromItsStoreClient) {
  {
    BrokerPeer killed(broker.port());
    ASSERT_EQ(join(killed, 1001, "Zo"), "welcome");
  }
  connectClient(broker.port());
  EXPECT_FALSE(store::brokerConnected());
  EXPECT_EQ(store::brokerError(), "the broker refused the user: user taken");
  clock += kExpiry;
  connectClient(broker.port());
  EXPECT_TRUE(store::brokerConnected()) << store::brokerError();
}

// A hello holds no place until its sender says it again with the challenge
// sent to its address; a wrong or stale challenge is only challenged again.
TEST_F(BrokerTest, AHelloCountsOnlyWithTheChallengeSentToItsAddress) {
  BrokerPeer flood(broker.port()), other(broker.port());
  EXPECT_EQ(floodHellos(flood, 7000, 300), 300);
  flood.send("hello\n7999\nflood\n1\n0123456789abcdef");
  EXPECT_EQ(field(flood.waitForOp("challenge"), 0), "challenge");
  flood.send("hello\n7999\nflood\n1\n");
  EXPECT_EQ(field(flood.waitForOp("challenge"), 0), "challenge");
  // Another address cannot answer for this one.
  other.send("hello\n7000\nflood\n1\n" + field(flood.seen.front(), 1));
  EXPECT_EQ(field(other.waitFor([](const std::string& d) { return !d.empty(); }), 0), "challenge");
  EXPECT_EQ(broker.users(), 0u);
  // A challenge stays good into the next period, not past it.
  flood.seen.clear();
  flood.send("hello\n42\nlate\n1");
  const std::string old = field(flood.waitForOp("challenge"), 1);
  clock += 2 * store::kChallengeEpochMs;
  flood.send("hello\n42\nlate\n1\n" + old);
  EXPECT_NE(field(flood.waitForOp("challenge"), 1), old);
  EXPECT_EQ(broker.users(), 0u);
  // A game whose hello is answered keeps its place under the flood.
  connectClient(broker.port());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  EXPECT_EQ(floodHellos(flood, 8000, 600), 600);
  settle(other, 9, "other");
  EXPECT_EQ(broker.users(), 2u);
  // Nor does the flood push out a game between its welcome and what it says
  // next, however slow it is to speak.
  BrokerPeer slow(broker.port());
  ASSERT_EQ(slow.hello(77, "slow"), "welcome");
  EXPECT_EQ(floodHellos(flood, 9000, 300), 300);
  slow.send("alive");
  settle(slow, 77, "slow");
  EXPECT_EQ(std::count(slow.seen.begin(), slow.seen.end(), "expired"), 0);
  EXPECT_EQ(broker.users(), 3u);
}

// A user that never spoke after its hello gives way to a new user of its
// address, as it does when the broker is full; one that spoke does not.
TEST_F(BrokerTest, AnAddressHeldByAUserThatNeverSpokeTakesAnotherId) {
  BrokerPeer peer(broker.port());
  ASSERT_EQ(peer.hello(7, "first"), "welcome");
  EXPECT_EQ(peer.hello(8, "second"), "welcome");
  EXPECT_EQ(broker.users(), 1u);
  peer.send("alive");
  EXPECT_EQ(peer.hello(9, "third"), "refused\naddress taken");
  BrokerPeer seven(broker.port());
  EXPECT_EQ(seven.hello(7, "first"), "welcome") << "the id given way is free";
}

TEST_F(BrokerTest, EveryReaderGetsTheWholeRosterOfAFullBroker) {
  std::vector<std::unique_ptr<BrokerPeer>> peers;
  for (std::uint64_t id = 1; id < store::kMaxBrokerUsers; ++id) {
    peers.push_back(std::make_unique<BrokerPeer>(broker.port()));
    ASSERT_EQ(join(*peers.back(), id, longName(id)), "welcome") << id;
  }
  // The last place goes to a store client, which then reads the roster.
  connectClient(broker.port());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();

  // Every part the first peer reads is whole: it reads until it holds all
  // parts of one roster that names every user.
  BrokerPeer& first = *peers.front();
  std::map<std::string, std::map<std::string, std::size_t>> parts;  // users by part, by serial
  std::size_t partsOfWhole = 0;
  const auto wholeRoster = [&](const std::string& d) {
    if (field(d, 0) != "roster") return false;
    EXPECT_LE(d.size(), store::kMaxBrokerDatagram);
    auto& got = parts[field(d, 1)];
    got[field(d, 2)] = static_cast<std::size_t>(std::count(d.begin(), d.end(), '\n')) - 3;
    std::size_t users = 0;
    for (const auto& [part, n] : got) users += n;
    if (std::to_string(got.size()) != field(d, 3) || users != store::kMaxBrokerUsers) return false;
    partsOfWhole = got.size();
    return true;
  };
  // What changed within the roster's interval goes out once it is over. A
  // part lost from a reader's full socket buffer is not sent again by
  // itself: on a busy machine a reader may fall behind, so each round that
  // leaves one without a whole roster has a peer change it (a "leave" of no
  // lobby marks it) and steps the clock again, which sends a fresh one.
  bool firstWhole = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < until) {
    clock += store::kRosterIntervalMs;
    for (int round = 0; round < 10; ++round) {
      store::detail::waitForBroker(100);
      store::runCallbacks();
      if (!firstWhole) firstWhole = !first.waitFor(wholeRoster, 10).empty();
    }
    if (firstWhole && store::friendCount() == static_cast<int>(peers.size())) break;
    peers.back()->send("leave\n0");
  }
  ASSERT_TRUE(firstWhole);
  ASSERT_EQ(store::friendCount(), static_cast<int>(peers.size()));
  for (std::uint64_t id = 1; id < store::kMaxBrokerUsers; ++id)
    EXPECT_EQ(store::friendPersonaName(id), longName(id)) << id;
  EXPECT_GT(partsOfWhole, 1u);
}

// Full of users that count and sit in no lobby, the broker lets a new user
// in in the place of the one heard from longest ago; users in a lobby keep
// theirs, and when every user is in one nobody more comes in.
TEST_F(BrokerTest, AFullBrokerMakesRoomFromUsersInNoLobby) {
  std::vector<std::unique_ptr<BrokerPeer>> peers;
  for (std::uint64_t id = 1; id <= store::kMaxBrokerUsers; ++id) {
    peers.push_back(std::make_unique<BrokerPeer>(broker.port()));
    ASSERT_EQ(join(*peers.back(), id, "talker"), "welcome") << id;
    if (id == 1) {
      settle(*peers.back(), id, "talker");
      clock += 1;  // the first is heard from longest ago
    }
  }
  // The later ones host lobbies, all but the second.
  for (std::size_t i = 2; i < peers.size(); ++i) {
    peers[i]->send("create\n1\n2\n2");
    ASSERT_FALSE(peers[i]->waitForOp("created").empty()) << i;
  }
  settle(*peers.back(), store::kMaxBrokerUsers, "talker");
  BrokerPeer game(broker.port()), second(broker.port()), third(broker.port());
  settle(*peers[1], 2, "talker");
  // Past the hold of those admitted last, and silent for longer than a late
  // keep-alive.
  clock += store::kSteadyGapMs + 1;
  ASSERT_EQ(join(game, 5001, "game"), "welcome");
  // The one pushed out is told at once, and again when it speaks.
  EXPECT_EQ(peers[0]->waitForOp("expired"), "expired");
  peers[0]->send("alive");
  EXPECT_EQ(peers[0]->waitForOp("expired"), "expired");
  ASSERT_EQ(join(second, 5002, "second"), "welcome");
  EXPECT_EQ(peers[1]->waitForOp("expired"), "expired");
  // The two newcomers now sit in no lobby: they give way to each other,
  // and once they are in lobbies too, the broker is full.
  game.send("create\n1\n2\n2");
  ASSERT_FALSE(game.waitForOp("created").empty());
  second.send("create\n1\n2\n2");
  ASSERT_FALSE(second.waitForOp("created").empty());
  EXPECT_EQ(third.hello(5003, "third"), "refused\nbroker full");
  EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
}

// At a broker full but for two users in no lobby, the one admitted last
// keeps its place for a while: the one it pushed out, saying hello again at
// once as a store client does, is told the broker is full rather than
// pushing the other out in turn at every hello. Talking at every keep-alive,
// it keeps its place until it has sat in no lobby for its time, and then
// gives way in its turn.
TEST_F(BrokerTest, TwoUsersInNoLobbyDoNotPushEachOtherOutAtEveryHello) {
  std::vector<std::unique_ptr<BrokerPeer>> hosts;
  ASSERT_NO_FATAL_FAILURE(hostLobbies(hosts, store::kMaxBrokerUsers - 1));
  // The hosts speak well inside their expiry.
  std::int64_t hostsHeard = clock;
  const auto hostsSpeakInTime = [&] {
    if (clock - hostsHeard < kExpiry / 2) return;
    hostsSpeak(hosts);
    hostsHeard = clock;
  };
  // Each speaks once welcomed, as a store client does.
  const auto speak = [](BrokerPeer& peer, std::uint64_t id, const std::string& name) {
    peer.send("alive");
    settle(peer, id, name);
  };
  BrokerPeer a(broker.port()), b(broker.port());
  ASSERT_EQ(join(a, 5001, "A"), "welcome");
  speak(a, 5001, "A");
  // A falls silent for longer than a late keep-alive.
  clock += store::kSteadyGapMs + 1;
  const std::int64_t admitted = clock;
  ASSERT_EQ(join(b, 5002, "B"), "welcome");
  speak(b, 5002, "B");
  EXPECT_EQ(a.waitForOp("expired"), "expired");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.hello(5001, "A"), "refused\nbroker full") << i;
  clock += store::kAdmittedHoldMs - 1;
  EXPECT_EQ(a.hello(5001, "A"), "refused\nbroker full");
  // B talks at every keep-alive up to its time in no lobby.
  while (clock + store::kKeepAliveMs < admitted + store::kSteadyHoldMs) {
    hostsSpeakInTime();
    clock += store::kKeepAliveMs;
    speak(b, 5002, "B");
    EXPECT_EQ(a.hello(5001, "A"), "refused\nbroker full") << clock - admitted;
  }
  clock = admitted + store::kSteadyHoldMs - 1;
  speak(b, 5002, "B");
  EXPECT_EQ(a.hello(5001, "A"), "refused\nbroker full");
  EXPECT_EQ(std::count(b.seen.begin(), b.seen.end(), "expired"), 0);
  clock += 1;
  EXPECT_EQ(a.hello(5001, "A"), "welcome");
  speak(a, 5001, "A");
  EXPECT_EQ(b.waitForOp("expired"), "expired");
  EXPECT_EQ(b.hello(5002, "B"), "refused\nbroker full");
  a.send("alive");
  settle(a, 5001, "A");
  EXPECT_EQ(std::count(a.seen.begin(), a.seen.end(), "expired"), 1);
  EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
}

// The hold is for users that spoke: hellos that never say more, as a flood
// sends them, give way to the next even when just admitted, so a flood that
// answers its challenges pushes out its own silent users, not a game.
TEST_F(BrokerTest, AUserThatNeverSpokeGivesWayEvenWhenNew) {
  std::vector<std::unique_ptr<BrokerPeer>> hosts;
  ASSERT_NO_FATAL_FAILURE(hostLobbies(hosts, store::kMaxBrokerUsers - 2));
  BrokerPeer game(broker.port());
  ASSERT_EQ(join(game, 5001, "game"), "welcome");
  game.send("alive");
  settle(game, 5001, "game");
  clock += store::kAdmittedHoldMs;  // the game is past its hold
  std::vector<std::unique_ptr<BrokerPeer>> flood;
  for (std::uint64_t id = 7000; id < 7006; ++id) {
    flood.push_back(std::make_unique<BrokerPeer>(broker.port()));
    EXPECT_EQ(flood.back()->hello(id, "flood"), "welcome") << id;  // and never a word more
    clock += 1;
  }
  for (std::size_t i = 1; i < flood.size(); ++i)
    EXPECT_EQ(flood[i - 1]->waitForOp("expired"), "expired") << i;
  settle(game, 5001, "game");
  EXPECT_EQ(std::count(game.seen.begin(), game.seen.end(), "expired"), 0);
  EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
}

// Users that answer their challenge and say a word, as a flood's copies of
// a game can, are held only while new: a game heard at every keep-alive
// keeps its place among them however long it sits in no lobby, the flood's
// users give way to the flood, and a game that falls silent gives way too
// and comes back in once its wait as one pushed out lately is over.
TEST_F(BrokerTest, AGameThatKeepsTalkingKeepsItsPlaceUnderAFloodThatSpeaks) {
  std::vector<std::unique_ptr<BrokerPeer>> hosts;
  ASSERT_NO_FATAL_FAILURE(hostLobbies(hosts, store::kMaxBrokerUsers - 4));
  BrokerPeer game(broker.port());
  ASSERT_EQ(join(game, 5001, "game"), "welcome");
  // Past its hold, saying "alive" as a store client does, each taken before
  // the clock moves on.
  const auto keepAlive = [&] {
    clock += store::kKeepAliveMs;
    game.send("alive");
    settle(game, 5001, "game");
  };
  keepAlive();
  keepAlive();
  std::vector<std::unique_ptr<BrokerPeer>> flood;
  const auto arrive = [&](std::uint64_t id) {
    flood.push_back(std::make_unique<BrokerPeer>(broker.port()));
    const std::string answer = join(*flood.back(), id, "flood");
    // Its word is taken before the clock moves on.
    if (answer == "welcome") settle(*flood.back(), id, "flood");
    clock += 1;
    return answer;
  };
  for (std::uint64_t id = 7000; id < 7003; ++id) EXPECT_EQ(arrive(id), "welcome") << id;
  for (std::uint64_t id = 7003; id < 7006; ++id) EXPECT_EQ(arrive(id), "refused\nbroker full") << id;
  // The flood's first ones, past their hold and silent for longer than a
  // late keep-alive, make room for the next.
  keepAlive();
  keepAlive();
  keepAlive();
  for (std::uint64_t id = 7006; id < 7009; ++id) EXPECT_EQ(arrive(id), "welcome") << id;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(flood[i]->waitForOp("expired"), "expired") << i;
  EXPECT_EQ(flood[0]->hello(7000, "flood"), "refused\nbroker full");
  settle(game, 5001, "game");
  EXPECT_EQ(std::count(game.seen.begin(), game.seen.end(), "expired"), 0);
  // Silent for longer than a late keep-alive, the game is one more user in no lobby,
  // here the one heard from longest ago.
  for (std::size_t i = 6; i < 9; ++i) {
    clock += 1;
    settle(*flood[i], 7000 + i, "flood");
  }
  // The hosts speak too, well inside their expiry.
  hostsSpeak(hosts);
  clock += store::kSteadyGapMs + 1;
  const std::int64_t pushed = clock;
  EXPECT_EQ(arrive(7009), "welcome");
  EXPECT_EQ(game.waitForOp("expired"), "expired");
  // Pushed out lately, it waits for a free place for a while, then pushes
  // out the next that fell silent.
  EXPECT_EQ(game.hello(5001, "game"), "refused\nbroker full");
  clock = pushed + store::kPushedOutHoldMs - 1;
  EXPECT_EQ(game.hello(5001, "game"), "refused\nbroker full");
  clock = pushed + store::kPushedOutHoldMs;
  EXPECT_EQ(join(game, 5001, "game"), "welcome");
  EXPECT_EQ(flood[6]->waitForOp("expired"), "expired");
  EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
}

// A user in no lobby past its admission hold keeps its place while no gap
// between what it says, nor since it last spoke, is longer than a keep-alive
// late by two: exactly so long holds, a millisecond more gives way.
TEST_F(BrokerTest, AGapOfAtMostTwoMissedKeepAlivesKeepsTheHold) {
  std::vector<std::unique_ptr<BrokerPeer>> hosts;
  ASSERT_NO_FATAL_FAILURE(hostLobbies(hosts, store::kMaxBrokerUsers - 1));
  constexpr std::int64_t kLate = 3 * store::kKeepAliveMs;
  struct Case {
    std::vector<std::int64_t> spokeAfter;  // each after the one before, the first after the welcome
    std::int64_t newcomerAfter;            // after the last word
    bool held;
  };
  const Case cases[] = {
      {{kLate}, 1, true},
      {{kLate + 1}, 1, false},
      {{}, kLate, true},
      {{}, kLate + 1, false},
  };
  std::uint64_t next = 6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "words " << c.spokeAfter.size() << " newcomer after " << c.newcomerAfter);
    hostsSpeak(hosts);
    const std::uint64_t userId = next++, newcomerId = next++;
    BrokerPeer user(broker.port()), newcomer(broker.port());
    ASSERT_EQ(join(user, userId, "user"), "welcome");
    settle(user, userId, "user");
    for (const std::int64_t gap : c.spokeAfter) {
      clock += gap;
      user.send("alive");
      settle(user, userId, "user");
    }
    clock += c.newcomerAfter;
    EXPECT_EQ(join(newcomer, newcomerId, "newcomer"), c.held ? "refused\nbroker full" : "welcome");
    if (!c.held) {
      EXPECT_EQ(user.waitForOp("expired"), "expired");
    }
    user.send("bye");
    newcomer.send("bye");
    settle(*hosts.front(), 1, "host");
  }
}

// A store client refused at a full broker, as by a talking flood that came
// first, says hello again every keep-alive and is in once a place frees; one
// refused for another reason is refused for good.
TEST_F(BrokerTest, AStoreClientRefusedAtAFullBrokerSaysHelloAgainUntilTaken) {
  struct Case {
    std::uint64_t firstId;  // of the users there before the game
    std::size_t holders;
    std::string reason;
    bool taken;
  };
  const Case cases[] = {{1001, 1, "user taken", false}, {2001, store::kMaxBrokerUsers, "broker full", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::unique_ptr<BrokerPeer>> holders;
    for (std::uint64_t id = c.firstId; id < c.firstId + c.holders; ++id) {
      holders.push_back(std::make_unique<BrokerPeer>(broker.port()));
      ASSERT_EQ(join(*holders.back(), id, "holder"), "welcome") << id;
    }
    connectClient(broker.port());
    EXPECT_FALSE(store::brokerConnected());
    EXPECT_EQ(store::brokerError(), "the broker refused the user: " + c.reason);
    // A place, and the id, free up.
    holders.front()->send("bye");
    settle(*holders.back(), c.firstId + c.holders - 1, "holder");
    upToTheKeepAlive();
    if (c.taken) {
      EXPECT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    } else {
      for (int i = 0; i < 3; ++i) {
        store::runCallbacks();
        store::detail::waitForBroker(200);
      }
      store::runCallbacks();
      EXPECT_FALSE(store::brokerConnected());
    }
    // The next case starts at an empty broker.
    if (&c == &cases[0]) {
      store::setClient(std::nullopt);
      for (auto& holder : holders) holder->send("bye");
      EXPECT_TRUE(deliverUntil([&] { return broker.users() == 0; }));
    }
  }
}

// A store client the broker forgot after its welcome is not connected from
// the moment it learns it: its lobby calls are refused at once, and it is
// connected again only once taken again. Refused for good, it stops saying
// hello; refused at a full broker, it says hello again until taken.
TEST_F(BrokerTest, AStoreClientForgottenAfterItsWelcomeFollowsWhatTheBrokerSays) {
  struct Case {
    std::string name;
    std::size_t holders;  // users that come once it was forgotten
    std::uint64_t firstId;
    std::string refused;  // "" when it is taken again at once
  };
  const Case cases[] = {{"a free place", 1, 3001, ""},
                        {"its id taken", 1, 1001, "user taken"},
                        {"a full broker", store::kMaxBrokerUsers, 4001, "broker full"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connectClient(broker.port());
    ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
    clock += kExpiry;
    std::vector<std::unique_ptr<BrokerPeer>> holders;
    for (std::uint64_t id = c.firstId; id < c.firstId + c.holders; ++id) {
      holders.push_back(std::make_unique<BrokerPeer>(broker.port()));
      ASSERT_EQ(join(*holders.back(), id, "holder"), "welcome") << id;
    }
    // Its keep-alive is due: it is told it was forgotten.
    ASSERT_TRUE(deliverUntil([] { return store::brokerLosses() > 0; }));
    if (c.refused.empty()) {
      EXPECT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
      EXPECT_EQ(store::brokerLosses(), 1u);
    } else {
      const std::string error = "the broker refused the user: " + c.refused;
      EXPECT_TRUE(deliverUntil([&] { return store::brokerError() == error; })) << store::brokerError();
      EXPECT_FALSE(store::brokerConnected());
      EXPECT_EQ(store::createLobby(2, 2), 0u);
      EXPECT_EQ(store::brokerRetrying(), c.refused == "broker full");
    }
    if (c.refused == "user taken") {
      // Nothing more comes from it, however long it runs.
      settle(*holders.back(), c.firstId, "holder");
      const std::uint64_t before = broker.counts().in;
      for (int i = 0; i < 3; ++i) {
        clock += store::kKeepAliveMs;
        store::runCallbacks();
        store::detail::waitForBroker(200);
        store::runCallbacks();
      }
      settle(*holders.back(), c.firstId, "holder");
      EXPECT_EQ(broker.counts().in - before, 2u) << "only the settling hello and its answer";
      EXPECT_EQ(store::brokerLosses(), 1u);
    }
    if (c.refused == "broker full") {
      holders.front()->send("bye");
      settle(*holders.back(), c.firstId + c.holders - 1, "holder");
      clock += store::kKeepAliveMs;
      EXPECT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
      EXPECT_EQ(store::brokerError(), "");
    }
    // The next case starts at an empty broker.
    if (c.holders < store::kMaxBrokerUsers) {
      store::setClient(std::nullopt);
      for (auto& holder : holders) holder->send("bye");
      ASSERT_TRUE(deliverUntil([&] { return broker.users() == 0; }));
    }
  }
}

using platform_testing::HeldPort;

// A broker that cannot have its port says why and keeps no socket: tried
// again until the port frees, it would run out of them.
TEST(BrokerOpen, APortInUseFailsWithoutKeepingASocket) {
  HeldPort held;
  ASSERT_NE(held.port, 0);
  const auto openFiles = [] {
    const std::filesystem::directory_iterator files("/proc/self/fd");
    return std::distance(std::filesystem::begin(files), std::filesystem::end(files));
  };
  store::BrokerOptions o;
  o.port = held.port;
  store::Broker broker(o);
  const auto before = openFiles();
  for (int i = 0; i < 3; ++i) {
    std::string error;
    EXPECT_FALSE(broker.open(&error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(openFiles(), before);
}

// A store client whose first hellos were never answered, lost at a broker
// too busy to read them or sent before any broker was there, says hello
// again every keep-alive and is taken by the broker that answers.
TEST_F(BrokerTest, AStoreClientWhoseFirstHellosWentUnansweredSaysHelloAgainUntilTaken) {
  for (const bool read : {false, true}) {
    SCOPED_TRACE(read ? "a socket that read nothing" : "no socket there");
    HeldPort held;
    ASSERT_NE(held.port, 0);
    if (!read) held.close();
    connectClient(held.port);
    EXPECT_FALSE(store::brokerConnected());
    EXPECT_EQ(store::brokerError(), "the broker did not answer");
    EXPECT_TRUE(store::brokerRetrying());
    // Its hellos go with the socket; a broker comes on the port.
    held.close();
    store::BrokerOptions o = options();
    o.port = held.port;
    store::Broker later(o);
    std::string error;
    ASSERT_TRUE(store::openWhenFree(later, &error)) << error;
    later.start();
    upToTheKeepAlive();
    EXPECT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    EXPECT_EQ(store::brokerError(), "");
    EXPECT_EQ(store::brokerLosses(), 0u);
    store::setClient(std::nullopt);
  }
}

// A store client whose broker went away after its welcome learns it from
// the first datagram of its own that comes back refused, a call's or a
// keep-alive's: it fails what it awaits at once, counts the broker lost,
// and says hello again every keep-alive until a broker on the port takes it.
TEST_F(BrokerTest, AStoreClientWhoseBrokerWentAwayLosesItAndMeetsTheNextThere) {
  for (const bool calling : {true, false}) {
    SCOPED_TRACE(calling ? "a call goes out" : "a keep-alive goes out");
    store::BrokerOptions o = options();
    auto gone = std::make_unique<store::Broker>(o);
    std::string error;
    ASSERT_TRUE(gone->open(&error)) << error;
    gone->start();
    o.port = gone->port();
    connectClient(o.port);
    ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
    std::vector<store::CallHandle> failed;
    store::Callback<store::LobbyMatchList> listed([&](const store::LobbyMatchList& l) {
      if (l.ioFailure) failed.push_back(l.handle);
    });
    gone.reset();
    if (calling) {
      const store::CallHandle call = store::requestLobbyList();
      ASSERT_NE(call, 0u);
      // The clock stands: only the loss fails the call before its time.
      EXPECT_TRUE(deliverUntil([&] { return !failed.empty(); }));
      EXPECT_EQ(failed, std::vector<store::CallHandle>{call});
    } else {
      clock += store::kKeepAliveMs;
      EXPECT_TRUE(deliverUntil([] { return store::brokerRetrying(); }));
    }
    EXPECT_FALSE(store::brokerConnected());
    EXPECT_TRUE(store::brokerRetrying());
    EXPECT_EQ(store::brokerError(), "the broker went away");
    EXPECT_EQ(store::brokerLosses(), 1u);
    EXPECT_EQ(store::requestLobbyList(), 0u);
    store::Broker next(o);
    ASSERT_TRUE(store::openWhenFree(next, &error)) << error;
    next.start();
    clock += store::kKeepAliveMs;
    EXPECT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    EXPECT_EQ(store::brokerLosses(), 1u);
    store::setClient(std::nullopt);
  }
}

// A store client the broker forgot while it was in a lobby keeps no copy of
// what the broker dropped with it: once taken again it is in no lobby, its
// member list reads so, and what a peer sent it before waits no more.
TEST_F(BrokerTest, AForgottenStoreClientDropsThePacketsOfTheSessionThatEnded) {
  constexpr std::uint64_t kOther = 1002;
  connectClient(broker.port());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  std::uint64_t lobby = 0;
  store::Callback<store::LobbyCreated> created([&](const store::LobbyCreated& c) { lobby = c.lobby; });
  ASSERT_NE(store::createLobby(2, 2), 0u);
  ASSERT_TRUE(deliverUntil([&] { return lobby != 0; }));
  std::vector<std::uint64_t> requests;
  store::Callback<store::P2PSessionRequest> request(
      [&](const store::P2PSessionRequest& r) { requests.push_back(r.remote); });
  BrokerPeer other(broker.port());
  ASSERT_EQ(join(other, kOther, "Ann"), "welcome");
  other.send("join\n1\n" + std::to_string(lobby));
  ASSERT_EQ(field(other.waitForOp("entered"), 3), "1");
  other.send("p2p\n1001\nbefore");
  ASSERT_TRUE(deliverUntil([&] { return store::numLobbyMembers(lobby) == 2 && !requests.empty(); }));
  // The client falls silent past its expiry; the other does not.
  clock += kExpiry / 2;
  settle(other, kOther, "Ann");
  clock += kExpiry / 2;
  settle(other, kOther, "Ann");
  EXPECT_EQ(broker.users(), 1u);
  // Its keep-alive is due: it is told, and taken again.
  ASSERT_TRUE(deliverUntil([] { return store::brokerLosses() > 0; }));
  ASSERT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
  // The lobby goes on without it.
  other.send("chat\n" + std::to_string(lobby) + "\nstill here");
  ASSERT_FALSE(other.waitForOp("chatmsg").empty());
  store::runCallbacks();
  EXPECT_EQ(store::numLobbyMembers(lobby), 0);
  EXPECT_EQ(store::lobbyOwner(lobby), 0u);
  ASSERT_TRUE(store::acceptP2PSessionWithUser(kOther));
  EXPECT_FALSE(store::isP2PPacketAvailable(nullptr, 0)) << "a packet of the dropped session";
}

// A broker of the test's own that it can take away, on the fixture's clock.
struct GoneBroker {
  std::unique_ptr<store::Broker> broker;
  explicit GoneBroker(store::BrokerOptions o) : broker(std::make_unique<store::Broker>(std::move(o))) {
    std::string error;
    EXPECT_TRUE(broker->open(&error)) << error;
    broker->start();
  }
};

// Its own datagram coming back refused tells a store client its broker went
// away, whether a receive reports it or the next send does: nothing needs to
// be read for it.
TEST_F(BrokerTest, AStoreClientLearnsItsBrokerWentAwayFromASendRefused) {
  GoneBroker gone(options());
  connectClient(gone.broker->port());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  gone.broker.reset();
  const char word[] = "x";
  // The first send goes; the refusal of it is reported to one after it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (store::sendLobbyChatMsg(0, word, 1) && std::chrono::steady_clock::now() < end)
    store::detail::waitForBroker(100);
  EXPECT_FALSE(store::brokerConnected());
  EXPECT_TRUE(store::brokerRetrying());
  EXPECT_EQ(store::brokerError(), "the broker went away");
  EXPECT_EQ(store::brokerLosses(), 1u);
}

// A store client that lost its broker reads datagrams of the session that
// ended with it (the refusal is reported before those already queued, and
// more may be on their way): none brings back a lobby, a friend, a chat line,
// a packet, a request or an answer.
TEST_F(BrokerTest, AStoreClientThatLostItsBrokerTakesNothingOfTheSessionThatEnded) {
  constexpr std::uint64_t kOther = 1002;
  GoneBroker gone(options());
  connectClient(gone.broker->port());
  ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
  std::uint64_t lobby = 0;
  {
    store::Callback<store::LobbyCreated> created([&](const store::LobbyCreated& c) { lobby = c.lobby; });
    ASSERT_NE(store::createLobby(2, 2), 0u);
    ASSERT_TRUE(deliverUntil([&] { return lobby != 0; }));
  }
  const std::string id = std::to_string(lobby);
  gone.broker.reset();
  ASSERT_NE(store::requestLobbyList(), 0u);
  ASSERT_TRUE(deliverUntil([] { return !store::brokerConnected(); }));
  ASSERT_EQ(store::numLobbyMembers(lobby), 0) << "the loss drops the lobby";
  int told = 0;
  store::Callback<store::LobbyChatUpdate> update([&](const store::LobbyChatUpdate&) { ++told; });
  store::Callback<store::LobbyChatMsg> chat([&](const store::LobbyChatMsg&) { ++told; });
  store::Callback<store::P2PSessionRequest> request([&](const store::P2PSessionRequest&) { ++told; });
  store::Callback<store::GameLobbyJoinRequested> invite(
      [&](const store::GameLobbyJoinRequested&) { ++told; });
  store::Callback<store::LobbyCreated> created([&](const store::LobbyCreated&) { ++told; });
  store::Callback<store::LobbyEnter> entered([&](const store::LobbyEnter&) { ++told; });
  store::Callback<store::LobbyMatchList> listed([&](const store::LobbyMatchList&) { ++told; });
  const std::string stale[] = {
      "state\n" + id + "\n1001\n2\n2\n1001,1002\nZo\nAnn\ngameVersion\t0.17.0",
      "roster\n9\n0\n1\n1002\t7\t" + id + "\tAnn",
      "chatmsg\n" + id + "\n1002\n1\nstill here",
      "p2p\n1002\nbefore",
      "invite\n" + id + "\n1002",
      "created\n1\n1\n" + id,
      "entered\n2\n" + id + "\n1",
      "listed\n2\n" + id,
  };
  for (const std::string& d : stale) store::detail::handleBrokerDatagram(d);
  store::runCallbacks();
  EXPECT_EQ(told, 0);
  EXPECT_EQ(store::numLobbyMembers(lobby), 0);
  EXPECT_EQ(store::lobbyOwner(lobby), 0u);
  EXPECT_EQ(store::lobbyData(lobby, "gameVersion"), "");
  EXPECT_EQ(store::friendCount(), 0);
  EXPECT_EQ(store::friendPersonaName(kOther), "");
  EXPECT_EQ(store::lobbyChatEntry(lobby, 1, nullptr, nullptr, 0), 0);
  ASSERT_TRUE(store::acceptP2PSessionWithUser(kOther));
  EXPECT_FALSE(store::isP2PPacketAvailable(nullptr, 0));
  EXPECT_EQ(store::lobbyByIndex(0), 0u);
}

// The broker's reason for a user it does not hold goes with the broker:
// refused at a full broker, or forgotten, and then finding it gone while it
// says hello again, the user is told the broker went away.
TEST_F(BrokerTest, AStoreClientRetryingWhenItsBrokerWentAwaySaysSo) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "refused at a full broker" : "forgotten");
    GoneBroker gone(options());
    std::vector<std::unique_ptr<BrokerPeer>> holders;
    for (std::uint64_t id = 2001; full && id < 2001 + store::kMaxBrokerUsers; ++id) {
      holders.push_back(std::make_unique<BrokerPeer>(gone.broker->port()));
      ASSERT_EQ(join(*holders.back(), id, "holder"), "welcome") << id;
    }
    connectClient(gone.broker->port());
    if (full) {
      ASSERT_EQ(store::brokerError(), "the broker refused the user: broker full");
    } else {
      ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
      // Silent past its expiry, it says its keep-alive and the broker, serving
      // no more of it, answers once: the user is forgotten.
      gone.broker->stop();
      clock += kExpiry;
      store::runCallbacks();
      gone.broker->serve(BrokerPeer::kWaitMs);
    }
    gone.broker.reset();
    clock += store::kKeepAliveMs;
    // Told it was forgotten, it says hello at once, and that goes unanswered.
    EXPECT_TRUE(deliverUntil([] { return store::brokerError() == "the broker went away"; }))
        << store::brokerError();
    EXPECT_FALSE(store::brokerConnected());
    EXPECT_TRUE(store::brokerRetrying());
    store::setClient(std::nullopt);
  }
}

// A broker the test plays by hand on a port of its own: it reads what the
// store client sends and answers it.
struct HandBroker {
  HeldPort held;
  sockaddr_in client{};
  // The next datagram from the client that `match` takes, within a bound
  // only a fault reaches; the others before it go to `passed`.
  std::string next(const std::function<bool(const std::string&)>& match) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(BrokerPeer::kWaitMs);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
              .count();
      pollfd p{held.socket, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
      char buffer[4096];
      socklen_t length = sizeof client;
      const ssize_t got =
          ::recvfrom(held.socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client), &length);
      if (got < 0) continue;
      std::string d(buffer, static_cast<std::size_t>(got));
      if (match(d)) return d;
      passed.push_back(std::move(d));
    }
  }
  std::string nextOp(const std::string& op) {
    return next([&](const std::string& d) { return field(d, 0) == op; });
  }
  void answer(const std::string& d) {
    ::sendto(held.socket, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof client);
  }
  std::vector<std::string> passed;
};

// A create or join whose answer came after the call had failed for its time
// still put the user in a lobby at the broker: the user leaves it, so that
// it neither fills another's lobby nor keeps one of its own nobody knows of.
// A late refusal put it nowhere, and it says nothing to it.
TEST_F(BrokerTest, AStoreClientLeavesALobbyWhoseAnswerCameLate) {
  // An id as the broker gives its lobbies.
  const std::uint64_t lobby = (1ULL << 56) | (8ULL << 52) | (0x40000ULL << 32) | 42;
  ASSERT_TRUE(store::isLobbyId(lobby));
  const std::string id = std::to_string(lobby);
  struct Case {
    std::string name;
    bool joining;
    std::string answer;  // its fields after the call's handle
    bool leaves;
  };
  const Case cases[] = {{"a create", false, "1\n" + id, true},
                        {"a join", true, id + "\n1", true},
                        {"a join to a full lobby", true, id + "\n4", false},
                        {"a create refused", false, "2\n0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBroker hand;
    ASSERT_NE(hand.held.port, 0);
    // Unanswered at start, it is taken by the welcome that comes later.
    connectClient(hand.held.port);
    ASSERT_FALSE(hand.nextOp("hello").empty());
    hand.answer("welcome");
    ASSERT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    std::vector<bool> failed;
    store::Callback<store::LobbyCreated> created(
        [&](const store::LobbyCreated& a) { failed.push_back(a.ioFailure); });
    store::Callback<store::LobbyEnter> entered(
        [&](const store::LobbyEnter& a) { failed.push_back(a.ioFailure); });
    const store::CallHandle call = c.joining ? store::joinLobby(lobby) : store::createLobby(2, 2);
    ASSERT_NE(call, 0u);
    const std::string asked = hand.nextOp(c.joining ? "join" : "create");
    ASSERT_EQ(field(asked, 1), std::to_string(call));
    clock += 5000;
    store::runCallbacks();
    ASSERT_EQ(failed, std::vector<bool>{true});
    // The broker's answer now: the lobby's state, then the call's.
    if (c.leaves)
      hand.answer("state\n" + id + "\n" + (c.joining ? "1002" : "1001") + "\n2\n2\n" +
                  (c.joining ? "1002,1001\nAnn\nZo" : "1001\nZo"));
    hand.answer(std::string(c.joining ? "entered" : "created") + "\n" + std::to_string(call) + "\n" +
                c.answer);
    // A join request after it: once that is read, so is the answer.
    int invited = 0;
    store::Callback<store::GameLobbyJoinRequested> invite(
        [&](const store::GameLobbyJoinRequested&) { ++invited; });
    hand.answer("invite\n" + id + "\n1002");
    ASSERT_TRUE(deliverUntil([&] { return invited == 1; }));
    // What the client said to it comes before a word it says after.
    hand.passed.clear();
    const std::string mark = "after the answer";
    ASSERT_TRUE(store::sendLobbyChatMsg(lobby, mark.data(), static_cast<int>(mark.size())));
    ASSERT_FALSE(hand.next([&](const std::string& d) { return d == "chat\n" + id + "\n" + mark; }).empty());
    EXPECT_EQ(std::count(hand.passed.begin(), hand.passed.end(), "leave\n" + id), c.leaves ? 1 : 0);
    EXPECT_EQ(failed, std::vector<bool>{true}) << "a second answer to the call";
    EXPECT_EQ(store::numLobbyMembers(lobby), 0);
    store::setClient(std::nullopt);
  }
}

// A late answer that names the lobby the game holds, or one it asks to join
// again, leaves nothing: the game would read that lobby, or be host of it,
// while out of it. Handles are sequential, so any sender can name one.
TEST_F(BrokerTest, AStoreClientKeepsALobbyALateAnswerNamesThatItHoldsOrAsksFor) {
  const std::uint64_t lobby = (1ULL << 56) | (8ULL << 52) | (0x40000ULL << 32) | 43;
  const std::string id = std::to_string(lobby);
  struct Case {
    std::string name;
    bool lateCreate;  // the call that timed out: a create, or a join to the lobby
    bool heldFirst;   // the second join is answered before the late answer
  };
  const Case cases[] = {{"a join asked again", false, false},
                        {"a join held", false, true},
                        {"a create, the lobby held", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBroker hand;
    ASSERT_NE(hand.held.port, 0);
    connectClient(hand.held.port);
    ASSERT_FALSE(hand.nextOp("hello").empty());
    hand.answer("welcome");
    ASSERT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    std::vector<std::pair<store::CallHandle, bool>> answers;  // handle, failed
    store::Callback<store::LobbyCreated> created(
        [&](const store::LobbyCreated& a) { answers.emplace_back(a.handle, a.ioFailure); });
    store::Callback<store::LobbyEnter> entered(
        [&](const store::LobbyEnter& a) { answers.emplace_back(a.handle, a.ioFailure); });
    const store::CallHandle first = c.lateCreate ? store::createLobby(2, 2) : store::joinLobby(lobby);
    ASSERT_NE(first, 0u);
    ASSERT_FALSE(hand.nextOp(c.lateCreate ? "create" : "join").empty());
    clock += 5000;
    store::runCallbacks();
    const store::CallHandle second = store::joinLobby(lobby);
    ASSERT_NE(second, 0u);
    ASSERT_FALSE(hand.nextOp("join").empty());
    hand.answer("state\n" + id + "\n1002\n2\n2\n1002,1001\nAnn\nZo\ngameVersion\t7");
    const std::string late = c.lateCreate ? "created\n" + std::to_string(first) + "\n1\n" + id
                                          : "entered\n" + std::to_string(first) + "\n" + id + "\n1";
    const std::string answer = "entered\n" + std::to_string(second) + "\n" + id + "\n1";
    hand.answer(c.heldFirst ? answer : late);
    hand.answer(c.heldFirst ? late : answer);
    ASSERT_TRUE(deliverUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0], std::make_pair(first, true));
    EXPECT_EQ(answers[1], std::make_pair(second, false));
    hand.passed.clear();
    const std::string mark = "after the answers";
    ASSERT_TRUE(store::sendLobbyChatMsg(lobby, mark.data(), static_cast<int>(mark.size())));
    ASSERT_FALSE(hand.next([&](const std::string& d) { return d == "chat\n" + id + "\n" + mark; }).empty());
    EXPECT_EQ(std::count(hand.passed.begin(), hand.passed.end(), "leave\n" + id), 0);
    EXPECT_EQ(store::numLobbyMembers(lobby), 2);
    EXPECT_EQ(store::lobbyData(lobby, "gameVersion"), "7");
    store::setClient(std::nullopt);
  }
}

// A flood of users that fill the broker before the game comes and talk at
// every keep-alive, each saying hello again when pushed out, as copies of a
// store client would: the game is in within about a minute of the broker's
// time, and keeps its place for its own minute after.
TEST_F(BrokerTest, AGameComesInWithinAMinuteOfATalkingFloodThatFilledTheBroker) {
  std::vector<std::unique_ptr<BrokerPeer>> flood;
  for (std::uint64_t id = 7000; id < 7000 + store::kMaxBrokerUsers; ++id) {
    flood.push_back(std::make_unique<BrokerPeer>(broker.port()));
    ASSERT_EQ(join(*flood.back(), id, "flood"), "welcome") << id;
  }
  const std::int64_t filled = clock;
  connectClient(broker.port());
  ASSERT_FALSE(store::brokerConnected());
  EXPECT_EQ(store::brokerError(), "the broker refused the user: broker full");
  // A keep-alive's time on, every copy speaks (or comes back in), then the
  // game takes the broker's answers.
  const auto step = [&] {
    clock += store::kKeepAliveMs;
    for (std::size_t i = 0; i < flood.size(); ++i)
      if (flood[i]->hello(7000 + i, "flood") == "welcome") flood[i]->send("alive");
    for (int i = 0; i < 2; ++i) {
      store::runCallbacks();
      store::detail::waitForBroker(200);
    }
    store::runCallbacks();
  };
  // Stepped on well past the minute, so that a late entry shows.
  while (!store::brokerConnected() && clock - filled < 2 * store::kSteadyHoldMs) step();
  ASSERT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
  EXPECT_LE(clock - filled, store::kSteadyHoldMs + store::kKeepAliveMs);
  const std::int64_t in = clock;
  const std::uint64_t losses = store::brokerLosses();
  while (clock + store::kKeepAliveMs < in + store::kSteadyHoldMs) {
    step();
    EXPECT_TRUE(store::brokerConnected()) << "pushed out after " << clock - in;
    EXPECT_EQ(store::brokerError(), "") << "pushed out after " << clock - in;
  }
  // Not pushed out and taken in again between two looks either.
  EXPECT_EQ(store::brokerLosses(), losses);
  // Still there: a list is answered.
  int listed = 0;
  store::Callback<store::LobbyMatchList> answer(
      [&](const store::LobbyMatchList& l) { listed = l.ioFailure ? -1 : 1; });
  ASSERT_NE(store::requestLobbyList(), 0u);
  EXPECT_TRUE(deliverUntil([&] { return listed != 0; }));
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
}

// A flood of users that filled the broker, talk at every keep-alive and say
// hello the instant they are told they were pushed out. Each case lets the
// game say its first word after its welcome either before or after the
// pushed-out user's hello reaches the broker.
class InstantFlood : public BrokerTest {
 protected:
  static constexpr std::uint64_t kFirst = 7000, kGame = 5001;
  void SetUp() override {
    BrokerTest::SetUp();
    game = std::make_unique<BrokerPeer>(broker.port());
    ticker = std::make_unique<BrokerPeer>(broker.port());
    for (std::uint64_t id = kFirst; id < kFirst + store::kMaxBrokerUsers; ++id) {
      flood.push_back(std::make_unique<BrokerPeer>(broker.port()));
      ASSERT_EQ(join(*flood.back(), id, "flood"), "welcome") << id;
    }
  }
  // Every user of the flood told "expired" says hello at once, answering its
  // challenge, and speaks when welcomed; again until none is told, once at
  // least `atLeast` users were: the broker told them before an answer the
  // test has read, but loopback may bring theirs later. Once none is told,
  // each user hears an answer the broker sends it after all that: a push-out
  // still on its way to any of them comes before it. The users told.
  std::set<std::size_t> answerAtOnce(std::size_t atLeast = 0) {
    std::set<std::size_t> told;
    const auto answer = [&](std::size_t i, const std::string& d) {
      if (d != "expired") return false;
      told.insert(i);
      if (flood[i]->hello(kFirst + i, "flood") == "welcome") flood[i]->send("alive");
      return true;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(BrokerPeer::kWaitMs);
    for (bool again = true; again;) {
      again = false;
      for (std::size_t i = 0; i < flood.size(); ++i)
        for (const std::string& d : flood[i]->drain()) again = answer(i, d) || again;
      if (!again && told.size() < atLeast) again = floodHears(until);
      if (again) continue;
      for (std::size_t i = 0; i < flood.size(); ++i) {
        // A hello without its challenge changes nothing and is answered
        // with one, after what the broker sent this user before.
        const std::size_t from = flood[i]->seen.size();
        flood[i]->send("hello\n" + std::to_string(kFirst + i) + "\nflood\n1");
        if (flood[i]->waitForOp("challenge").empty()) {
          ADD_FAILURE() << "no answer for user " << i;
          return told;
        }
        const std::vector<std::string> before(flood[i]->seen.begin() + static_cast<std::ptrdiff_t>(from),
                                              flood[i]->seen.end() - 1);
        for (const std::string& d : before) again = answer(i, d) || again;
      }
    }
    return told;
  }
  // Whether a user of the flood has something to read before `until`.
  bool floodHears(std::chrono::steady_clock::time_point until) {
    std::vector<pollfd> sockets;
    for (const auto& peer : flood) sockets.push_back({peer->fd(), POLLIN, 0});
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
            .count();
    return left > 0 && ::poll(sockets.data(), sockets.size(), static_cast<int>(left)) > 0;
  }
  // A keep-alive's time on: the flood and the game speak, each word taken
  // before the next step; the flood answers what it is told at once, and
  // `told` users of it at least are told.
  void step(bool gameIn, std::size_t told = 0) {
    clock += store::kKeepAliveMs;
    for (std::size_t i = 0; i < flood.size(); ++i) {
      flood[i]->send("alive");
      // In batches the broker's socket takes whole.
      if (i % 32 == 31) taken();
    }
    taken();
    answerAtOnce(told);
    if (gameIn) {
      game->send("alive");
      settle(*game, kGame, "game");
    }
  }
  // Waits until the broker has handled what was sent before: a hello without
  // its challenge, from a peer of its own, is answered after it and holds no
  // place.
  void taken() {
    ticker->send("hello\n4242\nticker\n1");
    ASSERT_FALSE(ticker->waitForOp("challenge").empty());
  }
  std::vector<std::unique_ptr<BrokerPeer>> flood;
  std::unique_ptr<BrokerPeer> game, ticker;
};

TEST_F(InstantFlood, TheGameGetsInAndKeepsItsPlace) {
  for (const bool speaksFirst : {false, true}) {
    SCOPED_TRACE(speaksFirst ? "the game speaks first" : "the pushed-out user's hello first");
    const std::int64_t start = clock;
    std::string answer;
    // Stepped on well past the minute, so that a late entry shows.
    while (clock - start < 2 * store::kSteadyHoldMs) {
      step(false);
      answer = game->hello(kGame, "game");
      if (answer == "welcome") break;
      ASSERT_EQ(answer, "refused\nbroker full");
    }
    ASSERT_EQ(answer, "welcome");
    EXPECT_LE(clock - start, store::kSteadyHoldMs + store::kKeepAliveMs);
    if (speaksFirst) {
      game->send("alive");
      settle(*game, kGame, "game");
    }
    // The one whose minute ran out first gave way, and no other after it.
    EXPECT_EQ(answerAtOnce(1).size(), 1u);
    if (!speaksFirst) {
      game->send("alive");
      settle(*game, kGame, "game");
    }
    // The game keeps its place for its own minute in no lobby.
    const std::int64_t in = clock;
    while (clock + store::kKeepAliveMs < in + store::kSteadyHoldMs) step(true);
    EXPECT_EQ(std::count(game->seen.begin(), game->seen.end(), "expired"), 0);
    EXPECT_EQ(broker.users(), store::kMaxBrokerUsers);
    // The next case: the game leaves, and the flood takes its place again.
    game->send("bye");
    game->seen.clear();
    // The one pushed out is told again at its keep-alive, and comes in.
    step(false, 1);
    ASSERT_EQ(broker.users(), store::kMaxBrokerUsers);
  }
}

// A lobby's state names its members in their order, and goes to them again
// when a member comes back under a new name.
TEST_F(BrokerTest, ALobbysStateNamesItsMembers) {
  BrokerPeer owner(broker.port()), guest(broker.port());
  ASSERT_EQ(join(owner, 5, "Ann"), "welcome");
  ASSERT_EQ(join(guest, 6, "Bo"), "welcome");
  owner.send("create\n1\n2\n2");
  const std::string lobby = field(owner.waitForOp("created"), 3);
  guest.send("join\n2\n" + lobby);
  const std::string joined = guest.waitForOp("state");
  EXPECT_EQ(field(joined, 5), "5,6");
  EXPECT_EQ(field(joined, 6), "Ann");
  EXPECT_EQ(field(joined, 7), "Bo");
  ASSERT_EQ(guest.hello(6, "Bo B"), "welcome");
  const std::string renamed =
      owner.waitFor([](const std::string& d) { return field(d, 0) == "state" && field(d, 7) == "Bo B"; });
  EXPECT_EQ(field(renamed, 5), "5,6");
  EXPECT_EQ(field(renamed, 6), "Ann");
}

TEST_F(BrokerTest, ALobbyStateNeverGrowsPastWhatAReaderTakesWhole) {
  BrokerPeer owner(broker.port()), reader(broker.port()), joiner(broker.port());
  ASSERT_EQ(join(owner, 5, "Ann"), "welcome");
  ASSERT_EQ(join(reader, 6, "Bo"), "welcome");
  ASSERT_EQ(join(joiner, 10000000000000000000ull, "Cy"), "welcome");
  // Asked for 250 members, the lobby holds two.
  owner.send("create\n1\n2\n250");
  std::uint64_t lobby = 0;
  ASSERT_TRUE(store::wire::number(field(owner.waitForOp("created"), 3), lobby));
  const auto made = std::find_if(owner.seen.begin(), owner.seen.end(),
                                 [](const std::string& d) { return field(d, 0) == "state"; });
  ASSERT_NE(made, owner.seen.end());
  EXPECT_EQ(field(*made, 4), "2");
  for (int i = 0; i < 20; ++i)
    owner.send("data\n" + std::to_string(lobby) + "\nkey" + std::to_string(i) + "\n" + std::string(255, 'v'));
  owner.send("data\n" + std::to_string(lobby) + "\nlast\nx");
  reader.send("list\n2");
  const std::string state = reader.waitForOp("state");
  EXPECT_LE(state.size(), store::kMaxBrokerDatagram);
  EXPECT_NE(state.find("\nkey0\t"), std::string::npos);
  EXPECT_NE(state.find("\nlast\tx"), std::string::npos);
  EXPECT_EQ(state.find("\nkey19\t"), std::string::npos);
  // The member with the longest id still fits; nobody more comes in.
  joiner.send("join\n3\n" + std::to_string(lobby));
  const std::string joined = joiner.waitForOp("state");
  EXPECT_LE(joined.size(), store::kMaxBrokerDatagram);
  EXPECT_EQ(field(joined, 5), "5,10000000000000000000");
  EXPECT_EQ(field(joiner.waitForOp("entered"), 3), "1");
  reader.send("join\n4\n" + std::to_string(lobby));
  EXPECT_EQ(field(reader.waitForOp("entered"), 3), "4");
}

// Members with the longest names and ids there are, in a lobby whose owner
// set as much data as it may while it had a short name and was alone: every
// state its members get is read whole, with every key set.
TEST_F(BrokerTest, AFullDataLobbyOfTwoLongestNamesIsReadWhole) {
  BrokerPeer owner(broker.port()), joiner(broker.port()), lister(broker.port());
  constexpr std::uint64_t kLongestId = 10000000000000000000ull;
  ASSERT_EQ(join(owner, 5, "Ann"), "welcome");
  ASSERT_EQ(join(joiner, kLongestId, longName(6)), "welcome");
  ASSERT_EQ(join(lister, 7, "Cy"), "welcome");
  owner.send("create\n1\n2\n2");
  const std::string lobby = field(owner.waitForOp("created"), 3);
  for (int i = 0; i < 20; ++i)
    owner.send("data\n" + lobby + "\nkey" + std::to_string(i) + "\n" + std::string(255, 'v'));
  settle(owner, 5, "Ann");
  const auto keys = [](const std::string& state) { return std::count(state.begin(), state.end(), '\t'); };
  std::ptrdiff_t keysSet = 0;
  for (const std::string& d : owner.seen)
    if (field(d, 0) == "state") keysSet = std::max(keysSet, keys(d));
  EXPECT_GT(keysSet, 5);
  EXPECT_LT(keysSet, 20) << "the data was never full";
  joiner.send("join\n1\n" + lobby);
  ASSERT_EQ(field(joiner.waitForOp("entered"), 3), "1");
  // The owner comes back under the longest name.
  ASSERT_EQ(owner.hello(5, longName(5)), "welcome");
  const auto renamed = [](const std::string& d) {
    return field(d, 0) == "state" && field(d, 6) == longName(5);
  };
  for (BrokerPeer* member : {&owner, &joiner}) {
    const std::string state = member->waitFor(renamed);
    ASSERT_FALSE(state.empty());
    EXPECT_LE(state.size(), store::kMaxBrokerDatagram);
    EXPECT_EQ(field(state, 5), "5," + std::to_string(kLongestId));
    EXPECT_EQ(field(state, 7), longName(6));
    EXPECT_EQ(keys(state), keysSet);
  }
  // Full, it is listed no more.
  lister.send("list\n2");
  EXPECT_EQ(field(lister.waitForOp("listed"), 2), "");
}

// A list answer names at most so many lobbies, with one state each for the
// lister alone, and a lister gets only a few answers a second.
TEST_F(BrokerTest, AListAnswerIsBoundedAndSoIsHowOftenItComes) {
  std::vector<std::unique_ptr<BrokerPeer>> hosts;
  ASSERT_NO_FATAL_FAILURE(hostLobbies(hosts, store::kMaxListedLobbies + 4));
  BrokerPeer lister(broker.port());
  ASSERT_EQ(join(lister, 100, "lister"), "welcome");
  for (int i = 0; i < store::kListBurst; ++i) {
    lister.seen.clear();
    lister.send("list\n" + std::to_string(i));
    const std::string listed = lister.waitForOp("listed");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), ',') + 1,
              static_cast<std::ptrdiff_t>(store::kMaxListedLobbies))
        << listed;
    EXPECT_EQ(std::count_if(lister.seen.begin(), lister.seen.end(),
                            [](const std::string& d) { return field(d, 0) == "state"; }),
              static_cast<std::ptrdiff_t>(store::kMaxListedLobbies));
  }
  lister.send("list\n9");
  EXPECT_EQ(lister.waitForOp("listed"), "listed\n9\n\nbusy");
  clock += store::kListRefillMs;
  lister.send("list\n10");
  EXPECT_EQ(field(lister.waitForOp("listed"), 3), "");
  lister.send("list\n11");
  EXPECT_EQ(field(lister.waitForOp("listed"), 3), "busy");
  // The hosts heard nothing of it: only their own lobby's first state.
  hosts.front()->seen.clear();
  settle(*hosts.front(), 1, "host");
  EXPECT_EQ(std::count_if(hosts.front()->seen.begin(), hosts.front()->seen.end(),
                          [](const std::string& d) { return field(d, 0) == "state"; }),
            0);
}

// What goes out for each datagram in is bounded: roster changes within the
// roster's interval go out as one roster, and so do the users one expiry
// pass forgets. The broker here has no socket: it only counts what it sends.
TEST(BrokerCounts, RosterChangesGoOutOnceAnInterval) {
  std::int64_t now = 1000;
  store::BrokerOptions options;
  options.expiryMs = 30000;
  options.clock = [&] { return now; };
  store::Broker broker(options);
  std::uint16_t port = 2000;
  const auto arrive = [&](std::uint64_t id) {
    broker.handleDatagram(port, "hello\n" + std::to_string(id) + "\n" + std::string(250, 'n') + "\n1\n" +
                                    broker.challengeFor(port, id));
    broker.handleDatagram(port, "alive");
    ++port;
  };
  for (std::uint64_t id = 1; id <= 100; ++id) arrive(id);
  now += store::kRosterIntervalMs;
  broker.handleDatagram(2000, "alive");
  EXPECT_EQ(broker.users(), 100u);
  // Fifteen more users, thirty datagrams: one welcome each, no roster yet.
  const auto before = broker.counts();
  for (std::uint64_t id = 101; id <= 115; ++id) arrive(id);
  auto after = broker.counts();
  EXPECT_EQ(after.in - before.in, 30u);
  EXPECT_EQ(after.out - before.out, 15u);
  // Then one roster, in parts, to each of the 115.
  now += store::kRosterIntervalMs;
  broker.handleDatagram(2000, "alive");
  const auto pushed = broker.counts();
  const std::uint64_t parts = (pushed.out - after.out) / 115;
  EXPECT_EQ((pushed.out - after.out) % 115, 0u);
  EXPECT_GE(parts, 8u);
  EXPECT_LE(parts, 9u);
  // All but one fall silent and are forgotten in one pass: one roster, of
  // one part, to the one left.
  after = broker.counts();
  now += options.expiryMs - store::kRosterIntervalMs / 2;
  broker.handleDatagram(2000, "alive");
  EXPECT_EQ(broker.users(), 1u);
  EXPECT_EQ(broker.counts().out - after.out, 1u);
}

}  // namespace
