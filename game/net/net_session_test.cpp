#include "game/net/net_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/network_base.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_world_fake.h"

namespace {

class TestLobby : public MatchLobby {
 public:
  TestLobby(std::uint64_t local, std::uint64_t owner) : local_(local), owner_(owner) {}
  std::uint64_t localUserId() const override { return local_; }
  // A lost lobby is one the store dropped with its broker: it names no owner.
  std::uint64_t ownerId() const override { return left || lost ? 0 : owner_; }
  void leave() override { left = true; }
  bool isJoined() const override { return !left && !lost; }
  bool popChatMessage(LobbyEntry* sender, std::u16string* text) override {
    if (chat.empty()) return false;
    if (sender) *sender = chat.front().first;
    if (text) *text = chat.front().second;
    chat.pop_front();
    return true;
  }
  void sendChat(const std::string& text) override { chats.push_back(text); }
  bool packetAvailable() override { return !waiting.empty(); }
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t, bool) override { return true; }
  bool readPacket(std::uint8_t*, std::uint32_t, std::uint32_t*, std::uint64_t*) override {
    if (waiting.empty()) return false;
    waiting.pop_front();
    return true;
  }
  void setMembers(std::vector<std::uint64_t> ids) {
    members.clear();
    for (auto id : ids) members.push_back({id, u"user" + std::u16string(1, char16_t(u'0' + id % 10))});
    membersChanged = true;
  }
  void setOwner(std::uint64_t owner) { owner_ = owner; }

  bool left = false;
  bool lost = false;
  std::vector<std::string> chats;
  std::deque<std::pair<LobbyEntry, std::u16string>> chat;
  std::deque<int> waiting;

 private:
  std::uint64_t local_, owner_;
};

class TestMatching : public Matching {
 public:
  std::shared_ptr<MatchQuery> createLobby(bool friendsOnly, int limit, bool campaign,
                                          const std::string& version) override {
    return issue(0, "create", friendsOnly, limit, campaign, version);
  }
  std::shared_ptr<MatchQuery> joinLobby(const LobbyEntry& lobby, int limit, bool campaign,
                                        const std::string& version) override {
    joinedIds.push_back(lobby.id);
    return issue(1, "join", false, limit, campaign, version);
  }
  std::shared_ptr<MatchQuery> listLobbies(bool friendsOnly, int limit, bool campaign,
                                          const std::string& version) override {
    return issue(3, "list", friendsOnly, limit, campaign, version);
  }
  bool popJoinRequest(std::uint64_t* id) override {
    if (requests.empty() || !id) return false;
    *id = requests.front();
    requests.pop_front();
    return true;
  }
  std::shared_ptr<MatchQuery> issue(int kind, const std::string& what, bool friendsOnly, int limit,
                                    bool campaign, const std::string& version) {
    auto q = std::make_shared<MatchQuery>();
    q->kind = kind;
    issued.push_back(q);
    calls.push_back(what + (friendsOnly ? " friends" : " open") + " " + std::to_string(limit) +
                    (campaign ? " campaign " : " ") + version);
    return q;
  }
  std::vector<std::shared_ptr<MatchQuery>> issued;
  std::vector<std::string> calls;
  std::vector<std::uint64_t> joinedIds;
  std::deque<std::uint64_t> requests;
};

