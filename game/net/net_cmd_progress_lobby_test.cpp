// The level record between levels in a session over a lobby, where the
// lobby, not a role set without one, says who hosts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/net/match_lobby.h"
#include "game/net/net_session.h"
#include "game/net/net_world_fixture.h"
#include "platform/testing/restore.h"

namespace {

class OwnedLobby : public MatchLobby {
 public:
  OwnedLobby(std::uint64_t local, std::uint64_t owner) : local_(local), owner_(owner) {}
  std::uint64_t localUserId() const override { return local_; }
  std::uint64_t ownerId() const override { return owner_; }
  bool packetAvailable() override { return false; }
  bool sendPacket(std::uint64_t, const std::uint8_t*, std::uint32_t, bool) override { return true; }
  bool readPacket(std::uint8_t*, std::uint32_t, std::uint32_t*, std::uint64_t*) override { return false; }

 private:
  std::uint64_t local_, owner_;
};

class LobbyProgress : public NetWorldTest {
 protected:
  void SetUp() override {
    NetWorldTest::SetUp();
    // A real session leaves the role unset: the lobby decides.
    netSession.role = 0;
    currentLevel.levelNumber = 5;
    playMode.gameMode = 6;
  }
  void TearDown() override {
    netSession.lobby = nullptr;
    NetWorldTest::TearDown();
  }
  static void joinAs(std::uint64_t local, std::uint64_t owner) {
    netSession.lobby = std::make_shared<OwnedLobby>(local, owner);
    netSession.markRolesDirty();
  }
  // The level and the mode the cases run in go back as they were.
  platform_testing::Restore<int, int> level_{currentLevel.levelNumber, playMode.gameMode};
};

TEST_F(LobbyProgress, OnlyTheHostAndSinglePlayStoreTheirOwnRecord) {
  struct Case {
    const char* what;
    bool lobby;
    std::uint64_t owner;  // the local user is 7
    std::size_t stored, sent;
  };
  const Case cases[] = {
      {"single play", false, 0, 1, 0},
      {"the lobby's owner hosts and tells the peer", true, 7, 1, 1},
      {"a client waits for the host's line", true, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.calls.clear();
    netSession.outgoingLines.clear();
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
    if (c.lobby) joinAs(7, c.owner);
    sendLevelUpdateRecord(5, 10, 20, false, 1, true, false);
    EXPECT_EQ(world.calls.size(), c.stored);
    EXPECT_EQ(netSession.outgoingLines.size(), c.sent);
  }
}

TEST_F(LobbyProgress, AClientStoresTheRecordItReceives) {
  joinAs(7, 9);
  world.addPlayer(0, 7, true).character_ = 3;
  run({"updl 4 900 120 0 2 0 1"});
  EXPECT_EQ(world.calls, std::vector<std::string>{"updl 4 900 120 0 3 1"});
  EXPECT_TRUE(netSession.outgoingLines.empty());
}
}  // namespace
