// The rolly boss: a big armoured roller that rolls, hops, bounces off walls
// and speeds up along the floor; below half health it flies wild around
// the arena, bouncing a fixed number of times, and drops stunned.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/rolly.h"

class RollyBoss : public Rolly {
 public:
  // The spawner's arguments: size s x s, then 0.1, the entry's value and
  // the remote flag.
  RollyBoss(int type, float x, float y, float w, float h, std::vector<double> spawnArgs);

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void onEvent(int kind) override;
  bool startIntro() override;
  bool introFinished() override;

  // A sensor touched a wall: 0 left box, 1 right box; while wild also 2 top
  // box, 3 feet.
  void wallBounce(int side);
  // After the physics step: a sensor that has just met a wall fixture
  // bounces the boss off it, with a thud and a shake.
  void touchWalls();

  // The health base by D, halved or quartered for a remote copy's value.
  static double healthBase(int d, bool remote, int value);
  // The size the spawner gives a placement value: 9 x 0.7^(v % 10), at least 1.
  static float placedSize(int value);

  enum : int {
    kRoll = 1,
    kWallHit = 2,
    kJump = 3,
    kJumpTell = 4,
    kChargeDown = 5,
    kSpinTell = 6,
    kSpinIntro = 7,
    kChargeUp = 10,
    kLoopUp = 11,
    kLoopDown = 12,
    kSpinLoop = 25,
    kStun = 118
  };

  bool remote = false;
  int spawnValue = 0;
  int rollDirection = 1, bounceDirection = 1;
  float rollSpeed = 0;
  bool bouncePending = false;
  double bounceTime = 0, lastShotTime = 0;
  bool transformed = false, wild = false, firstWildStep = false, xFlag = false, yFlag = false;
  double wildStart = 0;
  int bounceCount = 0, bounceLimit = 0;
  float wildSpeed = 0;
  bool wallHit = false, wallSide = false;
  float drag = 0;
  // The pending actions (the preset move n gives 10 + n).
  enum : std::int32_t {
    kNoAction = 0,
    kSpinStart = 1,
    kLeap = 2,
    kBounceStart = 3,
    kPause = 4,  // no effect
    kShoot = 5,
    kRollOn = 10,  // rolls on after it stopped
    kPresetOne = 11,
    kPresetTwo = 12,
    kWildFlight = 13,
    kWallBounceLeftward = 21,
    kWallBounceRightward = 22,
  };
  // The roller's preset move: played as the first action once it appears.
  std::int32_t presetMove = 0;
  // The sides whose sensors touched a wall after the last step.
  unsigned touchingSides = 0;
  std::int32_t wildStartCode = 0, wildEvent = 0;  // cleared once written

 private:
  void showState(int state);
  void setHurtMaskBit(bool on);
  void turnWild(bool yUp, bool xLeft, double now);
  void endWildFlight(double now);
};