class TestNetwork : public NetworkBase {
 public:
  Matching* getMatching() override { return &matching; }
  void setPlayedWith(std::uint64_t id) override { played.push_back(id); }
  TestMatching matching;
  std::vector<std::uint64_t> played;
};

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    versionString.text = "0.17.0";
    levelNumber = 0;
    levelState = 0;
    joinAllowed = true;
    netNotice = 0;
    gameMode = 0;
    NetSession::role = 0;
    NetSession::queries.clear();
    NetSession::reset(true);
    NetSession::leftLobby = false;
    NetSession::event = 0;
    NetSession::syncPhase = 0;
    NetSession::searching = NetSession::candidatesReady = NetSession::lobbySearchFailed = false;
    NetSession::lobbyCandidates.clear();
    NetSession::incomingLines.clear();
    NetSession::network = &network;
  }
  // The session and the queries the test made end here; the guards put back
  // the state as found after this.
  void TearDown() override {
    NetSession::reset(true);
    NetSession::queries.clear();
  }
  // The main loop's order: roles marked, then the session's step.
  void frame() {
    NetSession::markRolesDirty();
    NetSession::update();
  }
  void finish(int index, int state, std::shared_ptr<MatchLobby> lobby = nullptr, int result = 1) {
    auto& q = *network.matching.issued.at(static_cast<std::size_t>(index));
    q.state = state;
    q.result = result;
    q.lobby = std::move(lobby);
  }
  // Hosts a lobby owned by user 1 and runs the frame that builds its roster.
  std::shared_ptr<TestLobby> hostAs1() {
    NetSession::hostLobby(true, false);
    auto lobby = std::make_shared<TestLobby>(1, 1);
    lobby->setMembers({1});
    finish(0, 2, lobby);
    frame();
    return lobby;
  }
  static std::vector<std::string> reliable() { return NetSession::outgoingReliable; }
  static bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // The tests end sessions, and so does the tear-down: the state as found goes back.
  SessionRestore session;
  TestNetwork network;
  // After the network, so that the session lets go of it first: the
  // network, the search, the lines, and the game's level, mode, notice and
  // version that the set-up and the cases set.
  RestoreAtEnd<NetSession::network, NetSession::queries, NetSession::incomingLines, NetSession::role,
               NetSession::searching, NetSession::candidatesReady, NetSession::lobbySearchFailed,
               NetSession::lobbyCandidates, levelNumber, levelState, joinAllowed, netNotice, gameMode,
               versionString>
      kept_;
};

TEST_F(Session, TwoCreateCallsIssueOneQueryCarryingVersionAndLimit) {
  NetSession::hostLobby(true, true);
  NetSession::playerBases[9] = 5;
  NetSession::hostLobby(false, false);
  EXPECT_EQ(network.matching.calls, (std::vector<std::string>{"create open 2 campaign 0.17.0"}));
  EXPECT_TRUE(NetSession::playerBases.empty());  // the second call only clears the bases
  EXPECT_TRUE(NetSession::isActive());
  NetSession::joinLobby(LobbyEntry{77, u""});  // a query is pending: nothing is issued
  EXPECT_EQ(network.matching.calls.size(), 1u);
}

TEST_F(Session, ACreatedLobbyMakesThisMachineHostWithBaseZero) {
  auto lobby = hostAs1();
  EXPECT_EQ(NetSession::event, 5);
  EXPECT_EQ(NetSession::syncPhase, 9);
  EXPECT_TRUE(NetSession::createdAsHost && NetSession::lobbyEntered);
  ASSERT_EQ(NetSession::peers.size(), 1u);
  EXPECT_EQ(NetSession::peers[0].playerBase, 0);
  EXPECT_EQ(NetSession::hostUserId, 1u);
  EXPECT_TRUE(NetSession::isHost());
  EXPECT_FALSE(NetSession::isClient());
  EXPECT_EQ(NetSession::localUserId(), 1u);
  EXPECT_EQ(NetSession::remotePeerRole, 0);  // nobody else yet
}

TEST_F(Session, FailedQueriesGiveTheirEvents) {
  struct Case {
    int kind;  // 0 create, 1 join
    int result;
    int event;
    bool leaves;
  };
  for (const Case c : {Case{0, 2, 1, false}, Case{1, 3, 2, false}, Case{1, 12, 10, true}}) {
    SCOPED_TRACE(c.result);
    network.matching.issued.clear();
    NetSession::queries.clear();
    NetSession::resetPending = false;
    if (c.kind == 0)
      NetSession::hostLobby(true, false);
    else
      NetSession::joinLobby(LobbyEntry{5, u""});
    finish(0, 3, nullptr, c.result);
    frame();
    EXPECT_EQ(NetSession::event, c.event);
    EXPECT_EQ(NetSession::resetPending, c.leaves);
    EXPECT_FALSE(NetSession::isActive());
  }
}

