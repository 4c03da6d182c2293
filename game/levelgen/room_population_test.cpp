#include "game/levelgen/room_population.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <typeinfo>

#include "game/core/menu_state.h"
#include "game/core/stage_records.h"
#include "game/level/bonus_marks.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/level_passes.h"
#include "game/levelgen/object_pass.h"
#include "game/levelgen/room_enemy_pass.h"
#include "game/levelgen/test_support.h"
#include "game/objects/level_object.h"
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/run/run_values.h"
#include "game/run/unlock_queries.h"
#include "game/saves/campaign.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {

class RoomPopulation : public ::testing::Test {
 protected:
  void SetUp() override {
    buildLargeEnemyKinds();
    currentLevel.levelNumber = 2;
    levelMarks.bonusState = 0;
    levelMarks.bonusMarksMade = levelMarks.protoWanted = false;
    menuFlags.editorTestRun = false;
    placementValues.giantPlaced = false;
    slotStreak = 0;  // the chance slots a level draws depend on the levels before it
    clearRandomTables();
  }
  void TearDown() override { clear(); }
  void clear() {
    roomGrid.clear();
    go.machines.clear();
    layouts_.clear();
    placementValues.variantCandidates.clear();
    clearRandomTables();
  }
  // Draws left in the level's tables by an earlier level would come before
  // the seeded ones.
  static void clearRandomTables() {
    levelRandomTables.levelRandomTable.clear();
    levelRandomTables.roomRandomTable.clear();
    levelRandomTables.chunkRandomTable.clear();
  }
  // A room of one cell at x with the placements in room units.
  Room* add(int x, std::vector<EnemySpawn> enemies) {
    auto* r = new Room();
    r->column = x;
    r->chunkId = 413;
    r->phaseTag = 1;
    layouts_.push_back(std::make_unique<TileLayout>());
    r->layout = layouts_.back().get();
    r->layout->enemySpawns.main = std::move(enemies);
    roomGrid.own({x, 0, 1, 1, r});
    return r;
  }
  static EnemySpawn at(int id, float x, float y = 5) {
    EnemySpawn e;
    e.enemyId = id;
    e.x = x;
    e.y = y;
    return e;
  }
  // What the level's rooms hold: each unit's room, kind and position.
  std::vector<std::tuple<int, int, float, float>> units() const {
    std::vector<std::tuple<int, int, float, float>> out;
    for (const RoomCell& c : roomGrid)
      for (const sUnit* u : c.room->units) out.emplace_back(c.column, u->kind, u->x(), u->y());
    return out;
  }
  // An object entry of the kind, one tile at (x, y) in world units.
  static SpawnEntry object(int kind, float x, float y, int intF = 0) {
    return zarn::testing::objectEntry(kind, x, y, intF);
  }
  // The level's objects in order: class, kind (a machine's machine kind)
  // and position.
  std::vector<std::tuple<std::string, int, float, float>> objects() const {
    std::vector<std::tuple<std::string, int, float, float>> out;
    for (const sObj* o : go.machines) {
      const auto* m = dynamic_cast<const Machine*>(o);
      out.emplace_back(typeid(*o).name(), m ? m->machineKind : o->kind, o->x(), o->y());
    }
    return out;
  }
  // What a player meets in a level and the draws it took: the units, the
  // objects and machines, the bonus marks, what the slot machines pay spin
  // by spin, and the draw after the population.
  struct Seeded {
    std::vector<std::tuple<int, int, float, float>> units;
    std::vector<std::tuple<std::string, int, float, float>> objects;
    int marks = 0;
    std::vector<std::pair<int, int>> payouts;
    int nextDraw = 0;
    bool operator==(const Seeded&) const = default;
    friend void PrintTo(const Seeded& s, std::ostream* os) {
      *os << "units " << ::testing::PrintToString(s.units) << ", objects "
          << ::testing::PrintToString(s.objects) << ", marks " << s.marks << ", payouts "
          << ::testing::PrintToString(s.payouts) << ", next draw " << s.nextDraw;
    }
  };
  // The level of buildLevel from seed 4711, after the level clear that comes
  // before every level (it leaves its rooms for the next one's clear).
  Seeded seededLevel() {
    clearLevelWorld(0);
    clear();
    slotStreak = 0;  // the run's count, kept across its levels: both levels start at none
    buildLevel();
    crt::srand(4711);
    populateRoom(go, nullptr, false, false, false);
    Seeded s{units(), objects(), 0, SlotMachine::schedule, crt::rand()};
    s.marks = roomGrid[0].room->layout->bonusMark + roomGrid[1].room->layout->bonusMark * 10;
    return s;
  }
  void buildLevel() {
    add(0, {at(5, 3), at(6, 10), at(8, 20), at(49, 25), at(50, 27), at(22, 14)});
    add(1, {at(8, 2), at(8, 6), at(27, 12), at(49, 20), at(94, 24)});
    add(2, {at(12, 4), at(13, 15), at(50, 22)});
    // Objects whose building draws random numbers, decorations and collision boxes.
    roomGrid[0].room->layout->objects = {object(362, 4, 2), object(70, 10, 2), object(1, 0, 0),
                                         object(142, 3, 8)};
    roomGrid[1].room->layout->objects = {object(363, 34, 2), object(362, 40, 2), object(70, 50, 2),
                                         object(220, 44, 9, 7)};
    roomGrid[2].room->layout->objects = {object(362, 64, 2), object(362, 70, 2), object(93, 80, 3)};
  }
  platform_testing::Restore<std::int32_t> streak_{slotStreak};
  platform_testing::Restore<int, std::int32_t, bool, bool, bool, bool, bool> kept_{
      currentLevel.levelNumber, levelMarks.bonusState,   levelMarks.bonusMarksMade,
      levelMarks.protoWanted,   menuFlags.editorTestRun, placementValues.giantPlaced,
      runValues.resumedRun};
  // The slot machines' numbers and payouts, and what the level clear resets
  // besides the level's contents.
  platform_testing::Restore<std::vector<int>, std::vector<std::pair<int, int>>, int, std::vector<int>> slots_{
      SlotMachine::slotRandoms, SlotMachine::schedule, SlotMachine::spinNumber, slotPrizes};
  platform_testing::Restore<int, int, double, double, bool> cleared_{
      currentLevel.levelStage, gameClocks.frameCounter, gameClocks.stageClock, gameClocks.runStartClock,
      currentLevel.levelTransition};
  zarn::testing::LevelFolder level;
  WorldLists go;
  std::vector<std::unique_ptr<TileLayout>> layouts_;
};

