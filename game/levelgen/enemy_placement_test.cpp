/*
 * Spawns enemies by id into a small row of rooms and checks the class, size, arguments and list
 * position of what comes out. The fixture builds the rooms and resets the shared placement state
 * around each test, and the spawn helper feeds spawnEnemy with short defaults. Most tests read the
 * unit back through a cast to its class, while others look at the log, the machine list or the
 * registered points. One test builds lotus turrets directly to check how they share a target.
 */
#include "game/levelgen/enemy_placement.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/bosses/bosses.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/bosses/rolly_boss.h"
#include "game/enemies/bat.h"
#include "game/enemies/bouncy.h"
#include "game/enemies/chest.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/dally.h"
#include "game/enemies/dv_patroller.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/gear_elemental.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/laser_snake.h"
#include "game/enemies/ophidian.h"
#include "game/enemies/pill_gear.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/rolly.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/tall_bro.h"
#include "game/enemies/wall_laser.h"
#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/objects/object_services.h"
#include "game/run/run_values.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

// Holds its own WorldLists, so machines land in go instead of the game's global lists, while the
// room grid, the shop spots and the boss points are shared statics that have to be emptied by
// hand.
class EnemyPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    placementValues.giantPlaced = false;
    // Above 0, so the ids that depend on the level build chests instead of machines unless a test
    // lowers it.
    currentLevel.levelNumber = 2;
    // The three rooms cover one cell each, which puts valid x from -30 up to 60 and y from 0 up to
    // 24. They are added in the order -1, 0, 1, and room(x) relies on that order.
    for (int x : {-1, 0, 1}) {
      auto* r = new Room();
      r->column = x;
      roomGrid.own({x, 0, 1, 1, r});
    }
  }
  void TearDown() override {
    // The rooms go before the machines because they hold plain pointers to machines that the list
    // owns.
    roomGrid.clear();
    go.machines.clear();
    shopSpots.clear();
    MiniChurch::fakePoints.clear();
    LotusBoss::fakePoints.clear();
  }
  // Column -1 sits at index 0, hence the shift by one.
  Room& room(int x) { return *roomGrid[static_cast<std::size_t>(x + 1)].room; }
  // The tier and the client flag come ahead of the parameters here, unlike in spawnEnemy. intC is
  // fixed at 0 and rollySize keeps its default, so rolly bosses get their size from the tier.
  sUnit* spawn(int id, float x = 10, float y = 5, std::uint16_t elite = 0, bool client = false,
               float paramA = 0, float paramB = 0, int intA = 0, int intB = 0) {
    return spawnEnemy(go, id, x, y, paramA, paramB, intA, intB, 0, elite, client);
  }
  // Captured as the fixture is constructed, which is before SetUp overwrites both values.
  platform_testing::Restore<bool, int> kept_{placementValues.giantPlaced, currentLevel.levelNumber};
  zarn::testing::LevelFolder level;
  WorldLists go;
};