TEST_F(Session, HostHandsOutBasesTenThenTwentyAndTellsThem) {
  auto lobby = hostAs1();
  NetSession::outgoingReliable.clear();
  NetSession::incomingLines.clear();
  lobby->setMembers({1, 42});
  frame();
  ASSERT_EQ(NetSession::peers.size(), 2u);
  EXPECT_EQ(NetSession::peers[1].playerBase, 10);
  EXPECT_TRUE(hasLine(reliable(), "u 42 10"));
  EXPECT_TRUE(hasLine(reliable(), "u 1 0"));
  EXPECT_TRUE(hasLine(NetSession::incomingLines, "u 42 10"));  // the host applies its own lines
  EXPECT_EQ(NetSession::remotePeerRole, 1);
  EXPECT_TRUE(std::count(network.played.begin(), network.played.end(), 42u) >= 1);

  // The guest leaves in the hub: the host is alone and says so.
  lobby->setMembers({1});
  frame();
  EXPECT_EQ(netNotice, 5);
  EXPECT_TRUE(NetSession::keptPeers.empty());
  netNotice = 0;
  lobby->setMembers({1, 43});
  frame();
  EXPECT_EQ(NetSession::peers[1].playerBase, 20);
  EXPECT_TRUE(hasLine(reliable(), "u 43 20"));
}

TEST_F(Session, AMemberLeavingDuringALevelRejoinsWithItsOldBase) {
  auto lobby = hostAs1();
  lobby->setMembers({1, 42});
  frame();
  levelNumber = 2;
  lobby->setMembers({1});
  frame();
  ASSERT_EQ(NetSession::keptPeers.size(), 1u);
  EXPECT_EQ(NetSession::keptPeers[0].playerBase, 10);
  EXPECT_EQ(NetSession::playerBases.count(42), 0u);

  levelState = 4;
  NetSession::outgoingReliable.clear();
  lobby->setMembers({1, 42});
  frame();
  EXPECT_EQ(NetSession::peers[1].playerBase, 10);
  EXPECT_TRUE(NetSession::rejoinPending);
  EXPECT_TRUE(hasLine(reliable(), "u 42 10"));
  EXPECT_TRUE(NetSession::takeKeptPeer(10));
  EXPECT_FALSE(NetSession::rejoinPending);
  EXPECT_FALSE(NetSession::takeKeptPeer(10));
  EXPECT_FALSE(NetSession::takeKeptPeer(-1));
}

TEST_F(Session, AGuestAlreadyInTheNewLobbyGetsItsBaseInTheSameUpdate) {
  NetSession::markRolesDirty();
  EXPECT_FALSE(NetSession::isHost());  // asked this frame before the lobby came
  NetSession::hostLobby(true, false);
  auto lobby = std::make_shared<TestLobby>(1, 1);
  lobby->setMembers({1, 42});
  finish(0, 2, lobby);
  NetSession::update();
  EXPECT_TRUE(hasLine(reliable(), "u 42 10"));
}

TEST_F(Session, AnArrivalDuringALevelIsRefusedWithoutABase) {
  auto lobby = hostAs1();
  levelNumber = 3;
  levelState = 2;
  NetSession::outgoingReliable.clear();
  NetSession::incomingLines.clear();
  lobby->setMembers({1, 0x100000055});
  frame();
  EXPECT_TRUE(hasLine(reliable(), "jcancel 85"));  // the low 32 bits
  EXPECT_TRUE(hasLine(NetSession::incomingLines, "jcancel 85"));
  const auto sent = reliable();
  EXPECT_EQ(
      std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind("u ", 0) == 0; }), 0);
  ASSERT_EQ(NetSession::peers.size(), 2u);
  EXPECT_TRUE(NetSession::peers[1].rejected);
  // It stays refused while it stays, and its leaving is no departure.
  lobby->setMembers({1, 0x100000055});
  frame();
  EXPECT_TRUE(NetSession::peers[1].rejected);
  lobby->setMembers({1});
  frame();
  EXPECT_EQ(netNotice, 0);
}

