/*
 * Covers the searches over the room grid, the marker setters, the unit steps and the removal of
 * the spare room. RoomQueries adds rooms to the shared grid and clears it after each test;
 * MovingUnits extends it with a physics world, so that units have positions to change. Rooms and
 * units belong to the grid, and tests keep plain pointers to them for their checks.
 */
#include "game/level/room_queries.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/game_globals.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/world/world_lists.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

// Supplies the overrides needed to create a unit, both doing nothing. Without a world argument the
// unit is made with a null one, which suffices for tests that never move it.
class TestUnit : public sUnit {
 public:
  TestUnit(int type, float x, float y, b2World* world = nullptr) : sUnit(world, b2_dynamicBody, x, y, 1, 1) {
    kind = type;
  }
  void draw(double, int) override {}
  void setup() override {}
};

class RoomQueries : public ::testing::Test {
 protected:
  // Runs before the fixture is destroyed, so units with bodies are gone while the world of
  // MovingUnits still exists.
  void TearDown() override { roomGrid.clear(); }
  Room* add(int chunkId, int kind = 0, int depth = 0, int x = 0, int y = 0) {
    auto* r = new Room();
    r->chunkId = chunkId;
    r->kind = kind;
    r->depth = depth;
    r->column = x;
    r->row = y;
    roomGrid.own({x, y, 1, 1, r});
    return r;
  }
  zarn::testing::LevelFolder level;
};

// Units that move: bodies in a world of their own.
class MovingUnits : public RoomQueries {
 protected:
  // The starting place is also recorded as the unit's home, so a test that moves the unit
  // afterwards makes it a stray.
  TestUnit* unit(Room* room, int type, float x, float y) {
    auto* u = new TestUnit(type, x, y, &world);
    u->spawnX = x, u->spawnY = y;
    room->units.push_back(std::unique_ptr<sUnit>(u));
    return u;
  }
  // Each case starts at 60 frames a second in theme 17; the frame step goes
  // back as the test found it, the theme with the level state.
  void SetUp() override {
    gameClocks.frameStep = 1000.0 / 60;
    currentLevel.themeNumber = 17;
  }
  b2World world{b2Vec2(0, 0)};
  // Takes its copy while the fixture is constructed, before SetUp overwrites the frame step.
  platform_testing::Restore<double> frameStep_{gameClocks.frameStep};
};

