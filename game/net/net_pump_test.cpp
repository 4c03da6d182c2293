#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"

namespace {

class LoopLobby : public MatchLobby {
 public:
  bool sendPacket(std::uint64_t, const std::uint8_t* bytes, std::uint32_t length, bool) override {
    kinds.push_back(bytes[16]);
    (void)length;
    return true;
  }
  bool packetAvailable() override { return !waiting.empty(); }
  bool readPacket(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t& length,
                  std::uint64_t& sender) override {
    const std::string d = waiting.front();
    waiting.pop_front();
    length = static_cast<std::uint32_t>(std::min<std::size_t>(d.size(), capacity));
    std::memcpy(buffer, d.data(), length);
    sender = 2;
    return true;
  }
  std::uint64_t localUserId() const override { return 1; }
  std::vector<int> kinds;
  std::deque<std::string> waiting;
};

// An unreliable packet (no header numbers) from the guest.
std::string statePacket(const std::string& text) {
  std::string b(17, '\0');
  b[16] = 2;
  return b + text;
}

class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    NetSession::lobby = &lobby;
    NetSession::peers = {NetPeer{1, "host"}, NetPeer{2, "guest"}};
    NetSession::hostUserId = 1;
    NetSession::role = 1;
    NetSession::incomingLines.clear();
    NetSession::resetPackets();
    netPump = NetPumpState();
    levelNumber = 1;
    ran = 0;
    netCommandHandlers[netCommandIndex("ps")] = [](NetCommandLine&) { ++ran; };
  }
  void TearDown() override {
    NetSession::lobby = nullptr;
    NetSession::role = 0;
    NetSession::peers.clear();
    netCommandHandlers[netCommandIndex("ps")] = nullptr;
    levelNumber = -1;
  }
  void frameAt(double ms) {
    realClock = ms;
    updateNetwork();
  }
  static inline int ran = 0;
  LoopLobby lobby;
};

TEST_F(Pump, CommandsWaitForTheStartDelayAndPacketsForTheFiftyMsGate) {
  frameAt(1000);  // starts both timers
  lobby.waiting.push_back(statePacket("ps 1 0$"));
  frameAt(1500);  // exactly 500 ms: not yet past
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(NetSession::incomingLines.size(), 1u);  // read, kept for later
  lobby.waiting.push_back(statePacket("ps 2 0$"));
  frameAt(1520);  // 20 ms later: no read, no dispatch, no flush
  EXPECT_EQ(lobby.waiting.size(), 1u);
  EXPECT_EQ(ran, 0);
  frameAt(1550);
  EXPECT_TRUE(lobby.waiting.empty());
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(netPump.stateLineCounter, 3);
}

TEST_F(Pump, FlushesReliableBulkMainThenUnreliable) {
  frameAt(1000);
  NetSession::queueStateString("ps 1 0");
  NetSession::queueMessage("warp");
  NetSession::queueData("lchunk 0000 0000 x");
  NetSession::outgoingReliable.push_back("g 0");
  frameAt(1500);
  EXPECT_EQ(lobby.kinds, (std::vector<int>{3, 4, 0, 2}));
  lobby.kinds.clear();
  NetSession::queueMessage("warp");
  frameAt(1530);
  EXPECT_TRUE(lobby.kinds.empty());
  EXPECT_EQ(NetSession::outgoingLines.size(), 1u);
}

TEST_F(Pump, WithoutASessionNothingIsReadAndQueuedLinesGo) {
  NetSession::role = 0;
  NetSession::peers.clear();
  frameAt(1000);
  lobby.waiting.push_back(statePacket("ps 1 0$"));
  NetSession::queueMessage("warp");
  frameAt(1600);
  EXPECT_EQ(lobby.waiting.size(), 1u);
  EXPECT_TRUE(NetSession::outgoingLines.empty());
  EXPECT_TRUE(lobby.kinds.empty());
}

}  // namespace
