#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_commands.h"
#include "game/net/net_pump_world.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_world.h"
#include "game/net/net_world_fake.h"
#include "platform/testing/restore.h"

namespace {

class LoopLobby : public MatchLobby {
 public:
  bool sendPacket(std::uint64_t, const std::uint8_t* bytes, std::uint32_t length, bool) override {
    kinds.push_back(bytes[16]);
    texts.emplace_back(reinterpret_cast<const char*>(bytes) + 17, length - 17);
    packets.emplace_back(reinterpret_cast<const char*>(bytes), length);
    return true;
  }
  bool packetAvailable() override { return !waiting.empty(); }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override {
    const std::string d = waiting.front();
    waiting.pop_front();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(d.size(), capacity));
    std::memcpy(buffer, d.data(), n);
    if (length) *length = n;
    if (sender) *sender = 2;
    return true;
  }
  std::uint64_t localUserId() const override { return local; }
  std::uint64_t ownerId() const override { return 1; }
  std::uint64_t local = 1;
  std::vector<int> kinds;
  std::vector<std::string> texts;
  std::vector<std::string> packets;  // whole, header included
  std::deque<std::string> waiting;
};

std::uint32_t headerField(const std::string& packet, int at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(packet[at + i])) << (8 * i);
  return v;
}

// A packet of stream 0 from the guest: its numbers, what it acknowledges
// (`acked` and the 32 packets below), its kind and its text.
std::string streamPacket(std::uint32_t packet, std::uint32_t message, std::uint32_t acked, std::uint8_t kind,
                         const std::string& text) {
  std::string b(17, '\0');
  const std::uint32_t fields[] = {packet, message, acked, 0xffffffffu};
  for (int f = 0; f < 4; ++f)
    for (int i = 0; i < 4; ++i) b[4 * f + i] = static_cast<char>(fields[f] >> (8 * i));
  b[16] = static_cast<char>(kind);
  return b + text;
}

// An unreliable packet (no header numbers) from the guest.
std::string statePacket(const std::string& text) {
  std::string b(17, '\0');
  b[16] = 2;
  return b + text;
}

class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
    netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
    netSession.hostUserId = 1;
    netSession.role = 1;
    netSession.markRolesDirty();
    netSession.incomingLines.clear();
    netSession.resetPackets();
    netPump = NetPumpState();
    // A reset still pending would play the level on alone.
    netSession.resetPending = false;
    currentLevel.levelNumber = 1;
    ran = 0;
    netCommandHandlers[netCommandIndex("pc")] = [](NetCommandLine&) { ++ran; };
  }
  void frameAt(double ms) {
    gameClocks.realClock = ms;
    updateNetwork();
  }
  static inline int ran = 0;
  LoopLobby lobby;
  // The level lines the pump hands on count their requests and keep their
  // clocks in the session's level state, which goes back as found.
  platform_testing::Restore<NetLevelSync> levelSync_{netLevelSync};
  platform_testing::Restore<std::vector<CoopMember>> members_{coopMembers};
  // Declared after the lobby, so that the session lets go of it first: the
  // session, the pump, the handlers, the lines and the clocks as the test
  // found them.
  SessionRestore session_;
  RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::role>,
               sessionMember<&NetSession::incomingLines>, netPump, netCommandHandlers,
               currentLevel.levelNumber, gameClocks.realClock, gameClocks.gameClock>
      kept_;
};

TEST_F(Pump, CommandsWaitForTheStartDelayAndPacketsForTheFiftyMsGate) {
  frameAt(1000);  // starts both timers
  lobby.waiting.push_back(statePacket("pc 1 0$"));
  frameAt(1500);  // exactly 500 ms: not yet past
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(netSession.incomingLines.size(), 1u);  // read, kept for later
  lobby.waiting.push_back(statePacket("pc 2 0$"));
  frameAt(1520);  // 20 ms later: no read, no dispatch, no flush
  EXPECT_EQ(lobby.waiting.size(), 1u);
  EXPECT_EQ(ran, 0);
  frameAt(1550);
  EXPECT_TRUE(lobby.waiting.empty());
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(netPump.stateLineCounter, 3);
}

// The state line counter at the end of its range: the host's next state
// lines go on from there, wrapped, as the trails they number do. A guest's
// clock line, which only the host sends, moves none of them.
TEST_F(Pump, TheStateLinesGoOnPastTheEndOfTheCountersRange) {
  RestoreAtEnd<gameClocks.levelStartTime> clocks;
  registerPlayerCommands();
  netSession.syncPhase = NetSession::kSyncRunning;
  frameAt(1000);
  netPump.stateLineCounter = 2147483647;
  lobby.waiting.push_back(statePacket("ps 5 0$"));
  frameAt(1550);
  frameAt(1600);
  // The host's clock lines as the guest reads them, in order.
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < lobby.kinds.size(); ++i)
    for (std::size_t at = 0, end;
         lobby.kinds[i] == 2 && (end = lobby.texts[i].find('$', at)) != std::string::npos; at = end + 1)
      if (lobby.texts[i].compare(at, 3, "ps ") == 0) sent.push_back(lobby.texts[i].substr(at, end - at));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1], "ps 2147483647 0.0000");
  EXPECT_EQ(sent[2], "ps -2147483648 0.0000");
}

