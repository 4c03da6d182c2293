// The spirit: a large deer-like walker that wakes when a player comes within
// 14 units and attacks by raising a thorny vine from the ground, which creeps
// away from it one growing segment every 80 ms while it finds ground. Between
// attacks it walks slowly towards the player.
#pragma once
#include <cstdint>
#include <vector>

#include "game/core/owned_list.h"
#include "game/enemies/enemy_pattern.h"

// One segment of a vine: it finds the ground below it, grows a thorn from its
// skeleton and withers by itself. Its spirit owns, draws and deletes it.
class SpiritVine : public EnemyUnit {
 public:
  SpiritVine(b2World* world, float x, float y, float stepX, float stepY, float angle, bool side,
             std::int16_t level, std::uint32_t remaining);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float, float, double) override { return 0; }                   // takes no actions
  void think(float, float, double) override {}                           // does not think
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }
  // Withered: its animation reached the empty one at the end of its sheet.
  bool withered() const;

  static constexpr int kThornKind = 15;

  std::vector<b2Vec2> pointBuffer;
  bool grown = false;
  bool groundFound = true;
  std::uint32_t remaining = 0;
  b2Vec2 step{0, 0};
  bool side = false;
  float rootAngle = 0;
};

class Spirit : public EnemyUnit {
 public:
  Spirit(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  // Deletes the withered segments.
  void onSyncApplied(int, int) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // A vine along the ground (the peer's answer to the host's vine).
  void spawnVine(float x, float y, bool rightward);
  void rebuildHitboxes();
  // The segments a vine of this spirit's level has after its first.
  std::uint32_t vineLength() const;

  static constexpr int kIdle = 1, kWalk = 2, kAttack = 3, kStrike = 20, kEmpty = 86;
  static constexpr int kHitboxKind = 1;
  static constexpr float kNoticeDistance = 14;

  std::vector<b2Vec2> pointBuffer;
  b2FixtureDef hitboxFixtureDef;
  bool attackArmed = false;
  OwnedList<SpiritVine> vines;
  bool walkReady = false;

 private:
  void deleteWithered();
};