TEST_F(EnemyPlacement, IdsBecomeTheirClasses) {
  // The rolly rows pin the size for each tier: 3.087 is 9 times 0.7 cubed and 4.41 is 9 times 0.7
  // squared. The row for 49 passes 0.5 to show that any nonzero paramA turns the last chest
  // argument into 1.
  const struct {
    int id, kind;  // every chest is type 48, every geyser 67
    std::uint16_t elite;
    float paramA;
    const std::type_info& type;
    float w, h;
    std::vector<double> args;
  } cases[] = {
      {48, 48, 0, 0, typeid(Chest), 2, 2, {0.1, 0x8000, 4, 48, 0}},
      {49, 48, 0, 0.5f, typeid(Chest), 2, 2, {0.1, 0x8000, 1, 49, 1}},
      {53, 48, 0, 0, typeid(Chest), 3, 3, {0.1, 0x88000, 5, 53, 0}},
      {64, 48, 0, 0, typeid(Chest), 4, 2.5f, {0.1, 0x8000, 15, 64, 0}},
      {138, 138, 0, 0, typeid(RollyBoss), 9, 9, {0.1, 0, 0}},
      {138, 138, 3, 0, typeid(RollyBoss), 3.087f, 3.087f, {0.1, 3, 0}},
      {138, 138, 7, 0, typeid(RollyBoss), 1, 1, {0.1, 7, 0}},
      {138, 138, 12, 0, typeid(RollyBoss), 4.41f, 4.41f, {0.1, 12, 0}},
      {154, 155, 0, 0, typeid(FatBro), 8, 8, {}},  // both ids give unit type 155
  };
  for (const auto& c : cases) {
    sUnit* u = spawn(c.id, 10, 5, c.elite, false, c.paramA);
    ASSERT_NE(u, nullptr) << c.id;
    // typeid on the dereferenced pointer gives the dynamic type, so a unit of a base or derived
    // class would fail where a cast might pass.
    EXPECT_EQ(typeid(*u), c.type) << c.id;
    EXPECT_EQ(u->kind, c.kind) << c.id;
    EXPECT_NEAR(u->width, c.w, 1e-4) << c.id << " " << c.elite;
    EXPECT_NEAR(u->height, c.h, 1e-4) << c.id;
    auto* p = dynamic_cast<PlacedUnit*>(u);
    ASSERT_NE(p, nullptr);
    // An exact comparison of doubles works because both sides start from the same literals and
    // whole numbers.
    EXPECT_EQ(p->args, c.args) << c.id;
    // The chests set up as themselves, not as placeholders.
    if (c.type == typeid(Chest)) {
      EXPECT_FALSE(dynamic_cast<Chest*>(u)->presetDrops.empty()) << c.id;
    }
    // The list is shared by all rows, so the newest unit has to be the last one.
    EXPECT_EQ(room(0).units.back(), u);
  }
}

TEST_F(EnemyPlacement, TheRollerAndTheGorillaGetTheirArguments) {
  // Tier 1 must come out as the kindWord, next to the fixed motion flags.
  auto* r = dynamic_cast<Rolly*>(spawn(5, 10, 5, 1));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->motionFlags, 0x8000);
  EXPECT_EQ(r->kindWord, 1);
  EXPECT_FLOAT_EQ(r->width, 2);
  // The placement value, where every placed unit keeps it.
  ASSERT_FALSE(r->args.empty());
  // The class is given 0.1 as a float, and widening that to double does not give the double 0.1.
  // Narrowing it back makes the two equal.
  EXPECT_FLOAT_EQ(static_cast<float>(r->args[0]), 0.1f);
  auto* g = dynamic_cast<Gorilla*>(spawn(21, 10, 5, 2));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->motionFlags, 0x8000);
  EXPECT_EQ(g->kindWord, 2);
  EXPECT_FLOAT_EQ(g->width, 4);
  // The spawn is a host's; a client's gorilla would be placed at 5 without the lift.
  EXPECT_FLOAT_EQ(g->getPosition().y, 5.1f);  // raised by 0.1
  EXPECT_EQ(room(0).units.back(), g);
  EXPECT_EQ(g->state, 1);  // set on the floor by its setup
}

TEST_F(EnemyPlacement, SnakesGetTheirArguments) {
  auto* o = dynamic_cast<Ophidian*>(spawn(6, 10, 5, 1));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->kind, 6);
  EXPECT_EQ(o->kindWord, 1);
  EXPECT_FLOAT_EQ(o->width, 3);
  // Id 7 is placed with tier 1 here to show that the tier is dropped for 10. It also reports kind
  // 6, as the class sets its own kind and the spawner leaves a nonzero one alone.
  auto* still = dynamic_cast<Ophidian*>(spawn(7, 10, 5, 1));
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->kind, 6);
  EXPECT_EQ(still->kindWord, 10);  // in place of the placement's level
  // The spawner passes 1.5, so the finished unit is twice the size it was handed.
  EXPECT_FLOAT_EQ(still->width, 3);
  // intA is the heading in degrees and intB the number of segments; the client flag arrives as
  // remote.
  auto* s = dynamic_cast<LaserSnake*>(spawn(117, 10, 5, 1, true, 0, 0, 270, 12));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->heading, 270);
  EXPECT_EQ(s->segments.size(), 12u);
  EXPECT_EQ(s->kindWord, 1);
  EXPECT_TRUE(s->remote);
  EXPECT_EQ(room(0).units.back(), s);
}