TEST_F(MovingUnits, PulledUnitsMoveAtTheReachPerSecondFromTwiceItsDistance) {
  gameClocks.frameStep = 1000;  // one second
  struct Case {
    int level;
    float distance, moved;
  };
  // Level 0 moves a unit by 5 and ranges to 10, level 1 by 7.5 with a range of 15, and level 5
  // counts as 2: by 10 with a range of 20. The distances lie just inside or just outside those
  // ranges.
  const Case cases[] = {{0, 9.9f, 5}, {0, 10.1f, 0}, {5, 19.9f, 10}, {5, 20.1f, 0}, {1, 14.9f, 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Room* room = add(1);
    TestUnit* u = unit(room, 5, 100 + c.distance, 50);
    TestUnit* held = unit(room, 5, 100 + c.distance, 50);
    // This twin at the same place shows that a unit not marked pullable stays put even within
    // range.
    held->pullable = false;
    room->pullUnits(100, 50, c.level);
    EXPECT_NEAR(u->x(), 100 + c.distance - c.moved, 1e-4);
    EXPECT_FLOAT_EQ(held->x(), 100 + c.distance);
  }
}

TEST_F(MovingUnits, StrayUnitsGoHomeAndToTheirHomeRoomsList) {
  // Each room is 30 wide, so x = 75 lies in c and x = 45 in b.
  Room* a = add(1, 0, 0, 0, 0);
  Room* b = add(1, 0, 0, 1, 0);
  Room* c = add(1, 0, 0, 2, 0);
  TestUnit* stray = unit(a, 5, 75, 10);  // home in room c, now in room b
  stray->setPosition(b2Vec2(45, 10));
  TestUnit* staying = unit(a, 5, 10, 10);
  staying->stayInPlace = true;
  staying->setPosition(b2Vec2(45, 10));
  // Kind 15 is the one that returnItinerantUnits leaves wherever it strays.
  TestUnit* giant = unit(a, 15, 10, 10);
  giant->setPosition(b2Vec2(45, 10));
  TestUnit* lost = unit(a, 5, 10, 10);
  lost->setPosition(b2Vec2(500, 10));  // in no room
  a->returnItinerantUnits();
  EXPECT_EQ(stray->getPosition(), b2Vec2(75, 10));
  EXPECT_TRUE(level.log.contains("ITINERANT ENEMY: type 5, x 75, y 10"));
  EXPECT_EQ(c->units.views(), std::vector<sUnit*>{stray});
  // The three that stay keep their order after the stray is taken from the front of the list.
  EXPECT_EQ(a->units.views(), (std::vector<sUnit*>{staying, giant, lost}));
  for (TestUnit* u : {staying, giant}) EXPECT_EQ(u->getPosition(), b2Vec2(45, 10));
  EXPECT_EQ(lost->getPosition(), b2Vec2(500, 10));
  EXPECT_TRUE(b->units.empty());
}

TEST_F(MovingUnits, LinkedUnitsAreSetOffALinkAtATimeThreeLinksDeep) {
  const platform_testing::AtScopeEnd cleanUp([&] { gameClocks.gameClock = 0; });
  Room* room = add(1);
  std::vector<TestUnit*> chain;
  for (int i = 0; i < 5; ++i) chain.push_back(unit(room, 218, static_cast<float>(i), 5));
  for (int i = 0; i < 4; ++i) chain[i]->links = {chain[i + 1]};
  gameClocks.gameClock = 1000;
  currentLevel.themeNumber = 1;
  triggerLinkedUnits(chain[0]);
  // Three passes reach three links beyond the origin, so the fifth unit gets no time.
  const std::vector<std::vector<double>> expected = {{1000}, {1250}, {1500}, {1750}, {}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(chain[i]->triggerTimes, expected[i]) << i;
  EXPECT_TRUE(chain[0]->triggered);
  // Two units of one pass that link the same unit list it twice; fast and theme 2 steps.
  for (TestUnit* u : chain) u->triggerTimes.clear(), u->links.clear();
  chain[0]->links = {chain[1], chain[2]};
  // The link back to the origin must not give it a second time; the check on the origin's single
  // entry covers this.
  chain[1]->links = {chain[3], chain[0]};
  chain[2]->links = {chain[3]};
  chain[0]->fastTrigger = true;
  triggerLinkedUnits(chain[0]);
  EXPECT_EQ(chain[0]->triggerTimes, std::vector<double>{1000});
  // Reached through both units of the first pass, this one is listed twice at distance 2: 1000 + 2
  // x 100.
  EXPECT_EQ(chain[3]->triggerTimes, (std::vector<double>{1200, 1200}));
  currentLevel.themeNumber = 2;
  chain[3]->triggerTimes.clear();
  triggerLinkedUnits(chain[0]);
  // Theme 2 wins although the origin is still a fast trigger: 1000 + 2 x 20.
  EXPECT_EQ(chain[3]->triggerTimes, (std::vector<double>{1040, 1040}));
}

TEST_F(RoomQueries, TheSpareRoomGoesWithItsObjectsOnce) {
  EXPECT_FALSE(removeSpareRoom());
  auto* spare = new Room();
  // The spare room is the one at this cell, far outside the others; the call above, made without
  // it, returns false.
  roomGrid.own({-50, -10, 1, 1, spare});
  struct Counted : sObj {
    explicit Counted(int* n) : deaths(n) {}
    ~Counted() override { ++*deaths; }
    void draw(double, int) override {}
    void setup() override {}
    int* deaths;
  };
  int deaths = 0;
  auto* both = new Counted(&deaths);
  auto* polygon = new Counted(&deaths);
  spare->addObject(both, 1);
  // Filed in two lists of the room but owned once, by the machines list, so it must be destroyed a
  // single time.
  spare->addObject(both, 5);
  spare->addObject(polygon, 4);  // list 4 is not the spare room's to destroy
  worldLists.machines.push_back(std::unique_ptr<Counted>(both));
  // A scene's machine: a loose object filed in the spare room.
  auto* loose = new Counted(&deaths);
  spare->addObject(loose, 1);
  worldLists.looseObjects.push_back(std::unique_ptr<Counted>(loose));
  EXPECT_TRUE(removeSpareRoom());
  // One death each for the machine and the loose object. The polygon survives, so the test deletes
  // it at the end.
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(roomGrid.empty());
  EXPECT_TRUE(worldLists.machines.empty());
  EXPECT_TRUE(worldLists.looseObjects.empty());
  delete polygon;
}

TEST_F(RoomQueries, RoomsByChunk) {
  Room* shop = add(408);
  Room* proto = add(452);
  Room* a = add(457);
  add(3);
  Room* b = add(460);
  Room* end = add(407);
  // A second room of the same piece; the search must return the one added first.
  add(407);
  std::vector<Room*> out;
  collectShopRooms(out);
  EXPECT_EQ(out, std::vector<Room*>{shop});
  collectChunk452Rooms(out);
  EXPECT_EQ(out, (std::vector<Room*>{shop, proto}));  // appends
  out.clear();
  collectChunk457To460Rooms(out);
  EXPECT_EQ(out, (std::vector<Room*>{a, b}));
  EXPECT_EQ(findRoomOfChunk407(), end);
}

TEST_F(RoomQueries, NextBossRoom) {
  Room* from = add(3, 10, 3);
  // Depth 5 is what a first room at depth 3 looks for, but piece 390 is passed over, so there is
  // no result yet.
  Room* boss = add(390, 0, 5);
  EXPECT_EQ(from->nextBossRoom(), nullptr);
  // Neither its kind nor its depth fits; it is found by its piece number as the last resort.
  Room* fallback = add(387, 2, 9);
  EXPECT_EQ(from->nextBossRoom(), fallback);
  // A plain main path room at the wanted depth takes precedence over the fallback, though it comes
  // later in the grid.
  Room* plain = add(3, 0, 5);
  EXPECT_EQ(from->nextBossRoom(), plain);
  Room* side = add(3, 4, 1);
  Room* depth2 = add(3, 0, 2);
  EXPECT_EQ(side->nextBossRoom(), depth2);
  EXPECT_EQ(boss->nextBossRoom(), nullptr);  // a boss piece has none
  Room* other = add(3, 7, 1);
  EXPECT_EQ(other->nextBossRoom(), nullptr);
  // The phase name is matched by a part of it, so the trailing 2 makes no difference.
  from->phaseName = "zezeziduz/f_boss2";
  EXPECT_EQ(from->nextBossRoom(), nullptr);
}

TEST_F(RoomQueries, EnemiesInsideTheRoom) {
  Room* room = add(3, 0, 0, 0, 1);  // rows 24 to 48
  EXPECT_TRUE(room->isClearOfEnemies());
  // Row 1 starts at 24, which puts the height band at 25.5 to 45 with both ends included. "counts"
  // is whether the unit keeps the room from being clear, "inside" whether it is collected by kind:
  // excluded kinds and rank 3 are still collected.
  const struct {
    int type;
    float y;
    int rank;
    bool counts, inside;
  } cases[] = {{5, 25.0f, 0, false, false}, {5, 25.5f, 0, true, true},   {5, 45.0f, 0, true, true},
               {5, 45.5f, 0, false, false}, {48, 30.0f, 0, false, true}, {91, 30.0f, 0, false, true},
               {5, 30.0f, 3, false, true},  {70, 30.0f, 0, false, true}};
  for (const auto& c : cases) {
    auto* u = new TestUnit(c.type, 10, c.y);
    u->unitRank = c.rank;
    room->units.push_back(std::unique_ptr<sUnit>(u));
    EXPECT_EQ(room->isClearOfEnemies(), !c.counts) << c.type << " " << c.y;
    // Starts with a stale entry to show that the list is emptied first.
    std::vector<sUnit*> found{nullptr};
    room->collectUnitsOfKind(&found, c.type);
    EXPECT_EQ(found, c.inside ? std::vector<sUnit*>{u} : std::vector<sUnit*>{}) << c.type << " " << c.y;
    // Dead units are ignored, so this one can't affect the cases that follow.
    u->dead = true;
    EXPECT_TRUE(room->isClearOfEnemies());
  }
  // An arena: a unit outside its bounds does not count.
  auto* u = new TestUnit(5, 10, 30);
  room->units.push_back(std::unique_ptr<sUnit>(u));
  room->cameraZone.set = true;
  // The unit at x = 10 is within the height band but left of the zone's minX.
  room->cameraZone.minX = 20, room->cameraZone.maxX = 40, room->cameraZone.minY = 24,
  room->cameraZone.maxY = 48;
  EXPECT_TRUE(room->isClearOfEnemies());
  // A null list is accepted and nothing is done.
  room->collectUnitsOfKind(nullptr, 5);
  deleteAllRoomUnits();
  EXPECT_TRUE(room->units.empty());
}

TEST_F(RoomQueries, MarkerPoints) {
  Room* room = add(3);
  SpawnEntry m;
  // The second and third points are (2, 0) and (6, 2), with their middle at (4, 1); the outer two
  // would give a different point.
  m.outline = {{0, 4}, {2, 0}, {6, 2}, {4, 4}};
  m.value = 31;
  room->setRespawnPoint(m);
  room->setCorpsePoint(m);
  room->setRoomCentre(m);
  setFinaleStartX(m);
  setFinaleEndX(m);
  EXPECT_EQ(room->startPoint, (TilePoint{4, 1}));
  EXPECT_EQ(room->checkpoint, (TilePoint{4, 1}));
  EXPECT_TRUE(room->hasRoomCentre);
  EXPECT_EQ(room->roomCentre, (TilePoint{4, 1}));
  EXPECT_EQ(room->roomCentreValue, 31);
  EXPECT_EQ(levelMarks.finaleStartX, 4);
  EXPECT_EQ(levelMarks.finaleEndX, 4);
  SpawnEntry shortMarker;
  // Three points are one too few, so the room keeps its default checkpoint of (-1, -1) and gains
  // no centre.
  shortMarker.outline = {{9, 9}, {9, 9}, {9, 9}};
  Room* other = add(3);
  other->setRoomCentre(shortMarker);
  other->setCorpsePoint(shortMarker);
  EXPECT_FALSE(other->hasRoomCentre);
  EXPECT_EQ(other->checkpoint, (TilePoint{-1, -1}));
}

}  // namespace
