#include "game/net/net_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/network_base.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_world_fake.h"
#include "platform/testing/restore.h"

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
    buildTexts.versionString.text = "0.17.0";
    currentLevel.levelNumber = 0;
    currentLevel.levelStage = kLevelStagePlay;
    coopState.joinAllowed = true;
    coopState.netNotice = 0;
    playMode.gameMode = 0;
    netSession.role = 0;
    netSession.queries.clear();
    netSession.reset(true);
    netSession.leftLobby = false;
    netSession.event = 0;
    netSession.syncPhase = 0;
    netSession.searching = netSession.candidatesReady = netSession.lobbySearchFailed = false;
    netSession.lobbyCandidates.clear();
    netSession.incomingLines.clear();
    netSession.network = &network;
  }
  // The session and the queries the test made end here; the guards put back
  // the state as found after this.
  void TearDown() override {
    netSession.reset(true);
    netSession.queries.clear();
  }
  // The main loop's order: roles marked, then the session's step.
  void frame() {
    netSession.markRolesDirty();
    netSession.update();
  }
  void finish(int index, int state, std::shared_ptr<MatchLobby> lobby = nullptr, int result = 1) {
    auto& q = *network.matching.issued.at(static_cast<std::size_t>(index));
    q.state = state;
    q.result = result;
    q.lobby = std::move(lobby);
  }
  // Out of any lobby, in the hub in play, as a case of a table starts.
  void leaveForTheHub() {
    netSession.reset(true);
    network.matching.issued.clear();
    currentLevel.levelNumber = 0;
    currentLevel.levelStage = kLevelStagePlay;
  }
  // Hosts a lobby owned by user 1 and runs the frame that builds its roster.
  std::shared_ptr<TestLobby> hostAs1() {
    netSession.hostLobby(true, false);
    auto lobby = std::make_shared<TestLobby>(1, 1);
    lobby->setMembers({1});
    finish(0, 2, lobby);
    frame();
    return lobby;
  }
  // The host's lobby after member 42 joined in the hub and left during level 2.
  std::shared_ptr<TestLobby> hostWithAMemberGoneInALevel() {
    auto lobby = hostAs1();
    lobby->setMembers({1, 42});
    frame();
    currentLevel.levelNumber = 2;
    lobby->setMembers({1});
    frame();
    return lobby;
  }
  static std::vector<std::string> reliable() { return netSession.outgoingReliable; }
  static bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // The tests end sessions, and so does the tear-down: the state as found goes back.
  SessionRestore session;
  TestNetwork network;
  // After the network, so that the session lets go of it first: the
  // network, the search, the lines, and the game's level, mode, notice and
  // version that the set-up and the cases set.
  RestoreAtEnd<sessionMember<&NetSession::network>, sessionMember<&NetSession::queries>,
               sessionMember<&NetSession::incomingLines>, sessionMember<&NetSession::role>,
               sessionMember<&NetSession::searching>, sessionMember<&NetSession::candidatesReady>,
               sessionMember<&NetSession::lobbySearchFailed>, sessionMember<&NetSession::lobbyCandidates>,
               currentLevel.levelNumber, currentLevel.levelStage, coopState.joinAllowed, coopState.netNotice,
               playMode.gameMode, buildTexts.versionString>
      kept_;
};

TEST_F(Session, TwoCreateCallsIssueOneQueryCarryingVersionAndLimit) {
  netSession.hostLobby(true, true);
  netSession.playerBases[9] = 5;
  netSession.hostLobby(false, false);
  EXPECT_EQ(network.matching.calls, (std::vector<std::string>{"create open 2 campaign 0.17.0"}));
  EXPECT_TRUE(netSession.playerBases.empty());  // the second call only clears the bases
  EXPECT_TRUE(netSession.isActive());
  netSession.joinLobby(LobbyEntry{77, u""});  // a query is pending: nothing is issued
  EXPECT_EQ(network.matching.calls.size(), 1u);
}

