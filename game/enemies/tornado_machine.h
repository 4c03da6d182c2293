// The tornado machine: a fixed device that lets out a tornado on a beat of
// the game clock. Each beat it shows a tell, then launches a tornado shot
// that rises out of it (or runs sideways for a horizontal machine).
#pragma once
#include "game/enemies/enemy_pattern.h"

class TornadoMachine : public EnemyUnit {
 public:
  // flags: the unit flags; bit 0x4000 makes a horizontal machine.
  TornadoMachine(float x, float y, float w, float h, float placementValue, std::uint32_t flags,
                 std::int16_t level, double phaseOffset);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void stopSound() override;
  bool freeze() override;

  // Ends the machine's last tornado at once.
  void releaseShot();

  bool attackPending = false;  // the tell runs; the shot follows
  bool horizontal = false;
  double phaseOffset = 0;  // shifts the beat against the clock
  double tellStart = 0;
  std::int32_t currentShotId = -1;
};
