/*
 * Turns spawn entries held by a room into live units in the middle of a level. Both functions go
 * through spawnEnemy, take the drop seed from the level's random table and append the unit's
 * creation line to lines, which they never clear. The wave is filtered, shuffled and thinned
 * first, while an arena group is placed whole.
 */
#include "game/levelgen/challenge_spawns.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/unit_kinds.h"
#include "game/enemies/fallspike.h"
#include "game/enemies/placed_units.h"
#include "game/enemies/thrower.h"
#include "game/level/enemy_rolls.h"
#include "game/level/level_services.h"
#include "game/levelgen/enemy_placement.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"

namespace {
// Compares squares to avoid a root; a distance exactly at the limit counts as within.
bool within(float ax, float ay, float bx, float by, float distance) {
  const float dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy <= distance * distance;
}

}  // namespace

void spawnchallengeenemies(WorldLists& go, Room* room, std::vector<std::string>& lines) {
  if (!room) {
    logLine("invalid spawnchallengeenemies called");
    return;
  }
  // A copy, so the filter and the shuffle leave the room's own list as it was.
  std::vector<EnemySpawn> wave = room->waveSpawns;
  if (playMode.gameMode < kGameModeDaily) {
    std::erase_if(wave, [&](const EnemySpawn& e) {
      return std::any_of(go.players.begin(), go.players.end(),
                         [&](const sPlayer* p) { return p && within(e.x, e.y, p->x(), p->y(), 5.0f); });
    });
  }
  shuffleSpawns(wave);
  const auto budget = static_cast<std::uint32_t>(currentLevel.levelNumber * 2 + 14);
  std::uint32_t spent = 0;
  int placed = 0;
  std::vector<b2Vec2> taken;
  for (const EnemySpawn& e : wave) {
    // Tested before the cost is added, so the last unit may overshoot the budget. Flagged and
    // cost-0 entries pass both limits.
    if ((spent >= budget || placed >= 12) && enemyCost(e.enemyId) != 0 && !e.flag) continue;
    const int level = difficultyLevel(false);
    int elite = rollEliteFlag(level, e.enemyId, true);
    // For these ids the difficulty level replaces the roll: 4 gives 0, 5 gives 1.
    if (e.enemyId >= 138 && e.enemyId <= 153) elite = level > 4 ? 1 : 0;
    elite = std::min(elite, 1);
    if (std::any_of(taken.begin(), taken.end(),
                    [&](const b2Vec2& p) { return within(e.x, e.y, p.x, p.y, 6.0f); }))
      continue;
    // Noted before the spawn, so an entry that builds nothing still keeps others 6 units away.
    taken.emplace_back(e.x, e.y);
    sUnit* unit = spawnEnemy(go, e.enemyId, e.x, e.y, e.paramA, e.paramB, e.intA, e.intB, e.intC,
                             static_cast<std::uint16_t>(elite), false);
    if (!unit) continue;
    // From the level table, so that peers that seeded the level alike agree.
    unit->dropSeed = drawLevelRandom();
    // Each unit is charged at least 3, so seven cost-0 units use up a budget of 20 for the paid
    // entries after them.
    spent += std::max<std::uint32_t>(enemyCost(e.enemyId), 3);
    ++placed;
    if (unit->variant == 0) unit->variant = 10;
    lines.push_back(unit->spawnCommand());
    if (unit->kind == kUnitFallspike)
      if (auto* spike = dynamic_cast<Fallspike*>(unit)) spike->storeHome();
    unit->waitUntil(gameClocks.gameClock + 2000.0);
  }
}

void spawntb2enemies(WorldLists& go, Room* room, std::vector<std::string>& lines, int groupType, int mode,
                     int n) {
  if (!room || room->chunkId != 406) {
    logLine("invalid spawntb2enemies called");
    return;
  }
  // Counts from 1 and wraps after 100: n = 1 gives 0, 100 gives 99 and 101 gives 0 again. The
  // unsigned cast keeps the index in range for n = 0 too, which gives 95.
  const std::size_t index = (static_cast<std::uint32_t>(n) - 1u) % 100u;
  std::vector<EnemySpawn> group;
  room->collectSpawnGroup(groupType, index, group);
  for (const EnemySpawn& e : group) {
    sUnit* unit = spawnEnemy(go, e.enemyId, e.x, e.y, e.paramA, e.paramB, e.intA, e.intB, e.intC, 0, false);
    if (!unit) continue;
    unit->dropSeed = drawLevelRandom();
    lines.push_back(unit->spawnCommand());
    unit->spawnTime = gameClocks.gameClock;
    unit->switchChannel = n;
    if (unit->kind >= kUnitThrowerFirst && unit->kind <= kUnitThrowerLast)
      if (auto* thrower = dynamic_cast<Thrower*>(unit)) thrower->computeTarget(false);
    if (unit->kind == kUnitFallspike)
      if (auto* spike = dynamic_cast<Fallspike*>(unit)) spike->storeHome();
    if (unit->isKind34to42or171())
      if (auto* p = dynamic_cast<PlacedUnit*>(unit)) p->mirrored = mode == 3;
  }
}
