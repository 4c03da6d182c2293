#include "game/level/room_queries.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/world/world_object.h"

namespace {

class TestUnit : public sUnit {
 public:
  TestUnit(int type, float x, float y) : sUnit(nullptr, b2_dynamicBody, x, y, 1, 1) { kind = type; }
  void draw(double, int) override {}
  void setup() override {}
};

class RoomQueries : public ::testing::Test {
 protected:
  void TearDown() override {
    for (RoomCell& c : roomGrid) delete c.room;
    roomGrid.clear();
  }
  Room* add(int chunkId, int kind = 0, int depth = 0, int x = 0, int y = 0) {
    auto* r = new Room();
    r->chunkId = chunkId;
    r->kind = kind;
    r->depth = depth;
    r->column = x;
    r->row = y;
    roomGrid.push_back({x, y, 1, 1, r});
    return r;
  }
  zarn::testing::LevelFolder level;
};

TEST_F(RoomQueries, RoomsByChunk) {
  Room* shop = add(408);
  Room* proto = add(452);
  Room* a = add(457);
  add(3);
  Room* b = add(460);
  Room* end = add(407);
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
  Room* boss = add(390, 0, 5);
  EXPECT_EQ(from->nextBossRoom(), nullptr);
  Room* fallback = add(387, 2, 9);
  EXPECT_EQ(from->nextBossRoom(), fallback);
  Room* plain = add(3, 0, 5);
  EXPECT_EQ(from->nextBossRoom(), plain);
  Room* side = add(3, 4, 1);
  Room* depth2 = add(3, 0, 2);
  EXPECT_EQ(side->nextBossRoom(), depth2);
  EXPECT_EQ(boss->nextBossRoom(), nullptr);  // a boss piece has none
  Room* other = add(3, 7, 1);
  EXPECT_EQ(other->nextBossRoom(), nullptr);
  from->phaseName = "zezeziduz/f_boss2";
  EXPECT_EQ(from->nextBossRoom(), nullptr);
}

TEST_F(RoomQueries, EnemiesInsideTheRoom) {
  Room* room = add(3, 0, 0, 0, 1);  // rows 24 to 48
  EXPECT_TRUE(room->isClearOfEnemies());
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
    room->units.push_back(u);
    EXPECT_EQ(room->isClearOfEnemies(), !c.counts) << c.type << " " << c.y;
    std::vector<sUnit*> found{nullptr};
    room->collectUnitsOfKind(&found, c.type);
    EXPECT_EQ(found, c.inside ? std::vector<sUnit*>{u} : std::vector<sUnit*>{}) << c.type << " " << c.y;
    u->dead = true;
    EXPECT_TRUE(room->isClearOfEnemies());
  }
  // An arena: a unit outside its bounds does not count.
  auto* u = new TestUnit(5, 10, 30);
  room->units.push_back(u);
  room->cameraZone.set = true;
  room->cameraZone.minX = 20, room->cameraZone.maxX = 40, room->cameraZone.minY = 24,
  room->cameraZone.maxY = 48;
  EXPECT_TRUE(room->isClearOfEnemies());
  room->collectUnitsOfKind(nullptr, 5);
  deleteAllRoomUnits();
  EXPECT_TRUE(room->units.empty());
}

TEST_F(RoomQueries, MarkerPoints) {
  Room* room = add(3);
  SpawnEntry m;
  m.outline = {{0, 4}, {2, 0}, {6, 2}, {4, 4}};
  m.paramA = 31;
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
  EXPECT_EQ(finaleStartX, 4);
  EXPECT_EQ(finaleEndX, 4);
  SpawnEntry shortMarker;
  shortMarker.outline = {{9, 9}, {9, 9}, {9, 9}};
  Room* other = add(3);
  other->setRoomCentre(shortMarker);
  other->setCorpsePoint(shortMarker);
  EXPECT_FALSE(other->hasRoomCentre);
  EXPECT_EQ(other->checkpoint, (TilePoint{-1, -1}));
}

}  // namespace
