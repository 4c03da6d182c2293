// The level load's own steps: the retry's snapshots, chests, checkpoint and
// gates, the players of a resumed run and in co-op, the editor's music.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "game/core/editor_link.h"
#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/test_support.h"
#include "game/enemies/dally.h"
#include "game/enemies/placed_units.h"
#include "game/level/level_services.h"
#include "game/level/room_drawing.h"
#include "game/level/test_support.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/level_loading.h"
#include "game/levelgen/room_population.h"
#include "game/levelgen/test_support.h"
#include "game/net/net_session.h"
#include "game/objects/boss_gate.h"
#include "game/objects/object_services.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/run/test_support.h"
#include "game/saves/campaign.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// A bare unit that applyLevelRetry takes for a chest: it looks for kind 48 and then matches
// unitNumber against the unitId of the openedChests entries.
struct ChestUnit : sUnit {
  explicit ChestUnit(int id) {
    kind = 48;
    unitNumber = id;
  }
  void draw(double, int) override {}
  void setup() override {}
};

// Two players and empty retry state for each test. The tests put rooms and objects in the global
// lists, while the bodies live in this fixture's own world, so TearDown has to empty the lists
// while that world still exists.
class LevelLoadSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      auto* p = new sPlayer(&world, 30, 40, 0.1f, 1, -1, 0);
      p->setNumber(i);
      players.push_back(std::unique_ptr<sPlayer>(p));
    }
    runValues.resumedRun = false;
    levelLoadMarks.retryPromptFlag = levelLoadMarks.bossRetryFlag = levelLoadMarks.bossRetryMark =
        levelLoadMarks.gateResetFlag = false;
    openedChests.clear();
    savedOpenedChests.clear();
  }
  // levelRoomState.currentRoom may still point at a room deleted here; kept_ puts the earlier
  // pointer back when the fixture is destroyed, which is after this.
  void TearDown() override {
    roomGrid.clear();
    worldLists.looseObjects.clear();
    worldLists.machines.clear();
    worldLists.effectsFront.clear();
    players.clear();
  }
  // Adds a one-cell room in row 0. The grid owns it, so the returned pointer is good until
  // roomGrid is cleared. The piece number becomes chunkId, which the boss retry searches by.
  static Room* addRoom(int x, int piece) {
    auto* room = new Room();
    room->column = x;
    room->chunkId = piece;
    roomGrid.own({x, 0, 1, 1, room});
    return room;
  }
  // Built with the fixture, before SetUp runs, so it holds the values from before SetUp cleared
  // the flags.
  platform_testing::Restore<bool, bool, bool, bool, bool, Room*> kept_{
      runValues.resumedRun,         levelLoadMarks.retryPromptFlag, levelLoadMarks.bossRetryFlag,
      levelLoadMarks.bossRetryMark, levelLoadMarks.gateResetFlag,   levelRoomState.currentRoom};
  b2World world{b2Vec2(0, -9.8f)};
};

TEST_F(LevelLoadSteps, ARetryRestoresTheSnapshotsTheLevelTookAtItsStart) {
  // The mode, counters and retry count are not among the values kept_ restores, so this test puts
  // them back itself.
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    itemPool.counters.fill(0);
    runRules.runCounterBlock.fill(0);
    runState.retryCount = 0;
  });
  playMode.gameMode = 0;
  itemPool.counters.fill(0);
  itemPool.counters[12] = 3;
  runRules.runCounterBlock.fill(0);
  runRules.runCounterBlock[5] = 9;
  runState.retryCount = 2;
  // A first start stores the counters (3 and 9); the changes below stand for play within the
  // level, and the retry has to undo them.
  keepRunForRetry(false);
  itemPool.counters[12] = 8;
  runRules.runCounterBlock[5] = 1;
  keepRunForRetry(true);
  EXPECT_EQ(itemPool.counters[12], 3);
  EXPECT_EQ(runRules.runCounterBlock[5], 9);
  EXPECT_EQ(runState.retryCount, 1);  // the retry takes one of the run's retries
  // The campaign keeps its own block: a campaign level takes no snapshot of it.
  playMode.gameMode = 5;
  runRules.runCounterBlock[5] = 4;
  keepRunForRetry(false);
  runRules.runCounterBlock[5] = 6;
  keepRunForRetry(true);
  // Only the storing depends on the mode; a retry restores the block in every mode. The stored
  // block is therefore still the one from the first half of the test: 9, neither the 4 nor the 6
  // set since.
  EXPECT_EQ(runRules.runCounterBlock[5], 9);
}

