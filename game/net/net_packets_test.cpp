#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/platform.h"
#include "game/core/test_support.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/net_warn_limit.h"
#include "platform/testing/restore.h"
#include "platform/win32/clock.h"
#include "platform/win32/clock_restore.h"

namespace {

struct Datagram {
  std::uint64_t peer = 0;  // destination when sent, sender when received
  std::string bytes;
};

class FakeLobby : public MatchLobby {
 public:
  explicit FakeLobby(std::uint64_t local) : local_(local) {}
  bool sendPacket(std::uint64_t to, const std::uint8_t* bytes, std::uint32_t length, bool) override {
    sent.push_back({to, std::string(reinterpret_cast<const char*>(bytes), length)});
    return true;
  }
  bool packetAvailable() override { return !waiting.empty(); }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* length,
                  std::uint64_t* sender) override {
    if (waiting.empty()) return false;
    const Datagram d = waiting.front();
    waiting.pop_front();
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(d.bytes.size(), capacity));
    std::memcpy(buffer, d.bytes.data(), n);
    if (length) *length = n;
    if (sender) *sender = d.peer;
    for (int i = 0; i < framesPerRead; ++i) win32::processClock().endFrame();
    return true;
  }
  std::uint64_t localUserId() const override { return local_; }
  std::uint64_t ownerId() const override { return owner; }
  std::uint64_t owner = 1;

  std::vector<Datagram> sent;
  std::deque<Datagram> waiting;
  int framesPerRead = 0;

 private:
  std::uint64_t local_;
};

std::uint32_t u32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + i])) << (8 * i);
  return v;
}

std::string packet(std::uint32_t number, std::uint32_t message, std::uint8_t kind, const std::string& text,
                   std::uint32_t acked = 0, std::uint32_t bits = 0) {
  std::string b(17, '\0');
  for (int i = 0; i < 4; ++i) {
    b[i] = static_cast<char>(number >> (8 * i));
    b[4 + i] = static_cast<char>(message >> (8 * i));
    b[8 + i] = static_cast<char>(acked >> (8 * i));
    b[12 + i] = static_cast<char>(bits >> (8 * i));
  }
  b[16] = static_cast<char>(kind);
  return b + text;
}

class Packets : public ::testing::Test {
 protected:
  void SetUp() override {
    netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {});
    netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
    netSession.hostUserId = 1;
    netSession.markRolesDirty();
    netSession.incomingLines.clear();
    netSession.sideLines.clear();
    netSession.outgoingLinesB.clear();
    netSession.skeletonSendAllowed = false;
    netSession.event = 0;
    netSession.resetPackets();
    gameClocks.realClock = 1000;
    netSession.flushChannel(1);  // starts the hold-off
    gameClocks.realClock = 1500;
    netWarnLimiter.clear();
  }
  // This machine as the guest of user 2, which hosts: what only a host
  // sends may reach it.
  void beGuest() {
    lobby.owner = 2;
    netSession.hostUserId = 2;
    netSession.markRolesDirty();
  }
  void receive(std::string bytes, std::uint64_t from = 2) {
    lobby.waiting.push_back({from, std::move(bytes)});
    netSession.receivePackets();
  }

  // A history that stays full ends the session: what that changes goes back.
  SessionRestore session;
  FakeLobby lobby{1};
  // After the lobby, so that the session lets go of it first; the lines,
  // the clock and the process clock's mode that cases step go back too.
  RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::incomingLines>,
               sessionMember<&NetSession::sideLines>, sessionMember<&NetSession::skeletonSendAllowed>,
               gameClocks.realClock, netWarnLimiter>
      kept_;
  win32::testing::ProcessClockRestore clock_;
};

