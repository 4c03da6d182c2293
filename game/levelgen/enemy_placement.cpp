/*
 * Turns an enemy id and a world position into a unit by finding the room under the point, building
 * the class in one large switch, then setting the unit up and filing it in that room's list. Some
 * ids leave the switch early with null, having registered a point for a boss or shopkeeper, added
 * a machine, or logged a refusal. The placement values and the level number shared with the rest
 * of the level decide several cases, so both must be current before a spawn. As the program's
 * statics are initialised, three constants here also install callbacks that the run and the lotus
 * code use.
 */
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
#include "game/core/level_flow.h"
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
#include "game/level/room_kinds.h"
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

// Serves the classes whose constructor takes the unit type and a list of numbers. Each class reads
// its list by position, so the order at the call must match what the class expects.
template <class T>
std::unique_ptr<T> make(int type, float x, float y, float w, float h, Args args) {
  return std::make_unique<T>(type, x, y, w, h, std::move(args));
}

// A machine over the rectangle instead of a unit, in the level's lists.
void placeMachine(WorldLists& go, Room* room, int machineKind, float left, float right, float bottom,
                  float top) {
  // The corners run right-bottom, left-bottom, left-top, right-top, with top the larger y. A call
  // with x - 2, x + 2, y, y + 2 at (10, 5) gives a box from (8, 5) to (12, 7).
  std::vector<b2Vec2> outline = {{right, bottom}, {left, bottom}, {left, top}, {right, top}};
  // The machine list owns the machine, while the room gets a plain pointer to it. The rooms must
  // therefore not use that pointer once the machine list is cleared.
  auto* machine = go.machines.push_back(
      std::make_unique<Machine>(physicsWorld, 1, machineKind, false, std::move(outline)));
  room->addObject(machine, 1);
}

// Has the shape of the hook below, which carries no lists and no parameters, so it works on the
// global lists and passes tier 0 and zeros. An id that needs a length, an angle or a flag gets 0
// for it this way.
sUnit* placeAt(std::int32_t enemyId, float x, float y, bool clientBuild) {
  return spawnEnemy(worldLists, enemyId, x, y, 0, 0, 0, 0, 0, 0, clientBuild);
}
// The lotus bulbs open at any distance until the run reaches the final zone.
[[maybe_unused]] const bool bulbsKnowTheFinalZone = (
    finalZoneCount = [] { return levelFlow.stage15Count; }, true);
// The run rules place their nut spewers through the placement.
[[maybe_unused]] const bool rulesPlaceEnemies = (runHooks.placeEnemyAt = &placeAt, true);
// The run's end teleports the players out.
[[maybe_unused]] const bool runEndHooks = (
    runRuleHooks.teleportOut = [](sPlayer& p) { p.teleportOut(true); }, true);

// The room's list takes the unit once it is set up.
sUnit* finish(Room* room, std::unique_ptr<sUnit> unit) {
  // Setup runs while the unit is still outside the room's list, so everything setup depends on has
  // to be assigned before this call. The pointer returned does not own the unit; the room's list
  // does.
  unit->setup();
  return room->units.push_back(std::move(unit));
}

// The wave a unit that joins a room during play gets too, with the row's period.
void setEntry(sUnit* unit, float period) {
  // Called before the unit is set up. Ids 11 and 12 pass a period of 1, ids 30 and 31 a period of
  // 6.
  unit->cosineAmplitudeX = 0, unit->cosineAmplitudeY = -3;
  unit->cosinePeriod = period;
}

// Every chest is unit type 48; its enemy id travels as an argument, and
// the placement's flag byte after it.
template <class T>
std::unique_ptr<T> makeChest(float x, float y, float w, float h, int flagWord, int chestKind, int id,
                             bool flag) {
  // The constructor is not given the flag, so the whole argument list is written afterwards, still
  // ahead of the setup in finish.
  auto chest = std::make_unique<T>(x, y, w, h, 0.1f, static_cast<std::uint32_t>(flagWord), chestKind, id);
  // The positions are fixed: 0.1, flag word, chest kind, enemy id, flag. Id 49 with a paramA of
  // 0.5 gives 0.1, 0x8000, 1, 49, 1.
  chest->args = {0.1, static_cast<double>(flagWord), static_cast<double>(chestKind), static_cast<double>(id),
                 flag ? 1.0 : 0.0};
  return chest;
}
}  // namespace

