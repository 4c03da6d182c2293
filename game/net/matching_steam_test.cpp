/*
 * Runs the store-backed lobby code against a broker inside the test process, with scripted peers
 * that send it raw text lines as other users would. A test starts a call, pumps deliverUntil until
 * the query's state leaves 1, and then reads the outcome: 2 with a lobby or results, or 3 with a
 * result code. The store's client settings are global, so they are set before init and cleared at
 * the end. Two tests do without a live broker: one feeds datagrams straight to the store, the
 * other makes calls with no broker configured.
 */
#include "game/net/matching_steam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/store/broker.h"
#include "platform/store/broker_peer.h"
#include "platform/store/broker_wire.h"
#include "platform/store/store.h"
#include "platform/testing/restore.h"

namespace {

using store::deliverUntil;

// The game's own user and the scripted peer. Further peers take 2003 to 2006, so no two users in a
// test share an id.
constexpr std::uint64_t kMe = 2001, kPeer = 2002;

// Gives each test a started broker, a connected store client, a matching object and one peer of
// the same app id, 9. The peer acts through text lines alone, so what it does reaches the game
// only by way of the broker and the store.
class Lobbies : public ::testing::Test {
 protected:
  // The order matters: the port is read from the broker after it is opened, the client settings
  // must be in place before init, and the matching object is made once the store is connected.
  // ASSERT stops the set-up at the first step that fails.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(broker.open(&error)) << error;
    broker.start();
    store::ClientSettings client;
    client.appId = 9;
    client.userId = kMe;
    // The name is UTF-8 with one two-byte letter, so the tests can tell a decoded name from one
    // copied byte by byte.
    client.personaName = "Zo\xc3\xab";
    client.brokerPort = broker.port();
    store::setClient(client);
    ASSERT_TRUE(store::init());
    ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
    matching = std::make_unique<Matching_Steam>();
    peer = std::make_unique<store::BrokerPeer>(broker.port());
    ASSERT_EQ(peer->hello(kPeer, "Ann", 9), "welcome");
  }
  // The matching object holds store callbacks, so it goes before the client settings are cleared.
  // The broker stops last.
  void TearDown() override {
    matching.reset();
    store::setClient(std::nullopt);
    broker.stop();
  }
  // State 1 is a call still waiting for its answer. Both 2 and 3 count as finished, so callers
  // check which one it was.
  static bool finished(const std::shared_ptr<MatchQuery>& q) { return q->state != 1; }
  // The peer's own lobby with the data a host of the game writes.
  std::uint64_t peerLobby(const std::string& version, const std::string& name = "Zo\xc3\xab") {
    peer->send("create\n1\n2\n2");
    std::uint64_t id = 0;
    // The answer's fields are the op, the call's handle, a result and the lobby id, counted from
    // 0, so the id is field 3.
    store::wire::number(store::wire::field(peer->waitForOp("created"), 3), id);
    peer->send("data\n" + std::to_string(id) + "\nname\n" + name);
    // Type 1 is an ordinary game; a campaign lobby carries 2.
    peer->send("data\n" + std::to_string(id) + "\ngameType\n1");
    peer->send("data\n" + std::to_string(id) + "\ngameVersion\n" + version);
    return id;
  }

  // Declared before the peer, so it is destroyed after it.
  store::Broker broker{store::BrokerOptions{}};
  std::unique_ptr<store::BrokerPeer> peer;
  std::unique_ptr<Matching_Steam> matching;
};

