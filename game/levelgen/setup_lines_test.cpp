// The set-up lines of the objects a host made, and the client's buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bosses/bosses.h"
#include "game/level/level_services.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/room_population.h"
#include "game/levelgen/test_support.h"
#include "game/net/net_world_fake.h"
#include "game/objects/object_services.h"
#include "game/objects/world_objects.h"
#include "game/world/world_lists.h"

namespace {

// Objects that announce themselves with a fixed line.
struct LineUnit : sUnit {
  explicit LineUnit(std::string l) : line(std::move(l)) {}
  void draw(double, int) override {}
  void setup() override {}
  std::string spawnCommand() override { return line; }
  std::string line;
};
struct LineLotus : LotusBoss {
  LineLotus() : LotusBoss(145, 0, 0, 4.5f, 4.5f, {1.0}) {}  // a client's copy: no point of its own
  std::string spawnCommand() override { return "lotus"; }
};
// The line names the machine kind, so the expected list in a test reads as the kinds that passed
// the filter.
struct LineMachine : Machine {
  LineMachine(int typeId, int kind) : Machine(typeId, kind) {}
  std::string spawnCommand() override { return "m " + std::to_string(machineKind); }
};
struct LinePickup : Pickup {
  explicit LinePickup(std::string l) : line(std::move(l)) {}
  std::string spawnCommand() override { return line; }
  std::string line;
};

// The writers read the global roomGrid, worldLists and LotusBoss::fakePoints. TearDown empties
// them because leftovers would show up as extra lines in the next test; the fake points are
// written even when no lotus boss is in the grid.
class SetupLines : public ::testing::Test {
 protected:
  void TearDown() override {
    roomGrid.clear();
    worldLists.looseObjects.clear();
    worldLists.machines.clear();
    LotusBoss::fakePoints.clear();
  }
  static Room* addRoom(int x) {
    auto* room = new Room();
    room->column = x;
    roomGrid.own({x, 0, 1, 1, room});
    return room;
  }
};

TEST_F(SetupLines, UnitsInGridOrderWithTheLotusBossSpawnIndexThenItsPoints) {
  Room* a = addRoom(0);
  Room* b = addRoom(1);
  a->units.push_back(std::make_unique<LineUnit>("u1"));
  // A dead unit is skipped before its spawnCommand is asked for, so the text "dead" must not turn
  // up in the result.
  auto* gone = new LineUnit("dead");
  gone->dead = true;
  a->units.push_back(std::unique_ptr<sUnit>(gone));
  auto* lotus = new LineLotus();
  lotus->kind = 145;
  lotus->spawnPointIndex = 2;
  b->units.push_back(std::unique_ptr<sUnit>(lotus));
  b->units.push_back(std::make_unique<LineUnit>("u2"));
  // The coordinates show that hundredths are cut toward zero, not rounded: 12.345 gives 1234, and
  // -3.019 gives -301 where rounding would give -302.
  LotusBoss::fakePoints = {{12.345f, -0.5f}, {-3.019f, 7}};
  std::vector<std::string> lines;
  writeUnitLines(lines);
  // Each unit's line keeps its place in the grid walk, with lbscp straight after its boss. The
  // points follow once all rooms are done, and the last number of each is its index in fakePoints.
  EXPECT_EQ(lines, (std::vector<std::string>{"u1", "lotus", "lbscp 2", "u2", "e 1234 -50 1 1 146 0 0 0 ",
                                             "e -301 700 1 1 146 0 0 1 "}));
}

TEST_F(SetupLines, NoLotusBossWritesNoSpawnLines) {
  addRoom(0)->units.push_back(std::make_unique<LineUnit>("u1"));
  std::vector<std::string> lines;
  writeUnitLines(lines);
  EXPECT_EQ(lines, std::vector<std::string>{"u1"});
}

TEST_F(SetupLines, PickupsInListOrderAndOnlyTheAnnouncedMachineKinds) {
  LinePickup p1("p1"), p2("p2");
  std::vector<std::string> lines;
  writePickupLines(lines, {&p1, &p2});
  EXPECT_EQ(lines, (std::vector<std::string>{"p1", "p2"}));

  // The kinds sit at the edges of the announced ranges: 6, 15, 20, 33, 39 and 51 lie just outside
  // one and must leave no line.
  for (const int kind : {1, 6, 7, 14, 15, 16, 19, 20, 31, 33, 34, 38, 39, 46, 49, 50, 51})
    worldLists.looseObjects.push_back(std::make_unique<LineMachine>(180, kind));
  worldLists.looseObjects.push_back(std::make_unique<LineMachine>(181, 1));  // not a machine's object type
  // The writers append to the list they are given, so the pickups' lines have to go before the
  // machines are compared.
  lines.clear();
  writeMachineLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"m 1", "m 7", "m 14", "m 16", "m 19", "m 31", "m 34", "m 38",
                                             "m 46", "m 49", "m 50"}));
}