// A file's segments leave the outbox only as the peer acknowledges those
// already sent: never more than the window is unacknowledged, none is
// dropped, and they go out once each, in their order.
TEST_F(Pump, AFilesSegmentsGoOutAsThePeerAcknowledgesThem) {
  constexpr int kSegments = 200;
  char line[32];
  for (int i = 0; i < kSegments; ++i) {
    std::snprintf(line, sizeof line, "lchunk 0001 %04d x", i);
    netPump.requests.levelBulkOutbox.push_back(line);
  }
  frameAt(1000);
  frameAt(1500);
  // The bulk packets sent so far, by packet number, and their segments.
  std::vector<std::uint32_t> numbers;
  std::vector<std::string> segments;
  const auto takeSent = [&] {
    for (std::size_t i = 0; i < lobby.packets.size(); ++i) {
      if (lobby.kinds[i] != 4) continue;
      numbers.push_back(headerField(lobby.packets[i], 0));
      segments.push_back(lobby.texts[i]);
    }
    lobby.packets.clear();
    lobby.kinds.clear();
    lobby.texts.clear();
  };
  takeSent();
  EXPECT_EQ(segments.size(), NetSession::kBulkInFlight);
  // Unacknowledged, the rest wait (short of the 5000 ms resend).
  for (double t = 1550; t < 3000; t += 50) frameAt(t);
  takeSent();
  EXPECT_EQ(segments.size(), NetSession::kBulkInFlight);
  EXPECT_EQ(netPump.requests.levelBulkOutbox.size(), kSegments - NetSession::kBulkInFlight);
  // The guest acknowledges every 32 it read, as it reads them.
  std::uint32_t guestPacket = 101;
  std::size_t acknowledged = 0;
  double t = 3000;
  while (acknowledged < segments.size() && t < 4000) {
    for (; acknowledged + 32 <= segments.size(); acknowledged += 32, ++guestPacket)
      lobby.waiting.push_back(streamPacket(guestPacket, guestPacket, numbers[acknowledged + 31], 0, ""));
    if (acknowledged < segments.size()) {
      acknowledged = segments.size();
      lobby.waiting.push_back(streamPacket(guestPacket, guestPacket, numbers.back(), 0, ""));
      ++guestPacket;
    }
    frameAt(t += 50);
    takeSent();
    EXPECT_LE(segments.size() - acknowledged, NetSession::kBulkInFlight);
  }
  ASSERT_EQ(segments.size(), static_cast<std::size_t>(kSegments));
  for (int i = 0; i < kSegments; ++i) {
    std::snprintf(line, sizeof line, "lchunk 0001 %04d x", i);
    EXPECT_EQ(segments[static_cast<std::size_t>(i)], line);
  }
  EXPECT_TRUE(netPump.requests.levelBulkOutbox.empty());
}

// Segments are acknowledged as they are read: every 32 within one pass,
// and the rest at the flush, by packets without lines when this machine
// has none to send. Such a packet asks for no acknowledgement in turn.
TEST_F(Pump, SegmentsReadAreAcknowledgedWithoutLinesToCarryIt) {
  frameAt(1000);
  frameAt(1500);
  lobby.packets.clear();
  lobby.kinds.clear();
  lobby.texts.clear();
  for (std::uint32_t n = 101; n <= 140; ++n)
    lobby.waiting.push_back(streamPacket(n, n, 100, 4, "lchunk 0001 0000 x"));
  frameAt(1550);
  EXPECT_TRUE(lobby.waiting.empty());
  // Every packet of stream 0 sent names what it acknowledges.
  std::vector<bool> covered(141, false);
  int headerOnly = 0;
  for (std::size_t i = 0; i < lobby.packets.size(); ++i) {
    if (lobby.kinds[i] != 0) continue;
    headerOnly += lobby.packets[i].size() == 17;
    const std::uint32_t acked = headerField(lobby.packets[i], 8), bits = headerField(lobby.packets[i], 12);
    if (acked <= 140) covered[acked] = true;
    for (std::uint32_t b = 0; b < 32; ++b)
      if (bits & (1u << (31 - b)) && acked - 1 - b <= 140) covered[acked - 1 - b] = true;
  }
  for (std::uint32_t n = 101; n <= 140; ++n) EXPECT_TRUE(covered[n]) << n;
  EXPECT_GE(headerOnly, 1);
  EXPECT_TRUE(netSession.sentHistory.empty());
  // The guest's own packet without lines gets no answer.
  lobby.packets.clear();
  lobby.kinds.clear();
  lobby.waiting.push_back(streamPacket(141, 141, 0, 0, ""));
  frameAt(1600);
  frameAt(1650);
  EXPECT_EQ(std::count(lobby.kinds.begin(), lobby.kinds.end(), 0), 0);
}