// A chest is found in openedChests by its id, but its saved state is read from savedOpenedChests
// at the same index. Chest 7 (index 0) was saved as opened and goes, chest 8 (index 1) was saved
// as closed and stays, and chest 9 (index 2) lies past the end of the two saved entries and stays.
TEST_F(LevelLoadSteps, ARetryTakesAwayTheChestsOpenedBeforeAndRevivesThePlayers) {
  Room* room = addRoom(0, 3);
  for (const int id : {7, 8, 9}) room->units.push_back(std::make_unique<ChestUnit>(id));
  openedChests = {{7, 0}, {8, 0}, {9, 0}};
  savedOpenedChests = {{7, 1}, {8, 0}};  // chest 9 was never saved
  players[0]->dead = true;
  players[0]->active = false;
  players[0]->maxHp = 9000;
  // The stored 5000 is only what revive() is given; the retry then sets hp to maxHp, so the player
  // ends at 9000.
  players[0]->storedHp = 5000;
  applyLevelRetry(true);
  ASSERT_EQ(room->units.size(), 2u);
  EXPECT_EQ(room->units[0]->unitNumber, 8);
  EXPECT_EQ(room->units[1]->unitNumber, 9);
  EXPECT_EQ(openedChests[0].opened, 1);
  EXPECT_TRUE(players[0]->active);
  EXPECT_EQ(players[0]->hp, 9000);

  // Not a retry: nothing is taken away.
  openedChests = {{8, 0}};
  // On a retry this pair would remove chest 8: same index, saved as opened.
  savedOpenedChests = {{8, 1}};
  applyLevelRetry(false);
  EXPECT_EQ(room->units.size(), 2u);
}

TEST_F(LevelLoadSteps, ABossRetryStartsAtTheCheckpointWithItsGatesOpen) {
  addRoom(0, 3);
  // The checkpoint search takes the first room with chunkId 388 and a checkpoint x above 0, so the
  // room with piece 3 is passed over.
  Room* boss = addRoom(1, 388);
  boss->checkpoint = {44, 6};
  // Gates open only with a body.
  auto* gate = new BossGate(&world, b2_staticBody, 0, 0, 1, 4);
  gate->kind = 176;
  // The boss retry opens only gates with spawn kind 30. The other gate differs in nothing but its
  // place and this number, and has to stay shut.
  gate->spawnKind = 30;
  auto* other = new BossGate(&world, b2_staticBody, 5, 0, 1, 4);
  other->kind = 176;
  other->spawnKind = 12;
  zarn::testing::ownAll(worldLists.looseObjects, gate, other);
  levelLoadMarks.bossRetryFlag = true;
  gameClocks.gameClock = 1234;
  applyLevelRetry(true);
  EXPECT_TRUE(levelLoadMarks.bossRetryMark);
  for (const sPlayer* p : players) EXPECT_EQ(p->getPosition(), b2Vec2(44, 6));
  EXPECT_TRUE(gate->opened);
  // The retry passes the game clock to open(), so the gate's motion counts from the moment of the
  // load.
  EXPECT_EQ(gate->motionOrigin, 1234);
  EXPECT_FALSE(other->opened);
}