// A round trip: populateRoom builds machines from the layout's object entries, writeSetupLines
// turns them into text, and applySkeletonLine replays that text into a fake partner. Object kinds
// 7 and 9 arrive as machine kinds 36 and 38.
TEST_F(SetupLines, ThePartnerBuildsTheMachinesOfTheHostsChunks) {
  b2World world(b2Vec2(0, -9.8f));
  zarn::testing::LevelFolder level;
  const platform_testing::Restore<b2World*, int, NetWorld*> kept(physicsWorld, currentLevel.levelNumber,
                                                                 netWorld);
  physicsWorld = &world;
  // The machines' bodies go before their world.
  const platform_testing::AtScopeEnd cleanUp([] {
    // TearDown would be too late for this, as the local world is destroyed when the test body
    // ends.
    roomGrid.clear();
    worldLists.machines.clear();
  });
  currentLevel.levelNumber = 2;
  // The host's room, populated from its chunk: a challenge teleporter and a
  // prototype teleporter.
  TileLayout layout;
  layout.objects = {zarn::testing::objectEntry(7, 10, 8), zarn::testing::objectEntry(9, 20, 8)};
  Room* room = addRoom(0);
  room->chunkId = 413;
  room->phaseTag = 1;
  room->layout = &layout;
  // The global worldLists is passed because writeMachineLines reads its machines from there.
  populateRoom(worldLists, nullptr, false, false, false);
  std::vector<std::string> lines;
  writeSetupLines(&lines);
  // What the partner builds from the lines it receives.
  FakeWorld partner;
  // The fake goes in only after the host's lines are written, and from then on it records the
  // spawns that applySkeletonLine asks for.
  netWorld = &partner;
  for (const std::string& line : lines) applySkeletonLine(line);
  std::vector<int> kinds;
  for (const NetMachineSpawn& m : partner.spawnedMachines) kinds.push_back(m.kind);
  EXPECT_EQ(kinds, (std::vector<int>{36, 38}));
}

// Both skeletons have the same level and piece count, so without the reset the pieces would add up
// to 3 + 2 = 5 and pass for a complete skeleton mixed from two hosts.
TEST(ReceivedSetupLines, ASkeletonHalfReceivedWhenTheSessionEndsIsNotFinishedByTheNext) {
  const platform_testing::Restore<NetSkeletonCollection, NetLevelSync, StageLoadStatus> kept(
      netSkeleton, netLevelSync, stageLoadStatus);
  netSkeleton = {};
  // Pieces 0 to 2 of a host's five-piece skeleton of level 3, then the
  // session ends.
  for (int i = 0; i < 3; ++i) handleSkeletonPiece("lskel 3 7 " + std::to_string(i) + " 5 li 0 1 2 ", 0);
  resetReceivedSetupLines();
  // Another host's skeleton of level 3, also of five pieces: its last two.
  for (int i = 3; i < 5; ++i) handleSkeletonPiece("lskel 3 9 " + std::to_string(i) + " 5 li 0 1 2 ", 0);
  EXPECT_FALSE(netSkeleton.complete);
  EXPECT_EQ(netSkeleton.receivedCount, 2);
}

TEST(ReceivedSetupLines, TheResetEmptiesTheBuffer) {
  const platform_testing::Restore<NetSkeletonCollection> kept(netSkeleton);
  // Every field checked below first gets a value other than its empty one, so a field the reset
  // missed would fail its check.
  netSkeleton.pieces = {"a", "b"};
  netSkeleton.received = {true, false};
  netSkeleton.level = 3;
  netSkeleton.count = 2;
  netSkeleton.receivedCount = 1;
  netSkeleton.inProgress = netSkeleton.complete = true;
  resetReceivedSetupLines();
  EXPECT_TRUE(netSkeleton.pieces.empty());
  EXPECT_TRUE(netSkeleton.received.empty());
  EXPECT_EQ(netSkeleton.level, 0);
  EXPECT_EQ(netSkeleton.count, 0);
  EXPECT_EQ(netSkeleton.receivedCount, 0);
  EXPECT_FALSE(netSkeleton.inProgress);
  EXPECT_FALSE(netSkeleton.complete);
}

}  // namespace