TEST_F(Session, TheHostLeavingTellsTheClientEvenAloneAndNineStays) {
  for (const int pending : {0, 9}) {
    SCOPED_TRACE(pending);
    NetSession::reset(true);
    network.matching.issued.clear();
    NetSession::joinLobby(LobbyEntry{500, u""});
    auto lobby = std::make_shared<TestLobby>(2, 1);
    lobby->setMembers({1, 2});
    finish(0, 2, lobby);
    frame();
    EXPECT_EQ(NetSession::event, 6);
    EXPECT_EQ(NetSession::hostUserId, 1u);
    EXPECT_TRUE(NetSession::isClient());
    netNotice = pending;
    lobby->setOwner(2);  // the store hands the lobby to the one who stays
    lobby->setMembers({2});
    frame();
    EXPECT_EQ(netNotice, pending == 9 ? 9 : 7);
    EXPECT_TRUE(NetSession::resetPending);
  }
}

TEST_F(Session, TheHostLeftAloneSaysSoUnlessNineIsShown) {
  for (const int pending : {0, 9}) {
    SCOPED_TRACE(pending);
    NetSession::reset(true);
    network.matching.issued.clear();
    NetSession::queries.clear();
    auto lobby = hostAs1();
    lobby->setMembers({1, 42});
    frame();
    netNotice = pending;
    lobby->setMembers({1});
    frame();
    EXPECT_EQ(netNotice, pending == 9 ? 9 : 5);
    netNotice = 0;
  }
}

// The game's own way out of a session whose partner is gone, as the world
// binding takes it: the session reset with leave, and the notice it raises.
struct LeavingWorld : FakeWorld {
  void leaveCoop() override {
    FakeWorld::leaveCoop();
    NetSession::reset(true);
    netNotice = 5;
  }
};