TEST_F(Session, ACreatedLobbyMakesThisMachineHostWithBaseZero) {
  auto lobby = hostAs1();
  EXPECT_EQ(netSession.event, 5);
  EXPECT_EQ(netSession.syncPhase, 9);
  EXPECT_TRUE(netSession.createdAsHost);
  ASSERT_EQ(netSession.peers.size(), 1u);
  EXPECT_EQ(netSession.peers[0].playerBase, 0);
  EXPECT_EQ(netSession.hostUserId, 1u);
  EXPECT_TRUE(netSession.isHost());
  EXPECT_FALSE(netSession.isClient());
  EXPECT_EQ(netSession.localUserId(), 1u);
  EXPECT_EQ(netSession.remotePeerRole, 0);  // nobody else yet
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
    netSession.queries.clear();
    netSession.resetPending = false;
    if (c.kind == 0)
      netSession.hostLobby(true, false);
    else
      netSession.joinLobby(LobbyEntry{5, u""});
    finish(0, 3, nullptr, c.result);
    frame();
    EXPECT_EQ(netSession.event, c.event);
    EXPECT_EQ(netSession.resetPending, c.leaves);
    EXPECT_FALSE(netSession.isActive());
  }
}

TEST_F(Session, HostHandsOutBasesTenThenTwentyAndTellsThem) {
  auto lobby = hostAs1();
  netSession.outgoingReliable.clear();
  netSession.incomingLines.clear();
  lobby->setMembers({1, 42});
  frame();
  ASSERT_EQ(netSession.peers.size(), 2u);
  EXPECT_EQ(netSession.peers[1].playerBase, 10);
  EXPECT_TRUE(hasLine(reliable(), "u 42 10"));
  EXPECT_TRUE(hasLine(reliable(), "u 1 0"));
  EXPECT_TRUE(hasLine(netSession.incomingLines, "u 42 10"));  // the host applies its own lines
  EXPECT_EQ(netSession.remotePeerRole, 1);
  EXPECT_TRUE(std::count(network.played.begin(), network.played.end(), 42u) >= 1);

  // The guest leaves in the hub: the host is alone and says so.
  lobby->setMembers({1});
  frame();
  EXPECT_EQ(coopState.netNotice, 5);
  EXPECT_TRUE(netSession.keptPeers.empty());
  coopState.netNotice = 0;
  lobby->setMembers({1, 43});
  frame();
  EXPECT_EQ(netSession.peers[1].playerBase, 20);
  EXPECT_TRUE(hasLine(reliable(), "u 43 20"));
}

TEST_F(Session, AMemberLeavingDuringALevelRejoinsWithItsOldBase) {
  auto lobby = hostWithAMemberGoneInALevel();
  ASSERT_EQ(netSession.keptPeers.size(), 1u);
  EXPECT_EQ(netSession.keptPeers[0].playerBase, 10);
  EXPECT_EQ(netSession.playerBases.count(42), 0u);

  currentLevel.levelStage = kLevelStageChallengeEnded;
  netSession.outgoingReliable.clear();
  lobby->setMembers({1, 42});
  frame();
  EXPECT_EQ(netSession.peers[1].playerBase, 10);
  EXPECT_TRUE(netSession.rejoinPending);
  EXPECT_TRUE(hasLine(reliable(), "u 42 10"));
  EXPECT_TRUE(netSession.takeKeptPeer(10));
  EXPECT_FALSE(netSession.rejoinPending);
  EXPECT_FALSE(netSession.takeKeptPeer(10));
  EXPECT_FALSE(netSession.takeKeptPeer(-1));
}