TEST_F(Packets, MainLinesArePackedWholeWithinOnePacket) {
  // 500 + 600 + 10 with their separators fill 1113 of the 1183 bytes.
  for (int n : {500, 600, 10}) netSession.queueMessage(std::string(n, 'a'));
  netSession.flushChannel(1);
  ASSERT_EQ(lobby.sent.size(), 1u);
  EXPECT_EQ(lobby.sent[0].bytes.size(), 17u + 1113);
  lobby.sent.clear();
  netSession.sentHistory.clear();

  netSession.queueMessage(std::string(500, 'a'));
  netSession.queueMessage(std::string(700, 'b'));
  netSession.queueMessage(std::string(10, 'c'));
  netSession.queueMessage("");
  netSession.flushChannel(1);
  ASSERT_EQ(lobby.sent.size(), 2u);
  EXPECT_EQ(lobby.sent[0].bytes.size(), 17u + 501);
  EXPECT_EQ(lobby.sent[1].bytes.size(), 17u + 712);
  EXPECT_EQ(lobby.sent[0].bytes.substr(17), std::string(500, 'a') + "$");
  EXPECT_EQ(lobby.sent[1].bytes.substr(17), std::string(700, 'b') + "$" + std::string(10, 'c') + "$");
  EXPECT_EQ(lobby.sent[0].peer, 2u);  // the host sends to the others
  EXPECT_EQ(u32(lobby.sent[0].bytes, 0), 102u);
  EXPECT_EQ(u32(lobby.sent[1].bytes, 4), 103u);
  EXPECT_EQ(lobby.sent[0].bytes[16], 0);
  EXPECT_TRUE(netSession.outgoingLines.empty());
  EXPECT_EQ(netSession.sentHistory.size(), 2u);
}

// The store's send step follows every flush past the hold-off, of every
// channel, with lines or without.
TEST_F(Packets, EveryFlushEndsWithTheStoresSendStep) {
  const platform_testing::AtScopeEnd cleanUp([&] { netSession.network = nullptr; });
  struct CountingNetwork : NetworkBase {
    void afterSend() override { ++calls; }
    int calls = 0;
  } net;
  netSession.network = &net;
  netSession.queueData("lchunk 0001 0002 a");
  netSession.flushChannel(3);
  EXPECT_EQ(net.calls, 1);
  for (int kind : {2, 3, 1, 0}) netSession.flushChannel(kind);  // all empty
  EXPECT_EQ(net.calls, 5);
  netSession.outgoingReliable.push_back("g 0");
  netSession.outgoingLinesB.push_back("lskel 1 500 0 1 li 0");
  netSession.skeletonSendAllowed = true;
  netSession.flushChannel(2);  // two queues, one flush
  EXPECT_EQ(net.calls, 6);
  // Nothing is sent while the hold-off runs, and the step waits too.
  netSession.resetPackets();
  netSession.flushChannel(1);
  EXPECT_EQ(net.calls, 6);
}

TEST_F(Packets, HoldOffKeepsTheQueuesForHalfASecond) {
  netSession.resetPackets();
  gameClocks.realClock = 2000;
  netSession.queueMessage("cju");
  netSession.flushChannel(1);
  gameClocks.realClock = 2499;
  netSession.flushChannel(1);
  EXPECT_TRUE(lobby.sent.empty());
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);
  gameClocks.realClock = 2500;
  netSession.flushChannel(1);
  EXPECT_EQ(lobby.sent.size(), 1u);
}

TEST_F(Packets, ClientSendsToTheHostOnlyAndAloneSendsNothing) {
  const platform_testing::AtScopeEnd cleanUp(
      [&] { netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {}); });
  FakeLobby client(2);
  netSession.lobby = std::shared_ptr<MatchLobby>(&client, [](MatchLobby*) {});
  netSession.peers.push_back(NetPeer{3, u"third"});
  netSession.queueMessage("warp");
  netSession.flushChannel(1);
  ASSERT_EQ(client.sent.size(), 1u);
  EXPECT_EQ(client.sent[0].peer, 1u);

  netSession.peers.resize(1);
  netSession.queueMessage("warp");
  netSession.flushChannel(1);
  EXPECT_EQ(client.sent.size(), 1u);
  EXPECT_TRUE(netSession.outgoingLines.empty());
}