// The store losing its broker drops the user from its lobby: host or client,
// the session ends as when the partner said it left, whether or not a member
// list without the user comes with it, never as "the host left" keeping a
// lobby that names no owner. The rest of that frame's step still runs: a
// query the loss failed is handed on and an invite acted on at once (the
// frame's notice step shows the loss over their pages next); a new lobby is
// then made or joined as before.
TEST_F(Session, ALobbyLostWithTheBrokerEndsTheSessionAsThePartnerLeaving) {
  struct Case {
    bool host;
    bool memberListWithoutMe;
    int standing;  // the kind of the query that stands at the loss (0 create, 3 list), or -1
    bool world;    // a world bound, or the session alone
  };
  const Case cases[] = {{true, false, -1, true}, {true, true, 0, true},   {true, false, 3, true},
                        {false, false, 3, true}, {false, true, 0, true},  {false, false, -1, true},
                        {true, false, 0, false}, {false, false, 3, false}};
  for (const Case c : cases) {
    SCOPED_TRACE(std::string(c.host ? "host" : "client") + (c.memberListWithoutMe ? ", members read" : "") +
                 ", query " + std::to_string(c.standing) + (c.world ? "" : ", no world"));
    LeavingWorld world;
    struct Bound {
      explicit Bound(NetWorld* w) { netWorld = w; }
      ~Bound() { netWorld = nullptr; }
    } bound(c.world ? &world : nullptr);
    NetSession::reset(true);
    NetSession::leftLobby = false;
    NetSession::event = 0;
    NetSession::searching = NetSession::candidatesReady = NetSession::lobbySearchFailed = false;
    netNotice = 0;
    network.matching.issued.clear();
    network.matching.requests.clear();
    NetSession::queries.clear();
    std::shared_ptr<TestLobby> lobby;
    if (c.host) {
      lobby = hostAs1();
      lobby->setMembers({1, 42});
    } else {
      NetSession::joinLobby(LobbyEntry{500, u""});
      lobby = std::make_shared<TestLobby>(2, 1);
      lobby->setMembers({1, 2});
      finish(0, 2, lobby);
    }
    frame();
    ASSERT_TRUE(c.host ? NetSession::isHost() : NetSession::isClient());
    NetSession::event = 0;
    network.matching.issued.clear();
    if (c.standing == 0) NetSession::hostLobby(true, false);
    if (c.standing == 3) NetSession::findLobby(true);
    ASSERT_EQ(network.matching.issued.size(), c.standing >= 0 ? 1u : 0u);
    // The loss fails what was asked, and an invite comes in the same frame.
    if (c.standing >= 0) finish(0, 3, nullptr, 0);
    network.matching.requests.push_back(700);
    lobby->lost = true;
    if (c.memberListWithoutMe) lobby->setMembers({});
    // Read before the session's step in the frame, the roles are not a
    // client's of nobody.
    NetSession::markRolesDirty();
    EXPECT_FALSE(NetSession::isHost());
    EXPECT_FALSE(NetSession::isClient());
    network.matching.joinedIds.clear();
    NetSession::update();
    EXPECT_EQ(netNotice, 5) << "read as the host leaving, or not at all";
    if (c.world) {
      EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "leave"), 1);
    }
    EXPECT_FALSE(NetSession::lobby);
    EXPECT_TRUE(lobby->left);
    EXPECT_TRUE(NetSession::leftLobby);
    EXPECT_TRUE(NetSession::peers.empty());
    EXPECT_EQ(NetSession::remotePeerRole, 0);
    // The failed query handed on and the invite acted on in the same step.
    EXPECT_EQ(NetSession::event, 7);
    if (c.standing == 3) {
      EXPECT_TRUE(NetSession::lobbySearchFailed && !NetSession::searching);
    }
    EXPECT_EQ(network.matching.joinedIds, std::vector<std::uint64_t>{700});
    EXPECT_TRUE(network.matching.requests.empty());
    // The next frame leaves nothing a second time.
    NetSession::event = 0;
    NetSession::queries.clear();
    frame();
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "leave"), c.world ? 1 : 0);
    EXPECT_FALSE(NetSession::isHost());
    EXPECT_FALSE(NetSession::isClient());
    // The next lobby.
    NetSession::queries.clear();
    network.matching.issued.clear();
    NetSession::event = 0;
    if (c.host) {
      auto next = hostAs1();
      EXPECT_EQ(NetSession::lobby, next);
      EXPECT_TRUE(NetSession::isHost());
    } else {
      NetSession::joinLobby(LobbyEntry{501, u""});
      ASSERT_EQ(network.matching.issued.size(), 1u);
      auto next = std::make_shared<TestLobby>(2, 1);
      next->setMembers({1, 2});
      finish(0, 2, next);
      frame();
      EXPECT_EQ(NetSession::event, 6);
      EXPECT_TRUE(NetSession::isClient());
      EXPECT_EQ(NetSession::hostUserId, 1u);
    }
  }
}

TEST_F(Session, TwoDeparturesAreEachHandledInOrder) {
  auto lobby = hostAs1();
  lobby->setMembers({1, 42, 43});
  frame();
  NetSession::resetPending = false;
  lobby->setMembers({1});
  frame();
  EXPECT_EQ(netNotice, 5);
  EXPECT_TRUE(NetSession::resetPending);
  EXPECT_EQ(NetSession::peers.size(), 1u);
  EXPECT_TRUE(NetSession::playerBases.count(42) == 0 && NetSession::playerBases.count(43) == 0);
}