TEST_F(EnemyPlacement, GearsBouncersAndPatrollersGetTheirArguments) {
  auto* b = dynamic_cast<Bouncy*>(spawn(115, 10, 5, 2));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, 115);
  EXPECT_EQ(b->kindWord, 2);
  EXPECT_FLOAT_EQ(b->width, 1.5f);
  // A length of 6 with direction code 2 runs straight up, so the end point is 5 + 6 = 11 at the
  // same x.
  auto* p = dynamic_cast<PillGear*>(spawn(105, 10, 5, 1, false, 6, 0, 2));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->directionCode, 2);
  EXPECT_EQ(p->endPoint, b2Vec2(10, 11));
  EXPECT_FLOAT_EQ(p->width, 2);
  auto* g = dynamic_cast<GearElemental*>(spawn(104, 10, 5, 0, false, 1));
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->facesLeft);
  // The test in the spawner is paramA > 0, so 0 leaves the gear facing the other way.
  EXPECT_FALSE(dynamic_cast<GearElemental*>(spawn(104, 10, 5, 0, false, 0))->facesLeft);
  // The route is compared with home instead of the spawn point, so the check holds wherever setup
  // settles the unit.
  auto* d = dynamic_cast<DVPatroller*>(spawn(114, 10, 5, 1, false, 4.5f, 0, 270));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->routeAngle, 270);
  // Its route runs 4.5 down from where it was placed.
  EXPECT_FLOAT_EQ(d->endPoint.x, d->home.x);
  EXPECT_FLOAT_EQ(d->endPoint.y, d->home.y - 4.5f);
  EXPECT_EQ(d->kindWord, 1);
  EXPECT_EQ(room(0).units.back(), d);
}

// A bat's tier, read signed, picks its size: 2.5 up to tier 5, 2 above it
// (the giant-bat modifier places tier 10). Its body is laid out from that size.
TEST_F(EnemyPlacement, ABatIsSmallerPastTierFive) {
  // Tiers 5 and 6 sit on both sides of the limit, for both bat ids. 0xFFFF stands for -1 and must
  // give 2.5; read unsigned it would be 65535 and give 2.
  const struct {
    int id;
    std::uint16_t elite;
    float size;
  } cases[] = {{8, 0, 2.5f}, {8, 5, 2.5f},  {8, 6, 2},        {8, 10, 2},
               {11, 6, 2},   {11, 5, 2.5f}, {8, 0xFFFF, 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " tier " << c.elite);
    auto* bat = dynamic_cast<Bat*>(spawn(c.id, 10, 5, c.elite));
    ASSERT_NE(bat, nullptr);
    EXPECT_FLOAT_EQ(bat->width, c.size);
    EXPECT_FLOAT_EQ(bat->height, c.size);
    ASSERT_NE(bat->body, nullptr);
    // The solid core spans a fifth of the width either side of the centre.
    const b2Fixture* core = nullptr;
    // Sensors are passed over, and the last solid fixture in the list is the one measured.
    for (const b2Fixture* f = bat->body->GetFixtureList(); f; f = f->GetNext())
      if (!f->IsSensor()) core = f;
    ASSERT_NE(core, nullptr);
    b2AABB box;
    b2Transform at;
    // With an identity transform the box is in the body's own frame, so the bat's position does
    // not matter.
    at.SetIdentity();
    core->GetShape()->ComputeAABB(&box, at, 0);
    // The expected widths are 1.0 for a bat of 2.5 and 0.8 for one of 2. The tolerance leaves room
    // for the skin Box2D adds around polygons and is still well below the 0.2 between the two
    // sizes.
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2 * c.size / 5, 0.05f);
  }
}