TEST_F(LevelLoadSteps, TheGateResetTurnsMarkedGatesIntoSensorsThatTouchNothing) {
  auto* gate = new BossGate(&world, b2_staticBody, 5, 5, 1, 4);
  gate->kind = 176;
  // This bit alone selects the gate for the reset; the plain gate lacks it and stays solid.
  gate->motionFlags = 0x40000;
  auto* plain = new BossGate(&world, b2_staticBody, 9, 5, 1, 4);
  plain->kind = 176;
  zarn::testing::ownAll(worldLists.looseObjects, gate, plain);
  levelLoadMarks.gateResetFlag = true;
  // The gate reset stands outside the retry branch, so it works on a plain load too. It clears its
  // own flag and so runs once per request.
  applyLevelRetry(false);
  EXPECT_FALSE(levelLoadMarks.gateResetFlag);
  EXPECT_TRUE(gate->body->GetFixtureList()->IsSensor());
  // As a sensor the fixture no longer pushes anything back; a mask of 0 also matches no category.
  EXPECT_EQ(fixtureMask(gate->body->GetFixtureList()), 0u);
  EXPECT_FALSE(plain->body->GetFixtureList()->IsSensor());
}

// Saving moves the lists out and drops the boss retry flag, so it has to come after
// applyLevelRetry, which reads openedChests and that flag.
TEST_F(LevelLoadSteps, TheChestListsAreSavedAndThePromptFlagSurvivesOnlyARetry) {
  openedChests = {{3, 1}};
  levelLoadMarks.secondChests = {{4, 0}};
  levelLoadMarks.retryPromptFlag = levelLoadMarks.bossRetryFlag = true;
  saveChestLists(true);
  EXPECT_EQ(savedOpenedChests.size(), 1u);
  EXPECT_EQ(levelLoadMarks.savedSecondChests.size(), 1u);
  EXPECT_TRUE(openedChests.empty());
  EXPECT_TRUE(levelLoadMarks.secondChests.empty());
  EXPECT_TRUE(levelLoadMarks.retryPromptFlag);
  EXPECT_FALSE(levelLoadMarks.bossRetryFlag);
  // No chest was recorded since the first save, so this one replaces the saved list with an empty
  // one: a save lasts for one round only.
  saveChestLists(false);
  EXPECT_FALSE(levelLoadMarks.retryPromptFlag);
  EXPECT_TRUE(savedOpenedChests.empty());
}

TEST_F(LevelLoadSteps, ADownCoopPlayerGetsAReviveMachineInTheFirstRoom) {
  levelRoomState.currentRoom = addRoom(0, 3);
  players[1]->dead = true;
  // The machine is made because there is more than one player, one of them is down, and this is
  // neither a retry nor a client.
  placeResumedAndDownPlayers(false);
  ASSERT_EQ(worldLists.looseObjects.size(), 1u);
  auto* revive = dynamic_cast<Revive*>(worldLists.looseObjects[0]);
  ASSERT_TRUE(revive);
  EXPECT_EQ(revive->machineKind, 14);
  EXPECT_EQ(revive->outlinePoints.front(), b2Vec2(16.5f, 19.0f));
  // The numbers given to addObject count from 1, so the 1 and the 5 used for the machine are
  // objects[0] and objects[4].
  EXPECT_EQ(levelRoomState.currentRoom->objects[0].size(), 1u);
  EXPECT_EQ(levelRoomState.currentRoom->objects[4].size(), 1u);
  // A retried level makes none.
  placeResumedAndDownPlayers(true);
  EXPECT_EQ(worldLists.looseObjects.size(), 1u);
}

TEST_F(LevelLoadSteps, AResumedRunPutsThePlayersAtTheRunMachine) {
  // The 32 is the machine kind the resumed run looks for. Without such a machine the players would
  // be set at the fixed point (15, 10).
  auto* machine = new Machine(&world, 1, 32, false, {{20, 8}, {18, 8}, {18, 11}, {20, 11}});
  auto* gate = new BossGate();
  gate->kind = 176;
  zarn::testing::ownAll(worldLists.looseObjects, gate, machine);
  runValues.resumedRun = true;
  placeResumedAndDownPlayers(false);
  EXPECT_TRUE(gate->resumed);
  for (const sPlayer* p : players) EXPECT_EQ(p->getPosition(), machine->promptPoint());
}

