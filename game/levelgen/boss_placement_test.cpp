// A chunk's boss names through the level loader's ids to the classes the
// spawner builds, by theme and chunk file name.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "game/bosses/al_boss.h"
#include "game/bosses/bosses.h"
#include "game/bosses/church_boss.h"
#include "game/bosses/creeper_boss.h"
#include "game/bosses/cyber_boss.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/bosses/rolly_boss.h"
#include "game/bosses/rolly_giant.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/shield_statue.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/level/tile_layout.h"
#include "game/levelgen/enemy_placement.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// Runs a name through both steps, layout.addNamedEnemy for the id and spawnEnemy for the unit, so
// a wrong table entry on either side fails. The spawner's once-a-level flag, the theme and the
// level number are globals, put back by kept_.
class BossPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    placementValues.giantPlaced = false;
    currentLevel.levelNumber = 2;
    auto* r = new Room();
    // The grid holds the room from here on, and TearDown clears the grid.
    roomGrid.own({0, 0, 1, 1, r});
    zarn::testing::prepareLayout(layout, 1, 1);
  }
  void TearDown() override {
    roomGrid.clear();
    // These lists are static, so points recorded by one test would still be there in the next.
    MiniChurch::fakePoints.clear();
    BossHoot::perchPoints.clear();
    BossCyber::shapeSlots.clear();
  }
  // The id the name gets in the chunk, and the unit the spawner builds for it.
  std::pair<int, sUnit*> place(int theme, const std::string& file, const std::string& name, float value = 0) {
    // Theme and chunk name must be set before the name is added, because they choose the id:
    // BOSSGENERIC in theme 11 is 102 in a miniboss chunk and 161 in another.
    levelValues.levelKind = theme;
    layout.chunkName = file;
    // Emptied so that back() below is the entry of this call; if the name adds none, the result is
    // id 0 and no unit.
    layout.enemySpawns.main.clear();
    layout.addNamedEnemy(name, 1, 2, 2, 4, 3, 5, 0, value, 6, 7, true, 9, 10, 11, 12, 13);
    if (layout.enemySpawns.main.empty()) return {0, nullptr};
    const EnemySpawn& e = layout.enemySpawns.main.back();
    // The unit is built at a fixed 10, 5 rather than at the entry's own position; the other
    // arguments come from the entry.
    sUnit* unit = spawnEnemy(go, e.enemyId, 10, 5, e.paramA, e.paramB, e.intA, e.intB, 0, 0, false);
    return {e.enemyId, unit};
  }
  platform_testing::Restore<bool, int, int> kept_{placementValues.giantPlaced, levelValues.levelKind,
                                                  currentLevel.levelNumber};
  zarn::testing::LevelFolder folder;
  TileLayout layout;
  WorldLists go;
};

TEST_F(BossPlacement, NamesBecomeIdsAndIdsClasses) {
  // The order of the rows matters at the end: the second ROLLYGIANT row builds nothing because the
  // row before it has set the giant flag.
  const struct {
    int theme;
    const char* file;
    const char* name;
    int id;
    const std::type_info* type;  // null: nothing built
  } cases[] = {
      {11, "miniboss_a", "BOSSGENERIC", 102, &typeid(Lakitu)},
      {11, "a", "BOSSGENERIC", 161, &typeid(BossClock)},
      {1, "a", "BOSSGENERIC", 157, &typeid(BossZen)},
      {1, "a", "BOSSGENERICB", 92, &typeid(ShieldStatue)},
      {1, "x_bosschunk", "BAT", 92, &typeid(ShieldStatue)},
      {5, "miniboss", "BOSSGENERIC", 95, &typeid(CrystalShooter)},
      {5, "a", "BOSSGENERIC", 158, &typeid(BossEcho)},
      {6, "miniboss", "BOSSGENERIC", 112, &typeid(MiniChurch)},
      {6, "miniboss", "BOSSGENERICB", 113, nullptr},  // a dash point
      {6, "bosschunk", "BOSSGENERIC", 162, &typeid(BossChurch)},
      {7, "a", "BOSSGENERIC", 164, &typeid(BossCyber)},
      {7, "a", "BOSSGENERICB", 165, nullptr},  // a shape slot
      {10, "a", "BOSSGENERIC", 159, &typeid(BossHoot)},
      {10, "hv_bossend", "BOSSGENERIC", 160, nullptr},  // a perch point
      {0, "a", "ALBOSS", 141, &typeid(AlBoss)},
      {0, "a", "ROLLYBOSS", 138, &typeid(RollyBoss)},
      {0, "a", "CREEPERBOSS", 151, &typeid(CreeperBoss)},
      {0, "a", "BATBOSS", 139, nullptr},
      {0, "a", "TURRETBOSS", 140, nullptr},
      {0, "a", "MAINTCOREBOSS", 150, nullptr},
      {0, "a", "ROLLYGIANT", 15, &typeid(RollyGiant)},
      {0, "a", "ROLLYGIANT", 15, nullptr},  // only one giant (or rider) a level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.theme) + " " + c.file + " " + c.name);
    // The giant and the miniboss rider share the spawner's once-a-level flag.
    if (c.id == 102 || (c.id == 15 && c.type)) placementValues.giantPlaced = false;
    // The flag is cleared only for rows that expect a giant or a rider, so the last row finds it
    // still set.
    const auto [id, unit] = place(c.theme, c.file, c.name);
    EXPECT_EQ(id, c.id);
    if (c.type) {
      // Must stop the test here, as the next check dereferences the unit.
      ASSERT_NE(unit, nullptr);
      // typeid on the object gives its exact class, so a class derived from the expected one would
      // fail too.
      EXPECT_EQ(typeid(*unit), *c.type);
    } else {
      EXPECT_EQ(unit, nullptr);
    }
  }
}

// Checks the layout step alone; no unit is spawned. The colour travels in the entry's intA.
TEST_F(BossPlacement, AWindowTakesItsColourFromThePlacementValue) {
  const struct {
    float value;
    int colour;
  } cases[] = {{3600, 2}, {3500, 0}, {2600, 0}, {2500, 1}, {100, 1}};
  // The values sit on both sides of each change: 3500 and 2600 belong to the middle band, colour
  // 0, while 3600 is already above it and 2500 already below.
  for (const auto& c : cases) {
    levelValues.levelKind = 6;
    layout.chunkName = "bosschunk_1";
    layout.enemySpawns.main.clear();
    layout.addNamedEnemy("MEGAVOID", 1, 2, 2, 4, 3, 5, 0, c.value, 6, 7, true, 9, 10, 11, 12, 13);
    // back() on an empty list is undefined, so an unplaced name has to end the test first.
    ASSERT_FALSE(layout.enemySpawns.main.empty());
    EXPECT_EQ(layout.enemySpawns.main.back().enemyId, 163);
    EXPECT_EQ(layout.enemySpawns.main.back().intA, c.colour) << c.value;
  }
  // The theme is still 6 from the loop; with this chunk name and MEGAVOID2 the id is 107 instead
  // of 163.
  layout.chunkName = "room";
  layout.enemySpawns.main.clear();
  layout.addNamedEnemy("MEGAVOID2", 1, 2, 2, 4, 3, 5, 0, 0, 6, 7, true, 9, 10, 11, 12, 13);
  EXPECT_EQ(layout.enemySpawns.main.back().enemyId, 107);
}

}  // namespace
