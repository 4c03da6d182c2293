// The treasure chest: a still unit opened by being destroyed. It fixes its
// contents once at set-up from its kind, the level, its seed, the skulls and
// the item pools, glints and sparkles while it waits, and registers itself so
// that a level built again can leave out the chests already opened.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

// The run's chest register: one record per chest made in the level (its unit
// number and whether it was opened), and the register of the previous build
// of the level, which a retry compares by position.
struct OpenedChest {
  std::int32_t unitId = 0;
  std::int32_t opened = 0;
};
inline std::vector<OpenedChest> openedChests, savedOpenedChests;

class Chest : public EnemyUnit {
 public:
  static constexpr int kTypeId = 48;
  // `kind` is the kind the enemy id asks for; any kind but 1, 2, 3, 11, 12
  // or 15 becomes 3, and the skulls and the run's characters may change it.
  Chest(float x, float y, float w, float h, float placementValue, std::uint32_t unitFlags, std::int32_t kind,
        std::int32_t enemyId);
  void draw(double clock, int flag) override;
  void setup() override;
  std::string spawnCommand() override;
  void limitDropsNow() override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }

  // Marks the chest of the unit number opened in the saved register (the one
  // the level's load kept before play); an unknown number changes nothing.
  static void flagListedId(int unitNumber);

  std::int32_t enemyId = 0;
  std::string variantName;  // "normal", "better", "aug" or "core"
  double lastGlintTime = 0, lastSparkleTime = 0;
  double sparkleInterval = 50;
  float sparkleSpreadX = 0, sparkleSpreadY = 0;
  // What the chest releases when opened is the unit's own drop list; the room
  // pass replaces each 11 in it by a start item rolled for each player at
  // `itemLevel`.
  std::int32_t itemLevel = 0;
};