// The level's own stage decides whether a departed member may come back: in
// play, after the bonus challenge and after the boss, not while a boss is met.
TEST_F(Session, ADepartedMemberRejoinsOnlyInTheStagesThatAllowIt) {
  struct Case {
    int stage;
    bool rejoins;
  };
  const Case cases[] = {
      {kLevelStagePlay, true},           {kLevelStageChallengeEnded, true},
      {kLevelStageBossDefeated, true},   {kLevelStageChallengePrompts, false},
      {kLevelStageGateCountdown, false}, {kLevelStageBossIntro, false},
      {kLevelStageBossFight, false},     {kLevelStageRumble, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    leaveForTheHub();
    auto lobby = hostWithAMemberGoneInALevel();
    ASSERT_EQ(netSession.keptPeers.size(), 1u);

    currentLevel.levelStage = c.stage;
    netSession.outgoingReliable.clear();
    lobby->setMembers({1, 42});
    frame();
    ASSERT_EQ(netSession.peers.size(), 2u);
    EXPECT_EQ(netSession.peers[1].rejected, !c.rejoins);
    EXPECT_EQ(hasLine(reliable(), "u 42 10"), c.rejoins);
    EXPECT_EQ(hasLine(reliable(), "jcancel 42"), !c.rejoins);
  }
}

TEST_F(Session, AGuestAlreadyInTheNewLobbyGetsItsBaseInTheSameUpdate) {
  netSession.markRolesDirty();
  EXPECT_FALSE(netSession.isHost());  // asked this frame before the lobby came
  netSession.hostLobby(true, false);
  auto lobby = std::make_shared<TestLobby>(1, 1);
  lobby->setMembers({1, 42});
  finish(0, 2, lobby);
  netSession.update();
  EXPECT_TRUE(hasLine(reliable(), "u 42 10"));
}

TEST_F(Session, AnArrivalDuringALevelIsRefusedWithoutABase) {
  auto lobby = hostAs1();
  currentLevel.levelNumber = 3;
  currentLevel.levelStage = 2;
  netSession.outgoingReliable.clear();
  netSession.incomingLines.clear();
  lobby->setMembers({1, 0x100000055});
  frame();
  EXPECT_TRUE(hasLine(reliable(), "jcancel 85"));  // the low 32 bits
  EXPECT_TRUE(hasLine(netSession.incomingLines, "jcancel 85"));
  const auto sent = reliable();
  EXPECT_EQ(
      std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind("u ", 0) == 0; }), 0);
  ASSERT_EQ(netSession.peers.size(), 2u);
  EXPECT_TRUE(netSession.peers[1].rejected);
  // It stays refused while it stays, and its leaving is no departure.
  lobby->setMembers({1, 0x100000055});
  frame();
  EXPECT_TRUE(netSession.peers[1].rejected);
  lobby->setMembers({1});
  frame();
  EXPECT_EQ(coopState.netNotice, 0);
}

TEST_F(Session, TheHostLeavingTellsTheClientEvenAloneAndNineStays) {
  for (const int pending : {0, 9}) {
    SCOPED_TRACE(pending);
    netSession.reset(true);
    network.matching.issued.clear();
    netSession.joinLobby(LobbyEntry{500, u""});
    auto lobby = std::make_shared<TestLobby>(2, 1);
    lobby->setMembers({1, 2});
    finish(0, 2, lobby);
    frame();
    EXPECT_EQ(netSession.event, 6);
    EXPECT_EQ(netSession.hostUserId, 1u);
    EXPECT_TRUE(netSession.isClient());
    coopState.netNotice = pending;
    lobby->setOwner(2);  // the store hands the lobby to the one who stays
    lobby->setMembers({2});
    frame();
    EXPECT_EQ(coopState.netNotice, pending == 9 ? 9 : 7);
    EXPECT_TRUE(netSession.resetPending);
  }
}

TEST_F(Session, TheHostLeftAloneSaysSoUnlessNineIsShown) {
  for (const int pending : {0, 9}) {
    SCOPED_TRACE(pending);
    netSession.reset(true);
    network.matching.issued.clear();
    netSession.queries.clear();
    auto lobby = hostAs1();
    lobby->setMembers({1, 42});
    frame();
    coopState.netNotice = pending;
    lobby->setMembers({1});
    frame();
    EXPECT_EQ(coopState.netNotice, pending == 9 ? 9 : 5);
    coopState.netNotice = 0;
  }
}

