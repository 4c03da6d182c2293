// Dally, the story character who waits in some level rooms: a player coming
// within 8 units makes her react, and a moment later she sets off the room
// event that reveals the level's hidden units. When a player of the run plays
// character 2 or 3 she plays a longer scene, then walks off and fades out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

class Dally : public EnemyUnit {
 public:
  static constexpr int kTypeId = 215;
  static constexpr int kWait = 1, kReact = 3, kScene = 8, kAfter = 10;
  // The action codes the unit step carries out: the reaction's sound, and
  // the reveal of the hidden units.
  static constexpr int kReactCode = 28, kRevealCode = 29;

  Dally(float x, float y);
  void draw(double clock, int flag) override;
  void setup() override {}  // nothing to set up after construction
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::string writeSync() override { return sUnit::writeSync(); }
  void readSync(char** cursor) override { sUnit::readSync(cursor); }
  std::string spawnCommand() override { return sUnit::spawnCommand(); }

  bool met = false;
  bool gone = false;  // the trigger has fired; never cleared
  double eventTime = 0;
  float driftX = 0;
};