// The switch only builds; the shared lines at the end give the unit its kind, set it up and file
// it. A case that makes no unit has to return by itself, because the end dereferences the unit.
sUnit* spawnEnemy(WorldLists& go, std::int32_t enemyId, float x, float y, float paramA, float paramB,
                  std::int32_t intA, std::int32_t intB, std::int32_t intC, std::uint16_t eliteWord,
                  bool clientBuild, float rollySize) {
  // A room cell is 30 wide and 24 high. The floor matters left of and below zero: x = -0.5 gives
  // cell -1, where a plain cast would cut it to 0 and pick the wrong room.
  const int cx = static_cast<int>(std::floor(x / 30)), cy = static_cast<int>(std::floor(y / 24));
  Room* room = getRoom(cx, cy);
  // Leaving here comes before any placement value is touched, so a giant aimed at a point without
  // a room does not use up the level's one giant.
  if (!room) {
    logLine(crt::format("ERROR: No room found for enemy %d at %4.2f %4.2f.", enemyId, x, y));
    return nullptr;
  }
  // The word is read signed, so 0xFFFF becomes tier -1 and passes tests such as the bat's elite <=
  // 5.
  const auto elite = static_cast<std::int16_t>(eliteWord);
  const double e = elite;
  const double a = paramA, b = paramB;
  // For ids that have a room but may not be placed. It logs and yields null, and the caller
  // returns that at once, so nothing is filed.
  const auto refuse = [&]() -> sUnit* {
    logLine(crt::format("ERROR: enemy not placed for enemy %d at %4.2f %4.2f.", enemyId, x, y));
    return nullptr;
  };
  // The common arguments after the size: 0.1 and the tier.
  const auto std2 = [&](Args more = {}) {
    // Extra values go after the tier: a rolly boss of tier 3 on a host gets 0.1, 3, 0. The tier is
    // widened to double because the lists hold doubles.
    Args out{0.1, e};
    out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  // The room's own column and row give the origin, not the cell under the point, so a room
  // covering several cells keeps one origin wherever in it the enemy stands. Areas given relative
  // to the room are shifted by it.
  const float ox = static_cast<float>(room->column) * 30, oy = static_cast<float>(room->row) * 24;
  std::unique_ptr<sUnit> unit;
  switch (enemyId) {
    case 5: unit = std::make_unique<Rolly>(x, y, 2, 2, 0.1f, 0x8000, elite); break;
    case 6: unit = std::make_unique<Ophidian>(x, y, 3, 3, 0.1f, elite); break;
    // Id 7 ignores the tier it was placed with and uses 10, at half the size passed for id 6.
    case 7: unit = std::make_unique<Ophidian>(x, y, 1.5f, 1.5f, 0.1f, 10); break;
    case 8:
    case 11: {
      // Past tier 5 (the giant-bat modifier's 10 among them) the bat is smaller.
      const float s = elite <= 5 ? 2.5f : 2.0f;
      unit = std::make_unique<Bat>(physicsWorld, x, y, s, s, 0.1f, elite, 1.0f);
      // Id 11 is the same bat as id 8 with the entry wave added.
      if (enemyId == 11) setEntry(unit.get(), 1.0f);
      break;
    }
    case 9: unit = std::make_unique<DeathSwarm>(x, y, 5.5f, 5.5f, 0.1f, elite); break;
    case 10: unit = std::make_unique<SplodeWall>(x, y, 5.5f, 5.5f, 0.1f, elite, &go.players); break;
    case 12:
      // On a host, a tier 1 bee starts half a unit lower, so y = 5 becomes 4.5. A client keeps the
      // y it was given.
      unit = std::make_unique<Bee>(x, elite == 1 && !clientBuild ? y - 0.5f : y, 2, 2, 0.1f, elite);
      setEntry(unit.get(), 1.0f);
      break;
    case 13: unit = std::make_unique<Turret>(x, y, 4, 4, 0.1f, false, elite); break;
    case 14: unit = std::make_unique<Turret>(x, y, 4, 4, 0.1f, false, 0); break;
    case 109: unit = std::make_unique<Turret>(x, y, 4, 4, 0.1f, true, elite); break;
    case 15:
      // Ids 15 and 102 share this flag, so whichever comes first blocks the other until the flag
      // is cleared. It is set before the unit is built.
      if (placementValues.giantPlaced) return refuse();
      placementValues.giantPlaced = true;
      unit = make<RollyGiant>(15, x, y, 8, 8, std2());
      break;
    case 18:
    case 19: {
      // Id 19 is the turret with its tier forced to 0, which also keeps it out of the sharing
      // below.
      const double tier = enemyId == 19 ? 0 : e;
      auto turret = make<LotusTurret>(enemyId, x, y, 6, 6, {0.1, tier});
      // Only a host shares, and only from tier 2 up. The call needs the concrete turret type, so
      // it comes before the pointer is moved into the general one.
      if (!clientBuild && tier > 1) LotusBoss::shareTarget(*turret);
      unit = std::move(turret);
      break;
    }
    case 20: unit = make<LotusSpawn>(20, x, y, 4, 4, {0.1}); break;
    case 21:
      unit =
          std::make_unique<Gorilla>(physicsWorld, x, clientBuild ? y : y + 0.1f, 4, 4, 0.1f, 0x8000, elite);
      break;
    case 22: unit = std::make_unique<Panther>(x, y, 3, 2.4f, 0.1f, elite); break;
    case 23: unit = std::make_unique<Spirit>(x, y, 5, 5, 0.1f, elite); break;
    case 25: unit = std::make_unique<Penguin>(x, y, 3, 3, 0.1f, elite); break;
    case 26: unit = std::make_unique<Penguin>(x, y, 3, 3, 0.1f, 0); break;
    case 27: unit = std::make_unique<Creeper>(x, y, 2, 2, 0.1f, elite); break;
    case 30:
    case 31:
      // Id 31 is id 30 with the tier forced to 0.
      unit = std::make_unique<Cloudguy>(x, y, 3.6f, 3.6f, 0.1f, enemyId == 31 ? 0 : elite);
      setEntry(unit.get(), 6.0f);
      break;
    case 32: unit = std::make_unique<MaceGuy>(x, y, 5, 5, 0.1f, elite); break;
    case 33:
      // A nonzero paramA adds the bit 0x4000 to the usual 0x8000. Case 97 builds its word the same
      // way.
      unit = std::make_unique<Cannon>(x, y, 1.6f, 1.6f, 0.1f, paramA != 0 ? 0xC000 : 0x8000, elite);
      break;
    case 43: unit = std::make_unique<BombHive>(x, y, room, elite, go.players); break;
    case 48: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 4, 48, false); break;
    case 49: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 1, 49, paramA != 0); break;
    case 50: unit = makeChest<Chest>(x, y, 2, 2, 0x8000, 2, 50, paramA != 0); break;
    case 51:
    case 55:
    case 56: {
      if (!clientBuild) {
        // The visitor is finished first, so it stands ahead of the chest in the room's list; with
        // y = 5 it is placed at 9. At level 0 or below a machine 4 wide and 2 high takes its
        // place.
        if (currentLevel.levelNumber > 0) {
          finish(room, std::make_unique<Dally>(x, y + 4));
        } else {
          placeMachine(go, room, 21, x - 2, x + 2, y, y + 2);
        }
      }
      // Checked for clients as well: at level 0 or below neither side builds the chest, and the
      // machine is not returned to the caller.
      if (currentLevel.levelNumber <= 0) return nullptr;
      if (enemyId == 51)
        unit = makeChest<Chest>(x, y, 4, 2.5f, 0x48000, 8, 51, false);
      else
        unit = makeChest<Chest>(x, y, 2, 2, 0x48000, enemyId == 55 ? 6 : 7, enemyId, false);
      break;
    }
    case 52: unit = makeChest<Chest>(x, y, 3, 3, 0x48000, 5, 52, false); break;
    case 53: unit = makeChest<Chest>(x, y, 3, 3, 0x88000, 5, 53, false); break;
    case 54:
      // A host needs the teleporter flag set before this runs, so the object pass has to come
      // first. A client builds the chest regardless of the flag.
      if (!placementValues.challengeTeleporterPlaced && !clientBuild) return nullptr;
      unit = makeChest<Chest>(x, y, 3, 3, 0x48000, 12, 54, false);
      break;
    case 57: unit = makeChest<Chest>(x, y, 4, 2.5f, 0x8080, 13, 57, false); break;
    case 58:
      // Exactly level 0 turns this chest into a machine 1 wide and 2 high, which only a host
      // places. Both sides get null.
      if (currentLevel.levelNumber == 0) {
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
    case 66: unit = std::make_unique<NutSpewer>(x, y, 1, 1, 0.1f, elite); break;
    case 67: unit = std::make_unique<Geyser>(x, y, 1, 1, 0.1f, elite, intA, intB, a, b); break;
    case 68:
    case 69:
    case 70:
    case 71: {
      // Maps ids 68 to 71 to directions 2, 3, 0 and 1. Unlike the geysers below these are plain
      // numbers rather than single bits.
      static constexpr int direction[] = {2, 3, 0, 1};
      unit = std::make_unique<Geyser>(x, y, 1, 1, 0.1f, elite, direction[enemyId - 68], 0, a, b);
      break;
    }
    case 77:
    case 78:
    case 79:
    case 80:
      // The direction is a single bit counted from the first id of the group: 77 gives 1, 78 gives
      // 2, 79 gives 4 and 80 gives 8. Cases 82 to 85 and 87 to 90 do the same from their own first
      // ids, so each group must stay consecutive.
      unit = std::make_unique<SoundGeyser>(x, y, 1, 1, 0.1f, elite, 1 << (enemyId - 77), 0, a, b);
      break;
    case 81: unit = std::make_unique<CloudGeyser>(x, y, 1, 1, 0.1f, elite, intA, 0, a, b); break;
    case 82:
    case 83:
    case 84:
    case 85:
      unit = std::make_unique<CloudGeyser>(x, y, 1, 1, 0.1f, elite, 1 << (enemyId - 82), 0, a, b);
      break;
    case 87:
    case 88:
    case 89:
    case 90: unit = std::make_unique<Thrower>(x, y, 1, 1, 0.1f, elite, 1 << (enemyId - 87), 0, a, b); break;
    case 91: unit = std::make_unique<Fallspike>(x, y, 1, 1, 0.1f, elite, b); break;
    case 92: unit = std::make_unique<ShieldStatue>(x, y, 2, 2, 0.1f, elite); break;
    case 93: unit = std::make_unique<TrapMole>(x, y, 0.75f, 0.75f, 0.1f, elite); break;
    case 94: unit = std::make_unique<EarthElemental>(x, y, 3, 3, 0.1f, elite); break;
    case 95: {
      auto shooter = std::make_unique<CrystalShooter>(x, y, 4, 4, 0.1f, elite);
      // The area is passed as x, y, x, y, with both corners relative to the room until the origin
      // is added. Without a marked area the fixed one applies: in column 1, row 0 it runs from
      // (34, 29) to (56, 21).
      if (levelMarks.ecMinibossAreaSet)
        shooter->setParams(levelMarks.ecMinibossArea[0] + ox, levelMarks.ecMinibossArea[1] + oy,
                           levelMarks.ecMinibossArea[2] + ox, levelMarks.ecMinibossArea[3] + oy);
      else
        shooter->setParams(ox + 4, oy + 29, ox + 26, oy + 21);
      unit = std::move(shooter);
      break;
    }
    case 96: unit = std::make_unique<ShieldFace>(x, y, 2, 4, 0.1f, elite, paramA > 0, paramB); break;
    case 97:
      unit = std::make_unique<TornadoMachine>(x, y, 3, 2, 0.1f, paramA != 0 ? 0xC000 : 0x8000, elite, b);
      break;
    case 98: unit = std::make_unique<BoltThrower>(x, y, 3, 3, 0.1f, elite); break;
    case 99: unit = std::make_unique<Stinger>(x, y, 2, 2, 0.1f, elite); break;
    case 100: unit = std::make_unique<LilHoot>(x, y, 4, 4, 0.1f, elite); break;
    case 102:
      if (placementValues.giantPlaced) return refuse();
      placementValues.giantPlaced = true;
      // Records where the rider was placed, after the giant check, so a refused rider leaves the
      // earlier value alone.
      riderStartX = x;
      unit = std::make_unique<Lakitu>(x, y, 3, 3, 0.1f, elite, clientBuild);
      break;
    case 103: unit = std::make_unique<GearTurret>(x, y, 4, 4, 0.1f, elite, paramA != 0, paramB); break;
    case 104: unit = std::make_unique<GearElemental>(x, y, 3, 3, 0.1f, elite, paramA > 0); break;
    case 105: unit = std::make_unique<PillGear>(x, y, 2, 2, 0.1f, elite, paramA, intA); break;
    case 106: unit = std::make_unique<VoidOrb>(x, y, 2, 2, 0.1f, elite, 1.0f); break;
    case 107: unit = std::make_unique<Megavoid>(x, y, 2, 2, 0.1f, elite, a); break;
    case 110: unit = std::make_unique<VoidSpawner>(x, y, 3, 2, 0.1f, elite, intA); break;
    case 111: unit = std::make_unique<Acolyte>(x, y, 2, 3, 0.1f, elite); break;
    case 112: unit = make<MiniChurch>(112, x, y, 3, 3, {0.1, clientBuild ? 1.0 : 0.0}); break;
    // No unit comes of this id; the point is stored for the boss. Cases 146, 160 and 165 register
    // points likewise and return null without a log line, so null does not by itself mean an
    // error.
    case 113: MiniChurch::addFakePoint(x, y); return nullptr;
    case 114: unit = std::make_unique<DVPatroller>(x, y, 1.5f, 1.5f, 0.1f, elite, paramA, intA); break;
    case 115: unit = std::make_unique<Bouncy>(x, y, 1.5f, 1.5f, elite); break;
    case 116: unit = std::make_unique<PatrolTurret>(x, y, 1.5f, 1.5f, 0, 0, elite, clientBuild, intA); break;
    case 117: unit = std::make_unique<LaserSnake>(x, y, 1, 1, 0.1f, elite, intA, intB, clientBuild); break;
    case 118:
      unit = std::make_unique<WallLaserSpawner>(x, y, 1, 1, 0.1f, elite, intA, intB, intC, paramA);
      break;
    case 119:
      // This list starts with the tier and has no leading 0.1, followed by intB and the client
      // flag.
      unit = make<LaserSnakeGiant>(119, x, y, 4, 4, {e, double(intB), clientBuild ? 1.0 : 0.0});
      break;
    case 135:
      unit = std::make_unique<GlitchArc>(x, y, 1, 1, elite, intA, intB, intC,
                                         static_cast<std::int32_t>(paramA), paramB);
      break;
    case 137: {
      auto laser = std::make_unique<WallLaser>(x, y, paramA, intA, 0x8000);
      // The angle is kept in degrees here, while the velocity below needs radians.
      laser->moveAngle = intB;
      // The beam moves the way its angle points, a negative angle too: the
      // word read unsigned would turn it by some four billion degrees.
      const double angle = static_cast<double>(intB) / 180 * std::numbers::pi;
      // paramB is the speed in hundredths: 200 with an angle of 90 gives a velocity of (0, 2), and
      // -90 gives (0, -2).
      const double v = paramB / 100;
      laser->moveVelocity.Set(static_cast<float>(v * std::cos(angle)),
                              static_cast<float>(v * std::sin(angle)));
      unit = std::move(laser);
      break;
    }
    case 138: {
      // A size handed in wins when it is above 0; otherwise the tier picks it through placedSize,
      // for example 9 at tier 0.
      const float s = rollySize > 0 ? rollySize : RollyBoss::placedSize(elite);
      unit = make<RollyBoss>(138, x, y, s, s, std2({clientBuild ? 1.0 : 0.0}));
      break;
    }
    case 141: unit = make<AlBoss>(141, x, y, 4, 4, {0.1}); break;
    case 143:
    case 144: unit = make<GorillaBoss>(enemyId, x, y, 4, 4, std2({enemyId == 144 ? 1.0 : 0.0})); break;
    // The client flag is the first value for this boss, but the third for 138 and the second for
    // 159. The lists cannot be swapped between classes.
    case 145: unit = make<LotusBoss>(145, x, y, 4.5f, 4.5f, {clientBuild ? 1.0 : 0.0}); break;
    // The tier is no tier here but the slot the point goes into, so tier 3 sets the fourth point.
    case 146: LotusBoss::setFakePoint(elite, x, y); return nullptr;
    case 149: unit = make<PenguinBoss>(149, x, y, 5, 5, std2()); break;
    case 151: unit = make<CreeperBoss>(151, x, y, 4, 4, {0.1}); break;
    case 152: unit = make<SpiderBoss>(152, x, y, 5, 5, {0.1}); break;
    case 154:
    case 155: unit = make<FatBro>(enemyId, x, y, 8, 8, {}); break;
    case 156: {
      unit = std::make_unique<TallBro>(x, y, 30, 50, clientBuild);
      break;
    }
    case 157: unit = make<BossZen>(157, x, y, 6, 6, {0.1}); break;
    case 158: {
      auto echo = make<BossEcho>(158, x, y, 3, 3, {0.1});
      // The arena is stored as x, y, x, y from the room's origin: (19, 46) to (40, 27) for a room
      // at column 0, row 0. It reaches past one cell of 30 by 24.
      echo->arena[0] = ox + 19, echo->arena[1] = oy + 46, echo->arena[2] = ox + 40, echo->arena[3] = oy + 27;
      unit = std::move(echo);
      break;
    }
    case 159: unit = make<BossHoot>(159, x, y, 4.5f, 4.5f, {0.1, clientBuild ? 1.0 : 0.0}); break;
    case 160: BossHoot::addPerchPoint(x, y); return nullptr;
    case 161: {
      unit = std::make_unique<BossClock>(x, y, 3, 3, intA);
      break;
    }
    case 162: unit = make<BossChurch>(162, x, y, 3, 3, {}); break;
    case 163: {
      // The windows stand half a unit left of the entry's point.
      const float gx = x - 0.5f;
      // A client builds one window per call and takes its index from the tier. A host makes all
      // three from a single entry.
      if (clientBuild) {
        unit = make<BossChurchGlass>(163, gx, y, 2, 2, {e});
        break;
      }
      // Windows 1 and 2 are finished here and window 0 goes through the common end, so the room's
      // list holds them as 1, 2, 0 and the caller gets window 0.
      for (const int index : {1, 2}) finish(room, make<BossChurchGlass>(163, gx, y, 2, 2, {double(index)}));
      unit = make<BossChurchGlass>(163, gx, y, 2, 2, {0});
      break;
    }
    case 164: unit = make<BossCyber>(164, x, y, 3, 3, {}); break;
    case 165: BossCyber::registerShapeSlot(x, y); return nullptr;
    // The size is passed as 0 by 0, and the tier goes along as the only argument.
    case 166: unit = make<BossCyberShape>(166, x, y, 0, 0, {e}); break;
    case 170: unit = std::make_unique<EchoWheel>(x, y, 2, 2, 0.1f, elite); break;
    case 172: unit = std::make_unique<TallDrone>(x, y, 1, 1, 0.1f, elite); break;
    case 207:
    case 208:
    case 210:
    case 211:
    case 213: {
      int variant = kShopkeepKeeper;
      float s = 2;
      if (enemyId == 207) {
        // The kind of the room decides who stands here. The ordinary keeper alone is 1.5 in size;
        // the other variants keep 2.
        variant = room->kind == kRoomPrototype   ? kShopkeepRed
                  : room->kind == kRoomSidePathD ? kShopkeepUnseen
                                                 : kShopkeepKeeper;
        if (variant == kShopkeepKeeper) s = 1.5f;
      } else if (enemyId == 208) {
        // Outside a prototype room this id only leaves a spot of type two, and nothing is filed in
        // the room.
        if (room->kind != kRoomPrototype) {
          addShopSpot(x, y, kShopkeepSpotTwo);
          return nullptr;
        }
        variant = kShopkeepRed;
      } else {
        variant = enemyId == 210 ? kShopkeepShifted : enemyId == 211 ? kShopkeepSmall : kShopkeepAl;
      }
      unit = std::make_unique<Shopkeep>(x, y, s, s, 0.1f, static_cast<std::int16_t>(variant));
      break;
    }
    case 209: addShopSpot(x, y, kShopkeepSpotOne); return nullptr;
    case 212:
      if (!clientBuild) placeMachine(go, room, 25, x - 2, x + 2, y, y + 2);
      return nullptr;
    case 215: placeMachine(go, room, 21, x - 2, x + 2, y, y + 2); return nullptr;
    case 214: unit = std::make_unique<AlCage>(x, y); break;
    case 216: unit = std::make_unique<BreakWall>(x, y); break;
    default: return refuse();
  }
  // The classes that existed before keep their type in the unit's kind.
  if (unit->kind == 0) unit->kind = enemyId;
  return finish(room, std::move(unit));
}
