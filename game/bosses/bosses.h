// The bosses as the boss sequence of the world update needs them.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "game/bosses/clock_boss.h"
#include "game/bosses/lotus_boss.h"
#include "game/bosses/zen_boss.h"
#include "game/world/world_object.h"

// Ids processed by a boss on a co-op client, sent to the host ("procw").
inline std::vector<int> processedIds;

// The enemy id of the boss whose intro a stage shows (138, the roller boss,
// for stages without one of their own).
std::int32_t bossEnemyIdForType(std::int32_t stage);
