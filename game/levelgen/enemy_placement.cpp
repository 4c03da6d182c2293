#include "game/levelgen/enemy_placement.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "game/bosses/al_boss.h"
#include "game/bosses/bosses.h"
#include "game/bosses/church_boss.h"
#include "game/bosses/church_glass.h"
#include "game/bosses/creeper_boss.h"
#include "game/bosses/cyber_boss.h"
#include "game/bosses/mini_church.h"
#include "game/bosses/placed_bosses.h"
#include "game/bosses/rolly_boss.h"
#include "game/bosses/rolly_giant.h"
#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/enemies/acolyte.h"
#include "game/enemies/al_cage.h"
#include "game/enemies/bat.h"
#include "game/enemies/bee.h"
#include "game/enemies/bolt_thrower.h"
#include "game/enemies/bomb_hive.h"
#include "game/enemies/bouncy.h"
#include "game/enemies/break_wall.h"
#include "game/enemies/cannon.h"
#include "game/enemies/chest.h"
#include "game/enemies/cloud_geyser.h"
#include "game/enemies/cloudguy.h"
#include "game/enemies/creeper.h"
#include "game/enemies/crystal_shooter.h"
#include "game/enemies/dally.h"
#include "game/enemies/death_swarm.h"
#include "game/enemies/dv_patroller.h"
#include "game/enemies/earth_elemental.h"
#include "game/enemies/echo_wheel.h"
#include "game/enemies/enemy_services.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/gear_elemental.h"
#include "game/enemies/gear_turret.h"
#include "game/enemies/geyser.h"
#include "game/enemies/glitch_arc.h"
#include "game/enemies/gorilla.h"
#include "game/enemies/lakitu.h"
#include "game/enemies/laser_snake.h"
#include "game/enemies/lil_hoot.h"
#include "game/enemies/mace_guy.h"
#include "game/enemies/megavoid.h"
#include "game/enemies/nut_spewer.h"
#include "game/enemies/ophidian.h"
#include "game/enemies/panther.h"
#include "game/enemies/patrol_turret.h"
#include "game/enemies/penguin.h"
#include "game/enemies/pill_gear.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/rolly.h"
#include "game/enemies/shield_face.h"
#include "game/enemies/shield_statue.h"
#include "game/enemies/shopkeep.h"
#include "game/enemies/sound_geyser.h"
#include "game/enemies/spirit.h"
#include "game/enemies/splode_wall.h"
#include "game/enemies/stinger.h"
#include "game/enemies/tall_bro.h"
#include "game/enemies/tall_drone.h"
#include "game/enemies/thrower.h"
#include "game/enemies/tornado_machine.h"
#include "game/enemies/trap_mole.h"
#include "game/enemies/turret.h"
#include "game/enemies/void_orb.h"
#include "game/enemies/wall_laser.h"
#include "game/level/level_services.h"
#include "game/levelgen/level_loading.h"
#include "game/objects/object_services.h"
#include "game/run/run_end_hooks.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
using Args = std::vector<double>;

template <class T>
sUnit* make(int type, float x, float y, float w, float h, Args args) {
  return new T(type, x, y, w, h, std::move(args));
}

// A machine over the rectangle instead of a unit, in the level's lists.
void placeMachine(WorldLists& go, Room* room, int machineKind, float left, float right, float bottom,
                  float top) {
  std::vector<b2Vec2> outline = {{right, bottom}, {left, bottom}, {left, top}, {right, top}};
  auto* machine = go.machines.push_back(
      std::make_unique<Machine>(physicsWorld, 1, machineKind, false, std::move(outline)));
  room->addObject(machine, 1);
}

sUnit* placeAt(std::int32_t enemyId, float x, float y, bool clientBuild) {
  return spawnEnemy(worldLists, enemyId, x, y, 0, 0, 0, 0, 0, 0, clientBuild);
}
// The lotus bulbs open at any distance until the run reaches the final zone.
[[maybe_unused]] const bool bulbsKnowTheFinalZone = (
    finalZoneCount = [] { return theme15Count; }, true);
// The run rules place their nut spewers through the placement.
[[maybe_unused]] const bool rulesPlaceEnemies = (placeEnemyAt = &placeAt, true);
// The run's end teleports the players out and counts the run's pieces.
[[maybe_unused]] const bool runEndHooks = (
    runRuleHooks.teleportOut = [](sPlayer& p) { p.teleportOut(true); },
    runRuleHooks.runPieces = [] { return static_cast<int>(runPieces.size()); }, true);