// The game's own way out of a session whose partner is gone, as the world
// binding takes it: the session reset with leave, and the notice it raises.
struct LeavingWorld : FakeWorld {
  void leaveCoop() override {
    FakeWorld::leaveCoop();
    netSession.reset(true);
    coopState.netNotice = 5;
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
    netSession.reset(true);
    netSession.leftLobby = false;
    netSession.event = 0;
    netSession.searching = netSession.candidatesReady = netSession.lobbySearchFailed = false;
    coopState.netNotice = 0;
    network.matching.issued.clear();
    network.matching.requests.clear();
    netSession.queries.clear();
    std::shared_ptr<TestLobby> lobby;
    if (c.host) {
      lobby = hostAs1();
      lobby->setMembers({1, 42});
    } else {
      netSession.joinLobby(LobbyEntry{500, u""});
      lobby = std::make_shared<TestLobby>(2, 1);
      lobby->setMembers({1, 2});
      finish(0, 2, lobby);
    }
    frame();
    ASSERT_TRUE(c.host ? netSession.isHost() : netSession.isClient());
    netSession.event = 0;
    network.matching.issued.clear();
    if (c.standing == 0) netSession.hostLobby(true, false);
    if (c.standing == 3) netSession.findLobby(true);
    ASSERT_EQ(network.matching.issued.size(), c.standing >= 0 ? 1u : 0u);
    // The loss fails what was asked, and an invite comes in the same frame.
    if (c.standing >= 0) finish(0, 3, nullptr, 0);
    network.matching.requests.push_back(700);
    lobby->lost = true;
    if (c.memberListWithoutMe) lobby->setMembers({});
    // Read before the session's step in the frame, the roles are not a
    // client's of nobody.
    netSession.markRolesDirty();
    EXPECT_FALSE(netSession.isHost());
    EXPECT_FALSE(netSession.isClient());
    network.matching.joinedIds.clear();
    netSession.update();
    EXPECT_EQ(coopState.netNotice, 5) << "read as the host leaving, or not at all";
    if (c.world) {
      EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "leave"), 1);
    }
    EXPECT_FALSE(netSession.lobby);
    EXPECT_TRUE(lobby->left);
    EXPECT_TRUE(netSession.leftLobby);
    EXPECT_TRUE(netSession.peers.empty());
    EXPECT_EQ(netSession.remotePeerRole, 0);
    // The failed query handed on and the invite acted on in the same step.
    EXPECT_EQ(netSession.event, 7);
    if (c.standing == 3) {
      EXPECT_TRUE(netSession.lobbySearchFailed && !netSession.searching);
    }
    EXPECT_EQ(network.matching.joinedIds, std::vector<std::uint64_t>{700});
    EXPECT_TRUE(network.matching.requests.empty());
    // The next frame leaves nothing a second time.
    netSession.event = 0;
    netSession.queries.clear();
    frame();
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "leave"), c.world ? 1 : 0);
    EXPECT_FALSE(netSession.isHost());
    EXPECT_FALSE(netSession.isClient());
    // The next lobby.
    netSession.queries.clear();
    network.matching.issued.clear();
    netSession.event = 0;
    if (c.host) {
      auto next = hostAs1();
      EXPECT_EQ(netSession.lobby, next);
      EXPECT_TRUE(netSession.isHost());
    } else {
      netSession.joinLobby(LobbyEntry{501, u""});
      ASSERT_EQ(network.matching.issued.size(), 1u);
      auto next = std::make_shared<TestLobby>(2, 1);
      next->setMembers({1, 2});
      finish(0, 2, next);
      frame();
      EXPECT_EQ(netSession.event, 6);
      EXPECT_TRUE(netSession.isClient());
      EXPECT_EQ(netSession.hostUserId, 1u);
    }
  }
}

TEST_F(Session, TwoDeparturesAreEachHandledInOrder) {
  auto lobby = hostAs1();
  lobby->setMembers({1, 42, 43});
  frame();
  netSession.resetPending = false;
  lobby->setMembers({1});
  frame();
  EXPECT_EQ(coopState.netNotice, 5);
  EXPECT_TRUE(netSession.resetPending);
  EXPECT_EQ(netSession.peers.size(), 1u);
  EXPECT_TRUE(netSession.playerBases.count(42) == 0 && netSession.playerBases.count(43) == 0);
}

TEST_F(Session, RolesAnswerFalseAfterAResetUntilMarked) {
  auto lobby = hostAs1();
  EXPECT_TRUE(netSession.isHost());
  netSession.reset(false);
  EXPECT_FALSE(netSession.isHost());
  EXPECT_FALSE(netSession.isClient());
  netSession.markRolesDirty();
  EXPECT_TRUE(netSession.isHost());
  // Leaving: the lobby is left and nothing is host any more.
  netSession.reset(true);
  EXPECT_TRUE(lobby->left);
  EXPECT_TRUE(netSession.leftLobby);
  netSession.markRolesDirty();
  EXPECT_FALSE(netSession.isHost());
  EXPECT_FALSE(netSession.isActive());
}