TEST_F(Packets, BulkLinesTravelAloneWithTheirZeroBytes) {
  const std::string line("lchunk 0001 0002 a\0b $c", 24);
  netSession.queueData(line);
  netSession.queueData("lchunk 0001 0003 x");
  netSession.flushChannel(3);
  ASSERT_EQ(lobby.sent.size(), 2u);
  EXPECT_EQ(lobby.sent[0].bytes.substr(17), line);
  EXPECT_EQ(lobby.sent[0].bytes[16], 4);

  beGuest();
  receive(packet(101, 101, 4, line));
  ASSERT_EQ(netSession.incomingLines.size(), 1u);
  EXPECT_EQ(netSession.incomingLines[0], line);
}

TEST_F(Packets, UnackedPacketsAreResentWithANewNumberAndTheSameMessage) {
  netSession.queueMessage("so 1 0 0 0");
  netSession.outgoingReliable.push_back("g 5");
  netSession.flushChannel(1);
  netSession.flushChannel(2);
  ASSERT_EQ(lobby.sent.size(), 2u);
  gameClocks.realClock = 3500;  // exactly 2000 ms: not yet
  netSession.flushChannel(1);
  EXPECT_EQ(lobby.sent.size(), 2u);
  gameClocks.realClock = 3501;
  netSession.flushChannel(1);
  ASSERT_EQ(lobby.sent.size(), 3u);
  const std::string& again = lobby.sent[2].bytes;
  EXPECT_EQ(u32(again, 0), 102u);
  EXPECT_EQ(u32(again, 4), 101u);
  EXPECT_EQ(again.size(), lobby.sent[0].bytes.size() + 1);
  EXPECT_EQ(again.back(), '\0');

  gameClocks.realClock = 6501;  // the reliable packet waits 5000 ms
  netSession.flushChannel(2);
  ASSERT_GE(lobby.sent.size(), 4u);
  const std::string& reliable = lobby.sent[3].bytes;
  EXPECT_EQ(reliable[16], 3);
  EXPECT_EQ(u32(reliable, 0), 102u);
  EXPECT_EQ(u32(reliable, 4), 101u);
}

TEST_F(Packets, AFullTextIsResentWithinTheBufferAndALongLineIsRefused) {
  zarn::testing::LogCapture log;
  netSession.queueMessage(std::string(1182, 'x'));  // 1183 with its "$"
  netSession.queueMessage(std::string(1183, 'y'));  // fits no packet
  netSession.queueData(std::string(1184, 'z'));
  netSession.flushChannel(1);
  netSession.flushChannel(3);
  ASSERT_EQ(lobby.sent.size(), 1u);
  EXPECT_EQ(lobby.sent[0].bytes.size(), 1200u);
  EXPECT_TRUE(log.contains("NETWARN: a line of 1183 bytes fits no packet and is dropped"));
  EXPECT_TRUE(log.contains("NETWARN: a line of 1184 bytes fits no packet and is dropped"));
  gameClocks.realClock = 4000;
  netSession.flushChannel(1);
  ASSERT_EQ(lobby.sent.size(), 2u);
  EXPECT_EQ(lobby.sent[1].bytes.size(), 1200u);
  EXPECT_EQ(lobby.sent[1].bytes.substr(17), std::string(1182, 'x') + "$");
}

TEST_F(Packets, AcknowledgementsForgetThePackets) {
  for (int i = 0; i < 3; ++i) {
    netSession.queueMessage("ps " + std::to_string(i));
    netSession.flushChannel(1);
  }
  ASSERT_EQ(netSession.sentHistory.size(), 3u);  // packets 101, 102, 103
  // Acknowledges 103, and through bit 30 (103 - 32 + 30) packet 101.
  beGuest();
  receive(packet(101, 101, 0, "ps 9$", 103, 1u << 30));
  ASSERT_EQ(netSession.sentHistory.size(), 1u);
  EXPECT_EQ(netSession.sentHistory[0].packetNumber, 102);
  EXPECT_EQ(netSession.incomingLines, std::vector<std::string>{"ps 9"});
}