void finish(Room* room, sUnit* unit) {
  unit->setup();
  room->units.push_back(unit);
}

void setEntry(sUnit* unit, float factor) {
  if (auto* p = dynamic_cast<PlacedUnit*>(unit)) {
    p->entryVector[0] = 0, p->entryVector[1] = -3, p->entryVector[2] = 0;
    p->entryFactor = factor;
  }
}

// Every chest is unit type 48; its enemy id travels as an argument, and
// the placement's flag byte after it.
template <class T>
sUnit* makeChest(float x, float y, float w, float h, int flagWord, int chestKind, int id, bool flag) {
  auto* chest = new T(x, y, w, h, 0.1f, static_cast<std::uint32_t>(flagWord), chestKind, id);
  chest->args = {0.1, static_cast<double>(flagWord), static_cast<double>(chestKind), static_cast<double>(id),
                 flag ? 1.0 : 0.0};
  return chest;
}
}  // namespace

sUnit* spawnEnemy(WorldLists& go, std::int32_t enemyId, float x, float y, float paramA, float paramB,
                  std::int32_t intA, std::int32_t intB, std::int32_t intC, std::uint16_t eliteWord,
                  bool clientBuild) {
  const int cx = static_cast<int>(std::floor(x / 30)), cy = static_cast<int>(std::floor(y / 24));
  Room* room = getRoom(cx, cy);
  if (!room) {
    logLine(crt::format("ERROR: No room found for enemy %d at %4.2f %4.2f.", enemyId, x, y));
    return nullptr;
  }
  const auto elite = static_cast<std::int16_t>(eliteWord);
  const double e = elite;
  const double a = paramA, b = paramB;
  const auto refuse = [&]() -> sUnit* {
    logLine(crt::format("ERROR: enemy not placed for enemy %d at %4.2f %4.2f.", enemyId, x, y));
    return nullptr;
  };
  // The common arguments after the size: 0.1 and the tier.
  const auto std2 = [&](Args more = {}) {
    Args out{0.1, e};
    out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  const float ox = static_cast<float>(room->column) * 30, oy = static_cast<float>(room->row) * 24;
  sUnit* unit = nullptr;
  switch (enemyId) {
    case 5: unit = new Rolly(x, y, 2, 2, 0.1f, 0x8000, elite); break;
    case 6: unit = new Ophidian(x, y, 3, 3, 0.1f, elite); break;
    case 7: unit = new Ophidian(x, y, 1.5f, 1.5f, 0.1f, 10); break;
    case 8:
    case 11: {
      const float s = elite <= 5 ? 2.5f : 2.0f;
      unit = new Bat(physicsWorld, x, y, s, s, 0.1f, elite, 1.0f);
      if (enemyId == 11) setEntry(unit, 1.0f);
      break;
    }
    case 9: unit = new DeathSwarm(x, y, 5.5f, 5.5f, 0.1f, elite); break;
    case 10: unit = new SplodeWall(x, y, 5.5f, 5.5f, 0.1f, elite, &go.players); break;
    case 12:
      unit = new Bee(x, elite == 1 && !clientBuild ? y - 0.5f : y, 2, 2, 0.1f, elite);
      setEntry(unit, 1.0f);
      break;
    case 13: unit = new Turret(x, y, 4, 4, 0.1f, false, elite); break;
    case 14: unit = new Turret(x, y, 4, 4, 0.1f, false, 0); break;
    case 109: unit = new Turret(x, y, 4, 4, 0.1f, true, elite); break;
    case 15:
      if (giantPlaced) return refuse();
      giantPlaced = true;
      unit = make<RollyGiant>(15, x, y, 8, 8, std2());
      break;
    case 18:
    case 19: {
      const double tier = enemyId == 19 ? 0 : e;
      auto* turret = make<LotusTurret>(enemyId, x, y, 6, 6, {0.1, tier});
      if (!clientBuild && tier > 1) LotusBoss::shareTarget(*static_cast<LotusTurret*>(turret));
      unit = turret;
      break;
    }
    case 20: unit = make<LotusSpawn>(20, x, y, 4, 4, {0.1}); break;
    case 21:
      unit = new Gorilla(physicsWorld, x, clientBuild ? y : y + 0.1f, 4, 4, 0.1f, 0x8000, elite);
      break;
    case 22: unit = new Panther(x, y, 3, 2.4f, 0.1f, elite); break;
    case 23: unit = new Spirit(x, y, 5, 5, 0.1f, elite); break;
    case 25: unit = new Penguin(x, y, 3, 3, 0.1f, elite); break;
    case 26: unit = new Penguin(x, y, 3, 3, 0.1f, 0); break;
    case 27: unit = new Creeper(x, y, 2, 2, 0.1f, elite); break;
    case 30:
    case 31:
      unit = new Cloudguy(x, y, 3.6f, 3.6f, 0.1f, enemyId == 31 ? 0 : elite);
      setEntry(unit, 6.0f);
      break;
    case 32: unit = new MaceGuy(x, y, 5, 5, 0.1f, elite); break;
    case 33: unit = new Cannon(x, y, 1.6f, 1.6f, 0.1f, paramA != 0 ? 0xC000 : 0x8000, elite); break;
    case 43: unit = new BombHive(x, y, room, elite, go.players); break;
    case 48: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 4, 48, false); break;
    case 49: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 1, 49, paramA != 0); break;
    case 50: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 2, 50, paramA != 0); break;
    case 51:
    case 55:
    case 56: {
      if (!clientBuild) {
        if (levelNumber > 0) {
          finish(room, new Dally(x, y + 4));
        } else {
          placeMachine(go, room, 21, x - 2, x + 2, y, y + 2);
        }
      }
      if (levelNumber <= 0) return nullptr;
      if (enemyId == 51)
        unit = makeChest<Chest>(x, y, 4, 2.5f, 0x48000, 8, 51, false);
      else
        unit = makeChest<Chest>(x, y, 2, 2, 0x48000, enemyId == 55 ? 6 : 7, enemyId, false);
      break;
    }
    case 52: unit = makeChest<Chest>(x, y, 3, 3, 0x48000, 5, 52, false); break;
    case 53: unit = makeChest<Chest>(x, y, 3, 3, 0x88000, 5, 53, false); break;
    case 54:
      if (!challengeTeleporterPlaced && !clientBuild) return nullptr;
      unit = makeChest<Chest>(x, y, 3, 3, 0x48000, 12, 54, false);
      break;
    case 57: unit = makeChest<Chest>(x, y, 4, 2.5f, 0x8080, 13, 57, false); break;
    case 58:
      if (levelNumber == 0) {
        if (!clientBuild) placeMachine(go, room, 24, x, x + 1, y, y + 2);
        return nullptr;
      }
      unit = makeChest<Chest>(x, y, 4, 2.5f, 0x8000, 3, 58, false);
      break;
    case 59: unit = makeChest<Chest>(x, y, 4, 2.5f, 0x8000, 11, 59, false); break;
    case 60: unit = makeChest<Chest>(x, y, 4, 2.5f, 0x8000, 12, 60, false); break;
    case 61: unit = makeChest<Chest>(x, y, 3, 3, 0x8000, 4, 61, false); break;
    case 62: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 9, 62, false); break;
    case 63: unit = makeChest<Chest>(x, y, 2.5f, 2.5f, 0x8000, 10, 63, false); break;
    case 64: unit = makeChest<Chest>(x, y, 4, 2.5f, 0x8000, 15, 64, false); break;
    case 66: unit = new NutSpewer(x, y, 1, 1, 0.1f, elite); break;
    case 67: unit = new Geyser(x, y, 1, 1, 0.1f, elite, intA, intB, a, b); break;
    case 68:
    case 69:
    case 70:
    case 71: {
      static constexpr int direction[] = {2, 3, 0, 1};
      unit = new Geyser(x, y, 1, 1, 0.1f, elite, direction[enemyId - 68], 0, a, b);
      break;
    }
    case 77:
    case 78:
    case 79:
    case 80: unit = new SoundGeyser(x, y, 1, 1, 0.1f, elite, 1 << (enemyId - 77), 0, a, b); break;
    case 81: unit = new CloudGeyser(x, y, 1, 1, 0.1f, elite, intA, 0, a, b); break;
    case 82:
    case 83:
    case 84:
    case 85: unit = new CloudGeyser(x, y, 1, 1, 0.1f, elite, 1 << (enemyId - 82), 0, a, b); break;
    case 87:
    case 88:
    case 89:
    case 90: unit = new Thrower(x, y, 1, 1, 0.1f, elite, 1 << (enemyId - 87), 0, a, b); break;
    case 91: unit = new Fallspike(x, y, 1, 1, 0.1f, elite, b); break;
    case 92: unit = new ShieldStatue(x, y, 2, 2, 0.1f, elite); break;
    case 93: unit = new TrapMole(x, y, 0.75f, 0.75f, 0.1f, elite); break;
    case 94: unit = new EarthElemental(x, y, 3, 3, 0.1f, elite); break;
    case 95: {
      auto* shooter = new CrystalShooter(x, y, 4, 4, 0.1f, elite);
      unit = shooter;
      if (ecMinibossAreaSet)
        shooter->setParams(ecMinibossArea[0] + ox, ecMinibossArea[1] + oy, ecMinibossArea[2] + ox,
                           ecMinibossArea[3] + oy);
      else
        shooter->setParams(ox + 4, oy + 29, ox + 26, oy + 21);
      break;
    }
    case 96: unit = new ShieldFace(x, y, 2, 4, 0.1f, elite, paramA > 0, paramB); break;
    case 97: unit = new TornadoMachine(x, y, 3, 2, 0.1f, paramA != 0 ? 0xC000 : 0x8000, elite, b); break;
    case 98: unit = new BoltThrower(x, y, 3, 3, 0.1f, elite); break;
    case 99: unit = new Stinger(x, y, 2, 2, 0.1f, elite); break;
    case 100: unit = new LilHoot(x, y, 4, 4, 0.1f, elite); break;
    case 102:
      if (giantPlaced) return refuse();
      giantPlaced = true;
      riderStartX = x;
      unit = new Lakitu(x, y, 3, 3, 0.1f, elite, clientBuild);
      break;
    case 103: unit = new GearTurret(x, y, 4, 4, 0.1f, elite, paramA != 0, paramB); break;
    case 104: unit = new GearElemental(x, y, 3, 3, 0.1f, elite, paramA > 0); break;
    case 105: unit = new PillGear(x, y, 2, 2, 0.1f, elite, paramA, intA); break;
    case 106: unit = new VoidOrb(x, y, 2, 2, 0.1f, elite, 1.0f); break;
    case 107: unit = new Megavoid(x, y, 2, 2, 0.1f, elite, a); break;
    case 110: unit = new VoidSpawner(x, y, 3, 2, 0.1f, elite, intA); break;
    case 111: unit = new Acolyte(x, y, 2, 3, 0.1f, elite); break;
    case 112: unit = make<MiniChurch>(112, x, y, 3, 3, {0.1, clientBuild ? 1.0 : 0.0}); break;
    case 113: MiniChurch::addFakePoint(x, y); return nullptr;
    case 114: unit = new DVPatroller(x, y, 1.5f, 1.5f, 0.1f, elite, paramA, intA); break;
    case 115: unit = new Bouncy(x, y, 1.5f, 1.5f, elite); break;
    case 116: unit = new PatrolTurret(x, y, 1.5f, 1.5f, 0, 0, elite, clientBuild, intA); break;
    case 117: unit = new LaserSnake(x, y, 1, 1, 0.1f, elite, intA, intB, clientBuild); break;
    case 118: unit = new WallLaserSpawner(x, y, 1, 1, 0.1f, elite, intA, intB, intC, paramA); break;
    case 119:
      unit = make<LaserSnakeGiant>(119, x, y, 4, 4, {e, double(intB), clientBuild ? 1.0 : 0.0});
      break;
    case 135:
      unit = new GlitchArc(x, y, 1, 1, elite, intA, intB, intC, static_cast<std::int32_t>(paramA), paramB);
      break;
    case 137: {
      auto* laser = new WallLaser(x, y, paramA, intA, 0x8000);
      laser->moveAngle = intB;
      const double angle = static_cast<double>(intB) / 180 * std::numbers::pi;
      const double v = paramB / 100;
      laser->moveVelocity.Set(static_cast<float>(v * std::cos(angle)),
                              static_cast<float>(v * std::sin(angle)));
      unit = laser;
      break;
    }
    case 138: {
      float s = static_cast<float>(9 * std::pow(0.7, elite % 10));
      if (s <= 1) s = 1;
      unit = make<RollyBoss>(138, x, y, s, s, std2({clientBuild ? 1.0 : 0.0}));
      break;
    }
    case 141: unit = make<AlBoss>(141, x, y, 4, 4, {0.1}); break;
    case 143:
    case 144: unit = make<GorillaBoss>(enemyId, x, y, 4, 4, std2({enemyId == 144 ? 1.0 : 0.0})); break;
    case 145: unit = make<LotusBoss>(145, x, y, 4.5f, 4.5f, {clientBuild ? 1.0 : 0.0}); break;
    case 146: LotusBoss::setFakePoint(elite, x, y); return nullptr;
    case 149: unit = make<PenguinBoss>(149, x, y, 5, 5, std2()); break;
    case 151: unit = make<CreeperBoss>(151, x, y, 4, 4, {0.1}); break;
    case 152: unit = make<SpiderBoss>(152, x, y, 5, 5, {0.1}); break;
    case 154:
    case 155: unit = make<FatBro>(enemyId, x, y, 8, 8, {}); break;
    case 156: {
      unit = new TallBro(x, y, 30, 50, clientBuild);
      break;
    }
    case 157: unit = make<BossZen>(157, x, y, 6, 6, {0.1}); break;
    case 158: {
      auto* echo = new BossEcho(158, x, y, 3, 3, {0.1});
      echo->arena[0] = ox + 19, echo->arena[1] = oy + 46, echo->arena[2] = ox + 40, echo->arena[3] = oy + 27;
      unit = echo;
      break;
    }
    case 159: unit = make<BossHoot>(159, x, y, 4.5f, 4.5f, {0.1, clientBuild ? 1.0 : 0.0}); break;
    case 160: BossHoot::addPerchPoint(x, y); return nullptr;
    case 161: {
      unit = new BossClock(x, y, 3, 3, intA);
      break;
    }
    case 162: unit = make<BossChurch>(162, x, y, 3, 3, {}); break;
    case 163: {
      const float gy = y - 0.5f;
      if (clientBuild) {
        unit = make<BossChurchGlass>(163, x, gy, 2, 2, {e});
        break;
      }
      for (const int index : {1, 2}) finish(room, make<BossChurchGlass>(163, x, gy, 2, 2, {double(index)}));
      unit = make<BossChurchGlass>(163, x, gy, 2, 2, {0});
      break;
    }
    case 164: unit = make<BossCyber>(164, x, y, 3, 3, {}); break;
    case 165: BossCyber::registerShapeSlot(x, y); return nullptr;
    case 166: unit = make<BossCyberShape>(166, x, y, 0, 0, {e}); break;
    case 170: unit = new EchoWheel(x, y, 2, 2, 0.1f, elite); break;
    case 172: unit = new TallDrone(x, y, 1, 1, 0.1f, elite); break;
    case 207:
    case 208:
    case 210:
    case 211:
    case 213: {
      int variant = kShopkeepKeeper;
      float s = 2;
      if (enemyId == 207) {
        variant = room->kind == 14 ? kShopkeepRed : room->kind == 16 ? kShopkeepUnseen : kShopkeepKeeper;
        if (variant == kShopkeepKeeper) s = 1.5f;
      } else if (enemyId == 208) {
        if (room->kind != 14) {
          addShopSpot(x, y, kShopkeepSpotTwo);
          return nullptr;
        }
        variant = kShopkeepRed;
      } else {
        variant = enemyId == 210 ? kShopkeepShifted : enemyId == 211 ? kShopkeepSmall : kShopkeepAl;
      }
      unit = new Shopkeep(x, y, s, s, 0.1f, static_cast<std::int16_t>(variant));
      break;
    }
    case 209: addShopSpot(x, y, kShopkeepSpotOne); return nullptr;
    case 212:
      if (!clientBuild) placeMachine(go, room, 25, x - 2, x + 2, y, y + 2);
      return nullptr;
    case 215: placeMachine(go, room, 21, x - 2, x + 2, y, y + 2); return nullptr;
    case 214: unit = new AlCage(x, y); break;
    case 216: unit = new BreakWall(x, y); break;
    default: return refuse();
  }
  // The classes that existed before keep their type in the unit's kind.
  if (unit->kind == 0) unit->kind = enemyId;
  finish(room, unit);
  return unit;
}