TEST_F(Pump, FlushesReliableBulkMainThenUnreliable) {
  frameAt(1000);
  netSession.queueStateString("ps 1 0");
  netSession.queueMessage("warp");
  netSession.queueData("lchunk 0000 0000 x");
  netSession.outgoingReliable.push_back("g 0");
  frameAt(1500);
  EXPECT_EQ(lobby.kinds, (std::vector<int>{3, 4, 0, 2}));
  lobby.kinds.clear();
  netSession.queueMessage("warp");
  frameAt(1530);
  EXPECT_TRUE(lobby.kinds.empty());
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);
}

TEST_F(Pump, WithoutASessionNothingIsReadAndQueuedLinesGo) {
  netSession.lobby = nullptr;
  netSession.role = 0;
  netSession.peers.clear();
  frameAt(1000);
  lobby.waiting.push_back(statePacket("ps 1 0$"));
  netSession.queueMessage("warp");
  frameAt(1600);
  EXPECT_EQ(lobby.waiting.size(), 1u);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_TRUE(lobby.kinds.empty());
}

// The game around the pump, as far as it is asked.
class RecordingWorld : public NetPumpWorld {
 public:
  void openPage(int page, bool clearSaved) override { pages.push_back({page, clearSaved}); }
  int currentPage() override { return page; }
  int markedPlayers() override { return marked; }
  void clearMarks() override { calls.push_back("clear"); }
  void setLocalUserId(std::uint64_t id) override { calls.push_back("local " + std::to_string(id)); }
  bool markPlayersOf(std::uint64_t id) override {
    return id == 1 || std::count(remote.begin(), remote.end(), id);
  }
  bool takeWaitingPlayer(std::uint64_t id) override {
    if (!std::count(waiting.begin(), waiting.end(), id)) return false;
    waiting.erase(std::find(waiting.begin(), waiting.end(), id));
    remote.push_back(id);
    calls.push_back("back " + std::to_string(id));
    return true;
  }
  void rebuildSkeleton() override { calls.push_back("skeleton"); }
  void addRemotePlayer(std::uint64_t id) override {
    remote.push_back(id);
    calls.push_back("teleport in " + std::to_string(id));
  }
  std::string characterLine() override { return "cc 1 3"; }
  std::string loadoutLine() override { return "ccw 1 0 0 0 0 1000 100"; }
  void applyPeerNames(const std::vector<PeerName>& names) override { namesApplied += names.size() > 0; }
  void resetMotion() override {}
  int playerCount() override { return 1 + static_cast<int>(remote.size()); }
  void enteredAsHost() override { calls.push_back("entered as host"); }
  void enteredAsClient() override { calls.push_back("entered as client"); }
  void dropRemotePlayers(bool inLevel) override { calls.push_back(inLevel ? "keep remote" : "drop remote"); }
  void showSearchResult(bool failed, const std::deque<LobbyEntry>& c) override {
    calls.push_back((failed ? "search failed " : "lobbies ") + std::to_string(c.size()));
  }
  void levelStarted() override {
    calls.push_back("level started");
    phaseAtStart = netSession.syncPhase;
  }
  void levelStartFinished() override {
    calls.push_back("level start finished");
    phaseAtFinish = netSession.syncPhase;
    retriesAtFinish = stageLoadStatus.retries;
  }
  int phaseAtStart = -1, phaseAtFinish = -1, retriesAtFinish = -1;
  std::vector<std::string> hostStateLines() override { return {"psp 0 1.0000 2.0000"}; }
  std::string clientStateLine() override { return "pc 10 1.0000 2.0000"; }
  int localPlayerNumber() override { return 10; }
  void machinesToLocalPlay() override { calls.push_back("machines local"); }
  std::vector<RoomMachine> activeRoomMachines() override { return machines; }
  bool reviveMachineStands() override { return reviveStands; }
  void startNewGame() override { calls.push_back("new game"); }
  LevelChallenge levelChallenge() override { return {3, 1, 7}; }
  void showLoadingPage() override { calls.push_back("loading page"); }
  int bonusRemainingMs() override { return bonusLeft; }
  int runScore() override { return 120; }

  std::vector<std::uint64_t> waiting;
  int bonusLeft = 0;

  std::vector<RoomMachine> machines;
  bool reviveStands = false;
  std::vector<std::pair<int, bool>> pages;
  std::vector<std::string> calls;
  std::vector<std::uint64_t> remote;
  int page = 0, marked = 1, namesApplied = 0;
};

