// The echo boss: it clings to the four sides of its arena, vanishes and
// re-emerges on another side, rolls across to the opposite one, summons
// wheels, slams down falling rocks and lobs bullets; below 60 % health it
// rages, alternating teleports and fast rolls while taking half damage.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class BossEcho : public PlacedUnit {
 public:
  BossEcho(int type, float x, float y, float w, float h, std::vector<double> args);
  ~BossEcho() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int) override {}  // no event changes it
  void beginDeath() override;
  bool startIntro() override;
  bool introFinished() override;

  // Rotation, facing and vertical flip for the side it clings to.
  void orient();
  // The room at the boss times (30, 24); zero without one.
  b2Vec2 roomOrigin() const;
  // The roll limit of the rage at a difficulty level.
  static int rollLimitFor(int difficulty);

  enum : int { kStart = 1, kTeleport = 3, kRoll = 4, kWave = 5, kSlam = 6, kThrow = 7 };
  enum : int { kLeft = 0, kRight = 1, kCeiling = 2, kFloor = 3 };
  enum : std::int32_t {
    kNone = 0,
    kSummonStart = 1,
    kSummonRelease = 2,
    kSlamStart = 11,
    kSlamLand = 12,
    kTeleportStart = 21,
    kRollStart = 31,
    kThrowTell = 41,
    kThrowShot = 42,
  };

  float arena[4] = {};  // left, top, right, bottom
  int state = 0, nextState = kStart;
  bool done = true;
  double stateClock = 0;
  double teleportDuration = 1000;
  int teleportPhase = 0;
  int side = kFloor;
  b2Vec2 teleportPoint{0, 0};
  b2Vec2 rollVelocity{0, 0}, rollTarget{0, 0};
  b2Vec2 aim{0, 0};
  bool summoned = false, firstNudgePending = true, slamStarted = false, slamFalling = false;
  bool rageTriggered = false, rageActive = false;
  int rollsInRage = 0, rollLimit = 7;
  std::vector<std::int32_t> waves;
  std::int32_t teleportStarted = 0, orientationChanged = 0, syncSide = 0, rageChange = 0;
  bool remoteFade = false;
  bool& verticalFlip = syncFlagB;  // drawn upside down, sent as the second draw flag

 private:
  std::string animationName() const;
  void setMasks(std::uint32_t mask);
  void chooseTeleportPoint(float tx, float ty);
  void thinkState(double now);
};
