// A shield statue of a boss arena: it stands intangible and invulnerable
// until the boss wakes it; from then on it can be hit and destroyed, glows,
// and streams particles to a point at the boss.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemies/enemy_pattern.h"
#include "game/fx/particle_burst.h"

class ShieldStatue : public EnemyUnit {
 public:
  ShieldStatue(float x, float y, float w, float h, float placementValue, std::int16_t level);
  ~ShieldStatue() override;
  void draw(double clock, int flag) override;
  void setup() override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  // Wakes it: it blocks and can be hit, lights up and streams to (x, y).
  void activate(float x, float y);
  // The stream's intensity at a clock: 1, with a pulse peaking at 6 750 ms
  // after the activation.
  double streamIntensity(double clock) const;

  // Every statue alive, for the boss to wake; a statue leaves it when deleted.
  static inline std::vector<ShieldStatue*> statues;

  std::unique_ptr<spineDraw::GameDrawable> glowDrawable;
  bool lit = false;
  b2Vec2 streamTarget{0, 0};
  double activationTime = 0;
  ParticleBurst particles{1};
  std::int32_t strengthStep = 0;  // the difficulty step plus the run's strength
};