// A level's draws come from its seed alone: the first level of a process
// (a co-op client's first load of its host's level) is the level that the
// same seed builds after another one.
TEST_F(RoomPopulation, TheSameSeedPlacesTheSameUnits) {
  // Numbers an earlier level left pre-rolled: the first level must not
  // take them.
  SlotMachine::slotRandoms.assign(137, 7);
  const Seeded first = seededLevel();
  ASSERT_FALSE(first.units.empty());
  ASSERT_GE(first.objects.size(), 12u);
  ASSERT_FALSE(first.payouts.empty());
  const Seeded second = seededLevel();
  EXPECT_EQ(second.units, first.units);
  EXPECT_EQ(second.objects, first.objects);
  EXPECT_EQ(second.marks, first.marks);
  EXPECT_EQ(second.payouts, first.payouts);
  EXPECT_EQ(second.nextDraw, first.nextDraw);
  EXPECT_TRUE(placementValues.variantCandidates.empty());
  EXPECT_TRUE(levelMarks.bonusMarksMade);
  EXPECT_EQ(levelMarks.bonusState, 5);  // one room turned a chest into the bonus teleporter
  bool logged = false;
  for (const std::string& l : level.log.lines()) logged |= l.rfind("loadBuffers complete : ", 0) == 0;
  EXPECT_TRUE(logged);
}

