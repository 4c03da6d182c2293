// The penguin: it lies in wait, and on seeing a player within 15 units it
// shows a short tell and shoots off on its belly in a straight line towards
// the player, without gravity or friction, until its own deceleration stops
// it. From level 1 it may break off a slide when the player lines up on the
// other axis, shake a moment and slide again, a few times in a row.
#pragma once
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Penguin : public EnemyUnit {
 public:
  Penguin(float x, float y, float w, float h, float placementValue, std::int16_t level);
  void draw(double clock, int flag) override;
  void setup() override;
  void update(double value) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  // The plain unit's state line and spawn command.
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  static constexpr int kIdle = 1, kTellAcross = 12, kTellUpDown = 10, kSlide = 11;
  static constexpr int kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kNone = 5;
  static constexpr int kTellRequest = 1, kSlideRequest = 2;

  double lastThinkTime = 0;
  std::int32_t direction = kLeft, lastDirection = kNone;
  std::uint32_t maxSlides = 3, slideCount = 0;
  bool paused = false;
  double pauseStart = 0, pauseTime = 250;
  std::int32_t animState = 0;

 private:
  void backToIdle();
};