class PumpWorld : public Pump {
 protected:
  void SetUp() override {
    Pump::SetUp();
    netPumpWorld = &world;
    netPump.lastSlowBlockTime = -5000;
    gameClocks.gameClock = 0;
    netSession.peerStatesChanged = netSession.peerNamesChanged = false;
    netSession.outgoingLines.clear();
    netSession.outgoingReliable.clear();
    netSession.outgoingUnreliable.clear();
    netSession.syncPhase = 0;
  }
  int sent(const std::string& prefix) const {
    return static_cast<int>(std::count_if(lobby.texts.begin(), lobby.texts.end(), [&](const std::string& t) {
      return t.find(prefix) != std::string::npos;
    }));
  }
  RecordingWorld world;
  RestoreAtEnd<netPumpWorld> pumpWorld_;  // after the world, so that it ends first
};

TEST_F(PumpWorld, SessionEventsOpenTheirPagesOnce) {
  struct Case {
    int event, currentPage, page;
    bool clears;
  };
  for (const Case c :
       {Case{1, 0, 132, false}, Case{2, 0, 133, false}, Case{10, 0, 136, false}, Case{11, 0, 125, false},
        Case{5, 0, 0, true}, Case{9, 129, 0, true}, Case{9, 128, -1, false}}) {
    SCOPED_TRACE(c.event);
    world.pages.clear();
    world.page = c.currentPage;
    netSession.event = c.event;
    frameAt(100);
    if (c.page < 0) {
      EXPECT_TRUE(world.pages.empty());
    } else {
      EXPECT_EQ(world.pages, (std::vector<std::pair<int, bool>>{{c.page, c.clears}}));
    }
    EXPECT_EQ(netSession.event, 0);
  }
}

TEST_F(PumpWorld, APartnerJoiningTeleportsInAndIsToldCcThenCcw) {
  netSession.peerStatesChanged = true;
  frameAt(1000);
  EXPECT_EQ(world.remote, std::vector<std::uint64_t>{2});
  // The member list the player draw asks holds both players' users, the partner's shown.
  EXPECT_EQ(coopMembers.size(), 2u);
  EXPECT_TRUE(std::any_of(coopMembers.begin(), coopMembers.end(),
                          [](const CoopMember& m) { return m.peerId == 2 && m.ready; }));
  EXPECT_FALSE(netSession.peerStatesChanged);
  frameAt(1600);  // past the hold-off: the main lines go out
  EXPECT_EQ(sent("cc 1 3$ccw 1 0 0 0 0 1000 100$"), 1);
  // With two marked players before the sync, nothing is told again.
  world.marked = 2;
  netSession.peerStatesChanged = true;
  frameAt(1700);
  EXPECT_EQ(world.remote.size(), 1u);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_EQ(sent("cc 1 3"), 1);
}

TEST_F(PumpWorld, TheHostLobbyStepsWaitForThePartnersPlayer) {
  netSession.createdAsHost = true;
  frameAt(1000);
  EXPECT_TRUE(netSession.createdAsHost);
  netSession.peerStatesChanged = true;
  frameAt(1100);
  EXPECT_FALSE(netSession.createdAsHost);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "entered as host"), 1);
}

TEST_F(PumpWorld, TheHostStartsTheLevelOnlyOnceEveryClientLoaded) {
  netSession.syncPhase = 8;
  stageLoadStatus.retries = 2;
  frameAt(1000);
  frameAt(1600);
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_EQ(sent("ps "), 0);
  netSession.setPeerLevelLoaded(2);
  frameAt(1700);
  EXPECT_EQ(netSession.syncPhase, 9);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "level started"), 1);
  // The banner and the play page come before the level runs; the flag record
  // is cleared before the loading screen ends.
  const auto started = std::find(world.calls.begin(), world.calls.end(), "level started");
  ASSERT_NE(started, world.calls.end());
  ASSERT_NE(started + 1, world.calls.end());
  EXPECT_EQ(*(started + 1), "level start finished");
  EXPECT_EQ(world.phaseAtStart, 8);
  EXPECT_EQ(world.phaseAtFinish, 9);
  EXPECT_EQ(world.retriesAtFinish, 0);
  EXPECT_EQ(sent("g 0.0000"), 1);
  EXPECT_EQ(sent("ps "), 1);
  EXPECT_EQ(sent("psp 0 1.0000 2.0000"), 1);
  EXPECT_EQ(stageLoadStatus.retries, 0);  // the started level's count begins again
}

TEST_F(PumpWorld, PlayerRequestsGoEveryTwoSeconds) {
  frameAt(1000);
  frameAt(1600);
  EXPECT_EQ(sent("preq"), 1);
  frameAt(2900);
  EXPECT_EQ(sent("preq"), 1);
  frameAt(3100);
  EXPECT_EQ(sent("preq"), 2);
  // Not from the loading page, unless the peer answered.
  world.page = 152;
  frameAt(5200);
  EXPECT_EQ(sent("preq"), 2);
  netSession.peers[1].acknowledged = true;
  frameAt(7300);
  EXPECT_EQ(sent("preq"), 3);
}