TEST_F(Packets, MessageGapsMarkMissingNumbersAndDuplicatesAreDropped) {
  receive(packet(101, 101, 0, "a$"));
  receive(packet(102, 102, 0, "b$"));
  receive(packet(103, 105, 0, "e$"));
  EXPECT_EQ(netSession.streams[0].missingMessages, (std::vector<std::uint32_t>{103, 104}));
  receive(packet(104, 103, 0, "c$"));
  receive(packet(105, 103, 0, "c again$"));
  receive(packet(106, 105, 0, "e again$"));
  EXPECT_EQ(netSession.incomingLines, (std::vector<std::string>{"a", "b", "e", "c"}));
  EXPECT_EQ(netSession.streams[0].missingMessages, std::vector<std::uint32_t>{104});
}

TEST_F(Packets, ARestartedPeerReBasesTheStream) {
  beGuest();
  receive(packet(20000, 20000, 3, "u 2 10$"));
  receive(packet(5, 5, 3, "g 1$"));
  EXPECT_EQ(netSession.streams[1].highestPacket, 5u);
  EXPECT_EQ(netSession.streams[1].highestMessage, 5u);
  EXPECT_EQ(netSession.incomingLines, (std::vector<std::string>{"u 2 10", "g 1"}));
  EXPECT_LE(netSession.streams[1].missingPackets.size(), NetSession::kMissingPacketsLimit);
  EXPECT_LE(netSession.streams[1].missingMessages.size(), NetSession::kMissingMessagesLimit);
}

TEST_F(Packets, AHugeGapAddsOnlyItsNewestNumbers) {
  receive(packet(100u + (1u << 31), 100u + (1u << 31), 0, "x$"));
  const auto& s = netSession.streams[0];
  // The oldest of them is already more than 33 behind and goes at once.
  ASSERT_EQ(s.missingPackets.size(), NetSession::kPacketGapKept - 1);
  EXPECT_EQ(s.missingPackets.back(), 99u + (1u << 31));
  ASSERT_EQ(s.missingMessages.size(), NetSession::kMessageGapKept);
  EXPECT_EQ(s.missingMessages.back(), 99u + (1u << 31));
  // A missing message within the kept numbers still arrives once.
  receive(packet(101u + (1u << 31), 98u + (1u << 31), 0, "late$"));
  receive(packet(102u + (1u << 31), 98u + (1u << 31), 0, "late$"));
  EXPECT_EQ(netSession.incomingLines, (std::vector<std::string>{"x", "late"}));
}

TEST_F(Packets, ForeignShortAndUnknownPacketsAreDropped) {
  receive(packet(101, 101, 0, "ps 1$"), 99);
  receive("bye", 2);
  receive("bye and more", 2);
  receive("0123456789", 2);
  receive(packet(101, 101, 9, "zz$"), 2);
  EXPECT_EQ(netSession.incomingLines, (std::vector<std::string>{"bye", "bye"}));
}