// What a level leaves unfinished stays in it: the next level built from a
// seed is the one built from it in a fresh process.
TEST_F(RoomPopulation, ALevelLeftUnfinishedLeavesTheNextLevelAsItsSeedMakesIt) {
  const Seeded fresh = seededLevel();
  const struct {
    const char* what;
    std::function<void()> leave;
  } cases[] = {
      {"a slot machine's spin that has not paid yet",
       [&] {
         SlotMachine* slot = nullptr;
         for (sObj* o : go.machines)
           if (auto* m = dynamic_cast<SlotMachine*>(o)) slot = m;
         ASSERT_TRUE(slot);
         slot->roll();
         ASSERT_FALSE(slotPrizes.empty());
       }},
      {"a bonus teleporter that found no chest",
       [&] {
         clearLevelWorld(0);
         clear();
         EnemySpawn chest = at(49, 10);
         chest.paramA = 0.5f;  // not a chest a teleporter takes
         add(0, {chest})->layout->bonusMark = 2;
         populateRoom(go, nullptr, false, false, false);
         ASSERT_EQ(levelMarks.bonusState, 6);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seededLevel();
    c.leave();
    EXPECT_EQ(seededLevel(), fresh);
  }
}

TEST_F(RoomPopulation, TitleRowAndRestoredRunsPlaceNoEnemies) {
  for (const bool restored : {false, true}) {
    clear();
    buildLevel();
    currentLevel.levelNumber = restored ? 3 : -1;
    runValues.resumedRun = restored;
    populateRoom(go, nullptr, false, false, false);
    EXPECT_TRUE(units().empty());
  }
}

TEST_F(RoomPopulation, AnEditorTestGetsEndMachinesAtTheExits) {
  buildLevel();
  Room* withExit = roomGrid[1].room;
  withExit->exit = {40, 6};
  withExit->exitSet = withExit->exitValid = true;
  menuFlags.editorTestRun = true;
  populateRoom(go, nullptr, false, false, false);
  // Besides the bonus teleporter that a chest became, one end machine a room.
  std::vector<Machine*> ends;
  for (sObj* o : go.machines)
    if (auto* m = dynamic_cast<Machine*>(o); m && m->machineKind == 63) ends.push_back(m);
  ASSERT_EQ(ends.size(), 3u);
  Machine* m = ends[1];
  ASSERT_EQ(m->outlinePoints.size(), 4u);
  EXPECT_EQ(m->outlinePoints[0], b2Vec2(42, 6));
  EXPECT_EQ(withExit->objects[0].back(), m);
  EXPECT_EQ(ends[0]->outlinePoints[0], b2Vec2(-9998, -10000));
}

// Whether a room seal's fixture covers the point: the seal's category, which
// is solid terrain too.
bool sealAt(b2World& world, float x, float y) {
  struct Finder : b2QueryCallback {
    b2Vec2 p;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
      const FixtureTag* tag = fixtureTag(f);
      found |= tag && tag->categoryBits == (0x800 | 0x10) && f->TestPoint(p);
      return !found;
    }
  } finder;
  finder.p = {x, y};
  world.QueryAABB(&finder, {{x - 0.01f, y - 0.01f}, {x + 0.01f, y + 0.01f}});
  return finder.found;
}

TEST_F(RoomPopulation, AnEditorTestLevelIsWalledAtTheSidesWhereNoRoomAdjoins) {
  b2World world({0, -10});
  const platform_testing::Restore<b2World*> keepWorld(physicsWorld);
  physicsWorld = &world;
  const platform_testing::AtScopeEnd cleanUp([&] { clear(); });
  // Two rooms side by side, cells (0, 0) and (1, 0): the level spans x 0 to
  // 60 and y 0 to 24.
  struct Case {
    float x, y;
    bool walled;
  };
  const Case cases[] = {
      {-1, 12, true},  {61, 12, true},                    // both open sides
      {-1, -1, true},  {61, 25, true},                    // past the corners
      {15, -1, false}, {45, 25, false}, {15, 28, false},  // below, above, a falling chunk's start
      {30, 12, false}, {15, 12, false}, {55, 3, false},   // between and inside the rooms
  };
  for (const bool test : {false, true}) {
    clear();
    add(0, {});
    add(1, {});
    menuFlags.editorTestRun = test;
    populateRoom(go, nullptr, false, false, false);
    for (const Case& c : cases)
      EXPECT_EQ(sealAt(world, c.x, c.y), test && c.walled)
          << "test run " << test << " at " << c.x << ", " << c.y;
  }
}

TEST_F(RoomPopulation, OneRoomAlone) {
  buildLevel();
  Room* side = roomGrid[2].room;
  populateRoom(go, side, false, false, true);
  EXPECT_TRUE(roomGrid[0].room->units.empty());
  EXPECT_FALSE(side->units.empty());
}

}  // namespace

