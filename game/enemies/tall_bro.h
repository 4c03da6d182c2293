// The tall walker: a giant four-legged walker that crosses its room, turns
// at the edge, then stands and attacks until something stuns it. Its
// fixtures are rebuilt every frame from its skeleton's slots, so legs, feet,
// base and shield hurt and are hit where they are drawn; each leg breaks
// after three hits and grows back after two seconds.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/enemies/enemy_pattern.h"

// The run's difficulty step as the big walkers read it, and the health
// factor it gives them (the echo wheel shares both).
int walkerDifficultyStep();
double walkerHealthFactor();

class TallBro : public EnemyUnit {
 public:
  TallBro(float x, float y, float w, float h, bool remote);
  void draw(double clock, int flag) override;
  void setup() override;
  std::string writeSync() override;
  void readSync(char** cursor) override;
  int act(float tx, float ty, double clock) override;
  void think(float tx, float ty, double clock) override;
  std::vector<std::int32_t> getDrops(DropBonus) override { return {}; }  // drops nothing
  void onEvent(int id) override;
  b2Vec2 getAimPoint(float ax, float ay) override;
  bool startIntro() override;
  bool introFinished() override;
  void stopSound() override {}  // a kill has nothing of its to stop

  void setLegMode(bool on);
  // A hit on the fixture of the kind (legs A-D are 17-20): true when a
  // standing leg took it.
  bool hitLeg(int fixtureKind);
  void breakLeg(int leg);
  void restoreLeg(int leg);
  // The collapse while hazard damage takes it below a quarter.
  void beginCollapse();
  // True once, when the collapse has run its length.
  bool collapseFinished();
  void clearBodyFixtures();
  void rebuildBodyFixtures();

  std::int32_t syncLegMode = 0, syncReserved = 0;  // 1 legs off, 2 legs on
  std::array<std::int32_t, 4> syncLegEvent{};      // 1 broken, 2 restored
  bool remote = false;
  bool facingRight = true, walking = true, engaged = false, attackReady = true;
  static constexpr std::int32_t attacksPerCycle = 2;
  std::int32_t attackCount = 0;
  bool resting = false, stunned = false;
  double stunEnd = 0;
  std::int64_t hpMark = 0, stunBreak = 0;
  std::array<std::int64_t, 4> legHits{};
  std::array<std::int32_t, 4> legState{};  // 0 legs off, 2 standing, 3 broken
  std::array<double, 4> legBrokenTime{};
  bool legsActive = false, collapsing = false;
  double collapseStart = 0;
  bool recovering = false;
  float leftBound = 0, rightBound = 0;
  std::int32_t lastAttack = 0, volleyCount = 0, volleySize = 0;
  bool attackAStarted = false, attackARunning = false, attackBStarted = false, attackBRunning = false,
       attackDFirst = false, attackDSecond = false, attackEStarted = false, attackERunning = false;
  std::array<std::vector<std::string>, 4> legSlotNames;
  std::vector<std::string> baseSlotNames;
  std::vector<b2Vec2> aimOffsets;
  std::int32_t animState = -1;
  // The player shots on its leg sensors last frame (compared, never followed),
  // so that a shot lingering on a leg counts once.
  std::vector<const void*> legTouches;

 private:
  void addSlotFixture(const std::string& slot, int tagKind, std::uint32_t mask, bool sensor);
  std::vector<b2Vec2> slotPoints;  // scratch of the slot polygons
  b2Vec2 boneOffset(const char* bone);
  void play(int animation, unsigned track);
  int currentOn(unsigned track);
  void clearAttackFlags();
  // One step of a volley: the aim, the count and the end animation.
  void volleyStep(int endAnimation, bool& running);
  std::array<bool, 3> stageDone{};
  float drawOffsetX = 0, drawOffsetY = 0;
};