TEST_F(PumpWorld, AResetDropsOrKeepsTheRemotePlayers) {
  currentLevel.levelNumber = 0;
  netSession.resetPending = true;
  frameAt(1000);
  currentLevel.levelNumber = 2;
  netSession.resetPending = true;
  frameAt(1100);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"drop remote", "keep remote", "machines local"}));
  EXPECT_FALSE(netSession.resetPending);
}

// The level skeleton between the pump's blocks: the host's pieces wait for
// the client's transfer confirmations, the client's collection comes from
// the side list and ends in the rebuild and "wl".
class PumpSkeleton : public PumpWorld {
 protected:
  void SetUp() override {
    PumpWorld::SetUp();
    netWorld = &fake;
    netSkeleton = {};
    netTransfer = {};
    netSession.sideLines.clear();
    netSession.outgoingLinesB.clear();
    netSession.skeletonSendAllowed = false;
  }
  void becomeClient() {
    lobby.local = 2;
    netSession.markRolesDirty();
    ASSERT_TRUE(netSession.isClient());
  }
  FakeWorld fake;
  // After the fake world, so that the binding lets go of it first.
  RestoreAtEnd<netWorld, netSkeleton, netTransfer, sessionMember<&NetSession::sideLines>,
               sessionMember<&NetSession::outgoingLinesB>>
      world_;
  // The skeleton a case sends and the serial and release it goes out with.
  platform_testing::Restore<std::int32_t, bool, std::vector<std::string>> skeleton_{
      netSession.skeletonSerial, netSession.skeletonSendAllowed, netSession.lastSkeleton};
};

TEST_F(PumpSkeleton, TheHostsSkeletonWaitsForTheTransferConfirmations) {
  netSession.skeletonSerial = 501;
  netSession.skeletonSendAllowed = true;  // left from the hub
  netSession.sendLevelSkeleton(std::vector<std::string>{"li 0 1 2", "sk 0"});
  EXPECT_EQ(netSession.syncPhase, 8);
  frameAt(1000);
  frameAt(1600);  // past the send hold-off
  EXPECT_EQ(sent("lskel "), 0);
  netTransfer.syncDone = true;
  frameAt(1700);
  EXPECT_EQ(sent("lskel "), 0);
  netTransfer.skeletonAcknowledged = true;
  frameAt(1800);
  EXPECT_EQ(sent("lskel 1 501 0 2 li 0 1 2"), 1);
  EXPECT_EQ(sent("lskel 1 501 1 2 sk 0"), 1);
  EXPECT_FALSE(netTransfer.syncDone || netTransfer.skeletonAcknowledged);
  // A second skeleton waiting replaces the first's pieces.
  netSession.sendLevelSkeleton(std::vector<std::string>{"li 0 1 2"});
  netSession.sendLevelSkeleton(std::vector<std::string>{"li 0 3 4"});
  EXPECT_EQ(netSession.outgoingLinesB, std::vector<std::string>{"lskel 1 501 0 1 li 0 3 4"});
}

TEST_F(PumpSkeleton, TheClientRebuildsFromTheSideListAndReportsIt) {
  becomeClient();
  netSession.syncPhase = 9;
  netSession.sideLines = {"lskel 1 501 1 3 r    0    0    1    1    1 0 0 0 0 0 0 0 roomA", "lsyncdone",
                          "lskel 1 501 0 3 li 0 1 2 1 0 0 0 0 0 0 0 0"};
  frameAt(1000);
  EXPECT_TRUE(netSession.sideLines.empty());
  EXPECT_TRUE(netSkeleton.inProgress);
  EXPECT_TRUE(fake.calls.empty());  // one piece is still missing
  netSession.sideLines = {"lskel 1 501 2 3 lsti 1 0"};
  frameAt(1100);
  const std::vector<std::string> order = {
      "rebuild", "li 0 1 2 100000000", "room 0 0 roomA", "lsti 1 0", "load", "players", "end rebuild"};
  EXPECT_EQ(fake.calls, order);
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_FALSE(netSkeleton.inProgress);
  frameAt(1700);  // past the send hold-off
  EXPECT_EQ(sent("wl 0 1"), 1);
  // The load was the first wait line: the next comes 2 s after it, not at once.
  EXPECT_EQ(sent("wlv "), 0);
  frameAt(3000);
  EXPECT_EQ(sent("wlv "), 0);
  frameAt(3200);
  EXPECT_EQ(sent("wlv "), 1);
}