// The same traffic of every channel, its acknowledgement and its resends,
// from a host whose lobby holds the partner and, when asked, a member it
// refused: what the host sends, as the lobby carries it.
std::vector<Datagram> hostTraffic(FakeLobby& lobby, bool withRefused) {
  netSession.peers = {NetPeer{1, u"host"}, NetPeer{2, u"guest"}};
  if (withRefused) {
    netSession.peers.push_back(NetPeer{3, u"stranger"});
    netSession.peers.back().rejected = true;
  }
  lobby.sent.clear();
  netSession.resetPackets();
  gameClocks.realClock = 1000;
  netSession.flushChannel(1);
  gameClocks.realClock = 1500;
  netSession.sendJoinCancel(3);
  netSession.queueReliable("u 2 10");
  netSession.queueMessage("warp");
  netSession.queueState("ps 1 2.0000");
  netSession.queueData(std::string("seg\0ment", 8));
  for (int kind = 0; kind < 4; ++kind) netSession.flushChannel(kind);
  lobby.waiting.push_back({2, packet(101, 101, 4, "x")});
  netSession.receivePackets();
  netSession.flushChannel(1);
  gameClocks.realClock = 8000;  // past every resend timeout
  netSession.flushChannel(1);
  return lobby.sent;
}

// A member the host refused is sent its refusal and nothing else, and the
// partner's packets are those it would get without that member, byte for
// byte; a host with nobody else but a refused member records nothing.
TEST_F(Packets, ARefusedMemberGetsOnlyItsRefusalAndThePartnerItsOwnStream) {
  const std::vector<Datagram> alone = hostTraffic(lobby, false);
  const std::vector<Datagram> withRefused = hostTraffic(lobby, true);
  std::vector<std::string> toPartner[2];
  std::vector<std::string> toRefused;
  for (const Datagram& d : alone) toPartner[0].push_back(d.bytes);
  for (const Datagram& d : withRefused) (d.peer == 3 ? toRefused : toPartner[1]).push_back(d.bytes);
  for (const Datagram& d : withRefused) EXPECT_TRUE(d.peer == 2 || d.peer == 3) << d.peer;
  ASSERT_GT(toPartner[0].size(), 5u);  // every channel, the acknowledgement and resends
  EXPECT_EQ(toPartner[1], toPartner[0]);
  ASSERT_EQ(toRefused.size(), 1u);
  EXPECT_EQ(toRefused[0].substr(16), std::string(1, '\3') + "jcancel 3$");

  netSession.peers = {NetPeer{1, u"host"}, NetPeer{3, u"stranger"}};
  netSession.peers.back().rejected = true;
  lobby.sent.clear();
  netSession.sentHistory.clear();
  netSession.queueMessage("warp");
  netSession.queueReliable("u 1 0");
  for (int kind = 0; kind < 4; ++kind) netSession.flushChannel(kind);
  EXPECT_TRUE(lobby.sent.empty());
  EXPECT_TRUE(netSession.sentHistory.empty()) << "lines kept for a member that acknowledges for nobody";
}

