// A wall section that players break open: it stands still, blocks players
// and units like terrain, takes hits until its hit points are gone and shows
// its damage in three skins. It neither thinks nor acts, hurts nobody by
// touch and drops nothing.
#pragma once
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

// Gives a standing obstacle's body its two fixtures of one outline: one takes
// the hits, the other blocks players and units as solid ground does.
void addObstacleFixtures(b2Body* body, const b2Vec2 (&outline)[4]);

class BreakWall : public EnemyUnit {
 public:
  BreakWall(float x, float y);
  void draw(double clock, int flag) override;
  void setup() override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void stopSound() override {}                                           // a kill has nothing of its to stop

  SyncShape syncShape() const override { return SyncShape::Indexed; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  // Carried by the state line once, then cleared.
  std::int32_t syncEventA = 0, syncEventB = 0;
  // Set once the matching damage skin has been applied.
  bool damageStage1 = false, damageStage2 = false, damageStage3 = false;

 protected:
  // The obstacle's shared build: the type, its hit points, the bottom of its
  // polygon (the wall is centred, the cage stands on its origin) and its art.
  BreakWall(int type, float x, float y, std::int64_t hitPoints, float bottom, int fxId);
  // Whether hit points are at or below numerator / denominator of the
  // maximum (in 64 bits: a product of two large values must not wrap).
  bool atOrBelow(std::int64_t numerator, std::int64_t denominator) const {
    return hp <= maxHp * numerator / denominator;
  }
  void drawBody(double clock);
};
