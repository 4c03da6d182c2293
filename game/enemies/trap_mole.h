// The trap mole: buried and untouchable until a player comes near, then it
// rises, fires four shots along the axes and sinks again.
#pragma once
#include "game/enemies/enemy_pattern.h"

class TrapMole : public EnemyUnit {
 public:
  TrapMole(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;

  SyncShape syncShape() const override { return SyncShape::Indexed; }
  std::string syncFields() override;
  std::size_t syncFieldCount() const override { return 2; }
  void applySyncFields(const std::vector<std::string>& fields) override;

  void hide() { setKindMask(1, 0); }
  void expose() { setKindMask(1, kExposedMask); }
  // Back in the ground: hidden, every phase flag cleared, the wait restarted.
  void bury(double clock);

  bool fired = false, tellRequested = false, surfaced = false;
  double phaseStart = 0;
  bool sinking = false;
  std::int32_t syncEvent = 0, syncEvent2 = 0;
  std::int32_t animState = 0;
};