// Covers the hosting side: a finished create must leave us as owner and sole member, with the data
// that other players' searches and joins read already written.
TEST_F(Lobbies, ACreatedLobbyIsOwnedAndCarriesTheGamesData) {
  auto q = matching->createLobby(false, 2, true, "0.17.0");
  EXPECT_EQ(q->kind, 0);
  ASSERT_TRUE(deliverUntil([&] { return finished(q); }));
  ASSERT_EQ(q->state, 2);
  ASSERT_TRUE(q->lobby);
  // lobbyId() exists only on the store's lobby class. The cast holds because Matching_Steam made
  // this lobby.
  const auto& lobby = static_cast<MatchLobby_Steam&>(*q->lobby);
  EXPECT_TRUE(lobby.isOwner(kMe));
  EXPECT_TRUE(lobby.membersChanged);
  ASSERT_EQ(lobby.members.size(), 1u);
  EXPECT_EQ(lobby.members[0].name, u"Zo\u00eb");
  // The third argument of createLobby was true, a campaign, which is written as type 2.
  EXPECT_EQ(store::lobbyData(lobby.lobbyId(), "gameType"), "2");
  EXPECT_EQ(store::lobbyData(lobby.lobbyId(), "gameVersion"), "0.17.0");
  // Lobby data keeps the persona name in UTF-8, while the member's name above is UTF-16.
  EXPECT_EQ(store::lobbyData(lobby.lobbyId(), "name"), "Zo\xc3\xab");
}

TEST_F(Lobbies, AListFindsTheLobbyOfThisVersionAndItsUtf8Name) {
  const std::uint64_t id = peerLobby("0.17.0", "Bo");
  peerLobby("0.16.0");  // the peer moves on: its first lobby goes with it
  const std::uint64_t other = peerLobby("0.17.0");
  auto q = matching->listLobbies(false, 2, false, "0.17.0");
  ASSERT_TRUE(deliverUntil([&] { return finished(q); }));
  ASSERT_EQ(q->state, 2);
  ASSERT_EQ(q->results.size(), 1u);
  // Only the peer's last lobby is left to find, so the single result must be that one.
  EXPECT_EQ(q->results[0].id, other);
  EXPECT_EQ(q->results[0].name, u"Zo\u00eb");
  EXPECT_NE(id, other);
  // A campaign search asks for the other game type.
  auto campaign = matching->listLobbies(false, 2, true, "0.17.0");
  // The peer's lobby has type 1, so this search for type 2 finishes with an empty list.
  ASSERT_TRUE(deliverUntil([&] { return finished(campaign); }));
  EXPECT_TRUE(campaign->results.empty());
}

// The store lets us into the lobby; the version mismatch is what fails the query. Its code, 12,
// differs from the 3 given when the store itself fails a join.
TEST_F(Lobbies, JoiningALobbyOfAnotherVersionFailsWithTwelveAndLeavesIt) {
  const std::uint64_t id = peerLobby("0.16.0");
  auto q = matching->joinLobby(LobbyEntry{id, u""}, 2, false, "0.17.0");
  ASSERT_TRUE(deliverUntil([&] { return finished(q); }));
  EXPECT_EQ(q->state, 3);
  EXPECT_EQ(q->result, 12);
  EXPECT_FALSE(q->lobby);
  // The peer sees us come and go.
  EXPECT_FALSE(peer->waitFor([&](const std::string& d) {
                     // Field 5 of a state line lists the members, separated by commas. The value
                     // 2002 means the peer alone, where 2002,2001 would have us in the lobby too.
                     return store::wire::field(d, 0) == "state" &&
                            store::wire::field(d, 5) == std::to_string(kPeer);
                   })
                   .empty());
}