// The side list's words are read as the dispatcher reads them.
TEST_F(PumpSkeleton, ASideLinesFirstWordDecidesWhetherItIsAPiece) {
  becomeClient();
  netSession.syncPhase = 9;
  netSession.sideLines = {"   lskel 1 501 0 2 li 0 1 2", "lskelx 1 501 1 2 lsti 1 0", "lskel2 1 501 1 2 x"};
  frameAt(1000);
  EXPECT_TRUE(netSkeleton.inProgress);
  EXPECT_EQ(netSkeleton.receivedCount, 1);
  EXPECT_FALSE(netSkeleton.complete);
  ASSERT_EQ(netSkeleton.pieces.size(), 2u);
  EXPECT_EQ(netSkeleton.pieces[0], "li 0 1 2");
  // A bare word is a piece of no fields.
  netSkeleton = {};
  netSession.syncPhase = 8;
  netSession.sideLines = {"lskel"};
  frameAt(1100);
  EXPECT_TRUE(netSkeleton.inProgress);
  EXPECT_EQ(netSkeleton.count, 0);
}

TEST_F(PumpSkeleton, AClientMissingAPieceAsksAgainAfterAMinute) {
  becomeClient();
  netSession.syncPhase = 9;
  netSession.sideLines = {"lskel 1 501 0 2 li 0 1 2"};
  frameAt(1000);
  frameAt(60900);
  EXPECT_EQ(sent("retry"), 0);
  frameAt(61100);
  EXPECT_EQ(netSession.syncPhase, 7);
  frameAt(61200);
  EXPECT_EQ(sent("retry"), 1);
  EXPECT_TRUE(fake.calls.empty());
}

// The skeleton lines of every packet sent so far, in the order they went.
std::vector<std::string> skeletonLinesIn(const std::vector<std::string>& texts) {
  std::vector<std::string> lines;
  for (const std::string& text : texts) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('$', start)) != std::string::npos; start = end + 1)
      if (text.compare(start, 6, "lskel ") == 0) lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Both ends of one session in turn, each with its own packet layer: a piece
// lost in a level is asked for again, sent again by the host with the whole
// skeleton, and the client builds the level once.
TEST_F(PumpSkeleton, ALostPieceInALevelIsSentAgainAndTheLevelBuiltOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    std::fill(std::begin(netCommandHandlers), std::end(netCommandHandlers), nullptr);
    netPeerHooks = {};
  });
  std::fill(std::begin(netCommandHandlers), std::end(netCommandHandlers), nullptr);
  registerNetCommandHandlers();
  const std::vector<std::string> skeleton = {"li 0 1 2 1 0 0 0 0 0 0 0 0",
                                             "r    0    0    1    1    1 0 0 0 0 0 0 0 roomA", "lsti 1 0",
                                             "li 1 1 2 1 0 0 0 0 0 0 0 0", "lsti 0 1"};
  // Host: the level's skeleton goes out once the transfer is confirmed.
  netSession.sendLevelSkeleton(skeleton);
  netTransfer.syncDone = netTransfer.skeletonAcknowledged = true;
  frameAt(1000);
  frameAt(1600);
  std::vector<std::string> pieces = skeletonLinesIn(lobby.texts);
  ASSERT_EQ(pieces.size(), 5u);
  const int hostPhase = netSession.syncPhase;

  // Client, in the running level: piece 3 never comes.
  becomeClient();
  netSession.resetPackets();
  lobby.texts.clear();
  netSession.syncPhase = 9;
  pieces.erase(pieces.begin() + 3);
  netSession.sideLines = pieces;
  frameAt(2000);
  frameAt(62000);
  EXPECT_EQ(netSession.syncPhase, 9);
  frameAt(62100);
  EXPECT_EQ(netSession.syncPhase, 7);
  EXPECT_EQ(sent("retry"), 1);
  EXPECT_TRUE(fake.calls.empty());
  const int clientPhase = netSession.syncPhase;

  // Host: the "retry" sends the whole skeleton again, with no confirmation
  // to wait for.
  lobby.local = 1;
  netSession.markRolesDirty();
  netSession.resetPackets();
  lobby.texts.clear();
  netSession.syncPhase = hostPhase;
  netSession.incomingLines = {"retry"};
  frameAt(63000);
  frameAt(63600);
  EXPECT_TRUE(netSession.incomingLines.empty());
  const std::vector<std::string> resent = skeletonLinesIn(lobby.texts);
  EXPECT_EQ(resent.size(), 5u);
  EXPECT_TRUE(netSession.outgoingLinesB.empty());

  // Client: the pieces complete the skeleton; one rebuild, one "wl".
  becomeClient();
  netSession.resetPackets();
  lobby.texts.clear();
  netSession.syncPhase = clientPhase;
  netSession.sideLines = resent;
  frameAt(64000);
  frameAt(64600);
  frameAt(65500);  // within the main channel's resend time
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "rebuild"), 1);
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "load"), 1);
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "lsti 0 1"), 1);
  EXPECT_EQ(netSession.syncPhase, 8);
  EXPECT_EQ(sent("wl 0 1"), 1);
}