TEST_F(Session, ResetRestartsThePacketLayerAndKeepsTheSkeletonQueue) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingLinesB.clear(); });
  auto lobby = hostAs1();
  netSession.queueMessage("a");
  netSession.queueReliable("b");
  netSession.queueSkeletonLine("lskel x");
  netSession.streams[0].sentPackets = 900;
  netSession.skeletonSerial = 777;
  lobby->waiting = {1, 2};
  netSession.reset(false);
  EXPECT_TRUE(netSession.outgoingLines.empty() && netSession.outgoingReliable.empty());
  EXPECT_EQ(netSession.outgoingLinesB.size(), 1u);
  EXPECT_EQ(netSession.streams[0].sentPackets, 100u);
  EXPECT_EQ(netSession.skeletonSerial, 500);
  EXPECT_TRUE(lobby->waiting.empty());
  EXPECT_EQ(netSession.peers.size(), 1u);  // the lobby and its members stay
}

TEST_F(Session, SkeletonLinesAreTheHostsOnly) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSession.outgoingLinesB.clear();
    netSession.role = 0;
  });
  netSession.role = 2;
  netSession.sendLevelSkeleton(std::vector<std::string>{"a"});
  EXPECT_EQ(netSession.syncPhase, 0);
  EXPECT_TRUE(netSession.outgoingLinesB.empty());
  netSession.role = 1;
  netSession.sendLevelSkeleton(std::vector<std::string>{});
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_TRUE(netSession.outgoingLinesB.empty());
  currentLevel.levelNumber = 3;
  netSession.sendLevelSkeleton(std::vector<std::string>{"A", "B"});
  EXPECT_EQ(netSession.outgoingLinesB, (std::vector<std::string>{"lskel 3 500 0 2 A", "lskel 3 500 1 2 B"}));
  netSession.sendStartTime(1234.5);
  EXPECT_EQ(netSession.outgoingReliable.back(), "g 1234.5000");
}

TEST_F(Session, PeerFlagsAndTheirAllTests) {
  EXPECT_TRUE(netSession.allPeersReady() && netSession.allClientsLoaded() && netSession.allPeersAtBossGate());
  EXPECT_FALSE(netSession.anyOtherPeerUnacknowledged(1));
  auto lobby = hostAs1();
  EXPECT_TRUE(netSession.allPeersReady());  // only the host
  lobby->setMembers({1, 42});
  frame();
  EXPECT_FALSE(netSession.allPeersReady());
  netSession.setPeerReady(42, true);
  EXPECT_TRUE(netSession.allPeersReady());
  std::vector<PeerName> names;
  netSession.listPeerNames(&names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[1].ready);
  EXPECT_FALSE(netSession.allClientsLoaded());
  netSession.setPeerLevelLoaded(42);
  EXPECT_TRUE(netSession.allClientsLoaded());
  netSession.resetPeerStatuses();
  EXPECT_FALSE(netSession.allPeersReady());
  EXPECT_TRUE(netSession.allPeersChose(0));
  netSession.setPeerChoices(42, 2);
  EXPECT_FALSE(netSession.allPeersChose(1));
  EXPECT_TRUE(netSession.allPeersChose(2));
  netSession.setPeerChoices(42, 3);
  EXPECT_TRUE(netSession.allPeersChose(1));
  EXPECT_FALSE(netSession.allPeersAtBossGate());
  netSession.setPeerAtBossGate(42, true);
  EXPECT_TRUE(netSession.allPeersAtBossGate());
  EXPECT_TRUE(netSession.anyOtherPeerUnacknowledged(1));
  netSession.peers[1].acknowledged = true;
  EXPECT_FALSE(netSession.anyOtherPeerUnacknowledged(1));
  EXPECT_FALSE(netSession.anyOtherPeerUnacknowledged(0));
  netSession.setPlayerBase(42, 30);
  EXPECT_EQ(netSession.peers[1].playerBase, 30);
  EXPECT_EQ(netSession.playerBases[42], 30);
  netSession.announceStart();
  EXPECT_EQ(lobby->chats, (std::vector<std::string>{"server has sent start flag!"}));
}