// The pill gear's two octagons are laid out on the roller's recipe, friction
// 0.2 with it, at every level.
// The pill gear's and the bouncer's solid fixtures follow the roller's
// recipe. No player meets the friction (a player's own is 0 and the two mix),
// so the built unit's fixtures are what shows it.
TEST_F(EnemyPlacement, TheRollersKinTakeItsFixtureRecipe) {
  // The counts tell the two apart: both have two solid fixtures, and only the bouncer adds a
  // sensor.
  const struct {
    int id;
    int solids, sensors;
  } kinds[] = {{105, 2, 0}, {115, 2, 1}};
  for (const auto& k : kinds) {
    for (const std::uint16_t elite : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << k.id << " tier " << elite);
      // The pill gear needs a length and a direction to lay out its route, so it gets 4 and code
      // 1. The bouncer reads no parameters.
      sUnit* unit = k.id == 105 ? spawn(k.id, 10, 5, elite, false, 4, 0, 1) : spawn(k.id, 10, 5, elite);
      ASSERT_NE(unit, nullptr);
      ASSERT_NE(unit->body, nullptr);
      int solids = 0, sensors = 0;
      for (const b2Fixture* f = unit->body->GetFixtureList(); f; f = f->GetNext()) {
        // Sensors are counted but not held to the friction and density, which the recipe sets for
        // the solid fixtures.
        if (f->IsSensor()) {
          ++sensors;
          continue;
        }
        ++solids;
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 1);
      }
      EXPECT_EQ(solids, k.solids);
      EXPECT_EQ(sensors, k.sensors);
    }
  }
}

TEST_F(EnemyPlacement, RoomsFloorTheirCells) {
  // -0.5 / 30 is just below zero and must floor to column -1. Cut toward zero it would land in
  // room 0.
  sUnit* u = spawn(5, -0.5f);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(room(-1).units.views(), std::vector<sUnit*>{u});
  level.log.clear();
  // 100 / 30 floors to column 3, beyond the last room at column 1. The log is cleared first so the
  // message can only come from this call.
  EXPECT_EQ(spawn(5, 100, 5), nullptr);
  EXPECT_TRUE(level.log.contains("ERROR: No room found for enemy 5 at 100.00 5.00."));
}

TEST_F(EnemyPlacement, OneGiantPerLevelAndRefusedIds) {
  // The first giant takes the flag; the second one and the rider, which shares the flag, are then
  // refused and logged.
  EXPECT_NE(spawn(15), nullptr);
  EXPECT_EQ(spawn(15), nullptr);
  EXPECT_EQ(spawn(102), nullptr);
  EXPECT_TRUE(level.log.contains("ERROR: enemy not placed for enemy 15 at 10.00 5.00."));
  EXPECT_TRUE(level.log.contains("ERROR: enemy not placed for enemy 102 at 10.00 5.00."));
  // Clearing the flag by hand does what a level load does, after which the rider may be placed and
  // its x of 12 becomes the rail start.
  placementValues.giantPlaced = false;
  EXPECT_NE(spawn(102, 12), nullptr);
  EXPECT_EQ(riderStartX, 12);
  // None of these ids has a case in the switch, so they all end in the default branch.
  for (const int id : {24, 72, 75, 4, 217}) {
    EXPECT_EQ(spawn(id), nullptr);
    EXPECT_TRUE(
        level.log.contains("ERROR: enemy not placed for enemy " + std::to_string(id) + " at 10.00 5.00."));
  }
}

