// The zen boss: it jumps, hovers, slams, dashes and fires bullet fans; below
// 60 % health it meditates behind a shield its statues keep up and rains
// pattern bullets in waves until three hits land in its short open windows;
// then the statues fall and pattern volleys join the fight.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/placed_units.h"

class ShieldStatue;

class BossZen : public PlacedUnit {
 public:
  // The spawner's arguments: the placement value (0.1).
  BossZen(int type, float x, float y, float w, float h, std::vector<double> args);
  ~BossZen() override;

  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus bonus) override;
  void onEvent(int id) override;
  bool startIntro() override;
  bool introFinished() override;
  void stopSound() override;

  struct PatternShot {
    int group = 0;
    float vx = 0, vy = 0, x = 0, y = 0;
  };
  void buildPatternTable();
  void selectGroup(int group);
  void firePattern(double now);
  // The level's statues: none active and alive any more.
  bool statuesDown();
  std::vector<ShieldStatue*> statues();

  bool arenaShown = false;
  // Its moves. kNoState is where it is built and, as the next state, none
  // waiting; kStart is over at once, so that the chooser picks the first move.
  static constexpr int kNoState = 0, kStart = 1;
  static constexpr int kJump = 4, kClimbingDash = 5, kShoot = 7, kTripleDash = 9;
  static constexpr int kSlam = 13, kGlideDown = 15, kFall = 20;  // from the air
  // The statue phase: meditate, the waves, vulnerable, the statues' fall.
  static constexpr int kWaves = 16, kVulnerable = 17, kStatuesFall = 18, kMeditate = 19;
  int state = kNoState, nextState = kStart, previousState = kNoState;
  // Its own grounded state; the contact flag is sObj::grounded.
  bool grounded = true, done = true, armed = false;
  bool enrageRequested = false, enraged = false, statuePhase = false;
  b2Vec2 pointA{0, 0}, pointB{0, 0};
  double shieldTime = 0;
  int wavesDone = 0, waveLimit = 1, subWavesDone = 0, subWaveLimit = 1;
  static constexpr double patternInterval = 500;
  double waveTimer = 0, patternTimer = 0;
  static constexpr int hitLimit = 3;
  int hits = 0;
  int volleyStage = 0;
  int group = 0, previousGroup = 0, highestGroup = 11;
  std::vector<PatternShot> table, selected;
  bool statuesAreDown = false;
  bool mirroredIntro = false;
  std::int32_t shieldSync = 0, statueSync = 0;
  // The pending actions.
  enum : std::int32_t {
    kNoAction = 0,
    kTakeOff = 1,  // no effect
    kLanded = 2,
    kSlamRow = 3,    // the row of shots from the slam
    kShootTell = 4,  // no effect
    kHalfRing = 5,
    kPatternSubWave = 6,
    kShieldUp = 7,
    kShieldDown = 8,
    kPatternAim = 9,
    kDashLanded = 10,
    kFanFirst = 20,  // the triple dash's three fans, kFanFirst to kFanThird
    kFanSecond = 21,
    kFanThird = 22,
  };
  double stateClock = 0;
  std::unique_ptr<spineDraw::GameDrawable> shield;
  int shieldLoop = 0, hoverLoop = 0;

 private:
  void show(int index);
  void raiseShield(double now);
  void lowerShield(double now);
  void halfRing(double now, bool up, b2Vec2 offset);
  void aimPattern(double now);
  float towardTarget(float tx) const;
};