// Nothing a member that is no party of this machine's game sends reaches a
// list or moves a stream, whatever its kind: on the host one it refused, on
// a client any member but the host. The drops are logged once, not line by line.
TEST_F(Packets, ANonPartysPacketsAreDroppedBeforeTheirHeaders) {
  struct Case {
    const char* name;
    bool guest;
    bool rejected;
    const char* logged;
  };
  const Case cases[] = {
      {"at the host, a member it refused", false, true, "member the host refused"},
      {"at a client, a member but the host", true, false, "member other than the host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    lobby.owner = 1;
    if (c.guest) beGuest();  // user 2 hosts: the partner either way
    netSession.peers.push_back(NetPeer{3, u"stranger"});
    netSession.peers.back().rejected = c.rejected;
    zarn::testing::LogCapture log;
    const std::uint32_t heard[2] = {netSession.streams[0].highestMessage,
                                    netSession.streams[1].highestMessage};
    const std::string says = "wl 10 1$r 10 1 0$";
    for (const std::string& bytes :
         {packet(5000, 5000, 0, says), packet(5000, 5000, 3, says), packet(5000, 5000, 1, "rh 1$lskel 1$"),
          packet(0, 0, 2, says), packet(5000, 5000, 4, says), std::string("bye")})
      receive(bytes, 3);
    EXPECT_TRUE(netSession.incomingLines.empty());
    EXPECT_TRUE(netSession.sideLines.empty());
    EXPECT_EQ(netSession.streams[0].highestMessage, heard[0]);
    EXPECT_EQ(netSession.streams[1].highestMessage, heard[1]);
    std::size_t logged = 0;
    for (const std::string& l : log.lines()) logged += l.find(c.logged) != std::string::npos;
    EXPECT_EQ(logged, 1u);
    // The partner is still heard.
    receive(packet(101, 101, 0, c.guest ? "g 5.0000$" : "wl 10 1$"), 2);
    EXPECT_EQ(netSession.incomingLines, std::vector<std::string>{c.guest ? "g 5.0000" : "wl 10 1"});
  }
}

TEST_F(Packets, SkeletonLinesGoToTheSideListExceptRh) {
  netSession.queueSkeletonLine("lskel 1 2");
  netSession.flushChannel(2);
  EXPECT_TRUE(lobby.sent.empty());  // waits until allowed
  netSession.skeletonSendAllowed = true;
  netSession.flushChannel(2);
  ASSERT_EQ(lobby.sent.size(), 1u);
  EXPECT_EQ(lobby.sent[0].bytes[16], 1);
  EXPECT_FALSE(netSession.skeletonSendAllowed);

  beGuest();
  receive(packet(101, 101, 1, "lskel 1 2$rh 3$$"));
  EXPECT_EQ(netSession.sideLines, std::vector<std::string>{"lskel 1 2"});
  EXPECT_EQ(netSession.incomingLines, std::vector<std::string>{"rh 3"});
}

TEST_F(Packets, UnreliableLinesAreCappedAndLateOnesDropped) {
  netSession.queueState("ps 1 2");
  netSession.flushChannel(0);
  ASSERT_EQ(lobby.sent.size(), 1u);
  EXPECT_EQ(lobby.sent[0].bytes, packet(0, 0, 2, "ps 1 2$"));
  EXPECT_TRUE(netSession.sentHistory.empty());

  std::string many;
  for (int i = 0; i < 250; ++i) many += "p$";
  receive(packet(0, 0, 2, many));
  EXPECT_EQ(netSession.incomingLines.size(), 200u);

  netSession.incomingLines.clear();
  win32::processClock().useSteppedTime(60);
  FrameClock::restart();
  lobby.framesPerRead = 1;
  beGuest();
  lobby.waiting.push_back({2, packet(0, 0, 2, "ps 1$")});   // read at 17 ms
  lobby.waiting.push_back({2, packet(0, 0, 2, "ps 2$")});   // read at 33 ms: late
  lobby.waiting.push_back({2, packet(101, 101, 0, "e$")});  // reliable kinds wait for nothing
  netSession.receivePackets();
  EXPECT_EQ(netSession.incomingLines, (std::vector<std::string>{"ps 1", "e"}));
}

TEST_F(Packets, AHistoryThatStaysFullEndsTheSession) {
  const platform_testing::AtScopeEnd cleanUp(
      [&] { netSession.lobby = std::shared_ptr<MatchLobby>(&lobby, [](MatchLobby*) {}); });
  FakeLobby silent(1);
  netSession.lobby = std::shared_ptr<MatchLobby>(&silent, [](MatchLobby*) {});
  double t = 1500;
  for (std::size_t i = 0; netSession.sentHistory.size() < NetSession::kHistoryLimit; ++i) {
    netSession.queueMessage("ps " + std::to_string(i));
    netSession.flushChannel(1);
    ASSERT_LT(i, 3 * NetSession::kHistoryLimit);
  }
  gameClocks.realClock = t += 50;
  netSession.queueMessage("waits");
  netSession.flushChannel(1);
  EXPECT_EQ(netSession.outgoingLines.size(), 1u);  // kept while full
  EXPECT_EQ(netSession.event, 0);
  gameClocks.realClock = t + NetSession::kHistoryFullMs;
  netSession.flushChannel(1);
  EXPECT_EQ(netSession.event, 11);
  EXPECT_TRUE(netSession.sentHistory.empty());
  // The session itself is over: no lobby, peers or roles are left to refill it.
  EXPECT_EQ(netSession.lobby, nullptr);
  EXPECT_TRUE(netSession.peers.empty());
  EXPECT_EQ(netSession.hostUserId, 0u);
  EXPECT_FALSE(netSession.isHost());
  EXPECT_FALSE(netSession.isClient());
  EXPECT_EQ(netSession.syncPhase, 0);
  netSession.event = 0;
  for (int i = 0; i < 30; ++i) {
    gameClocks.realClock = t += 1000;
    netSession.queueMessage("later " + std::to_string(i));
    netSession.flushChannel(1);
  }
  EXPECT_EQ(netSession.event, 0);
}

TEST_F(Packets, IncomingLinesAreBounded) {
  zarn::testing::LogCapture log;
  std::string text;
  for (int i = 0; i < 500; ++i) text += "ab$";
  for (std::uint32_t n = 0; n < 20; ++n) receive(packet(101 + n, 101 + n, 0, text));
  EXPECT_EQ(netSession.incomingLines.size(), NetSession::kIncomingLimit);
  // One line for each packet that lost lines: the 9th (lines 4001-4500) on.
  const auto lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "NETWARN: incoming lines past their bound are dropped"),
            12);
}

