// Enemy placement: the one place where an enemy id at a world position
// becomes a unit of the room that covers it (or a point a boss or a
// shopkeeper registers, or a level machine).
#pragma once
#include <cstdint>
#include <vector>

#include "game/enemies/lakitu.h"

class sUnit;
struct WorldLists;

// The values of the level's enemy and object placement.
struct PlacementValues {
  // The level's once-only values of placement; the level load clears them.
  bool giantPlaced = false;
  // The level has a challenge teleporter (set by the object pass).
  bool challengeTeleporterPlaced = false;
  // Written by the object pass; a whole-level population clears it first.
  bool minibossGatePlaced = false;
  // The enemy density setting.
  static constexpr int enemyDensity = 3;
  // The level's candidates for the variant-5 units, filled room by room.
  std::vector<sUnit*> variantCandidates;
  // The placed units that count (sUnit::isCounted), cleared with the level.
  std::int32_t countedUnits = 0;
};
inline PlacementValues placementValues;
// The rail rider's rail start.
inline float& riderStartX = lakituRailStart;

// The unit made for the id at (x, y), filed in its room's unit list; null
// when no unit was made (no room there, an id without a class, a point or a
// machine instead). A rolly boss takes `rollySize` as its size when it is
// above 0, in place of the one its value gives.
sUnit* spawnEnemy(WorldLists& go, std::int32_t enemyId, float x, float y, float paramA, float paramB,
                  std::int32_t intA, std::int32_t intB, std::int32_t intC, std::uint16_t elite,
                  bool clientBuild, float rollySize = 0);