TEST_F(Session, RolesAnswerFalseAfterAResetUntilMarked) {
  auto lobby = hostAs1();
  EXPECT_TRUE(NetSession::isHost());
  NetSession::reset(false);
  EXPECT_FALSE(NetSession::isHost());
  EXPECT_FALSE(NetSession::isClient());
  NetSession::markRolesDirty();
  EXPECT_TRUE(NetSession::isHost());
  // Leaving: the lobby is left and nothing is host any more.
  NetSession::reset(true);
  EXPECT_TRUE(lobby->left);
  EXPECT_TRUE(NetSession::leftLobby);
  NetSession::markRolesDirty();
  EXPECT_FALSE(NetSession::isHost());
  EXPECT_FALSE(NetSession::isActive());
}

TEST_F(Session, ResetRestartsThePacketLayerAndKeepsTheSkeletonQueue) {
  auto lobby = hostAs1();
  NetSession::queueMessage("a");
  NetSession::queueReliable("b");
  NetSession::queueSkeletonLine("lskel x");
  NetSession::streams[0].sentPackets = 900;
  NetSession::skeletonSerial = 777;
  lobby->waiting = {1, 2};
  NetSession::reset(false);
  EXPECT_TRUE(NetSession::outgoingLines.empty() && NetSession::outgoingReliable.empty());
  EXPECT_EQ(NetSession::outgoingLinesB.size(), 1u);
  EXPECT_EQ(NetSession::streams[0].sentPackets, 100u);
  EXPECT_EQ(NetSession::skeletonSerial, 500);
  EXPECT_TRUE(lobby->waiting.empty());
  EXPECT_EQ(NetSession::peers.size(), 1u);  // the lobby and its members stay
  NetSession::outgoingLinesB.clear();
}

TEST_F(Session, SkeletonLinesAreTheHostsOnly) {
  NetSession::role = 2;
  NetSession::sendLevelSkeleton(std::vector<std::string>{"a"});
  EXPECT_EQ(NetSession::syncPhase, 0);
  EXPECT_TRUE(NetSession::outgoingLinesB.empty());
  NetSession::role = 1;
  NetSession::sendLevelSkeleton(std::vector<std::string>{});
  EXPECT_EQ(NetSession::syncPhase, 8);
  EXPECT_TRUE(NetSession::outgoingLinesB.empty());
  levelNumber = 3;
  NetSession::sendLevelSkeleton(std::vector<std::string>{"A", "B"});
  EXPECT_EQ(NetSession::outgoingLinesB, (std::vector<std::string>{"lskel 3 500 0 2 A", "lskel 3 500 1 2 B"}));
  NetSession::sendStartTime(1234.5);
  EXPECT_EQ(NetSession::outgoingReliable.back(), "g 1234.5000");
  NetSession::outgoingLinesB.clear();
  NetSession::role = 0;
}

TEST_F(Session, PeerFlagsAndTheirAllTests) {
  EXPECT_TRUE(NetSession::allPeersReady() && NetSession::allClientsLoaded() &&
              NetSession::allPeersAtBossGate());
  EXPECT_FALSE(NetSession::anyOtherPeerUnacknowledged(1));
  auto lobby = hostAs1();
  EXPECT_TRUE(NetSession::allPeersReady());  // only the host
  lobby->setMembers({1, 42});
  frame();
  EXPECT_FALSE(NetSession::allPeersReady());
  NetSession::setPeerReady(42, true);
  EXPECT_TRUE(NetSession::allPeersReady());
  std::vector<PeerName> names;
  NetSession::listPeerNames(&names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].ready);
  EXPECT_FALSE(NetSession::allClientsLoaded());
  NetSession::setPeerLevelLoaded(42);
  EXPECT_TRUE(NetSession::allClientsLoaded());
  NetSession::resetPeerStatuses();
  EXPECT_FALSE(NetSession::allPeersReady());
  EXPECT_TRUE(NetSession::allPeersChose(0));
  NetSession::setPeerChoices(42, 2);
  EXPECT_FALSE(NetSession::allPeersChose(1));
  EXPECT_TRUE(NetSession::allPeersChose(2));
  NetSession::setPeerChoices(42, 3);
  EXPECT_TRUE(NetSession::allPeersChose(1));
  EXPECT_FALSE(NetSession::allPeersAtBossGate());
  NetSession::setPeerAtBossGate(42, true);
  EXPECT_TRUE(NetSession::allPeersAtBossGate());
  EXPECT_TRUE(NetSession::anyOtherPeerUnacknowledged(1));
  NetSession::peers[1].acknowledged = true;
  EXPECT_FALSE(NetSession::anyOtherPeerUnacknowledged(1));
  EXPECT_FALSE(NetSession::anyOtherPeerUnacknowledged(0));
  NetSession::setPlayerBase(42, 30);
  EXPECT_EQ(NetSession::peers[1].playerBase, 30);
  EXPECT_EQ(NetSession::playerBases[42], 30);
  NetSession::announceStart();
  EXPECT_EQ(lobby->chats, (std::vector<std::string>{"server has sent start flag!"}));
}

