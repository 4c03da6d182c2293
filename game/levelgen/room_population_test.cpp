#include "game/levelgen/room_population.h"

#include <gtest/gtest.h>

#include <tuple>

#include "game/core/menu_state.h"
#include "game/level/bonus_marks.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/levelgen/enemy_placement.h"
#include "game/levelgen/room_enemy_pass.h"
#include "game/objects/object_services.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {

class RoomPopulation : public ::testing::Test {
 protected:
  void SetUp() override {
    buildLargeEnemyKinds();
    levelNumber = 2;
    bonusState = 0;
    bonusMarksMade = protoWanted = false;
    editorTestRun = false;
    giantPlaced = false;
  }
  void TearDown() override {
    clear();
    editorTestRun = false;
  }
  void clear() {
    for (RoomCell& c : roomGrid) delete c.room;
    roomGrid.clear();
    for (sObj* m : go.machines) delete m;
    go.machines.clear();
    layouts_.clear();
    variantCandidates.clear();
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
    roomGrid.push_back({x, 0, 1, 1, r});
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
  void buildLevel() {
    add(0, {at(5, 3), at(6, 10), at(8, 20), at(49, 25), at(50, 27), at(22, 14)});
    add(1, {at(8, 2), at(8, 6), at(27, 12), at(49, 20), at(94, 24)});
    add(2, {at(12, 4), at(13, 15), at(50, 22)});
  }
  zarn::testing::LevelFolder level;
  WorldLists go;
  std::vector<std::unique_ptr<TileLayout>> layouts_;
};

TEST_F(RoomPopulation, TheSameSeedPlacesTheSameUnits) {
  buildLevel();
  crt::srand(4711);
  populateRoom(go, nullptr, false, false, false);
  const auto first = units();
  const int firstMarks = roomGrid[0].room->layout->bonusMark + roomGrid[1].room->layout->bonusMark * 10;
  ASSERT_FALSE(first.empty());
  clear();
  bonusMarksMade = false;
  bonusState = 0;
  buildLevel();
  crt::srand(4711);
  populateRoom(go, nullptr, false, false, false);
  EXPECT_EQ(units(), first);
  EXPECT_EQ(roomGrid[0].room->layout->bonusMark + roomGrid[1].room->layout->bonusMark * 10, firstMarks);
  EXPECT_TRUE(bonusMarksMade);
  EXPECT_EQ(bonusState, 5);  // one room turned a chest into the bonus teleporter
  bool logged = false;
  for (const std::string& l : level.log.lines()) logged |= l.rfind("loadBuffers complete : ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(RoomPopulation, TitleRowAndRestoredRunsPlaceNoEnemies) {
  for (const bool restored : {false, true}) {
    clear();
    buildLevel();
    levelNumber = restored ? 3 : -1;
    runRestored = restored;
    populateRoom(go, nullptr, false, false, false);
    EXPECT_TRUE(units().empty());
  }
  runRestored = false;
}

TEST_F(RoomPopulation, AnEditorTestGetsEndMachinesAtTheExits) {
  buildLevel();
  Room* withExit = roomGrid[1].room;
  withExit->exit = {40, 6};
  withExit->exitSet = withExit->exitValid = true;
  editorTestRun = true;
  populateRoom(go, nullptr, false, false, false);
  ASSERT_EQ(go.machines.size(), 3u);
  auto* m = static_cast<Machine*>(go.machines[1]);
  EXPECT_EQ(m->machineKind, 63);
  ASSERT_EQ(m->outlinePoints.size(), 4u);
  EXPECT_EQ(m->outlinePoints[0], b2Vec2(42, 6));
  EXPECT_EQ(withExit->objects[0].back(), m);
  EXPECT_EQ(static_cast<Machine*>(go.machines[0])->outlinePoints[0], b2Vec2(-9998, -10000));
}

TEST_F(RoomPopulation, OneRoomAlone) {
  buildLevel();
  Room* side = roomGrid[2].room;
  populateRoom(go, side, false, false, true);
  EXPECT_TRUE(roomGrid[0].room->units.empty());
  EXPECT_FALSE(side->units.empty());
}

}  // namespace