namespace {
// A marker of the hub's hint clusters (object type 203) at a point.
class Marker : public sObj {
 public:
  Marker(float x, float y) {
    kind = 203;
    storedX = x, storedY = y;
  }
  void draw(double, int) override {}
  void setup() override {}
};

TEST_F(RoomPopulation, HubPromptsGoAheadOfTheRoomsObjects) {
  Room* hub = add(0, {});
  const platform_testing::AtScopeEnd cleanUp([&] { hub->objects[0].clear(); });
  hub->layout->objects = {object(84, 20, 4, 2)};
  Marker a(2, 3), b(3, 3), c(40, 3);
  hub->objects[0] = {&a, &b, &c};
  currentLevel.levelNumber = 0;
  directStartFlag = false;
  populateRoom(go, nullptr, false, false, false);
  // The chunk's prompt is a marker too: three clusters, three prompts of
  // message 10 first, then the markers and the chunk's prompt.
  ASSERT_EQ(hub->objects[0].size(), 7u);
  const auto* first = dynamic_cast<TutorialPrompt*>(hub->objects[0][0]);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->popupMode);  // the marker's prompt pops up
  EXPECT_EQ(first->getPosition(), b2Vec2(2.5f, 3));
  EXPECT_EQ(static_cast<TutorialPrompt*>(hub->objects[0][1])->getPosition(), b2Vec2(40, 3));
  EXPECT_EQ(static_cast<TutorialPrompt*>(hub->objects[0][2])->getPosition(),
            hub->objects[0][6]->getPosition());
  EXPECT_EQ(hub->objects[0][3], &a);
  const auto* chunkPrompt = static_cast<TutorialPrompt*>(hub->objects[0][6]);
  EXPECT_EQ(chunkPrompt->action, 3);  // the chunk's own prompt, message 2
  EXPECT_FALSE(chunkPrompt->popupMode);
}

TEST_F(RoomPopulation, StageModifiersAndTheTowerBlock) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    runStages.stageRecords[0] = {};
    levelRoomState.towerFlag = false;
  });
  const platform_testing::Restore keep(alphaTestSwitch);
  buildLevel();
  runStages.stageRecords[0] = {7, 1, {0, 0, 0, 1, 0, 0, 1, 0, 0}};
  menuFlags.editorTestRun = true;
  levelRoomState.towerFlag = true;
  levelRoomState.towerStart = {10, 6};
  crt::srand(99);
  populateRoom(go, nullptr, false, false, false);
  EXPECT_TRUE(alphaTestSwitch);
  // The giant bat of the first room: variant 6 and invulnerable.
  bool bat = false;
  for (const sUnit* u : roomGrid[0].room->units) bat |= u->kind == 8 && u->variant == 6 && u->invulnerable;
  EXPECT_TRUE(bat);
  // Every room's pass got the orb block beside the tower's exit.
  int blocks = 0;
  for (const sObj* o : go.machines)
    if (const auto* s = dynamic_cast<const StrikeBlock*>(o); s && s->variant == 1) {
      ++blocks;
      EXPECT_EQ(s->getPosition(), b2Vec2(10, 6.5f));
    }
  EXPECT_EQ(blocks, 3);
}