TEST_F(Session, JoinRequestsAreTakenWhileJoiningIsOpen) {
  network.matching.requests = {900};
  frame();
  EXPECT_EQ(NetSession::event, 7);
  EXPECT_EQ(network.matching.joinedIds, (std::vector<std::uint64_t>{900}));

  // Closed during a level: notice 4, unless a higher one waits.
  network.matching.issued.clear();
  NetSession::queries.clear();
  levelNumber = 2;
  for (const int pending : {0, 5}) {
    netNotice = pending;
    network.matching.requests = {901};
    frame();
    EXPECT_EQ(netNotice, pending == 5 ? 5 : 4);
  }
  EXPECT_TRUE(network.matching.issued.empty());
}

TEST_F(Session, AJoinRequestLeavesTheLobbyAndJoinsDespitePendingQueries) {
  auto lobby = hostAs1();
  NetSession::findLobby(true);  // pending
  NetSession::acceptInvite(901);
  EXPECT_TRUE(lobby->left);
  EXPECT_EQ(NetSession::lobby, nullptr);
  EXPECT_EQ(network.matching.joinedIds, (std::vector<std::uint64_t>{901}));
}

TEST_F(Session, ListResultsBecomeCandidatesAndAJoinFallsBackToTheNext) {
  NetSession::findLobby(true);
  NetSession::findLobby(true);  // still searching
  EXPECT_EQ(network.matching.calls, (std::vector<std::string>{"list open 2 0.17.0"}));
  network.matching.issued[0]->results = {{7, u"ann"}, {8, u"bob"}};
  finish(0, 2);
  frame();
  EXPECT_TRUE(NetSession::candidatesReady);
  EXPECT_FALSE(NetSession::searching || NetSession::lobbySearchFailed);
  ASSERT_EQ(NetSession::lobbyCandidates.size(), 2u);

  NetSession::joinLobby(NetSession::lobbyCandidates.front());
  NetSession::lobbyCandidates.pop_front();
  finish(1, 3, nullptr, 3);
  frame();  // the next candidate is tried
  EXPECT_EQ(network.matching.joinedIds, (std::vector<std::uint64_t>{7, 8}));
  finish(2, 3, nullptr, 3);
  frame();  // none left: a lobby of our own
  EXPECT_EQ(network.matching.calls.back(), "create open 2 0.17.0");
  EXPECT_FALSE(NetSession::candidatesReady);

  // A failed search is told to the pump, and searching can start again.
  NetSession::queries.clear();
  NetSession::findLobby(false);
  finish(static_cast<int>(network.matching.issued.size()) - 1, 3, nullptr, 4);
  frame();
  EXPECT_TRUE(NetSession::lobbySearchFailed);
  EXPECT_FALSE(NetSession::searching);
}