TEST_F(Lobbies, AJoinedLobbyHasItsMembersOwnerChatAndPackets) {
  const std::uint64_t id = peerLobby("0.17.0");
  auto q = matching->joinLobby(LobbyEntry{id, u""}, 2, false, "0.17.0");
  ASSERT_TRUE(deliverUntil([&] { return finished(q); }));
  ASSERT_EQ(q->state, 2);
  MatchLobby& lobby = *q->lobby;
  ASSERT_EQ(lobby.members.size(), 2u);
  EXPECT_EQ(lobby.members[0].id, kPeer);
  EXPECT_EQ(lobby.members[0].name, u"Ann");
  EXPECT_EQ(lobby.ownerId(), kPeer);
  EXPECT_FALSE(lobby.isOwner(kMe));

  peer->send("chat\n" + std::to_string(id) + "\nhello");
  LobbyEntry sender;
  std::u16string text;
  // popChatMessage returns false while nothing is queued, so it can serve as the wait's condition.
  // The pass that succeeds has also taken the message off the queue.
  ASSERT_TRUE(deliverUntil([&] { return lobby.popChatMessage(&sender, &text); }));
  EXPECT_EQ(sender.id, kPeer);
  EXPECT_EQ(sender.name, u"Ann");
  EXPECT_EQ(text, u"hello");

  // A member's packets are taken; a stranger's session is not accepted.
  store::BrokerPeer stranger(broker.port());
  // The stranger plays the same game and is welcomed by the broker, so the one thing that sets it
  // apart is that it is not in the lobby.
  ASSERT_EQ(stranger.hello(2003, "X", 9), "welcome");
  stranger.send("p2p\n" + std::to_string(kMe) + "\nintruder");
  peer->send("p2p\n" + std::to_string(kMe) + "\nfirst");
  peer->send("p2p\n" + std::to_string(kMe) + "\nsecond");
  std::vector<std::string> got;
  // The two packets may arrive in different rounds, so each round drains what is there and the
  // wait ends when two have been collected. Packet bytes carry no terminator; the length decides
  // where each string ends.
  ASSERT_TRUE(deliverUntil([&] {
    std::uint8_t buffer[1200];
    std::uint32_t length = 0;
    std::uint64_t from = 0;
    while (lobby.packetAvailable() && lobby.readPacket(buffer, sizeof buffer, &length, &from)) {
      EXPECT_EQ(from, kPeer);
      got.emplace_back(reinterpret_cast<char*>(buffer), length);
    }
    return got.size() == 2;
  }));
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(lobby.packetAvailable());  // the stranger's packet stays hidden

  // The peer leaves: the lobby reports it, and hands us the lobby.
  lobby.membersChanged = false;
  peer->send("leave\n" + std::to_string(id));
  // The flag was cleared just above, so this wait ends on the peer's leaving and not on an earlier
  // change.
  ASSERT_TRUE(deliverUntil([&] { return lobby.membersChanged; }));
  ASSERT_EQ(lobby.members.size(), 1u);
  EXPECT_TRUE(lobby.isOwner(kMe));

  // After leave the object still exists but must act as an empty lobby: owner 0, not joined, and
  // no chat in or out.
  lobby.leave();
  EXPECT_EQ(lobby.ownerId(), 0u);
  EXPECT_FALSE(lobby.isJoined());
  lobby.sendChat("after");  // nothing is sent
  peer->send("chat\n" + std::to_string(id) + "\nlate");
  store::runCallbacks();
  EXPECT_FALSE(lobby.popChatMessage(nullptr, nullptr));
}

// A friends-only list is finished when the call returns, without pumping callbacks. One peer is in
// a lobby of another app and one has no lobby at all, and neither may appear in the result.
TEST_F(Lobbies, FriendsOnlyListsAnswerAtOnceWithFriendsInThisGamesLobbies) {
  store::BrokerPeer elsewhere(broker.port());
  ASSERT_EQ(elsewhere.hello(2004, "Other game", 5), "welcome");
  elsewhere.send("create\n1\n2\n2");
  elsewhere.waitForOp("created");
  store::BrokerPeer idle(broker.port());
  ASSERT_EQ(idle.hello(2005, "Idle", 9), "welcome");
  auto empty = matching->listLobbies(true, 2, false, "0.17.0");
  EXPECT_EQ(empty->state, 2);
  const std::uint64_t id = peerLobby("0.17.0");
  // The list is built from what the store already knows of friends, so the test first waits until
  // the peer's lobby shows up there.
  ASSERT_TRUE(deliverUntil([&] {
    std::uint64_t lobby = 0;
    return store::friendGamePlayed(kPeer, &lobby, nullptr) && lobby == id;
  }));
  // The version given matches no lobby, yet the friend is found: this kind of list does not filter
  // by version.
  auto q = matching->listLobbies(true, 2, false, "any");
  EXPECT_EQ(q->state, 2);
  ASSERT_EQ(q->results.size(), 1u);
  EXPECT_EQ(q->results[0].id, id);
  // The result carries the friend's name, Ann, not the name stored in the lobby's data.
  EXPECT_EQ(q->results[0].name, u"Ann");
}

