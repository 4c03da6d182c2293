// The bonus marks of a level: which rooms turn one of their chests into the
// bonus teleporter, the prototype teleporter or the upgraded chest, and the
// turning itself, room by room, while the level is populated.
#pragma once
#include <cstdint>
#include <vector>

#include "game/level/level_marks.h"
#include "game/level/spawn_entries.h"

class Room;
struct RoomCell;

// A chest the teleporters may replace: a plain chest (49, 50) with no parameter.
bool isEligibleChest(const EnemySpawn& e);
bool isAnyChest(const EnemySpawn& e);
// Marks the rooms of phase tag 1 among the work list's: 2 bonus teleporter,
// 3 prototype teleporter (only with protoWanted), 4 upgraded chest.
void makeBonusMarks(const std::vector<RoomCell>& workList);
// Turns the room's marked chest into its teleporter entry or upgraded chest;
// a bonus teleporter without a chest here stays pending for the next rooms.
void placeBonusObjects(Room& room, std::vector<SpawnEntry>& objectEntries,
                       std::vector<EnemySpawn>& enemyEntries);
// The object entry of a teleporter at a chest: 8 bonus, 9 prototype.
SpawnEntry teleporterEntry(const EnemySpawn& chest, std::int32_t kind);
