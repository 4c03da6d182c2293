// The invisible pursuer of the timed chase: it sits on the chase front,
// moves there every frame and, every 75 to 150 ms, lays out a field of
// explosion points behind itself. Nothing meets its body, so it is never
// destroyed in play.
#pragma once
#include <vector>

#include "game/core/owned_list.h"
#include "game/enemies/enemy_pattern.h"

class sPlayer;

class SplodeWall : public EnemyUnit {
 public:
  // players: the run's players list (not owned; may be null).
  SplodeWall(float x, float y, float w, float h, float placementValue, std::int16_t level,
             ListView<sPlayer> players);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  void think(float tx, float ty, double clock) override;
  int act(float tx, float ty, double clock) override;

  ListView<sPlayer> players;
  double firstDrawTime = 0;              // game clock of the first draw, 0 until then
  static constexpr double timeBase = 0;  // added to the action time in the interval test
};
