// Which of the two drop rolls each one-pickup enemy draws its drop from: at
// the telling seeds the rolls give different pickups, so a class that rolled
// the other one would show it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/enemies/acolyte.h"
#include "game/enemies/bat.h"
#include "game/enemies/bee.h"
#include "game/enemies/bolt_thrower.h"
#include "game/enemies/bouncy.h"
#include "game/enemies/cannon.h"
#include "game/enemies/cloudguy.h"
#include "game/enemies/creeper.h"
#include "game/enemies/dally.h"
#include "game/enemies/death_swarm.h"
#include "game/enemies/drop_tables_test_support.h"
#include "game/enemies/dv_patroller.h"
#include "game/enemies/earth_elemental.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/g_node.h"
#include "game/enemies/gear_elemental.h"
#include "game/enemies/gear_turret.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/mace_guy.h"
#include "game/enemies/megavoid.h"
#include "game/enemies/ophidian.h"
#include "game/enemies/panther.h"
#include "game/enemies/penguin.h"
#include "game/enemies/pill_gear.h"
#include "game/enemies/rolly.h"
#include "game/enemies/shield_face.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/spirit.h"
#include "game/enemies/splode_wall.h"
#include "game/enemies/stinger.h"
#include "game/enemies/trap_mole.h"
#include "game/enemies/turret.h"
#include "game/enemies/void_orb.h"

namespace {

using enemy_testing::Roll;

// Adds nothing to the shared drop world. It gives these tests a suite name of their own, since
// TEST_F uses the fixture's class name as the suite.
class EnemyDrops : public enemy_testing::DropTablesWorld {};

// Each row pairs a display name with the expected roll and a way to build the unit. Roll::DropsB
// is what EnemyUnit::getDrops draws from, so a class derived from it that keeps that method
// belongs there, while one that overrides it, such as the earth elemental, is listed by the roll
// its override uses. A unit that drops nothing, like the echo wheel, has no place here. The
// lambdas differ because the constructors do: some take the physics world first, and others add
// arguments of their own. Their common return type, sUnit*, lets unrelated enemies share one
// table.
TEST_F(EnemyDrops, EachOnePickupEnemyRollsOnItsOwnTable) {
  const struct {
    const char* name;
    Roll roll;
    std::function<sUnit*()> make;
  } units[] = {
      {"bat", Roll::DropsB, [&] { return keep(new Bat(physicsWorld, 10, 10, 2.5f, 2.5f, 0.1f, 0, 1.0f)); }},
      {"bee", Roll::DropsB, [&] { return keep(new Bee(10, 10, 2, 2, 0.1f, 0)); }},
      {"bolt thrower", Roll::DropsB, [&] { return keep(new BoltThrower(10, 10, 3, 3, 0.1f, 0)); }},
      {"bouncy", Roll::DropsB, [&] { return keep(new Bouncy(10, 10, 1.5f, 1.5f, 0)); }},
      {"cannon", Roll::DropsB, [&] { return keep(new Cannon(10, 10, 1.6f, 1.6f, 0.1f, 0, 0)); }},
      {"cloudguy", Roll::DropsB, [&] { return keep(new Cloudguy(10, 10, 3.6f, 3.6f, 0.1f, 0)); }},
      {"creeper", Roll::DropsB, [&] { return keep(new Creeper(10, 10, 2, 2, 0.1f, 0)); }},
      {"dally", Roll::DropsB, [&] { return keep(new Dally(10, 10)); }},
      {"death swarm", Roll::DropsB, [&] { return keep(new DeathSwarm(10, 10, 5.5f, 5.5f, 0.1f, 0)); }},
      {"dv patroller", Roll::DropsB,
       [&] { return keep(new DVPatroller(10, 10, 1.5f, 1.5f, 0.1f, 0, 5, 0)); }},
      {"boss node", Roll::DropsB, [&] { return keep(new GNode(physicsWorld, 10, 10, 2, 2, 0, 1.0f)); }},
      {"panther", Roll::DropsB, [&] { return keep(new Panther(10, 10, 3, 2.4f, 0.1f, 0)); }},
      {"pill gear", Roll::DropsB, [&] { return keep(new PillGear(10, 10, 2, 2, 0.1f, 0, 5, 0)); }},
      {"rolly", Roll::DropsB, [&] { return keep(new Rolly(10, 10, 2, 2, 0.1f, 0, 0)); }},
      {"shield face", Roll::DropsB, [&] { return keep(new ShieldFace(10, 10, 2, 4, 0.1f, 0, false, 10)); }},
      {"shopkeeper", Roll::DropsB, [&] { return keep(new Shopkeep(10, 10, 2, 2, 0.1f, 0)); }},
      {"splode wall", Roll::DropsB,
       [&] { return keep(new SplodeWall(10, 10, 5.5f, 5.5f, 0.1f, 0, nullptr)); }},
      {"stinger", Roll::DropsB, [&] { return keep(new Stinger(10, 10, 2, 2, 0.1f, 0)); }},
      {"trap mole", Roll::DropsB, [&] { return keep(new TrapMole(10, 10, 0.75f, 0.75f, 0.1f, 0)); }},
      {"void orb", Roll::DropsB, [&] { return keep(new VoidOrb(10, 10, 2, 2, 0.1f, 0, 1.0f)); }},
      {"acolyte", Roll::Drops, [&] { return keep(new Acolyte(10, 10, 2, 3, 0.1f, 0)); }},
      {"earth elemental", Roll::Drops, [&] { return keep(new EarthElemental(10, 10, 3, 3, 0.1f, 0)); }},
      {"gear elemental", Roll::Drops, [&] { return keep(new GearElemental(10, 10, 3, 3, 0.1f, 0, false)); }},
      {"gear turret", Roll::Drops, [&] { return keep(new GearTurret(10, 10, 4, 4, 0.1f, 0, true, 0)); }},
      {"gorilla", Roll::Drops, [&] { return keep(new Gorilla(physicsWorld, 10, 10, 4, 4, 0.1f, 0, 0)); }},
      {"mace guy", Roll::Drops, [&] { return keep(new MaceGuy(10, 10, 5, 5, 0.1f, 0)); }},
      {"megavoid", Roll::Drops, [&] { return keep(new Megavoid(10, 10, 2, 2, 0.1f, 0, 1000)); }},
      {"ophidian", Roll::Drops, [&] { return keep(new Ophidian(10, 10, 2, 2, 0.1f, 0)); }},
      {"penguin", Roll::Drops, [&] { return keep(new Penguin(10, 10, 3, 3, 0.1f, 0)); }},
      {"spirit", Roll::Drops, [&] { return keep(new Spirit(0, 0, 5, 5, 0.1f, 0)); }},
      {"turret", Roll::Drops, [&] { return keep(new Turret(10, 10, 4, 4, 0.1f, false, 0)); }},
  };
  // The factory is handed over instead of a finished unit, so construction is left to the helper
  // and happens when it calls the factory. The lambdas capture by reference and use the fixture's
  // keep, so they must be called while this test is running. A new one-pickup enemy needs one more
  // row above and no change here.
  for (const auto& u : units) enemy_testing::expectDropsOfRoll(u.name, u.make, u.roll);
}

}  // namespace
