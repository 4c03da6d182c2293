// The bosses as the boss sequence of the world update needs them.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "game/bosses/clock_boss.h"
#include "game/world/world_object.h"

// Object type 157: shows its arena once its intro reaches animation 104.
class BossZen : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  bool arenaShown = false;
  float placementValue = 0;  // the placement's value (0.1)
};

class LotusTurret;

// Unit kind 145: each frame it is handed the units of the room at its cell.
class LotusBoss : public sUnit {
 public:
  using sUnit::sUnit;
  void draw(double, int) override {}
  void setup() override {}
  bool clientBuild = false;  // made on a co-op client
  // From tier 2 up, the turret's target goes to its first 20 children.
  static void shareTarget(LotusTurret& turret);
  virtual void roomStep(std::vector<sUnit*>& /*units*/) {}
  // The spawn point it stands at (the "lbscp" value of the set-up lines).
  std::int32_t spawnPointIndex = 0;
  // The level's spawn points of the lotus boss, in world units.
  static inline std::vector<b2Vec2> spawnPoints;
  // Sets fake point `index`, growing the list with (0, 0) points to it; an
  // index of 500 or more appends.
  static void setFakePoint(int index, float x, float y);
  static inline std::vector<std::pair<float, float>> fakePoints;
};

// Ids processed by a boss on a co-op client, sent to the host ("procw").
inline std::vector<int> processedIds;

// The enemy id of the boss whose intro a stage shows (138, the roller boss,
// for stages without one of their own).
std::int32_t bossEnemyIdForType(std::int32_t stage);