// A level whose one room is populated from its chunk's objects, as a load
// populates it.
class PopulatedLevelLoad : public LevelLoadSteps {
 protected:
  // The call to populateRoom names no room, so the room has to be in the grid with its layout set
  // beforehand. The room keeps a pointer to layout_, which outlives it because TearDown clears the
  // grid before the members go.
  void populate(std::vector<SpawnEntry> objects) {
    Room* room = addRoom(0, 413);
    room->phaseTag = 1;
    room->layout = &layout_;
    layout_.objects = std::move(objects);
    populateRoom(worldLists, nullptr, false, false, false);
  }
  // Gates from the machine list come first, then the loose ones. The tests index into this order.
  std::vector<BossGate*> gates() const {
    std::vector<BossGate*> out;
    for (const auto* list : {&worldLists.machines, &worldLists.looseObjects})
      for (sObj* o : *list)
        if (auto* g = dynamic_cast<BossGate*>(o)) out.push_back(g);
    return out;
  }
  Machine* machine(int machineKind) const {
    for (const auto* list : {&worldLists.machines, &worldLists.looseObjects})
      for (sObj* o : *list)
        if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == machineKind) return m;
    return nullptr;
  }
  zarn::testing::LevelFolder level_;
  // Has to be declared before setWorld_: members are initialised in order, so the old world and
  // level number are recorded before they are replaced.
  platform_testing::Restore<b2World*, int, double> keptWorld_{physicsWorld, currentLevel.levelNumber,
                                                              gameClocks.gameClock};
  // A member used for its side effects: the comma expression points physicsWorld at the fixture's
  // world and sets level 2 before the test body starts; the stored true means nothing.
  bool setWorld_ = (physicsWorld = &world, currentLevel.levelNumber = 2, true);
  TileLayout layout_;
};

using zarn::testing::objectEntry;

TEST_F(PopulatedLevelLoad, AResumedRunMarksTheChunksGatesAndStartsAtItsRunMachine) {
  // The run machine, a boss gate and a challenge gate of the chunk.
  populate({objectEntry(53, 20, 8), objectEntry(30, 30, 8), objectEntry(32, 40, 8)});
  // This 32 is a machine kind, made by chunk entry 53; the entry numbered 32 above is a challenge
  // gate.
  Machine* runMachine = machine(32);
  ASSERT_TRUE(runMachine);
  ASSERT_EQ(gates().size(), 2u);
  runValues.resumedRun = true;
  placeResumedAndDownPlayers(false);
  for (const BossGate* g : gates()) EXPECT_TRUE(g->resumed);
  for (const sPlayer* p : players) EXPECT_EQ(p->getPosition(), runMachine->promptPoint());
}

TEST_F(PopulatedLevelLoad, ARetryOpensTheChunksPromptsAndGates) {
  Room* boss = addRoom(1, 388);
  boss->checkpoint = {44, 6};
  // A challenge teleporter, a boss gate and a marked challenge gate.
  populate({objectEntry(7, 10, 8), objectEntry(30, 30, 8), objectEntry(32, 40, 8)});
  Machine* teleporter = machine(36);
  ASSERT_TRUE(teleporter);
  const std::vector<BossGate*> gate = gates();
  ASSERT_EQ(gate.size(), 2u);
  ASSERT_EQ(gate[0]->spawnKind, 30);
  ASSERT_TRUE(gate[1]->motionFlags & 0x40000);
  // One load handles all three requests, each on its own object: the prompt on the teleporter, the
  // opening on the boss gate, the reset on the marked gate.
  levelLoadMarks.retryPromptFlag = levelLoadMarks.bossRetryFlag = levelLoadMarks.gateResetFlag = true;
  gameClocks.gameClock = 1234;
  applyLevelRetry(true);
  EXPECT_TRUE(teleporter->promptOpen);
  EXPECT_TRUE(gate[0]->opened);
  EXPECT_EQ(gate[0]->motionOrigin, 1234);
  // The reset does not set opened, so this gate lets players through as a sensor while still
  // counting as not opened.
  EXPECT_FALSE(gate[1]->opened);
  EXPECT_TRUE(gate[1]->body->GetFixtureList()->IsSensor());
  EXPECT_EQ(fixtureMask(gate[1]->body->GetFixtureList()), 0u);
}

