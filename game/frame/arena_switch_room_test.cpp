// The switch arena's hazard groups sent in on the co-op room switch line:
// the line crosses the wire from the peer, the dispatcher switches the
// room's objects, the next world update places the groups the line's two
// channels name, and the creation lines of the new units reach the peer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/frame/enemy_room_harness.h"
#include "game/frame/net_world_binding.h"
#include "game/frame/world_test_support.h"
#include "game/frame/world_update.h"
#include "game/level/tile_layout.h"
#include "game/net/net_commands.h"
#include "game/net/net_session.h"
#include "game/net/net_session_restore.h"
#include "game/net/wire_lobby_fake.h"
#include "platform/testing/restore.h"

namespace {

using zarn::testing::EnemyRoom;

constexpr std::uint64_t kHost = 1, kClient = 2;

// A room object that keeps the channels it is switched with.
class SwitchRecorder : public sUnit {
 public:
  explicit SwitchRecorder(b2World* world) : sUnit(world, b2_staticBody, 2, 10, 1, 1) {}
  int onSwitch(int channel) override {
    channels.push_back(channel);
    return 0;
  }
  void draw(double, int) override {}
  void setup() override {}
  std::vector<int> channels;
};

// The arena's groups: one geyser each, told apart by where it stands.
struct Group {
  int type;  // 2 hazardl, 3 hazardr, 4 hazardh
  float x;
};
constexpr Group kGroups[] = {{2, 4}, {2, 8}, {3, 12}, {4, 16}, {4, 20}};

class ArenaSwitchRoom : public EnemyRoom {
 protected:
  void SetUp() override {
    EnemyRoom::SetUp();
    gameGlobals.teleportInPending = false;
    room->chunkId = 406;
    room->tileLayout = std::make_unique<TileLayout>();
    room->layout = room->tileLayout.get();
    EnemySpawnList& spawns = room->layout->enemySpawns;
    for (const Group& g : kGroups) {
      spawns.addGroup(g.type);
      spawns.add(68, 0, g.type, g.x, 1, 0, 0, 0, 0, 0);
    }
    recorder = std::make_unique<SwitchRecorder>(physicsWorld);
    room->objects[0] = {recorder.get()};
    netSession.lobby = std::shared_ptr<MatchLobby>(&wire, [](MatchLobby*) {});
    netSession.peers = {NetPeer{kHost, u"host"}, NetPeer{kClient, u"guest"}};
    netSession.hostUserId = kHost;
    bindNetWorld();
    addPlayer(26, 20);
  }
  void TearDown() override {
    room->objects[0].clear();
    recorder.reset();
    netSession.lobby = nullptr;
    netSession.markRolesDirty();
    netSession.incomingLines.clear();
    EnemyRoom::TearDown();
  }
  // The process plays the machine of `user` from a fresh packet layer, and
  // what the other machine sent arrives there.
  void become(std::uint64_t user) {
    wire.local = user;
    netSession.resetPackets();
    netSession.startDelay = 0;
    netSession.markRolesDirty();
    netSession.incomingLines.clear();
    wire.deliver();
  }
  // The line leaves `sender` and the other machine takes it as the game
  // does: packets read, then the dispatcher.
  void sendToPeer(std::uint64_t sender, const std::string& line) {
    become(sender);
    netSession.queueMessage(line);
    netSession.flushChannel(1);
    become(sender == kHost ? kClient : kHost);
    netSession.receivePackets();
    handleNetCommands();
  }
  // The unit ids of the creation lines that reach the other machine from
  // the one the process plays, in their order.
  std::vector<int> creationLinesAtPeer() {
    const std::uint64_t self = wire.local;
    netSession.flushChannel(1);
    become(self == kHost ? kClient : kHost);
    netSession.receivePackets();
    std::vector<int> ids;
    for (const std::string& line : netSession.incomingLines) {
      if (!line.starts_with("e ")) continue;
      // x, y, width, height, type, then the unit id.
      std::istringstream in(line.substr(2));
      int skipped = 0, id = -1;
      in >> skipped >> skipped >> skipped >> skipped >> skipped >> id;
      ids.push_back(id);
    }
    return ids;
  }

  std::unique_ptr<SwitchRecorder> recorder;
  WireLobbyFake wire;

 private:
  // Declared after the wire, so that the session lets go of it first.
  SessionRestore session_;
  RestoreAtEnd<sessionMember<&NetSession::lobby>, sessionMember<&NetSession::incomingLines>> lobby_;
  zarn::testing::NetBindingRestore binding_;
  platform_testing::Restore<RoomSpawnRequest> request_{worldQueues.roomSpawnRequest};
};

// Who sends the line and what the arena holds one world update later: the
// group of each new unit (by where it stands) and the channel it listens to.
TEST_F(ArenaSwitchRoom, TheRoomSwitchLineSendsInTheGroupsItsChannelsName) {
  struct Placed {
    float x;
    int channel;
  };
  struct Case {
    const char* name;
    std::uint64_t sender;
    std::string line;
    std::vector<int> switched;  // what the room's object was switched with
    std::vector<Placed> placed;
  };
  const Case cases[] = {
      // The first number below 200: the hazardl groups, the second group.
      {"a client asks the host", kClient, "tbsp 0 0 2 1", {2, 1}, {{8, 2}, {16, 1}}},
      {"from 200 the hazardr groups", kClient, "tbsp 0 0 201 2", {201, 2}, {{12, 201}, {20, 2}}},
      // Channel 0 counts as group 96, past the end: the first group.
      {"negative channels count as 0", kClient, "tbsp 0 0 -3 -1", {0, 0}, {{4, 0}, {16, 0}}},
      {"no room at the cell", kClient, "tbsp 7 7 2 1", {}, {}},
      // A client takes the host's units instead of making its own.
      {"the host's line on a client", kHost, "tbsp 0 0 2 1", {2, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room->units.clear();
    recorder->channels.clear();
    worldQueues.roomSpawnRequest = {};
    wire.sent.clear();
    sendToPeer(c.sender, c.line);
    EXPECT_EQ(recorder->channels, c.switched);
    frames(1);
    std::vector<int> ids;
    ASSERT_EQ(room->units.size(), c.placed.size());
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
      const sUnit* u = room->units[i];
      EXPECT_NEAR(u->getPosition().x, c.placed[i].x, 0.5f) << i;
      EXPECT_EQ(u->switchChannel, c.placed[i].channel) << i;
      ids.push_back(u->unitNumber);
    }
    EXPECT_EQ(creationLinesAtPeer(), ids);
    if (c.sender != kHost) continue;
    // The client that took the host's line plays on as the host: the
    // request it took is not served a second time.
    become(kHost);
    frames(1);
    EXPECT_TRUE(room->units.empty());
  }
}

}  // namespace