// What one call takes in or keeps: packets a receive pass, lines a queue.
TEST_F(Packets, AReceivePassAndAnOutgoingQueueStopAtTheirBounds) {
  struct Bound {
    const char* what;
    std::size_t limit;
    std::function<void(std::size_t)> fill;  // offers limit + extra
    std::function<std::size_t()> taken;
  };
  constexpr std::size_t kExtra = 10;
  const Bound bounds[] = {
      {"packets a receive pass", static_cast<std::size_t>(NetSession::kPacketsPerPass),
       [&](std::size_t n) {
         for (std::uint32_t i = 0; i < n; ++i)
           lobby.waiting.push_back({2, packet(101 + i, 101 + i, 0, "a$")});
         netSession.receivePackets();
       },
       [&] { return netSession.incomingLines.size(); }},
      {"lines an outgoing queue", NetSession::kQueueLimit,
       [&](std::size_t n) {
         for (std::size_t i = 0; i < n; ++i) netSession.queueMessage("q " + std::to_string(i));
       },
       [&] { return netSession.outgoingLines.size(); }},
  };
  for (const Bound& b : bounds) {
    zarn::testing::LogCapture log;
    b.fill(b.limit + kExtra);
    EXPECT_EQ(b.taken(), b.limit) << b.what;
  }
  // The packets past a pass wait for the next one.
  EXPECT_EQ(lobby.waiting.size(), kExtra);
  netSession.receivePackets();
  EXPECT_EQ(netSession.incomingLines.size(), NetSession::kPacketsPerPass + kExtra);
  // The queue's refused lines are logged once a second at most, the next
  // one saying how many were held back.
  const win32::testing::ProcessClockRestore clockGuard;
  win32::processClock().useSteppedTime(60);
  // The warnings' clock reads the stepped clock from here, whatever an
  // earlier test left it counting.
  FrameClock::restart();
  netWarnLimiter.clear();
  zarn::testing::LogCapture log;
  for (int i = 0; i < 3; ++i) netSession.queueMessage("flood " + std::to_string(i));
  for (int i = 0; i < 61; ++i) win32::processClock().endFrame();
  netSession.queueMessage("one more");
  EXPECT_TRUE(log.contains("NETWARN: outgoing queue full, line dropped: flood 0"));
  EXPECT_FALSE(log.contains("line dropped: flood 1"));
  EXPECT_TRUE(log.contains("NETWARN: outgoing queue full, line dropped: one more (2 more)"));
}

}  // namespace