TEST_F(Lobbies, JoinRequestsQueueInArrivalOrder) {
  const std::uint64_t first = peerLobby("0.17.0");
  peer->send("invite\n" + std::to_string(first) + "\n" + std::to_string(kMe));
  store::BrokerPeer other(broker.port());
  ASSERT_EQ(other.hello(2006, "Cy", 9), "welcome");
  other.send("create\n1\n2\n2");
  std::uint64_t second = 0;
  store::wire::number(store::wire::field(other.waitForOp("created"), 3), second);
  other.send("invite\n" + std::to_string(second) + "\n" + std::to_string(kMe));
  std::uint64_t got = 0;
  // The two invites come from different sockets, so each gets its own wait. Taking the first must
  // not disturb the second.
  ASSERT_TRUE(deliverUntil([&] { return matching->popJoinRequest(&got); }));
  EXPECT_EQ(got, first);
  ASSERT_TRUE(deliverUntil([&] { return matching->popJoinRequest(&got); }));
  EXPECT_EQ(got, second);
  EXPECT_FALSE(matching->popJoinRequest(&got));
  // A null output is accepted when the queue is empty.
  EXPECT_FALSE(matching->popJoinRequest(nullptr));
}

TEST_F(Lobbies, AFloodedChatKeepsItsNewestLinesAndJoinRequestsTheirFirst) {
  const std::uint64_t id = peerLobby("0.17.0");
  auto q = matching->joinLobby(LobbyEntry{id, u""}, 2, false, "0.17.0");
  ASSERT_TRUE(deliverUntil([&] { return finished(q); }));
  ASSERT_EQ(q->state, 2);
  MatchLobby& lobby = *q->lobby;
  constexpr std::size_t kOver = 10;
  // A call of our own is answered after everything the peer sent before it.
  // The store keeps only its newest few chat texts (and a socket only so many
  // datagrams), so they come in batches.
  const auto roundTrip = [&] {
    auto list = matching->listLobbies(false, 2, false, "0.17.0");
    return deliverUntil([&] { return finished(list); });
  };
  // Sends 266 lines, c0 to c265, with a pause after every 32. The last ten, sent after the eighth
  // pause, are collected by the round trip that follows the invites.
  for (std::size_t i = 0; i < MatchLobby_Steam::kChatKept + kOver; ++i) {
    peer->send("chat\n" + std::to_string(id) + "\nc" + std::to_string(i));
    if (i % 32 == 31) {
      ASSERT_TRUE(roundTrip());
    }
  }
  for (std::size_t i = 0; i < Matching_Steam::kJoinRequestsKept + kOver; ++i)
    peer->send("invite\n" + std::to_string(id) + "\n" + std::to_string(kMe));
  ASSERT_TRUE(roundTrip());

  // Both queues are emptied here and counted: 256 of the 266 lines and 16 of the 26 invites should
  // remain.
  std::vector<std::u16string> chat;
  std::u16string text;
  while (lobby.popChatMessage(nullptr, &text)) chat.push_back(text);
  std::size_t requests = 0;
  for (std::uint64_t got = 0; matching->popJoinRequest(&got); ++requests) EXPECT_EQ(got, id);
  for (const auto& [what, kept, seen] :
       {std::tuple{"chat", MatchLobby_Steam::kChatKept, chat.size()},
        std::tuple{"join requests", Matching_Steam::kJoinRequestsKept, requests}})
    EXPECT_EQ(seen, kept) << what;
  // front() and back() on an empty vector are undefined, so the test stops here if nothing was
  // kept.
  ASSERT_FALSE(chat.empty());
  EXPECT_EQ(chat.front(), u"c10") << "the oldest lines go";
  EXPECT_EQ(chat.back(), u"c265");
}

