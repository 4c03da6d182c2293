// The rules the room population and the challenge spawns share: the cost of
// an enemy against a room's budget, the elite roll, the large enemy kinds
// and the shuffle of spawn lists.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "game/level/spawn_entries.h"

std::uint32_t enemyCost(std::int32_t enemyId);
// 1 when the enemy is elite at the difficulty step; one draw (of the level
// table when `useTable`, else of the generator itself).
int rollEliteFlag(std::int32_t step, std::int32_t enemyId, bool useTable);
// Built once, the first time a level is loaded.
inline std::set<std::int32_t> largeEnemyKinds;
inline bool largeEnemyKindsBuilt = false;
void buildLargeEnemyKinds();
bool isLargeEnemy(std::int32_t enemyId);
// Reorders the list with one level-table draw per entry.
void shuffleSpawns(std::vector<EnemySpawn>& spawns);
