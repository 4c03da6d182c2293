// The enemy pass of room population: which of a room's enemy placements
// become units, within the room's budget, with large kinds thinned and
// spaced out and every elite flag rolled.
#pragma once
#include <vector>

#include "game/level/spawn_entries.h"
#include "game/levelgen/enemy_placement.h"

class Chest;
class Room;
class sUnit;
struct WorldLists;

// The pass's density setting and level values are in placementValues.

// The room's budget for costed enemies.
unsigned roomEnemyBudget(const Room& room, int extraEnemies);
// Each item 11 of the chest becomes one rolled item per player; a player of
// the first player's character takes the first player's roll.
void rollChestItems(WorldLists& go, Chest& chest);
void placeRoomEnemies(WorldLists& go, Room& room, std::vector<EnemySpawn>& enemyEntries, bool plainRoom,
                      bool clientBuild, bool campaignLevelFresh);