// The store losing its broker drops the user from every lobby it was in: the
// lobby the game holds is no longer joined and names nobody, even once a
// broker takes the user again, and a new lobby is made as before.
TEST(LobbiesLostWithTheBroker, ALobbyTheStoreLostIsNoLongerJoined) {
  // Runs the whole scenario twice, as owner of the lobby and as guest in the peer's, since both
  // must lose it in the same way.
  for (const bool hosting : {true, false}) {
    SCOPED_TRACE(hosting ? "hosting" : "joined");
    // Also runs when a failed ASSERT returns early, so the settings do not leak into the next
    // test.
    const platform_testing::AtScopeEnd cleanUp([&] { store::setClient(std::nullopt); });
    // The store reads its time from here, so the test can move it forward without sleeping.
    std::atomic<std::int64_t> clock{1000};
    auto gone = std::make_unique<store::Broker>(store::BrokerOptions{});
    std::string error;
    ASSERT_TRUE(gone->open(&error)) << error;
    gone->start();
    store::BrokerOptions next;
    // The replacement broker must use the same port, because the client's settings still name it.
    next.port = gone->port();
    store::ClientSettings client;
    client.appId = 9;
    client.userId = kMe;
    client.personaName = "Zo";
    client.brokerPort = gone->port();
    client.clock = [&] { return clock.load(); };
    store::setClient(client);
    ASSERT_TRUE(store::init());
    ASSERT_TRUE(store::brokerConnected()) << store::brokerError();
    store::BrokerPeer peer(gone->port());
    ASSERT_EQ(peer.hello(kPeer, "Ann", 9), "welcome");
    Matching_Steam matching;
    std::shared_ptr<MatchQuery> q;
    if (hosting) {
      q = matching.createLobby(false, 2, false, "0.17.0");
    } else {
      peer.send("create\n1\n2\n2");
      std::uint64_t its = 0;
      ASSERT_TRUE(store::wire::number(store::wire::field(peer.waitForOp("created"), 3), its));
      peer.send("data\n" + std::to_string(its) + "\ngameVersion\n0.17.0");
      // The list answer comes after the broker has handled the data line before it, so the version
      // is in place when the join reads it.
      peer.send("list\n2");
      ASSERT_FALSE(peer.waitForOp("listed").empty());
      q = matching.joinLobby(LobbyEntry{its, u""}, 2, false, "0.17.0");
    }
    ASSERT_TRUE(deliverUntil([&] { return q->state != 1; }));
    ASSERT_EQ(q->state, 2);
    auto& lobby = static_cast<MatchLobby_Steam&>(*q->lobby);
    const std::uint64_t id = lobby.lobbyId();
    ASSERT_TRUE(lobby.isJoined());
    ASSERT_EQ(lobby.ownerId(), hosting ? kMe : kPeer);
    gone.reset();
    // The broker is already destroyed, so nothing will answer this line. The wait below lasts
    // until the store reports the connection lost.
    lobby.sendChat("anyone?");
    ASSERT_TRUE(deliverUntil([&] { return !store::brokerConnected(); }));
    EXPECT_FALSE(lobby.isJoined());
    EXPECT_EQ(lobby.ownerId(), 0u);
    EXPECT_EQ(store::numLobbyMembers(id), 0);
    // A broker on the port again takes the user at its next hello.
    store::Broker later(next);
    ASSERT_TRUE(store::openWhenFree(later, &error)) << error;
    later.start();
    // Moves the time on by one keep-alive interval, which makes the next hello due.
    clock += store::kKeepAliveMs;
    ASSERT_TRUE(deliverUntil([] { return store::brokerConnected(); })) << store::brokerError();
    // Being connected again must not revive the old lobby, since the new broker never had it.
    EXPECT_FALSE(lobby.isJoined());
    EXPECT_EQ(store::numLobbyMembers(id), 0);
    auto again = matching.createLobby(false, 2, false, "0.17.0");
    ASSERT_TRUE(deliverUntil([&] { return again->state != 1; }));
    ASSERT_EQ(again->state, 2);
    EXPECT_TRUE(again->lobby->isJoined());
    EXPECT_TRUE(again->lobby->isOwner(kMe));
  }
}

