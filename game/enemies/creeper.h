// The creeper: a small walking bomb that lies dormant until a player comes
// near or hurts it, walks towards the player, and ignites and bursts when
// close and in sight; from level 2 it also leaps at the player.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

// The update several ground enemies share: a negative value lets every
// fixture meet floors (mask bit 0x400), any other takes that away.
void updateFloorBit(sUnit& unit, double value);

class Creeper : public EnemyUnit {
 public:
  Creeper(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void update(double value) override { updateFloorBit(*this, value); }
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  // The state line sends both tracks' animation indices.
  SyncShape syncShape() const override { return SyncShape::Indexed; }
  std::vector<std::string> syncNames() const override;
  void applySyncNames(const std::vector<std::string>& names) override;

  // Track 0: dormant, getting up, walking, leap tell, leap, descent; track 1:
  // the idle overlay and the fuse; 86 is nothing playing.
  static constexpr int kDormant = 1, kGetUp = 12, kWalk = 2, kLeapTell = 11, kLeap = 3, kDescent = 4,
                       kOverlay = 0, kFuse = 10, kNothing = 86;
  static constexpr int kWalkRequest = 1, kBurstRequest = 2, kIgniteRequest = 3, kLeapRequest = 4;

  float walkSpeed = 3;
  bool exploding = false, leapTell = false, leaping = false;
  float lastLeapTime = 0;
  std::int32_t direction = 0;
  std::int32_t animState = 0;

 private:
  void burstCheck(float tx, float ty, double clock, float d);
};