TEST_F(Session, ASearchAskedWhileAnotherQueryWaitsDoesNotStickSearching) {
  NetSession::hostLobby(true, false);
  NetSession::findLobby(true);
  EXPECT_FALSE(NetSession::searching);
  finish(0, 3, nullptr, 2);
  frame();
  NetSession::findLobby(true);
  EXPECT_TRUE(NetSession::searching);
}

TEST_F(Session, ChatSendersAreRecordedAsPlayedWith) {
  auto lobby = hostAs1();
  network.played.clear();
  lobby->chat.push_back({{55, u"x"}, u"hi"});
  lobby->chat.push_back({{56, u"y"}, u"ho"});
  frame();
  EXPECT_EQ(network.played, (std::vector<std::uint64_t>{55, 56}));
}

TEST_F(Session, WithoutTheStoreLobbyCallsDoNothing) {
  NetSession::network = nullptr;
  NetSession::hostLobby(true, false);
  NetSession::findLobby(true);
  NetSession::joinLobby(LobbyEntry{1, u""});
  frame();
  EXPECT_FALSE(NetSession::isActive());
  EXPECT_FALSE(NetSession::searching);
  EXPECT_EQ(NetSession::localUserId(), 0u);
}

// What a session's end restarts, the test guard puts back: a later test's
// pump finds the packet layer's queues, counters and clocks as they were.
TEST_F(Session, TheRestoreGuardPutsBackWhatEndingASessionRestarts) {
  NetPeer peer;
  peer.userId = 7;
  NetSession::peers = {peer};
  NetSession::hostUserId = 7;
  NetSession::syncPhase = 4;
  NetSession::skeletonSerial = 612;
  NetSession::startDelay = 80;
  NetSession::sentHistory = {NetMessage{101, 101, 1, 5, "pc", 0}};
  NetSession::resendList = {NetMessage{102, 102, 2, 6, "he", 1}};
  NetSession::outgoingReliable = {"a"};
  NetSession::outgoingUnreliable = {"b"};
  NetSession::outgoingLines = {"c"};
  NetSession::outgoingData = {"d"};
  NetSession::streams[1].sentPackets = 140;
  NetSession::streams[1].missingMessages = {120};
  NetSession::holdOffStarted = NetSession::dispatchDelayStarted = NetSession::dispatchEnabled = true;
  NetSession::holdOffStart = 900;
  NetSession::historyFullSince = 1200;
  {
    const SessionRestore guard;
    NetSession::reset(true);
    ASSERT_TRUE(NetSession::sentHistory.empty());  // the reset did restart them
    ASSERT_EQ(NetSession::streams[1].sentPackets, 100u);
  }
  EXPECT_EQ(NetSession::peers.size(), 1u);
  EXPECT_EQ(NetSession::hostUserId, 7u);
  EXPECT_EQ(NetSession::syncPhase, 4);
  EXPECT_EQ(NetSession::skeletonSerial, 612);
  EXPECT_EQ(NetSession::startDelay, 80);
  ASSERT_EQ(NetSession::sentHistory.size(), 1u);
  EXPECT_EQ(NetSession::sentHistory[0].text, "pc");
  ASSERT_EQ(NetSession::resendList.size(), 1u);
  EXPECT_EQ(NetSession::resendList[0].messageNumber, 102);
  for (const auto* queue : {&NetSession::outgoingReliable, &NetSession::outgoingUnreliable,
                            &NetSession::outgoingLines, &NetSession::outgoingData})
    EXPECT_EQ(queue->size(), 1u);
  EXPECT_EQ(NetSession::streams[1].sentPackets, 140u);
  EXPECT_EQ(NetSession::streams[1].missingMessages, std::vector<std::uint32_t>{120});
  EXPECT_TRUE(NetSession::holdOffStarted);
  EXPECT_TRUE(NetSession::dispatchDelayStarted);
  EXPECT_TRUE(NetSession::dispatchEnabled);
  EXPECT_EQ(NetSession::holdOffStart, 900);
  EXPECT_EQ(NetSession::historyFullSince, 1200);
}

}  // namespace