// The store reads a whole batch of datagrams before it hands on their
// answers: a create or join answered in the batch that also loses the broker
// (and is welcomed again) names a lobby the store no longer holds, so it
// fails as any failed call, and no lobby of it reads as joined.
TEST_F(Lobbies, AnAnswerReadWithTheLossOfTheBrokerFailsItsCall) {
  broker.stop();  // only the datagrams below answer
  constexpr std::uint64_t kLost = 0x0184000000000001ull;
  const std::string lost = std::to_string(kLost);
  struct Case {
    const char* name;
    bool join;
    bool stateAfter;  // the lobby's state, as a late or hostile sender sends it, read after the welcome
  };
  for (const Case c : {Case{"create", false, false}, Case{"create, state read", false, true},
                       Case{"join, state read", true, true}}) {
    SCOPED_TRACE(c.name);
    store::detail::handleBrokerDatagram("welcome");
    ASSERT_TRUE(store::brokerConnected());
    // Handles are sequential: the call the game makes next has the one after.
    const store::CallHandle before = store::requestLobbyList();
    ASSERT_NE(before, 0u);
    const auto q = c.join ? matching->joinLobby(LobbyEntry{kLost, u""}, 2, false, "0.17.0")
                          : matching->createLobby(false, 2, false, "0.17.0");
    ASSERT_EQ(q->state, 1);
    const std::string handle = std::to_string(before + 1);
    // The two answers order their fields differently: entered has the lobby id before the result,
    // created has the result before the id.
    store::detail::handleBrokerDatagram(c.join ? "entered\n" + handle + "\n" + lost + "\n1"
                                               : "created\n" + handle + "\n1\n" + lost);
    // The loss and the new welcome come before any callback runs, so the successful answer is
    // already outdated when it is delivered.
    store::detail::handleBrokerDatagram("expired");
    store::detail::handleBrokerDatagram("welcome");
    // The state line names us as a member and has the right version, so neither of those can be
    // what makes the call fail.
    if (c.stateAfter)
      store::detail::handleBrokerDatagram("state\n" + lost + "\n" + std::to_string(kPeer) + "\n2\n2\n" +
                                          std::to_string(kPeer) + "," + std::to_string(kMe) +
                                          "\nAnn\nZo\ngameVersion\t0.17.0");
    // The queued answers reach the matching object here, after every datagram has been read.
    store::runCallbacks();
    EXPECT_EQ(q->state, 3);
    EXPECT_EQ(q->result, c.join ? 3 : 2);
    EXPECT_FALSE(q->lobby && q->lobby->isJoined());
    EXPECT_FALSE(store::inLobby(kLost));
  }
}

// With no broker configured the store refuses each call, so the queries come back already failed
// and no callbacks are run. The codes tell the calls apart: 2 for create, 3 for join, 4 for list.
TEST(LobbiesWithoutBroker, CallsTheStoreRefusesFailAtOnceWithTheirResults) {
  const platform_testing::AtScopeEnd cleanUp([&] { store::setClient(std::nullopt); });
  store::ClientSettings client;
  client.userId = kMe;
  store::setClient(client);
  ASSERT_TRUE(store::init());
  Matching_Steam matching;
  const auto create = matching.createLobby(false, 2, false, "0.17.0");
  const auto join = matching.joinLobby(LobbyEntry{0x0184000000000001ull, u""}, 2, false, "0.17.0");
  const auto list = matching.listLobbies(false, 2, false, "0.17.0");
  EXPECT_EQ(create->state, 3);
  EXPECT_EQ(create->result, 2);
  EXPECT_EQ(join->state, 3);
  EXPECT_EQ(join->result, 3);
  EXPECT_EQ(list->state, 3);
  EXPECT_EQ(list->result, 4);
  EXPECT_TRUE(list->results.empty());
}

}  // namespace