TEST(TakeMusicFromEditor, TheLevelTakesTheMusicBackOutsideTestRuns) {
  const platform_testing::Restore<int, bool, bool, int> kept{
      currentLevel.levelNumber, menuFlags.editorTestRun, musicHandover.musicYielded,
      musicHandover.musicRequestWord};
  currentLevel.levelNumber = 2;
  menuFlags.editorTestRun = false;
  musicHandover.musicYielded = true;
  takeMusicFromEditor();
  EXPECT_FALSE(musicHandover.musicYielded);
  EXPECT_EQ(musicHandover.musicRequestWord, 2);
  musicHandover.musicYielded = true;
  currentLevel.levelNumber = 0;  // the hub leaves it with the editor
  takeMusicFromEditor();
  EXPECT_TRUE(musicHandover.musicYielded);
}

}  // namespace

namespace {
class LevelRooms : public ::testing::Test {
 protected:
  void TearDown() override { roomGrid.clear(); }
  // Position and size go into both the room and its grid cell, since computeFillerCells reads them
  // from the cell but the chain index and phase name from the room. The default index -1 means a
  // room off the chain, which never counts as inside the temple.
  static Room* addRoom(int x, int y, int w, int h, int skeletonIndex = -1, const std::string& phase = {}) {
    auto* room = new Room();
    room->column = x, room->row = y, room->width = w, room->height = h;
    room->skeletonIndex = skeletonIndex;
    room->phaseName = phase;
    roomGrid.own({x, y, w, h, room});
    return room;
  }
  // Filler kinds are 1 and 2, so 0 says that the list has no such cell.
  static int kindAt(const std::vector<FillerCell>& cells, int column, int row) {
    for (const FillerCell& c : cells)
      if (c.column == column && c.row == row) return c.kind;
    return 0;
  }
  platform_testing::Restore<decltype(campaign.slots), int, bool, int> kept_{
      campaign.slots, campaign.currentSlot, menuFlags.editorTestRun, netSession.role};
  zarn::testing::LevelFolder level;
};
}  // namespace