TEST_F(EnemyPlacement, GlassTrioMachinesAndVisitors) {
  // A host's single entry fills the room with three windows, and the one returned is index 0,
  // filed last.
  sUnit* glass = spawn(163, 10, 5, 0, false);
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(room(0).units.size(), 3u);
  EXPECT_EQ(dynamic_cast<PlacedUnit*>(glass)->args, std::vector<double>{0});
  // Each window stands half a unit left of the entry's point.
  for (const sUnit* u : room(0).units) {
    EXPECT_EQ(u->x(), 9.5f);
    EXPECT_EQ(u->y(), 5.0f);
  }
  // On a client the tier is the window's index, so tier 2 adds one window with the argument 2 and
  // the count goes from 3 to 4.
  spawn(163, 10, 5, 2, true);
  EXPECT_EQ(room(0).units.size(), 4u);
  EXPECT_EQ(dynamic_cast<PlacedUnit*>(room(0).units.back())->args, std::vector<double>{2});
  EXPECT_EQ(room(0).units.back()->x(), 9.5f);
  EXPECT_EQ(room(0).units.back()->y(), 5.0f);

  // At level 0 these chest ids turn into machines and return null, so the results are read from
  // go.machines.
  currentLevel.levelNumber = 0;
  EXPECT_EQ(spawn(58), nullptr);
  ASSERT_EQ(go.machines.size(), 1u);
  EXPECT_EQ(static_cast<Machine*>(go.machines[0])->machineKind, 24);
  EXPECT_EQ(room(0).objects[0].size(), 1u);
  EXPECT_EQ(spawn(51), nullptr);
  EXPECT_EQ(static_cast<Machine*>(go.machines[1])->machineKind, 21);
  // A client at level 0 gets neither chest nor machine, so the machine count stays at 2.
  EXPECT_EQ(spawn(51, 10, 5, 0, true), nullptr);
  EXPECT_EQ(go.machines.size(), 2u);
  currentLevel.levelNumber = 3;
  EXPECT_EQ(typeid(*spawn(58)), typeid(Chest));
  const std::size_t before = room(0).units.size();
  sUnit* chest = spawn(55);
  ASSERT_NE(chest, nullptr);
  // The visitor is filed before the chest, which is why it is found at the old end of the list. It
  // stands 4 above the entry: 5 + 4 = 9.
  EXPECT_EQ(room(0).units.size(), before + 2);  // the visitor and the chest
  EXPECT_EQ(typeid(*room(0).units[before]), typeid(Dally));
  EXPECT_EQ(room(0).units[before]->y(), 9);
  sUnit* clientChest = spawn(55, 10, 5, 0, true);
  EXPECT_EQ(clientChest->kind, 48);
  EXPECT_EQ(clientChest->chestKind, 3);  // kind 6 is none of the chest kinds
  // The enemy id travels as the fourth argument, so 55 can still be told from other chests once
  // the kind is 48.
  EXPECT_EQ(dynamic_cast<PlacedUnit*>(clientChest)->args[3], 55);
  EXPECT_EQ(room(0).units.size(), before + 3);  // a client: the chest only
}

TEST_F(EnemyPlacement, PointsShopkeepersAndBeams) {
  // Room 0 still has its default kind, so id 208 leaves a spot of type 2 instead of a shopkeeper.
  EXPECT_EQ(spawn(208, 3, 4), nullptr);
  EXPECT_EQ(spawn(209, 5, 6), nullptr);
  ASSERT_EQ(shopSpots.size(), 2u);
  EXPECT_EQ(shopSpots[0].type, 2);
  EXPECT_EQ(shopSpots[1].type, 1);
  // In a room of kind 16, id 207 gives variant 4 at size 2. Back at kind 0 the ordinary keeper
  // appears at 1.5.
  room(0).kind = 16;
  auto* keeper = dynamic_cast<Shopkeep*>(spawn(207));
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->type(), 4);
  // The class reports 208 although the id was 207, because the spawner replaces only a kind of 0.
  EXPECT_EQ(keeper->kind, 208);
  EXPECT_EQ(keeper->width, 2);
  room(0).kind = 0;
  EXPECT_EQ(dynamic_cast<Shopkeep*>(spawn(207))->width, 1.5f);
  EXPECT_EQ(spawn(113, 1, 2), nullptr);
  EXPECT_EQ(spawn(113, 3, 4), nullptr);
  // The points are numbered in the order they were added, so the second has index 1.
  EXPECT_EQ(MiniChurch::fakePoints[1].index, 1);
  // The third number after the id is the tier, used here as the slot. Writing slot 3 first makes
  // the list 4 long.
  EXPECT_EQ(spawn(146, 1, 2, 3), nullptr);
  EXPECT_EQ(LotusBoss::fakePoints.size(), 4u);
  EXPECT_EQ(LotusBoss::fakePoints[3], (std::pair<float, float>{1, 2}));

  // paramB 200 is a speed of 2 and intB is the angle in degrees. The tolerance is needed because
  // the cosine of a quarter turn is tiny but not exactly 0 in floating point.
  auto* laser = dynamic_cast<WallLaser*>(spawn(137, 10, 5, 0, false, 0, 200, 0, 90));
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->moveAngle, 90);
  EXPECT_NEAR(laser->moveVelocity.x, 0, 1e-6);
  EXPECT_NEAR(laser->moveVelocity.y, 2, 1e-6);
  // A negative angle moves the beam the way it points, as its positive twin.
  auto* back = dynamic_cast<WallLaser*>(spawn(137, 10, 5, 0, false, 0, 200, 0, -90));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->moveAngle, -90);
  EXPECT_NEAR(back->moveVelocity.x, 0, 1e-6);
  EXPECT_NEAR(back->moveVelocity.y, -2, 1e-6);

  // x = 40 lies in column 1, whose origin is 30. With no area marked in the level the default
  // corner is 30 + 4 = 34 and 0 + 29 = 29.
  auto* shooter = dynamic_cast<CrystalShooter*>(spawn(95, 40, 5));
  ASSERT_NE(shooter, nullptr);
  EXPECT_EQ(shooter->spawnArea[0], 34);
  EXPECT_EQ(shooter->spawnArea[1], 29);
  // The half unit down applies to tier 1 on a host, so 5 becomes 4.5.
  auto* bee = dynamic_cast<PlacedUnit*>(spawn(12, 10, 5, 1));
  EXPECT_EQ(bee->y(), 4.5f);
  // The placed flyers sway as units that join a room do, each at its period.
  const struct {
    int id;
    float period;
  } flyers[] = {{11, 1}, {12, 1}, {30, 6}, {31, 6}};
  for (const auto& f : flyers) {
    SCOPED_TRACE(f.id);
    const sUnit* u = spawn(f.id, 10, 5);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->cosineAmplitudeX, 0);
    EXPECT_EQ(u->cosineAmplitudeY, -3);
    EXPECT_EQ(u->cosinePeriod, f.period);
  }
}

