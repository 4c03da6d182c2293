// The ophidian: a snake fixed to its spot that strikes when a player comes
// near or after it is hurt, if it sees the player, and spits a fan of shots
// towards the side it faces as it recovers. The level-1 one spits a last
// fan upwards when it dies.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Ophidian : public EnemyUnit {
 public:
  Ophidian(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  // Called as it dies: the level-1 death fan.
  void stopSound() override;
  // The plain unit's state line and spawn command.
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  bool attackPending = false;  // the tell has played; the spit follows at "attackrecover"
  // The trigger lives in the unit's own `triggered` flag: the tell plays next.
  bool firstAct = true;

 private:
  void spit(int bulletKind, b2Vec2 velocity, double clock);
};