// The giant-bat modifier's bat is placed at tier 10, which makes a 2 x 2
// bat; the giant variant then doubles its size but keeps its body.
TEST_F(RoomPopulation, TheGiantBatModifiersBatIsTwoByTwo) {
  const platform_testing::AtScopeEnd cleanUp([&] { runStages.stageRecords[0] = {}; });
  add(0, {});
  runStages.stageRecords[0] = {7, 1, {0, 0, 0, 0, 0, 0, 1, 0, 0}};
  populateRoom(go, nullptr, false, false, false);
  const sUnit* bat = nullptr;
  for (const sUnit* u : roomGrid[0].room->units)
    if (u->kind == 8 && u->variant == 6) bat = u;
  ASSERT_NE(bat, nullptr) << "no giant bat placed";
  EXPECT_FLOAT_EQ(bat->width, 4);
  EXPECT_FLOAT_EQ(bat->height, 4);
  ASSERT_NE(bat->body, nullptr);
  // The body is laid out from that size: its side strips stand w / 2.63
  // either side of the centre (1.52 across for a 2 x 2 bat, 1.90 for 2.5).
  b2AABB box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  b2Transform at;
  at.SetIdentity();
  for (const b2Fixture* f = bat->body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB one;
    f->GetShape()->ComputeAABB(&one, at, 0);
    box.Combine(one);
  }
  EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2 * 2 / 2.63f, 0.05f);
}

TEST_F(RoomPopulation, BordersAreSharedOnceWithEachRoomAround) {
  // a: two cells wide; b touches its right side along three ring cells;
  // c touches its corner; d stands apart.
  const auto room = [&](int x, int y, int w) {
    auto* r = new Room();
    roomGrid.own({x, y, w, 1, r});
    return r;
  };
  Room* a = room(0, 0, 2);
  Room* b = room(2, 0, 1);
  Room* c = room(-1, -1, 1);
  room(6, 0, 1);
  EXPECT_EQ(borderRooms(roomGrid[0]), (std::vector<Room*>{c, b}));
  EXPECT_EQ(borderRooms(roomGrid[1]), std::vector<Room*>{a});
  EXPECT_EQ(borderRooms(roomGrid[2]), std::vector<Room*>{a});
  EXPECT_TRUE(borderRooms(roomGrid[3]).empty());  // a lone room
}

TEST_F(RoomPopulation, ABonusTeleporterThatFindsNoChestIsReported) {
  for (const bool eligible : {true, false}) {
    clear();
    level.log.clear();
    levelMarks.bonusState = 0;
    EnemySpawn chest = at(49, 10);
    chest.paramA = eligible ? 0.0f : 0.5f;
    Room* marked = add(0, {chest});
    add(1, {at(5, 3)});
    marked->layout->bonusMark = 2;  // a bonus side room
    populateRoom(go, nullptr, false, false, false);
    EXPECT_EQ(levelMarks.bonusState, eligible ? 5 : 6);
    EXPECT_EQ(level.log.contains("WARNING: BONUS PLACEMENT FAILED"), !eligible) << eligible;
  }
}

TEST_F(RoomPopulation, ACampaignSlotOutsideItsRangeIsLoggedOnce) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    playMode.gameMode = 0;
    campaign.currentSlot = -1;
  });
  buildLevel();
  playMode.gameMode = 5;
  campaign.currentSlot = 3;
  populateRoom(go, nullptr, false, false, false);
  int lines = 0;
  for (const std::string& l : level.log.lines()) lines += l == "CAMPAIGN ERROR: 3";
  EXPECT_EQ(lines, 1);
}
}  // namespace