TEST_F(EnemyPlacement, BossesKeepTheirPlacementArguments) {
  // The client flag is the lotus boss's only argument, so reading it back shows that the list was
  // taken from its first position.
  auto* lotus = dynamic_cast<LotusBoss*>(spawn(145, 10, 5, 0, true));
  ASSERT_NE(lotus, nullptr);
  EXPECT_TRUE(lotus->clientBuild);
  EXPECT_EQ(lotus->kind, 145);
  auto* tall = dynamic_cast<TallBro*>(spawn(156, 10, 5, 0, true));
  ASSERT_NE(tall, nullptr);
  EXPECT_TRUE(tall->remote);
  EXPECT_FALSE(dynamic_cast<TallBro*>(spawn(156))->remote);
  auto* zen = dynamic_cast<BossZen*>(spawn(157));
  ASSERT_NE(zen, nullptr);
  // The whole list is compared, so an added tier or client flag would fail here.
  EXPECT_EQ(zen->args, std::vector<double>{0.1});
  // The clock's placed number gives way to its place by height: alone, it
  // is the first and shows "1".
  auto* clock = dynamic_cast<BossClock*>(spawn(161, 10, 5, 0, false, 0, 0, 7));
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->number, 0);
  EXPECT_EQ(clock->numberText, "1");
}

TEST_F(EnemyPlacement, ALotusTurretSharesItsTargetFromTierTwo) {
  // Declared outside the loop so that it outlives both turrets, whose lashes point at it.
  PlacedUnit target(5, 0, 0, 1, 1, {});
  for (const double tier : {1.0, 2.0}) {
    SCOPED_TRACE(tier);
    LotusTurret turret(18, 0, 0, 6, 6, {0.1, tier});
    turret.targetRef = &target;
    // At tier 1 there are no lashes, so the loop below checks nothing and the call only has to
    // cope with an empty list. At tier 2 all 20 must take the turret's own target.
    ASSERT_EQ(turret.lashes.size(), tier > 1 ? 20u : 0u);
    LotusBoss::shareTarget(turret);
    for (const auto& lash : turret.lashes) EXPECT_EQ(lash->targetRef, &target);
  }
  // Placement shares for a host's turret above tier 1.
  EXPECT_NE(dynamic_cast<LotusTurret*>(spawn(18, 10, 5, 2)), nullptr);
}

}  // namespace