TEST_F(PumpSkeleton, ACompleteNamesListMovesTheChunkExchangeOnOnce) {
  static std::vector<bool> calls;
  calls.clear();
  netAdvanceChunkSync = [](bool isClient) { calls.push_back(isClient); };
  netTransfer.namesKnown = netTransfer.namesComplete = true;
  netTransfer.namesExpected = netTransfer.namesReceived = 2;
  frameAt(1000);
  frameAt(1100);
  becomeClient();
  netTransfer.namesComplete = true;
  frameAt(1200);
  netAdvanceChunkSync = nullptr;
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
  EXPECT_FALSE(netTransfer.namesKnown || netTransfer.namesComplete);
  EXPECT_EQ(netTransfer.namesReceived, 0);
}

TEST_F(PumpWorld, OutboxLinesGoToTheMainAndBulkQueuesAndATransferErrorShowsHere) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.outgoingData.clear(); });
  frameAt(1000);
  netPump.requests.levelOutbox = {"lml 1 0", "neterror 1"};
  netPump.requests.levelBulkOutbox = {"lchunk 0000 0000 abc"};
  frameAt(1020);  // not a flush: the lines wait on their queues
  EXPECT_TRUE(netPump.requests.levelOutbox.empty() && netPump.requests.levelBulkOutbox.empty());
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"lml 1 0", "neterror 1"}));
  EXPECT_EQ(netSession.outgoingData, std::vector<std::string>{"lchunk 0000 0000 abc"});
  EXPECT_EQ(netSession.event, 0);  // only "neterror 0" is this machine's error too
  netPump.requests.levelOutbox = {"neterror 0"};
  frameAt(1030);
  EXPECT_EQ(netSession.event, 11);
  frameAt(1040);
  EXPECT_EQ(world.pages, (std::vector<std::pair<int, bool>>{{125, false}}));
}

// What handlers leave in the outboxes waits for the pump's outbox step, after
// the answers every line of the batch queued directly; so does the error page
// of a transfer error among them.
TEST_F(PumpWorld, AHandlersOutboxLinesWaitForTheOutboxStep) {
  platform_testing::Restore<std::vector<std::string>, std::int32_t> restore{netPump.requests.levelOutbox,
                                                                            netSession.event};
  frameAt(1000);
  netCommandHandlers[netCommandIndex("ps")] = [](NetCommandLine&) {
    netPump.requests.levelOutbox.push_back("neterror 0");
    netSession.queueMessage("lcomplete 0");
  };
  netSession.incomingLines = {"ps 1 0", "ps 2 0"};
  handleNetCommands();
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"lcomplete 0", "lcomplete 0"}));
  EXPECT_EQ(netPump.requests.levelOutbox, (std::vector<std::string>{"neterror 0", "neterror 0"}));
  EXPECT_EQ(netSession.event, 0);
  frameAt(1020);  // not a flush: the lines wait on the main queue
  EXPECT_TRUE(netPump.requests.levelOutbox.empty());
  EXPECT_EQ(netSession.outgoingLines,
            (std::vector<std::string>{"lcomplete 0", "lcomplete 0", "neterror 0", "neterror 0"}));
  EXPECT_EQ(netSession.event, 11);
}

TEST_F(PumpWorld, ResentMachinesAndTheReviveCheckRunEveryTwoSeconds) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    lobby.local = 1;
    netSession.markRolesDirty();
    netWorld = nullptr;
  });
  FakeWorld fake;
  netWorld = &fake;
  fake.addPlayer(0, 1, true).alive = true;
  world.machines = {{1, "om 1"}, {6, "om 6"}, {50, "om 50"}, {14, "om 14"}};
  frameAt(1000);
  EXPECT_EQ(netSession.outgoingLines, (std::vector<std::string>{"om 1", "om 50", "om 14"}));
  netSession.outgoingLines.clear();
  frameAt(1100);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  world.machines.clear();
  // A dead player: the host places a revive machine and sends it, unless one stands.
  fake.playerList[0]->alive = false;
  fake.reviveRoom = true;
  world.reviveStands = true;
  frameAt(3000);
  EXPECT_EQ(fake.revives, 0);
  world.reviveStands = false;
  frameAt(5000);
  EXPECT_EQ(fake.revives, 1);
  EXPECT_EQ(sent("om revive"), 1);
  // A client asks the host.
  lobby.local = 2;
  netSession.markRolesDirty();
  ASSERT_TRUE(netSession.isClient());
  frameAt(7000);
  EXPECT_EQ(fake.revives, 1);
  EXPECT_EQ(sent("respls"), 1);
}