// A member the host refused stays in the lobby but is no member of the
// party: no "every peer" question waits for it. Once it comes back as a
// rejoin it is a member again and each question waits for it too.
TEST_F(Session, TheAllTestsLeaveOutARefusedMemberUntilItRejoins) {
  struct Check {
    const char* name;
    bool (*all)();
    void (*give)(std::uint64_t);
  };
  const Check checks[] = {
      {"ready", [] { return netSession.allPeersReady(); },
       [](std::uint64_t id) { netSession.setPeerReady(id, true); }},
      {"level loaded", [] { return netSession.allClientsLoaded(); },
       [](std::uint64_t id) { netSession.setPeerLevelLoaded(id); }},
      {"at the boss gate", [] { return netSession.allPeersAtBossGate(); },
       [](std::uint64_t id) { netSession.setPeerAtBossGate(id, true); }},
      {"chose odd", [] { return netSession.allPeersChose(1); },
       [](std::uint64_t id) { netSession.setPeerChoices(id, 1); }},
      {"chose more", [] { return netSession.allPeersChose(2); },
       [](std::uint64_t id) { netSession.setPeerChoices(id, 2); }},
      {"answered", [] { return !netSession.anyOtherPeerUnacknowledged(1); },
       [](std::uint64_t id) { netSession.acknowledgePeer(id); }},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.name);
    leaveForTheHub();
    // Partner 7 and member 42 join in the hub; 42 leaves during level 2.
    auto lobby = hostAs1();
    lobby->setMembers({1, 7, 42});
    frame();
    currentLevel.levelNumber = 2;
    lobby->setMembers({1, 7});
    frame();
    ASSERT_EQ(netSession.keptPeers.size(), 1u);
    // It comes back while the boss is met: refused.
    currentLevel.levelStage = kLevelStageBossFight;
    lobby->setMembers({1, 7, 42});
    frame();
    ASSERT_EQ(netSession.peers.size(), 3u);
    ASSERT_TRUE(netSession.peers[2].rejected);
    EXPECT_FALSE(c.all()) << "the partner has not said so yet";
    c.give(7);
    EXPECT_TRUE(c.all()) << "the refused member held the party";

    // It leaves and comes back in play: a rejoin, a member again.
    lobby->setMembers({1, 7});
    frame();
    currentLevel.levelStage = kLevelStagePlay;
    lobby->setMembers({1, 7, 42});
    frame();
    ASSERT_EQ(netSession.peers.size(), 3u);
    ASSERT_FALSE(netSession.peers[2].rejected);
    ASSERT_TRUE(netSession.rejoinPending);
    c.give(7);
    EXPECT_FALSE(c.all()) << "the rejoined member does not count";
    c.give(42);
    EXPECT_TRUE(c.all());
  }
}

TEST_F(Session, JoinRequestsAreTakenWhileJoiningIsOpen) {
  network.matching.requests = {900};
  frame();
  EXPECT_EQ(netSession.event, 7);
  EXPECT_EQ(network.matching.joinedIds, (std::vector<std::uint64_t>{900}));

  // Closed during a level: notice 4, unless a higher one waits.
  network.matching.issued.clear();
  netSession.queries.clear();
  currentLevel.levelNumber = 2;
  for (const int pending : {0, 5}) {
    coopState.netNotice = pending;
    network.matching.requests = {901};
    frame();
    EXPECT_EQ(coopState.netNotice, pending == 5 ? 5 : 4);
  }
  EXPECT_TRUE(network.matching.issued.empty());
}

TEST_F(Session, AJoinRequestLeavesTheLobbyAndJoinsDespitePendingQueries) {
  auto lobby = hostAs1();
  netSession.findLobby(true);  // pending
  netSession.acceptInvite(901);
  EXPECT_TRUE(lobby->left);
  EXPECT_EQ(netSession.lobby, nullptr);
  EXPECT_EQ(network.matching.joinedIds, (std::vector<std::uint64_t>{901}));
}

