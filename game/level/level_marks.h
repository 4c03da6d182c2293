// The level's marks: what the object and enemy words, the bonus marks and
// the finale markers record while a level is built, for level loading, the
// shops, the enemy placement and the finale camera.
#pragma once
#include <cstdint>
#include <vector>

#include "game/level/spawn_entries.h"

struct LevelMarks {
  bool levelHasShop = false;
  bool fixedShopPlaced = false;
  bool chanceShopPlaced = false;
  std::int32_t chanceShopMisses = 0;
  TilePoint shopItemAnchor, endItemAnchor;
  float ecMinibossArea[4] = {};  // left, top, right, bottom
  bool ecMinibossAreaSet = false;
  std::vector<TilePoint> dallyPoints;
  TilePoint dallyAnchor;
  std::int32_t dallyVariant = 0;
  // The link counters of the map files' hazard groups, reset with the level's world.
  std::int32_t hazardLinkCounters[3] = {};
  // The next wooden chest of a "sound_test" chunk becomes the sound-test chest.
  bool soundTestChestPending = true;
  bool minibossChestPending = false;
  std::int32_t bonusState = 0;
  // Set when the bonus marks are made or a bonus teleporter is built; the
  // level load clears it.
  bool bonusMarksMade = false;
  // The level offers the prototype room (decided by the level load).
  bool protoWanted = false;
  // The finale camera's bounds, from the FINALEX and FINALEY markers.
  float finaleStartX = 0, finaleEndX = 0;
};
inline LevelMarks levelMarks;
