// The object pass of room population: one world object (or none) for each
// object entry of a room, of the class its kind names, in the level's
// object list and the room's lists; decorations build idle doodads.
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/lakitu.h"
#include "game/level/spawn_entries.h"
#include "game/levelgen/enemy_placement.h"
#include "game/world/world_lists.h"

class Room;
class sObj;

// The pass's level values are in placementValues.
inline float& riderTrackX = lakituRailEnd;  // the rail rider's track end in level kind 11

// The polygon objects of the foreground tile kinds; the level's lists own them.
inline OwnedList<sObj>& foregroundPieces(WorldLists& go) { return go.particularA; }

// The entry's integer shift words (x, y, spare), however the entry keeps them.
template <class Entry>
std::int32_t* entryShiftWords(Entry& e) {
  auto& w = e.pathPoints;
  if constexpr (requires { w.push_back({}); }) {
    if (w.empty()) w.push_back({});
    return reinterpret_cast<std::int32_t*>(w[0].data());
  } else {
    return reinterpret_cast<std::int32_t*>(w.data());
  }
}

// The flag word of an object kind (0 for kinds without one).
std::uint32_t kindFlagWord(std::int32_t kind);

// Builds the entry's object; a fight shrine takes its enemy entries.
void buildObject(SpawnEntry entry, Room* room, WorldLists& go, bool clientBuild, bool coopHost,
                 std::vector<EnemySpawn>& enemyEntries);

// The doodads of a decoration entry (kinds 87, 94-100, 104-150, 152-220, 224-353).
void buildDecoration(const SpawnEntry& entry, Room* room, WorldLists& go);
bool isDecorationKind(std::int32_t kind);