TEST_F(Session, ListResultsBecomeCandidatesAndAJoinFallsBackToTheNext) {
  netSession.findLobby(true);
  netSession.findLobby(true);  // still searching
  EXPECT_EQ(network.matching.calls, (std::vector<std::string>{"list open 2 0.17.0"}));
  network.matching.issued[0]->results = {{7, u"ann"}, {8, u"bob"}};
  finish(0, 2);
  frame();
  EXPECT_TRUE(netSession.candidatesReady);
  EXPECT_FALSE(netSession.searching || netSession.lobbySearchFailed);
  ASSERT_EQ(netSession.lobbyCandidates.size(), 2u);

  netSession.joinLobby(netSession.lobbyCandidates.front());
  netSession.lobbyCandidates.pop_front();
  finish(1, 3, nullptr, 3);
  frame();  // the next candidate is tried
  EXPECT_EQ(network.matching.joinedIds, (std::vector<std::uint64_t>{7, 8}));
  finish(2, 3, nullptr, 3);
  frame();  // none left: a lobby of our own
  EXPECT_EQ(network.matching.calls.back(), "create open 2 0.17.0");
  EXPECT_FALSE(netSession.candidatesReady);

  // A failed search is told to the pump, and searching can start again.
  netSession.queries.clear();
  netSession.findLobby(false);
  finish(static_cast<int>(network.matching.issued.size()) - 1, 3, nullptr, 4);
  frame();
  EXPECT_TRUE(netSession.lobbySearchFailed);
  EXPECT_FALSE(netSession.searching);
}

TEST_F(Session, ASearchAskedWhileAnotherQueryWaitsDoesNotStickSearching) {
  netSession.hostLobby(true, false);
  netSession.findLobby(true);
  EXPECT_FALSE(netSession.searching);
  finish(0, 3, nullptr, 2);
  frame();
  netSession.findLobby(true);
  EXPECT_TRUE(netSession.searching);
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
  netSession.network = nullptr;
  netSession.hostLobby(true, false);
  netSession.findLobby(true);
  netSession.joinLobby(LobbyEntry{1, u""});
  frame();
  EXPECT_FALSE(netSession.isActive());
  EXPECT_FALSE(netSession.searching);
  EXPECT_EQ(netSession.localUserId(), 0u);
}

// What a session's end restarts, the test guard puts back: a later test's
// pump finds the packet layer's queues, counters and clocks as they were.
TEST_F(Session, TheRestoreGuardPutsBackWhatEndingASessionRestarts) {
  NetPeer peer;
  peer.userId = 7;
  netSession.peers = {peer};
  netSession.hostUserId = 7;
  netSession.syncPhase = 4;
  netSession.skeletonSerial = 612;
  netSession.startDelay = 80;
  netSession.sentHistory = {NetMessage{101, 101, 1, 5, "pc", 0}};
  netSession.resendList = {NetMessage{102, 102, 2, 6, "he", 1}};
  netSession.outgoingReliable = {"a"};
  netSession.outgoingUnreliable = {"b"};
  netSession.outgoingLines = {"c"};
  netSession.outgoingData = {"d"};
  netSession.streams[1].sentPackets = 140;
  netSession.streams[1].missingMessages = {120};
  netSession.holdOffStarted = netSession.dispatchDelayStarted = netSession.dispatchEnabled = true;
  netSession.holdOffStart = 900;
  netSession.historyFullSince = 1200;
  {
    const SessionRestore guard;
    netSession.reset(true);
    ASSERT_TRUE(netSession.sentHistory.empty());  // the reset did restart them
    ASSERT_EQ(netSession.streams[1].sentPackets, 100u);
  }
  EXPECT_EQ(netSession.peers.size(), 1u);
  EXPECT_EQ(netSession.hostUserId, 7u);
  EXPECT_EQ(netSession.syncPhase, 4);
  EXPECT_EQ(netSession.skeletonSerial, 612);
  EXPECT_EQ(netSession.startDelay, 80);
  ASSERT_EQ(netSession.sentHistory.size(), 1u);
  EXPECT_EQ(netSession.sentHistory[0].text, "pc");
  ASSERT_EQ(netSession.resendList.size(), 1u);
  EXPECT_EQ(netSession.resendList[0].messageNumber, 102);
  for (const auto* queue : {&netSession.outgoingReliable, &netSession.outgoingUnreliable,
                            &netSession.outgoingLines, &netSession.outgoingData})
    EXPECT_EQ(queue->size(), 1u);
  EXPECT_EQ(netSession.streams[1].sentPackets, 140u);
  EXPECT_EQ(netSession.streams[1].missingMessages, std::vector<std::uint32_t>{120});
  EXPECT_TRUE(netSession.holdOffStarted);
  EXPECT_TRUE(netSession.dispatchDelayStarted);
  EXPECT_TRUE(netSession.dispatchEnabled);
  EXPECT_EQ(netSession.holdOffStart, 900);
  EXPECT_EQ(netSession.historyFullSince, 1200);
}

}  // namespace