// A partner leaving in a level: the host alone starts the level it was
// waiting for, in that same call, whatever the 50 ms gate says.
TEST_F(PumpWorld, AResetInALevelLetsTheHostGoOnAlone) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.remotePeerRole = 0; });
  currentLevel.levelNumber = 2;
  netSession.syncPhase = 8;
  frameAt(1000);
  frameAt(1600);
  EXPECT_EQ(netSession.syncPhase, 8);  // the client has not loaded
  const int counter = netPump.stateLineCounter;
  netSession.lobby = nullptr;
  netSession.peers.clear();
  netSession.role = 0;
  netSession.markRolesDirty();
  ASSERT_FALSE(netSession.isHost());
  netSession.remotePeerRole = 1;
  netSession.resetPending = true;
  world.page = 34;
  frameAt(1610);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"keep remote", "machines local", "level started",
                                                   "level start finished"}));
  EXPECT_EQ(world.pages, (std::vector<std::pair<int, bool>>{{32, false}}));
  EXPECT_EQ(netSession.syncPhase, 9);
  EXPECT_EQ(netPump.stateLineCounter, counter + 1);
  EXPECT_FALSE(netPump.soloContinue);
  // The next calls run no host block: the machine has no session.
  frameAt(1700);
  EXPECT_EQ(netPump.stateLineCounter, counter + 1);
}

TEST_F(PumpWorld, AClientLeftAloneBeforeItsLevelStartsANewGame) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    netSkeleton = {};
    netSession.remotePeerRole = 0;
  });
  struct Case {
    int level, phase;
    bool piecesMissing, newGame;
  };
  double now = 1000;
  for (const Case c : {Case{2, 0, false, true}, Case{2, 7, true, true}, Case{2, 1, false, false},
                       Case{0, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.phase);
    world.calls.clear();
    currentLevel.levelNumber = c.level;
    netSession.lobby = nullptr;
    netSession.peers.clear();
    netSession.role = 0;
    netSession.markRolesDirty();
    netSession.remotePeerRole = 2;
    netSession.syncPhase = c.phase;
    netSkeleton = {};
    netSkeleton.inProgress = c.piecesMissing;
    netSession.resetPending = true;
    frameAt(now += 600);
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "new game"), c.newGame ? 1 : 0);
    // Only the call of the reset: without it the missing pieces wait again.
    world.calls.clear();
    frameAt(now += 600);
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "new game"), 0);
  }
}

TEST_F(PumpWorld, APartnerBackInALevelGetsItsStateTheLevelAndTheChallengeAgain) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    netPeerHooks.sendLevelSkeleton = nullptr;
    netWorld = nullptr;
    netSession.outgoingLinesB.clear();
  });
  FakeWorld fake;
  netWorld = &fake;
  fake.addPlayer(0, 1, true);
  static int skeletonsSent = 0;
  skeletonsSent = 0;
  netPeerHooks.sendLevelSkeleton = [] {
    ++skeletonsSent;
    netSession.sendLevelSkeleton(std::vector<std::string>{"li 0 1 2"});
  };
  for (const int level : {2, 0}) {
    SCOPED_TRACE(level);
    currentLevel.levelNumber = level;
    world.calls.clear();
    world.remote.clear();
    world.waiting = {2};
    netSession.outgoingLines.clear();
    netSession.outgoingReliable.clear();
    netSession.peerStatesChanged = true;
    frameAt(100);
    EXPECT_EQ(world.calls,
              (std::vector<std::string>{"clear", "local 1", "back 2", "skeleton", "loading page"}));
    EXPECT_EQ(netSession.outgoingReliable.empty() ? "" : netSession.outgoingReliable[0].substr(0, 6),
              "reconn");
    const bool challenge =
        std::count(netSession.outgoingLines.begin(), netSession.outgoingLines.end(), "chrs 3 1 7") == 1;
    EXPECT_EQ(challenge, level > 0);
    // The partner has the level's chunks: its skeleton waits for nothing.
    EXPECT_TRUE(netSession.skeletonSendAllowed);
  }
  EXPECT_EQ(skeletonsSent, 2);
  // A partner seen for the first time gets none of it.
  world.calls.clear();
  world.remote.clear();
  netSession.outgoingReliable.clear();
  netSession.peerStatesChanged = true;
  frameAt(100);
  EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "loading page"), 0);
  EXPECT_TRUE(netSession.outgoingReliable.empty());
  EXPECT_EQ(skeletonsSent, 2);
}

TEST_F(PumpWorld, TheHostSendsTheBonusTimerWhileItRuns) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    lobby.local = 1;
    netSession.markRolesDirty();
  });
  frameAt(1000);
  world.bonusLeft = 4500;
  frameAt(3100);
  EXPECT_EQ(sent("bts 4500 120"), 1);
  world.bonusLeft = 0;
  frameAt(5200);
  EXPECT_EQ(sent("bts "), 1);
  // A client does not send it.
  world.bonusLeft = 4500;
  lobby.local = 2;
  netSession.markRolesDirty();
  frameAt(7300);
  EXPECT_EQ(sent("bts "), 1);
}

}  // namespace