TEST_F(LevelRooms, FillerCellsSurroundTheRoomsInTheirOwnThemes) {
  addRoom(0, 0, 2, 1);
  // The ring around a 2 x 1 room, row by row.
  const std::vector<FillerCell> ring = {{-1, -1, 1}, {0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {-1, 0, 1},
                                        {2, 0, 1},   {-1, 1, 1}, {0, 1, 1},  {1, 1, 1},  {2, 1, 1}};
  // The columns run from -1 to 2 and the rows from -1 to 1: 12 cells less the room's own 2 leave
  // 10. The order is fixed by the map's (row, column) key.
  EXPECT_EQ(computeFillerCells(5), ring);
  EXPECT_EQ(computeFillerCells(14), ring);
  EXPECT_TRUE(computeFillerCells(6).empty());
  menuFlags.editorTestRun = true;
  EXPECT_TRUE(computeFillerCells(5).empty());
}

// The foyer has chain index 1, so rooms with index 1 or more give their surroundings kind 2, and
// where two rooms share a neighbour the higher kind wins. The shop has index -1 and gives kind 1.
TEST_F(LevelRooms, TheTemplesFoyerSplitsTheFillersAndTheSideRoomBlockIsFilled) {
  addRoom(0, 0, 1, 1, 0);
  addRoom(1, 0, 1, 1, 1, "bt/bt/4_foyer");
  addRoom(2, 0, 1, 1, 2);
  addRoom(-10, -10, 4, 4);  // the shop
  const auto cells = computeFillerCells(1);
  EXPECT_EQ(kindAt(cells, -1, 0), 1);  // beside the first room only
  EXPECT_EQ(kindAt(cells, 0, -1), 2);  // beside the first room and the foyer
  EXPECT_EQ(kindAt(cells, 3, 1), 2);
  EXPECT_EQ(kindAt(cells, 1, 0), 0);  // a room
  // Two opposite corners of the block theme 1 always fills, columns -41 to -1 and rows -11 to -8.
  EXPECT_EQ(kindAt(cells, -41, -11), 1);
  EXPECT_EQ(kindAt(cells, -1, -8), 1);
  EXPECT_EQ(kindAt(cells, -10, -10), 0);
  EXPECT_EQ(kindAt(cells, -11, -10), 1);
  // Row -12 is one above the block, and the column is well away from the shop's ring.
  EXPECT_EQ(kindAt(cells, -20, -12), 0);
  // Every cell once.
  std::set<std::pair<int, int>> seen;
  for (const FillerCell& c : cells) EXPECT_TRUE(seen.insert({c.column, c.row}).second);
  // Without a foyer every backdrop is the first.
  roomGrid[1].room->phaseName = "bt/A8_temple";
  for (const FillerCell& c : computeFillerCells(1)) EXPECT_EQ(c.kind, 1);
}

TEST_F(LevelRooms, TheStoryVisitorStandsAtACandidatePointOrTheChestMarker) {
  Room* left = addRoom(0, 0, 1, 1);
  Room* right = addRoom(1, 0, 1, 1);
  currentLevel.levelNumber = 2;
  levelMarks.dallyVariant = 2;
  // With no candidate points the anchor is used. Its x of 10 falls in the left room, the 40
  // further down in the right one.
  levelMarks.dallyAnchor = {10, 5};
  placeStoryVisitor();
  ASSERT_EQ(left->units.size(), 2u);
  EXPECT_EQ(typeid(*left->units[0]), typeid(Dally));
  EXPECT_EQ(left->units[1]->kind, 48);  // a chest, enemy id 56
  EXPECT_EQ(dynamic_cast<PlacedUnit*>(left->units[1])->args[3], 56);

  // With a single point the random draw can only pick index 0, so the place is certain.
  levelMarks.dallyPoints = {{40, 5}};
  levelMarks.dallyVariant = 3;
  placeStoryVisitor();
  ASSERT_EQ(right->units.size(), 2u);
  EXPECT_EQ(dynamic_cast<PlacedUnit*>(right->units[1])->args[3], 51);

  // No visitor without a mark, and none built by a client.
  levelMarks.dallyVariant = 0;
  placeStoryVisitor();
  levelMarks.dallyVariant = 1;
  netSession.role = 2;
  placeStoryVisitor();
  // Two visits put in two units each; the last two calls added nothing.
  EXPECT_EQ(left->units.size() + right->units.size(), 4u);
}

TEST_F(LevelRooms, TheCampaignsRecordsDecideThePrototypeRoom) {
  playMode.gameMode = 5;
  campaign.currentSlot = 1;
  campaign.slots[1].levels.resize(3);
  // Records count from 0 and levels from 1, so levels[1] belongs to level 2.
  campaign.slots[1].levels[1].generationFlag2 = true;
  currentLevel.levelNumber = 2;
  EXPECT_TRUE(prototypeWanted());
  currentLevel.levelNumber = 1;
  EXPECT_FALSE(prototypeWanted());
  currentLevel.levelNumber = 4;  // past the records
  EXPECT_FALSE(prototypeWanted());
  campaign.currentSlot = 3;
  currentLevel.levelNumber = 2;
  EXPECT_FALSE(prototypeWanted());
  EXPECT_TRUE(level.log.contains("CAMPAIGN ERROR: 3"));
  // Outside the campaign upgrade 19 lets one draw in five say yes.
  playMode.gameMode = 0;
  // Without the upgrade the answer is no before any number is drawn.
  EXPECT_FALSE(prototypeWanted());
  zarn::testing::setUpgradeLevel(19, 1);
  int yes = 0;
  // The fixed seed gives the same draws on every run. One in five of 500 is about 100, and the
  // bounds leave 40 on either side.
  crt::srand(5);
  for (int i = 0; i < 500; ++i) yes += prototypeWanted() ? 1 : 0;
  EXPECT_GT(yes, 60);
  EXPECT_LT(yes, 140);
}
