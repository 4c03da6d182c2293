// The nut spewer: an unseen unit with no fixtures that spews nuts at its
// spot, one every 80 ms, until its supply is spent, then ends itself. The
// unit step lays the nuts from its action codes.
#pragma once
#include "game/enemies/enemy_pattern.h"

class NutSpewer : public EnemyUnit {
 public:
  static constexpr int kSmallNutCode = 124, kBigNutCode = 125;
  NutSpewer(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double, int) override {}  // draws nothing of its own
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing

  std::int32_t nutsLeft = 25;  // counted in small nuts; a big one is five
  double lastSpew = 0;
};
